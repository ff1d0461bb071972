#include "annotate/AnnotationJson.h"
#include "annotate/AnnotationManager.h"
#include "annotate/MagnifierShape.h"
#include "annotate/MarkerRectShape.h"
#include "annotate/PathShape.h"
#include "annotate/RectShape.h"
#include "annotate/RenderContext.h"
#include "annotate/SequenceShape.h"
#include "annotate/SpotlightShape.h"
#include "annotate/TextShape.h"
#include "annotate/WatermarkShape.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using namespace kivrel;

namespace {

QJsonObject parse(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// One object of every shape type with non-default values.
const char* kEveryType
    = R"([{"type":"rect","x":1,"y":2,"w":30,"h":40,"color":"#00FF00","thickness":5},)"
      R"({"type":"circle","startX":1,"startY":2,"endX":30,"endY":40},)"
      R"({"type":"line","x1":1,"y1":2,"x2":30,"y2":40},)"
      R"({"type":"arrow","startX":1,"startY":2,"endX":30,"endY":40,"ctrlOffX":3,"ctrlOffY":-4,"arrowStyle":"wedge"},)"
      R"({"type":"pen","points":[{"x":1,"y":2},{"x":3,"y":4}]},)"
      R"({"type":"marker","points":[{"x":1,"y":2},{"x":9,"y":4}],"compositeOperation":"multiply"},)"
      R"({"type":"marker","markerRect":true,"x":5,"y":6,"w":70,"h":8},)"
      R"({"type":"sequence","cx":10,"cy":11,"ex":50,"ey":60,"hasArrow":true,"textOffX":4,"textOffY":5,"seqNumber":7,"numberType":"roman_upper","seqText":"step","fontSize":30},)"
      R"({"type":"mosaic","x":1,"y":2,"w":30,"h":40,"mosaicMode":"blur","mosaicIntensity":6},)"
      R"({"type":"mosaic_pen","points":[{"x":1,"y":2},{"x":30,"y":40}],"mosaicMode":"mosaic","mosaicIntensity":12,"thickness":9},)"
      R"({"type":"smart_erase","x":1,"y":2,"w":30,"h":40,"eraseSolver":"texture"},)"
      R"({"type":"spotlight","x":1,"y":2,"w":30,"h":40,"isRound":true,"dim":0.4},)"
      R"({"type":"watermark","text":"Kivrel {date}","mode":"single","fontSize":24,"fontFamily":"DejaVu Sans","stamp":1700000000000},)"
      R"({"type":"magnifier","ax":1,"ay":2,"bx":30,"by":40,"isRound":false,"zoom":3,"offX":50,"offY":60,"hasOffset":true,"dash":5},)"
      R"({"type":"text","x":1,"y":2,"w":120,"h":40,"text":"hello\nworld","fontSize":20,"rotation":0.5,"textStyle":"border","fontFamily":"DejaVu Sans","padX":10,"padY":6}])";

} // namespace

TEST(AnnotationJson, EveryTypeRoundTripsToIdenticalText)
{
    AnnotationManager first;
    ASSERT_TRUE(first.rebuildFrom(QString::fromUtf8(kEveryType)));
    ASSERT_EQ(first.shapes.size(), 15u);
    const QString written = first.serializeAnnotations();
    AnnotationManager second;
    ASSERT_TRUE(second.rebuildFrom(written));
    EXPECT_EQ(second.serializeAnnotations(), written);
    for (size_t i = 0; i < first.shapes.size(); ++i)
        EXPECT_EQ(first.shapes[i]->type, second.shapes[i]->type) << i;
}

TEST(AnnotationJson, DefaultsOfMissingKeys)
{
    auto rect = createShapeFromJson(parse(R"({"type":"rect"})"));
    ASSERT_TRUE(rect);
    auto* r = dynamic_cast<RectShape*>(rect.get());
    EXPECT_EQ(r->rect, QRectF(0, 0, 0, 0));
    EXPECT_EQ(r->thickness, 3);
    EXPECT_EQ(r->opacity, 1);
    EXPECT_EQ(r->color, QStringLiteral("#F93442"));
    EXPECT_EQ(r->compositeOperation, QStringLiteral("source-over"));
    EXPECT_FALSE(r->id.isEmpty());

    const struct {
        const char* json;
        std::function<void(BaseShape&)> check;
    } cases[] = {
        { R"({"type":"rect","opacity":0,"thickness":0})",
            [](BaseShape& s) {
                EXPECT_EQ(s.opacity, 1);
                EXPECT_EQ(s.thickness, 3);
            } },
        { R"({"type":"spotlight","dim":0})",
            [](BaseShape& s) { EXPECT_EQ(dynamic_cast<SpotlightShape&>(s).dim, 0); } },
        { R"({"type":"spotlight"})",
            [](BaseShape& s) { EXPECT_EQ(dynamic_cast<SpotlightShape&>(s).dim, 0.6); } },
        { R"({"type":"sequence","seqNumber":2.9})",
            [](BaseShape& s) { EXPECT_EQ(dynamic_cast<SequenceShape&>(s).seqNumber, 2); } },
        { R"({"type":"sequence","seqNumber":0})",
            [](BaseShape& s) { EXPECT_EQ(dynamic_cast<SequenceShape&>(s).seqNumber, 1); } },
        { R"({"type":"sequence"})",
            [](BaseShape& s) {
                auto& m = dynamic_cast<SequenceShape&>(s);
                EXPECT_EQ(m.seqNumber, 1);
                EXPECT_EQ(m.fontSize, 28);
                EXPECT_EQ(m.numberType, SequenceNumberType::Arabic);
            } },
        { R"({"type":"marker","markerRect":true})",
            [](BaseShape& s) { EXPECT_TRUE(dynamic_cast<MarkerRectShape*>(&s)); } },
        { R"({"type":"marker","markerRect":false})",
            [](BaseShape& s) { EXPECT_TRUE(dynamic_cast<PathShape*>(&s)); } },
        { R"({"type":"magnifier"})",
            [](BaseShape& s) {
                auto& m = dynamic_cast<MagnifierShape&>(s);
                EXPECT_TRUE(m.isRound);
                EXPECT_EQ(m.zoom, 2);
                EXPECT_EQ(m.dash, 7);
            } },
        { R"({"type":"text"})",
            [](BaseShape& s) {
                auto& t = dynamic_cast<TextShape&>(s);
                EXPECT_EQ(t.w, 20);
                EXPECT_EQ(t.h, 30);
                EXPECT_EQ(t.fontSize, 28);
                EXPECT_EQ(t.padX, 12);
                EXPECT_EQ(t.padY, 8);
            } },
        { R"({"type":"watermark"})",
            [](BaseShape& s) {
                auto& w = dynamic_cast<WatermarkShape&>(s);
                EXPECT_EQ(w.mode, QStringLiteral("tile"));
                EXPECT_EQ(w.fontSize, 20);
                EXPECT_EQ(w.opacity, 1); // the base key wins over the constructor's 0.3
                EXPECT_GT(w.stamp, 0);
            } },
        { R"({"type":"mosaic_pen"})", [](BaseShape& s) { EXPECT_EQ(s.thickness, 3); } },
        { R"({"type":"rect","x":"12","thickness":"9","color":7})",
            [](BaseShape& s) { // wrong JSON types
                EXPECT_EQ(dynamic_cast<RectShape&>(s).rect.x(), 0);
                EXPECT_EQ(s.thickness, 3);
                EXPECT_EQ(s.color, QStringLiteral("#F93442"));
            } },
    };
    for (const auto& c : cases) {
        auto shape = createShapeFromJson(parse(c.json));
        ASSERT_TRUE(shape) << c.json;
        c.check(*shape);
    }
    for (const char* shapeless : { R"({"type":"eraser"})", R"({"type":"ocr"})", R"({"type":"none"})", R"({})",
             R"({"type":7})", R"({"type":"Rect"})" })
        EXPECT_FALSE(createShapeFromJson(parse(shapeless))) << shapeless;
}

TEST(AnnotationJson, DocumentsThatDoNotParseAreReported)
{
    AnnotationManager m;
    EXPECT_FALSE(m.rebuildFrom(QStringLiteral("{\"type\":\"rect\"}")));
    EXPECT_FALSE(m.rebuildFrom(QStringLiteral("not json")));
    EXPECT_TRUE(m.rebuildFrom(QStringLiteral("[1, \"x\", {\"type\":\"eraser\"}, {\"type\":\"rect\"}]")));
    EXPECT_EQ(m.shapes.size(), 1u);
    EXPECT_EQ(m.serializeAnnotations().left(1), QStringLiteral("["));
    AnnotationManager empty;
    EXPECT_EQ(empty.serializeAnnotations(), QStringLiteral("[]"));
    EXPECT_EQ(empty.serializeSeqCounter(), QStringLiteral("{}"));
}

// Stored documents are outside input: hostile ones finish quickly, keep
// their numbers in range and can be drawn.
// Draws a document, as loaded, on a white canvas.
QImage drawDocument(AnnotationManager& m, const QSize& size)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    RenderContext ctx;
    ctx.canvasRect = QRectF(QPointF(0, 0), size);
    m.drawAll(painter, ctx);
    painter.end();
    return canvas;
}

// A document of `count` shape objects, `shape` giving the one at each index.
QString repeated(int count, const std::function<QString(int)>& shape)
{
    QStringList objects;
    objects.reserve(count);
    for (int i = 0; i < count; ++i)
        objects.append(shape(i));
    return QStringLiteral("[%1]").arg(objects.join(u','));
}

TEST(AnnotationJson, HostileDocumentsAreTamed)
{
    QString tenMegabytes = QStringLiteral("[{\"type\":\"text\",\"w\":100,\"h\":40,\"text\":\"");
    tenMegabytes += QString(10 * 1024 * 1024, QLatin1Char('a'));
    tenMegabytes += QStringLiteral("\"}]");
    const QString backAndForth = repeated(1, [](int) {
        QStringList points;
        for (int i = 0; i < 1000000; ++i)
            points.append(QStringLiteral("{\"x\":%1,\"y\":1}").arg(i % 500));
        return QStringLiteral("{\"type\":\"pen\",\"thickness\":1000,\"points\":[%1]}").arg(points.join(u','));
    });
    const auto nested = [](int depth) -> QString {
        return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']'));
    };
    // A wide stroke zigzagging across a 4K canvas: every point a corner.
    QList<QPointF> zigzag;
    for (int i = 0; i < 100000; ++i)
        zigzag.append(QPointF(i % 2 ? 3800 : 20, (i * 7) % 2100));
    const QString wideZigzag = repeated(1, [&zigzag](int) {
        QStringList points;
        for (const QPointF& p : zigzag)
            points.append(QStringLiteral("{\"x\":%1,\"y\":%2}").arg(p.x()).arg(p.y()));
        return QStringLiteral("{\"type\":\"pen\",\"thickness\":1000,\"color\":\"#80FF0000\",\"points\":[%1]}")
            .arg(points.join(u','));
    });

    struct Case {
        const char* name;
        QString document;
        int maxShapes; // what may be kept of the document at most
    };
    const Case cases[] = {
        { "huge numbers",
            QStringLiteral(R"([{"type":"rect","x":1e308,"y":-1e308,"w":1e308,"h":1e308,"thickness":1e308}])"),
            1 },
        { "huge font", QStringLiteral(R"([{"type":"text","fontSize":1e300,"text":"huge","w":10,"h":10}])"),
            1 },
        { "huge marker", QStringLiteral(R"([{"type":"sequence","seqNumber":2147483647,"fontSize":1e30}])"),
            1 },
        { "huge lens",
            QStringLiteral(R"([{"type":"magnifier","ax":0,"ay":0,"bx":1e300,"by":1e300,"zoom":1e300}])"), 1 },
        { "tiny watermark",
            QStringLiteral(R"([{"type":"watermark","text":"x","fontSize":1e-300,"stamp":1e308}])"), 1 },
        { "ten-megabyte text", tenMegabytes, 1 },
        { "stroke of a million points", backAndForth, 1 },
        { "nested 1023", nested(1023), 0 },
        { "nested 1025", nested(1025), 0 },
        { "10,000 spotlights",
            repeated(10000,
                [](int i) {
                    return QStringLiteral(
                        R"({"type":"spotlight","x":%1,"y":%2,"w":40,"h":30,"isRound":true})")
                        .arg((i * 37) % 3800)
                        .arg((i * 53) % 2100);
                }),
            annotation_limits::kMaxSpotlights },
        { "10,000 full-canvas mosaics",
            repeated(10000,
                [](int i) {
                    return QStringLiteral(
                        R"({"type":"mosaic","x":0,"y":0,"w":4000,"h":2000,"mosaicIntensity":%1})")
                        .arg(1 + i % 400);
                }),
            24 },
        { "10,000 thick frames",
            repeated(10000,
                [](int) {
                    return QStringLiteral(
                        R"({"type":"rect","x":0,"y":0,"w":3840,"h":2160,"thickness":1000})");
                }),
            16 },
        { "wide zigzag stroke", wideZigzag, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnnotationManager m;
        m.loadFromJson(c.document, QStringLiteral(R"({"arabic":2147483647,"roman_upper":-5})"), {}, 0);
        EXPECT_LE(int(m.shapes.size()), c.maxShapes);
        QJsonArray kept;
        for (const auto& s : m.shapes) {
            kept.append(s->toJson());
            const auto b = s->bounds();
            if (b) {
                EXPECT_LE(std::abs(b->x()), 1e7);
                EXPECT_LE(b->width(), 1e7);
            }
            if (const auto* marker = dynamic_cast<SequenceShape*>(s.get())) {
                EXPECT_LE(marker->seqNumber, annotation_limits::kMaxSequenceNumber);
            }
            if (const auto* text = dynamic_cast<TextShape*>(s.get())) {
                EXPECT_LE(text->text.size(), annotation_limits::kMaxTextLength);
            }
            if (const auto* path = dynamic_cast<PathShape*>(s.get())) {
                EXPECT_LE(path->points.size(), annotation_limits::kMaxPoints);
            }
        }
        const QImage drawn = drawDocument(m, QSize(512, 512));
        EXPECT_LE(m.sequenceValueForUi(), annotation_limits::kMaxSequenceNumber);

        // What was kept is a document of its own that needs no trimming and
        // draws exactly as the loaded one.
        AnnotationManager trimmed;
        trimmed.loadFromJson(
            QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)), {}, {}, 0);
        ASSERT_EQ(trimmed.shapes.size(), m.shapes.size());
        EXPECT_EQ(drawDocument(trimmed, QSize(512, 512)), drawn);
    }

    // The limits keep the beginning of a document: the first spotlights,
    // and the first part of the zigzag, whose every point is a corner.
    AnnotationManager m;
    m.loadFromJson(wideZigzag, {}, {}, 0);
    ASSERT_EQ(m.shapes.size(), 1u);
    const QList<QPointF> points = dynamic_cast<PathShape&>(*m.shapes.front()).points;
    ASSERT_GE(points.size(), 2);
    EXPECT_LT(points.size(), zigzag.size());
    EXPECT_EQ(points, zigzag.mid(0, points.size()));
}

TEST(AnnotationJson, SimplifiedStrokesDrawAsTheirOriginals)
{
    // Dense strokes as a hand draws them: a circle, a wavy line, a scribble
    // that doubles back on itself.
    QList<QList<QPointF>> strokes(3);
    for (int i = 0; i <= 2000; ++i) {
        const double t = i / 2000.0 * 2 * M_PI;
        strokes[0].append(QPointF(250 + 200 * std::cos(t), 250 + 200 * std::sin(t)));
        strokes[1].append(QPointF(10 + i * 0.24, 250 + 80 * std::sin(t * 3)));
        strokes[2].append(QPointF(100 + (i % 300), 100 + i / 10.0));
    }
    for (const QList<QPointF>& original : strokes) {
        const QList<QPointF> simplified = simplifyStroke(original, annotation_limits::kStrokeTolerance);
        EXPECT_LT(simplified.size(), original.size());
        EXPECT_EQ(simplified.first(), original.first());
        EXPECT_EQ(simplified.last(), original.last());
        QImage images[2];
        int k = 0;
        for (const QList<QPointF>* points : { &original, &simplified }) {
            PathShape shape(ToolType::Pen);
            shape.points = *points;
            shape.thickness = 4;
            images[k] = QImage(500, 500, QImage::Format_ARGB32_Premultiplied);
            images[k].fill(Qt::white);
            QPainter painter(&images[k]);
            shape.draw(painter, RenderContext {});
            ++k;
        }
        // Antialiased edges may move by a shade, never a whole pixel.
        int off = 0;
        for (int y = 0; y < 500; ++y) {
            for (int x = 0; x < 500; ++x) {
                const QRgb a = images[0].pixel(x, y);
                const QRgb b = images[1].pixel(x, y);
                if (std::abs(qRed(a) - qRed(b)) > 96 || std::abs(qGreen(a) - qGreen(b)) > 96)
                    ++off;
            }
        }
        EXPECT_EQ(off, 0);
    }
}

TEST(AnnotationJson, LongStrokeDrawnInPartPaintsThatPartAsTheWhole)
{
    // A wide stroke that sweeps the canvas many times; a repaint of a small
    // area draws only the pieces that reach it, with the same pixels there.
    PathShape shape(ToolType::Pen);
    shape.thickness = 30;
    for (int i = 0; i < 400; ++i)
        shape.points.append(QPointF(i % 2 ? 490 : 10, i * 1.2 + 3 * std::sin(i)));
    const QRect part(180, 200, 90, 70);
    QImage whole(500, 500, QImage::Format_ARGB32_Premultiplied);
    QImage clipped = whole;
    whole.fill(Qt::white);
    clipped.fill(Qt::white);
    RenderContext ctx;
    ctx.canvasRect = QRectF(0, 0, 500, 500);
    {
        QPainter painter(&whole);
        shape.draw(painter, ctx);
    }
    {
        QPainter painter(&clipped);
        painter.setClipRect(part);
        shape.draw(painter, ctx);
    }
    EXPECT_EQ(clipped.copy(part), whole.copy(part));
}

TEST(AnnotationJson, Counters)
{
    AnnotationManager m;
    m.loadFromJson(QStringLiteral("[]"),
        QStringLiteral(R"({"arabic":5,"chinese":2,"Arabic":9,"bogus":4,"roman_lower":"x"})"), {}, 0);
    EXPECT_EQ(m.sequenceCounters.value(SequenceNumberType::Arabic), 5); // "Arabic" and "bogus" ignored
    EXPECT_EQ(m.sequenceCounters.value(SequenceNumberType::Chinese), 2);
    EXPECT_EQ(m.sequenceCounters.value(SequenceNumberType::RomanLower), 1);
    EXPECT_FALSE(m.sequenceCounters.contains(SequenceNumberType::UpperLetter));
    m.tool = ToolType::Sequence;
    auto marker = m.createShapeForTool(0, 0);
    EXPECT_EQ(dynamic_cast<SequenceShape&>(*marker).seqNumber, 5);
    EXPECT_EQ(m.sequenceCounters.value(SequenceNumberType::Arabic), 6);
}

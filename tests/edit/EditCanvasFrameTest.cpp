// What the editing canvas shows from the pixels it keeps (mended where
// shapes change) must be what a repaint of everything gives: compared on the
// window's real pixels, read back from the X server, after real input.

#include "EditCanvasTestSupport.h"

#include "annotate/TextShape.h"
#include "edit/CanvasBackdrop.h"
#include "edit/CanvasFrame.h"
#include "support/TestImages.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

using kivrel::ToolType;
using kivrel::edit::CanvasFrame;
using kivrel::test::CanvasTest;
using kivrel::test::pumpEvents;

// A picture with edges, gradients and real text, like a screenshot.
QImage screenshotLike()
{
    QImage image = kivrel::test::noiseImage(1400, 900);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1400, 0);
    gradient.setColorAt(0, QColor(30, 60, 120));
    gradient.setColorAt(1, QColor(230, 200, 120));
    painter.fillRect(QRect(0, 0, 1400, 300), gradient);
    painter.fillRect(QRect(100, 400, 1200, 400), Qt::white);
    QFont font;
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int line = 0; line < 8; ++line)
        painter.drawText(QPointF(130, 440 + line * 44),
            QStringLiteral("Line %1: the quick brown fox jumps over the lazy dog").arg(line + 1));
    return image;
}

QJsonObject shape(const char* type, std::initializer_list<std::pair<const char*, QJsonValue>> fields)
{
    QJsonObject o { { QStringLiteral("type"), QString::fromLatin1(type) } };
    for (const auto& [key, value] : fields)
        o.insert(QString::fromLatin1(key), value);
    return o;
}

// Overlapping shapes of most kinds: strokes, a multiplying marker, text,
// mosaic, blur and smart erase.
QString overlappingShapes()
{
    QJsonArray list;
    for (int i = 0; i < 24; ++i) {
        const int x = 80 + (i % 6) * 210;
        const int y = 60 + (i / 6) * 200;
        if (i % 2 == 0)
            list.append(shape("rect",
                { { "x", x }, { "y", y }, { "w", 260 }, { "h", 150 }, { "color", "#FF3B30" },
                    { "thickness", 6 } }));
        else
            list.append(shape("circle",
                { { "startX", x }, { "startY", y }, { "endX", x + 240 }, { "endY", y + 170 },
                    { "color", "#34C759" }, { "thickness", 4 } }));
    }
    list.append(shape("arrow",
        { { "startX", 200 }, { "startY", 820 }, { "endX", 700 }, { "endY", 500 }, { "color", "#007AFF" } }));
    list.append(shape("marker",
        { { "markerRect", true }, { "x", 300 }, { "y", 430 }, { "w", 500 }, { "h", 40 },
            { "color", "#FFCC00" } }));
    list.append(shape("text",
        { { "x", 900 }, { "y", 300 }, { "text", QStringLiteral("Release notes ✓") }, { "color", "#AF52DE" },
            { "fontSize", 36 } }));
    list.append(shape(
        "mosaic", { { "x", 950 }, { "y", 600 }, { "w", 240 }, { "h", 160 }, { "mosaicMode", "mosaic" } }));
    list.append(shape(
        "mosaic", { { "x", 1000 }, { "y", 120 }, { "w", 220 }, { "h", 140 }, { "mosaicMode", "blur" } }));
    list.append(shape("smart_erase", { { "x", 400 }, { "y", 520 }, { "w", 200 }, { "h", 80 } }));
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

class CanvasFrameTest : public CanvasTest {
protected:
    void TearDown() override
    {
        CanvasFrame::enabled = true;
        CanvasTest::TearDown();
    }

    // What the window shows after it has painted what it holds.
    QImage shown()
    {
        canvas->update();
        pumpEvents(60);
        QScreen* screen = canvas->screen();
        return screen->grabWindow(canvas->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Everything drawn afresh, keeping nothing.
    QImage repaintedInFull()
    {
        CanvasFrame::enabled = false;
        const QImage image = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
        CanvasFrame::enabled = true;
        return image;
    }

    // Where two pictures of the canvas differ, for the failure message.
    static QString difference(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return QStringLiteral("sizes differ");
        qint64 count = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    if (count++ == 0)
                        first = QPoint(x, y);
                }
            }
        }
        return count == 0 ? QString()
                          : QStringLiteral("%1 pixels differ, the first at (%2, %3)")
                                .arg(count)
                                .arg(first.x())
                                .arg(first.y());
    }

    void expectFullRepaint(const char* when)
    {
        const QImage kept = shown();
        const QImage full = repaintedInFull();
        const QString differs = difference(kept, full);
        EXPECT_TRUE(differs.isEmpty()) << when << ": " << differs.toStdString();
    }
};

TEST_F(CanvasFrameTest, KeptPixelsEqualAFullRepaintThroughEdits)
{
    struct View {
        const char* name;
        double zoom; // 0: fitted
        QPointF pan;
    };
    const View views[] = { { "fitted", 0, {} }, { "zoom 1", 1.0, QPointF(-150, -40) },
        { "zoom 2", 2.0, QPointF(-850, -370) } };
    for (const View& view : views) {
        SCOPED_TRACE(view.name);
        canvas->setBaseImage(screenshotLike());
        canvas->document.background.type = kivrel::edit::BackgroundType::Color;
        canvas->document.background.color = QStringLiteral("#4A6FA5");
        canvas->annotations.loadFromJson(overlappingShapes(), QStringLiteral("{}"), {}, 0);
        canvas->annotationsReplaced();
        canvas->documentChanged(true);
        ASSERT_TRUE(waitFor([&] { return !canvas->eraseTimer->isActive(); }));
        if (view.zoom > 0)
            canvas->applyCamera(kivrel::edit::Camera { view.zoom, view.pan }, true);
        canvas->setTool(ToolType::Rect);
        expectFullRepaint("first shown");

        // The rectangle under most others: select it on its left edge, then
        // drag it across its neighbours with the pointer.
        const kivrel::BaseShape* target = canvas->annotations.shapes.at(8).get();
        const QRectF bounds = target->bounds().value_or(QRectF());
        const QPoint edge = viewPoint(QPointF(bounds.left(), bounds.center().y()));
        ASSERT_TRUE(clickOn(canvas.get(), edge));
        pumpEvents(60);
        ASSERT_TRUE(target->selected);
        expectFullRepaint("selected");

        const CanvasFrame::Counts before = CanvasFrame::counts();
        ASSERT_TRUE(dragOn(edge, edge + QPoint(57, 31)));
        EXPECT_NE(target->bounds().value_or(QRectF()), bounds) << "the drag moved the shape";
        const CanvasFrame::Counts after = CanvasFrame::counts();
        EXPECT_GT(after.mends, before.mends) << "the drag mended the kept frame";
        EXPECT_EQ(after.scenes, before.scenes) << "the picture beneath was kept";
        expectFullRepaint("dragged");

        // The hover glow of another shape comes.
        QPoint otherEdge;
        for (const auto& other : canvas->annotations.shapes) {
            const QRectF box = other->bounds().value_or(QRectF());
            const QPoint at = viewPoint(QPointF(box.left(), box.center().y()));
            if (other.get() != target && (other->type == ToolType::Rect || other->type == ToolType::Circle)
                && canvas->rect().adjusted(20, 20, -20, -20).contains(at)) {
                otherEdge = at;
                break;
            }
        }
        ASSERT_FALSE(otherEdge.isNull()) << "another rectangle or ellipse is in view";
        ASSERT_TRUE(hover(canvas.get(), otherEdge));
        pumpEvents(60);
        expectFullRepaint("hovering another shape");

        // Text moved, turned and restyled by the panels (the shape itself
        // changes, the canvas repaints).
        kivrel::TextShape* text = nullptr;
        for (const auto& each : canvas->annotations.shapes) {
            if (auto* found = dynamic_cast<kivrel::TextShape*>(each.get()))
                text = found;
        }
        ASSERT_TRUE(text);
        text->x -= 30;
        text->rotation = 0.4;
        canvas->update();
        expectFullRepaint("text turned");
        text->textStyle = kivrel::TextStyle::Border;
        text->fontSize = 60;
        text->updateSizeByText();
        canvas->update();
        expectFullRepaint("text restyled");

        // The selected shape goes with Delete.
        const size_t count = canvas->annotations.shapes.size();
        tap(QStringLiteral("Delete"));
        pumpEvents(60);
        EXPECT_EQ(canvas->annotations.shapes.size(), count - 1);
        expectFullRepaint("deleted");

        // A new smart-erase box: its sheen, then its result.
        canvas->setTool(ToolType::SmartErase);
        const QPoint centre = canvas->rect().center();
        ASSERT_TRUE(dragOn(centre - QPoint(90, 50), centre + QPoint(90, 50)));
        ASSERT_TRUE(waitFor([&] { return !canvas->eraseTimer->isActive(); }));
        expectFullRepaint("erased");
    }
}

// The backdrop copied from the picture kept of it gives the pixels painting
// it gives: on a clear picture (the canvas's scene) and on one painted
// before (a widget's own paint), at sizes whose last dot column or row is
// cut or left out, in both themes, at whole and fractional pixel ratios and
// with a translucent canvas colour, the first time and from what was kept.
TEST(CanvasBackdropCacheTest, CopiesGiveThePaintedPixels)
{
    using kivrel::ui::Theme;
    Theme translucent = Theme::light();
    QColor* canvasColour = translucent.colorAt(25);
    ASSERT_TRUE(canvasColour);
    canvasColour->setAlpha(140);
    const struct {
        const char* name;
        Theme theme;
        QSize size;
        double ratio;
        QColor below;
    } cases[] = {
        { "light, clear", Theme::light(), QSize(701, 433), 1.0, Qt::transparent },
        { "dark, clear, dots at the edges", Theme::darkTheme(), QSize(690, 410), 1.0, Qt::transparent },
        { "light, 2x, clear", Theme::light(), QSize(350, 229), 2.0, Qt::transparent },
        { "dark, 2x, painted below", Theme::darkTheme(), QSize(331, 210), 2.0, QColor(200, 30, 90, 180) },
        { "light, 1.5x, painted below", Theme::light(), QSize(333, 217), 1.5, QColor(20, 200, 90) },
        { "translucent, painted below", translucent, QSize(300, 200), 1.0, QColor(20, 90, 200) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto canvas = [&] {
            const QSize pixels(
                int(std::ceil(c.size.width() * c.ratio)), int(std::ceil(c.size.height() * c.ratio)));
            QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(c.ratio);
            image.fill(c.below);
            return image;
        };
        QImage painted = canvas();
        {
            QPainter painter(&painted);
            painter.setRenderHint(QPainter::Antialiasing);
            kivrel::ui::paintCanvasBackdrop(painter, QRectF(QPointF(0, 0), QSizeF(c.size)), c.theme, 0);
        }
        kivrel::ui::CanvasBackdropCache cache;
        for (const char* pass : { "first", "kept" }) {
            SCOPED_TRACE(pass);
            QImage copied = canvas();
            QPainterPath outline;
            {
                QPainter painter(&copied);
                painter.setRenderHint(QPainter::Antialiasing);
                outline = cache.paint(painter, c.size, c.theme);
            }
            EXPECT_EQ(outline.boundingRect(), QRectF(QPointF(0, 0), QSizeF(c.size)));
            EXPECT_TRUE(copied == painted);
        }
    }
}

} // namespace

// Drawing a document through kept layers and culling gives the pixels of
// drawing every shape directly.

#include "LayerScene.h"

#include "annotate/AnnotationJson.h"
#include "annotate/MagnifierShape.h"
#include "annotate/ShapeLayers.h"
#include "annotate/TextShape.h"

#include <QImage>
#include <QJsonArray>
#include <QPaintEngine>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace kivrel;
using namespace layerscene;

// How a canvas may paint: its pixel format and ratio, and the view transform.
struct View {
    const char* name;
    QImage::Format format;
    double pixelRatio;
    QTransform transform;
};

const View kViews[] = {
    { "premultiplied", QImage::Format_ARGB32_Premultiplied, 1, {} },
    { "rgb32", QImage::Format_RGB32, 1, {} },
    { "ratio 2", QImage::Format_ARGB32_Premultiplied, 2, {} },
    { "zoom 1.5 and offset", QImage::Format_ARGB32_Premultiplied, 1,
        QTransform(1.5, 0, 0, 1.5, -37.25, -11.5) },
};

struct Canvas {
    Canvas(const View& view, ShapeLayers::Mode mode)
        : image(backdrop(view.format, int(kWidth * view.pixelRatio), int(kHeight * view.pixelRatio)))
        , transform(view.transform)
    {
        image.setDevicePixelRatio(view.pixelRatio);
        for (auto& shape : sceneShapes())
            manager.shapes.push_back(std::move(shape));
        manager.shapeLayers.mode = mode;
        ctx.canvasRect = QRectF(0, 0, kWidth, kHeight);
    }
    // Paints into the image, limited to `region` (device pixels) the way a
    // paint event limits a widget's painter.
    void paint(const QRegion& region = {})
    {
        QPaintEngine* engine = image.paintEngine();
        engine->setSystemClip(region);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            painter.setTransform(transform);
            manager.drawAll(painter, ctx);
        }
        engine->setSystemClip(QRegion());
    }
    AnnotationManager manager;
    QImage image;
    QTransform transform;
    RenderContext ctx;
};

// The device pixels of the scene's multiply box.
QRect markerBoxPixels(const Canvas& canvas)
{
    const double ratio = canvas.image.devicePixelRatio();
    for (const auto& shape : canvas.manager.shapes) {
        if (dynamic_cast<const MarkerRectShape*>(shape.get())) {
            const QTransform device = canvas.transform * QTransform::fromScale(ratio, ratio);
            return device.mapRect(*shape->paintBounds(canvas.ctx)).toAlignedRect();
        }
    }
    return {};
}

TEST(ShapeLayers, LayingDownInkGivesThePixelsOfQPainterDrawImage)
{
    // A layer with opaque, antialiased and translucent pixels, 37 px wide so
    // that rows end off the four-pixel stride.
    QImage layer(37, 30, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(250, 120, 10), 5));
        p.drawEllipse(QRectF(3.3, 2.7, 29, 24));
        p.fillRect(QRectF(10, 10, 13.5, 6.5), QColor(20, 90, 200, 140));
    }
    const struct {
        QImage::Format format;
        bool translucent;
    } targets[] = { { QImage::Format_ARGB32_Premultiplied, false },
        { QImage::Format_ARGB32_Premultiplied, true }, { QImage::Format_RGB32, false } };
    for (const auto& target : targets) {
        for (const bool multiply : { false, true }) {
            for (const double alpha : { 1.0, 0.15, 0.5, 38 / 255.0, 0.999 }) {
                for (const double opacity : { 1.0, 0.7 }) {
                    SCOPED_TRACE(testing::Message()
                        << "format " << target.format << " translucent " << target.translucent << " multiply "
                        << multiply << " alpha " << alpha << " opacity " << opacity);
                    QImage expected = backdrop(target.format, 60, 50, target.translucent);
                    QImage actual = expected.copy();
                    {
                        QPainter p(&expected);
                        p.setOpacity(opacity * alpha);
                        p.setCompositionMode(multiply ? QPainter::CompositionMode_Multiply
                                                      : QPainter::CompositionMode_SourceOver);
                        p.drawImage(QPoint(11, 9), layer);
                    }
                    {
                        QPainter p(&actual);
                        p.setOpacity(opacity);
                        ASSERT_TRUE(ShapeLayers::layDown(
                            p, ShapeLayers::inkOf(layer, QPoint(11, 9)), { { alpha, multiply } }));
                    }
                    EXPECT_EQ(compare(expected, actual).pixels, 0);
                }
            }
        }
    }
}

TEST(ShapeLayers, LayDownRespectsThePaintRegionAndRefusesPainterClips)
{
    QImage layer(40, 40, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::red);
    QImage canvas(80, 80, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    canvas.paintEngine()->setSystemClip(QRegion(0, 0, 20, 80));
    {
        QPainter p(&canvas);
        ASSERT_TRUE(ShapeLayers::layDown(p, ShapeLayers::inkOf(layer, QPoint(10, 10)), { {} }));
    }
    canvas.paintEngine()->setSystemClip(QRegion());
    EXPECT_EQ(canvas.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(25, 15), QColor(Qt::white)) << "outside the paint region";
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::white));

    QPainter p(&canvas);
    p.setClipRect(QRectF(0.5, 0.5, 30, 30));
    EXPECT_FALSE(ShapeLayers::layDown(p, ShapeLayers::inkOf(layer, QPoint(10, 10)), { {} }));
}

TEST(ShapeLayers, LayersGiveThePixelsOfDirectDrawing)
{
    for (const View& view : kViews) {
        SCOPED_TRACE(view.name);
        Canvas direct(view, ShapeLayers::Mode::Never);
        direct.paint();
        Canvas layered(view, ShapeLayers::Mode::Always);
        layered.paint();
        EXPECT_GE(layered.manager.shapeLayers.layerCount(), 10);
        // Rounding differs by a level or two where a shape's own parts
        // overlap on an antialiased edge (an arrow's fill and outline, a
        // badge and its number), and by a level over the multiply box,
        // which a direct drawing fills at the colour's alpha while a layer
        // is laid down at that alpha.
        const Difference first = compare(direct.image, layered.image, markerBoxPixels(direct));
        EXPECT_LE(first.largest, 2);
        EXPECT_LT(first.pixels, direct.image.width() * direct.image.height() / 100);

        // A second repaint over a fresh background comes wholly from layers.
        const qint64 held = layered.manager.shapeLayers.pixelCount();
        layered.image = backdrop(view.format, direct.image.width(), direct.image.height());
        layered.image.setDevicePixelRatio(view.pixelRatio);
        layered.paint();
        EXPECT_EQ(layered.manager.shapeLayers.pixelCount(), held);
        const Difference second = compare(direct.image, layered.image, markerBoxPixels(direct));
        EXPECT_EQ(second.pixels, first.pixels);
        EXPECT_EQ(second.largest, first.largest);
    }
}

TEST(ShapeLayers, RepaintingARegionGivesThePixelsOfAFullRepaint)
{
    for (const View& view : kViews) {
        for (const auto mode : { ShapeLayers::Mode::Never, ShapeLayers::Mode::Always }) {
            SCOPED_TRACE(testing::Message() << view.name << " mode " << int(mode));
            Canvas canvas(view, mode);
            canvas.paint();
            // Move the pen stroke; repaint where it was and where it is, over
            // the background there, as a canvas repaints its damage.
            BaseShape& moved = *canvas.manager.shapes[3];
            const QTransform device = QTransform::fromScale(view.pixelRatio, view.pixelRatio);
            const auto damage = [&] {
                return (canvas.transform * device).mapRect(*moved.paintBounds(canvas.ctx)).toAlignedRect();
            };
            QRegion region = damage();
            moved.move(-30, 25);
            region += damage();
            const QImage clean = backdrop(view.format, canvas.image.width(), canvas.image.height());
            for (const QRect& r : region.intersected(canvas.image.rect())) {
                for (int y = r.top(); y <= r.bottom(); ++y)
                    std::memcpy(canvas.image.scanLine(y) + r.left() * 4,
                        clean.constScanLine(y) + r.left() * 4, size_t(r.width()) * 4);
            }
            canvas.paint(region);

            Canvas full(view, mode);
            full.manager.shapes[3]->move(-30, 25);
            full.paint();
            EXPECT_EQ(compare(full.image, canvas.image).pixels, 0);
        }
    }
}

TEST(ShapeLayers, ChangedShapesAreDrawnAnew)
{
    const View& view = kViews[0];
    const std::function<void(AnnotationManager&)> changes[] = {
        [](AnnotationManager& m) { m.shapes[0]->color = QStringLiteral("#00ff00"); },
        [](AnnotationManager& m) { m.shapes[0]->thickness = 14; },
        [](AnnotationManager& m) { m.shapes[1]->move(12, -7); },
        [](AnnotationManager& m) { m.shapes[3]->opacity = 0.4; },
        [](AnnotationManager& m) { m.shapes[4]->compositeOperation.clear(); },
        [](AnnotationManager& m) { m.shapes[6]->arrowStyle = ArrowStyle::WedgeOutline; },
        [](AnnotationManager& m) {
            static_cast<SequenceShape&>(*m.shapes[11]).seqText = QStringLiteral("Other");
        },
        [](AnnotationManager& m) { static_cast<SequenceShape&>(*m.shapes[11]).editing = true; },
        [](AnnotationManager& m) { m.shapes[2]->selected = true; },
        [](AnnotationManager& m) { m.shapes[12]->selected = false; },
        [](AnnotationManager& m) { m.shapes.erase(m.shapes.begin() + 5); },
    };
    int index = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(index++);
        Canvas layered(view, ShapeLayers::Mode::Always);
        layered.paint();
        change(layered.manager);
        layered.image = backdrop(view.format);
        layered.paint();
        Canvas direct(view, ShapeLayers::Mode::Never);
        change(direct.manager);
        direct.paint();
        const Difference d = compare(direct.image, layered.image, markerBoxPixels(direct));
        EXPECT_LE(d.largest, 2);
        EXPECT_LT(d.pixels, kWidth * kHeight / 100);
        // Only shapes still in the document keep layers.
        EXPECT_LE(layered.manager.shapeLayers.layerCount(), int(layered.manager.shapes.size()));
    }
}

TEST(ShapeLayers, PaintBoundsHoldEverythingAShapeDraws)
{
    for (const double unit : { 0.5, 1.0, 2.5 }) {
        for (const bool selected : { false, true }) {
            auto shapes = sceneShapes();
            // Extremes: thick strokes and arrows, big and small text.
            for (int style = 0; style < kArrowStyleCount; ++style) {
                auto arrow = std::make_unique<ArrowShape>();
                arrow->update(300, 300, 340 + style * 20, 250);
                arrow->arrowStyle = static_cast<ArrowStyle>(style);
                arrow->thickness = 30;
                shapes.push_back(std::move(arrow));
            }
            for (const double size : { 10.0, 60.0, 120.0 }) {
                auto badge = std::make_unique<SequenceShape>();
                badge->update(320, 200, 200, 380);
                badge->fontSize = size;
                badge->thickness = 12;
                badge->seqText = QStringLiteral("gypsy Qj WW");
                shapes.push_back(std::move(badge));
            }
            for (auto& shape : shapes) {
                shape->selected = selected;
                RenderContext ctx;
                ctx.canvasRect = QRectF(0, 0, kWidth, kHeight);
                ctx.handleUnit = unit;
                const std::optional<QRectF> bounds = shape->paintBounds(ctx);
                ASSERT_TRUE(bounds.has_value());
                // Drawn with room all round, so that nothing is cut off.
                QImage image(kWidth + 400, kHeight + 400, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                {
                    QPainter p(&image);
                    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
                    p.translate(200, 200);
                    shape->draw(p, ctx);
                }
                const QRect allowed = bounds->translated(200, 200).toAlignedRect();
                int outside = 0;
                for (int y = 0; y < image.height(); ++y) {
                    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                    for (int x = 0; x < image.width(); ++x)
                        outside += row[x] != 0 && !allowed.contains(x, y);
                }
                EXPECT_EQ(outside, 0) << enumToString(shape->type).toStdString() << " unit " << unit
                                      << " selected " << selected << " thickness " << shape->thickness;
            }
        }
    }
}

TEST(ShapeLayers, AWidgetRepaintingPartOfItselfGivesTheFullPicture)
{
    QWidget window;
    window.resize(kWidth + 60, kHeight + 40);
    auto* canvas = new CanvasWidget(&window);
    canvas->setGeometry(33, 17, kWidth, kHeight);

    auto far = std::make_unique<CountedRect>();
    far->update(560, 330, 620, 380);
    far->selected = true; // drawn directly each time it is drawn
    const CountedRect& counted = *far;
    canvas->manager.shapes.push_back(std::move(far));

    QImage before(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&before);
    EXPECT_EQ(counted.draws, 1);
    BaseShape& moved = *canvas->manager.shapes[0];
    QRegion region = moved.paintBounds(canvas->ctx)->toAlignedRect();
    moved.move(40, 30);
    region += moved.paintBounds(canvas->ctx)->toAlignedRect();

    // Only the damage repainted, over the earlier picture.
    QImage partial = before.copy();
    // render() puts the top-left of the region at the offset given.
    canvas->render(
        &partial, QPoint(33, 17) + region.boundingRect().topLeft(), region, QWidget::RenderFlags());
    EXPECT_EQ(counted.draws, 1) << "a shape away from the damage is not drawn";
    QImage full(window.size(), QImage::Format_ARGB32_Premultiplied);
    window.render(&full);
    EXPECT_EQ(compare(full, partial).pixels, 0);
    // The widget's painter writes into an image, so unchanged shapes came
    // from layers.
    EXPECT_GT(canvas->manager.shapeLayers.layerCount(), 5);
}

} // namespace

namespace {

// A canvas widget that repaints what the manager says changed gives the
// picture of a full repaint, whatever changed.
TEST(ShapeLayers, RepaintingTheChangedAreaShowsTheDocumentAsItStands)
{
    const std::function<void(AnnotationManager&)> changes[] = {
        [](AnnotationManager&) {},
        [](AnnotationManager& m) { m.shapes[3]->move(-30, 25); },
        [](AnnotationManager& m) { m.shapes[0]->color = QStringLiteral("#00ff00"); },
        [](AnnotationManager& m) { m.shapes[6]->arrowStyle = ArrowStyle::WedgeOutline; },
        [](AnnotationManager& m) { m.shapes[2]->selected = true; },
        [](AnnotationManager& m) {
            static_cast<SequenceShape&>(*m.shapes[11]).seqText = QStringLiteral("Other");
        },
        [](AnnotationManager& m) { m.shapes.erase(m.shapes.begin() + 4); },
        [](AnnotationManager& m) {
            auto line = std::make_unique<LineShape>();
            line->update(500, 30, 620, 90);
            m.shapes.push_back(std::move(line));
        },
        [](AnnotationManager& m) {
            m.shapes[1]->move(200, 100);
            m.shapes[12]->move(-300, -200);
        },
    };
    int index = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(index++);
        CanvasWidget canvas(nullptr);
        canvas.resize(kWidth, kHeight);
        EXPECT_FALSE(canvas.manager.changedArea(canvas.ctx).has_value()) << "nothing shown yet";
        QImage shown(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.render(&shown);
        change(canvas.manager);
        const std::optional<QRectF> area = canvas.manager.changedArea(canvas.ctx);
        ASSERT_TRUE(area.has_value());
        if (index == 1) {
            EXPECT_TRUE(area->isEmpty()) << "nothing changed";
        }
        const QRegion damage(area->toAlignedRect());
        if (!damage.isEmpty())
            canvas.render(&shown, damage.boundingRect().topLeft(), damage, QWidget::RenderFlags());
        QImage full(canvas.size(), QImage::Format_ARGB32_Premultiplied);
        canvas.render(&full);
        EXPECT_EQ(compare(full, shown).pixels, 0);
        EXPECT_TRUE(canvas.manager.changedArea(canvas.ctx).value_or(QRectF(0, 0, 1, 1)).isEmpty())
            << "all shown after the repaint";
    }
}

TEST(ShapeLayers, ChangedAreaCoversGlowsAndTextsOrIsUnknown)
{
    CanvasWidget canvas(nullptr);
    canvas.resize(kWidth, kHeight);
    QImage shown(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    canvas.render(&shown);
    ASSERT_TRUE(canvas.manager.changedArea(canvas.ctx).has_value());

    // A repaint that leaves out part of a moved shape keeps it counted.
    BaseShape& moved = *canvas.manager.shapes[0];
    const QRectF before = *moved.paintBounds(canvas.ctx);
    moved.move(50, 0);
    const QRect half = before.toAlignedRect().adjusted(0, 0, -int(before.width() / 2), 0);
    canvas.render(&shown, half.topLeft(), QRegion(half), QWidget::RenderFlags());
    EXPECT_TRUE(canvas.manager.changedArea(canvas.ctx)->contains(before));

    // A hover glow that comes, follows its shape or goes: where it was and
    // where it is.
    canvas.render(&shown);
    BaseShape& hovered = *canvas.manager.shapes[1];
    const double unit = canvas.ctx.effectiveHandleUnit();
    const QRectF glowBefore = AnnotationManager::hoverGlowArea(hovered, unit).value_or(QRectF());
    ASSERT_FALSE(glowBefore.isEmpty());
    canvas.manager.hoverShape = &hovered;
    EXPECT_TRUE(canvas.manager.changedArea(canvas.ctx).value_or(QRectF()).contains(glowBefore));
    canvas.render(&shown);
    EXPECT_TRUE(canvas.manager.changedArea(canvas.ctx).value_or(QRectF(0, 0, 1, 1)).isEmpty());
    hovered.move(5, 5);
    const QRectF glowAfter = AnnotationManager::hoverGlowArea(hovered, unit).value_or(QRectF());
    EXPECT_TRUE(
        canvas.manager.changedArea(canvas.ctx).value_or(QRectF()).contains(glowBefore.united(glowAfter)))
        << "the glow follows its shape";
    canvas.render(&shown);
    canvas.manager.hoverShape = nullptr;
    EXPECT_TRUE(canvas.manager.changedArea(canvas.ctx).value_or(QRectF()).contains(glowAfter))
        << "a glow that goes";

    // A text says where it draws.
    canvas.render(&shown);
    canvas.manager.shapes.push_back(std::make_unique<TextShape>());
    const std::optional<QRectF> text = canvas.manager.shapes.back()->drawnArea(canvas.ctx);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(canvas.manager.changedArea(canvas.ctx).value_or(QRectF()).contains(*text));
    canvas.render(&shown);
    canvas.manager.shapes.pop_back();
    EXPECT_TRUE(canvas.manager.changedArea(canvas.ctx).value_or(QRectF()).contains(*text))
        << "a removed text";

    // A shape that cannot name its extent.
    canvas.render(&shown);
    canvas.manager.shapes.push_back(std::make_unique<MagnifierShape>());
    EXPECT_FALSE(canvas.manager.changedArea(canvas.ctx).has_value());
    // Once shown, it may still be on screen after it is gone; a repaint
    // without it makes the area known again.
    canvas.render(&shown);
    canvas.manager.shapes.pop_back();
    EXPECT_FALSE(canvas.manager.changedArea(canvas.ctx).has_value()) << "a removed shape without an extent";
    canvas.render(&shown);
    EXPECT_TRUE(canvas.manager.changedArea(canvas.ctx).has_value());
}

} // namespace

namespace {

// Whatever changes a shape's stored state changes the state its layer is
// kept by: each key of toJson() altered in turn.
TEST(ShapeLayers, EveryStoredChangeChangesTheDrawState)
{
    for (const auto& shape : sceneShapes()) {
        const QJsonObject stored = shape->toJson();
        const auto original = createShapeFromJson(stored);
        ASSERT_TRUE(original);
        ASSERT_EQ(original->drawState(), createShapeFromJson(stored)->drawState()) << "the same state twice";
        for (auto it = stored.begin(); it != stored.end(); ++it) {
            QJsonObject altered = stored;
            QJsonValue value = it.value();
            switch (value.type()) {
            case QJsonValue::Double:
                value = value.toDouble() + 1.5;
                break;
            case QJsonValue::Bool:
                value = !value.toBool();
                break;
            case QJsonValue::String:
                if (it.key() == QLatin1String("type"))
                    continue; // another kind of shape altogether
                value = it.key() == QLatin1String("color") ? QStringLiteral("#123456")
                    : it.key() == QLatin1String("arrowStyle")
                    ? QStringLiteral("wedge_outline")
                    : (it.key() == QLatin1String("numberType") ? QStringLiteral("roman_upper")
                                                               : value.toString() + QStringLiteral("x"));
                break;
            case QJsonValue::Array: {
                QJsonArray points = value.toArray();
                points.append(QJsonObject { { QStringLiteral("x"), 1 }, { QStringLiteral("y"), 2 } });
                value = points;
                break;
            }
            default:
                continue;
            }
            altered.insert(it.key(), value);
            const auto changed = createShapeFromJson(altered);
            ASSERT_TRUE(changed);
            if (changed->toJson() == original->toJson())
                continue; // a value the reader does not take
            EXPECT_NE(changed->drawState(), original->drawState())
                << enumToString(shape->type).toStdString() << " key " << it.key().toStdString();
        }
    }
}

} // namespace

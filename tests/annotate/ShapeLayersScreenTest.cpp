// A canvas on the X server: its paint events draw unchanged shapes from
// layers straight into the window's backing store, and repainting only
// the damage of a moved shape shows what a full repaint shows.

#include "LayerScene.h"
#include "support/TestEnv.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace layerscene;

QImage onScreen(const QWidget& window)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(window.winId())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(ShapeLayersOnScreen, RepaintingTheDamageShowsTheFullPicture)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("layers"));
    window.resize(kWidth + 60, kHeight + 40);
    auto* canvas = new CanvasWidget(&window);
    canvas->setGeometry(33, 17, kWidth, kHeight);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, kivrel::test::kHangGuardMs));
    ASSERT_TRUE(kivrel::test::waitUntil([&] { return canvas->paints > 0; }));
    EXPECT_GT(canvas->manager.shapeLayers.layerCount(), 5) << "the backing store is written directly";

    BaseShape& moved = *canvas->manager.shapes[3];
    QRegion region = moved.paintBounds(canvas->ctx)->toAlignedRect();
    moved.move(-30, 25);
    region += moved.paintBounds(canvas->ctx)->toAlignedRect();
    const auto repaint = [&](const QRegion& damage) {
        const int before = canvas->paints;
        canvas->update(damage);
        // Qt flushes the backing store to the X server right after the
        // paint event, and grabbing the window queues behind that.
        ASSERT_TRUE(kivrel::test::waitUntil([&] { return canvas->paints > before; }));
    };
    repaint(region);
    const QImage partial = onScreen(window);
    repaint(canvas->rect());
    EXPECT_EQ(compare(onScreen(window), partial).pixels, 0);

    // Drawn directly, the picture is the same but for rounding.
    canvas->manager.shapeLayers.mode = ShapeLayers::Mode::Never;
    repaint(canvas->rect());
    const QRect box = canvas->manager.shapes[5]->paintBounds(canvas->ctx)->toAlignedRect().translated(33, 17);
    const Difference direct = compare(onScreen(window), partial, box);
    EXPECT_LE(direct.largest, 2);
    EXPECT_LT(direct.pixels, kWidth * kHeight / 100);
}

} // namespace

#pragma once

#include "annotate/MosaicSource.h"
#include "annotate/RenderContext.h"
#include "annotate/ToolStyles.h"
#include "capture/overlay/CaptureOverlay.h"
#include "platform/WindowController.h"
#include "support/DeliveredInput.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace kivrel::test {

// A frozen display image with structure a person can recognise: a soft
// gradient, a window-like card and a few coloured blocks.
inline QImage makeFrozenImage(QSize size, double ratio = 1.0)
{
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(40, 90, 160));
    g.setColorAt(1, QColor(200, 120, 60));
    p.fillRect(image.rect(), g);
    const double s = ratio;
    p.fillRect(QRectF(200 * s, 150 * s, 700 * s, 450 * s), QColor(245, 245, 245));
    p.fillRect(QRectF(200 * s, 150 * s, 700 * s, 36 * s), QColor(60, 60, 70));
    p.fillRect(QRectF(260 * s, 240 * s, 120 * s, 80 * s), QColor(249, 52, 66));
    p.fillRect(QRectF(420 * s, 240 * s, 120 * s, 80 * s), QColor(64, 214, 81));
    p.fillRect(QRectF(580 * s, 240 * s, 120 * s, 80 * s), QColor(0, 122, 255));
    p.end();
    image.setDevicePixelRatio(ratio);
    return image;
}

inline platform::CapturedDisplay makeDisplay(QRect geometry, double ratio = 1.0)
{
    platform::CapturedDisplay display;
    display.displayId = 1;
    display.name = QStringLiteral("LEFT");
    display.geometry = geometry;
    display.devicePixelRatio = ratio;
    display.primary = true;
    display.image = makeFrozenImage(geometry.size(), ratio);
    return display;
}

// The document as a second, independent renderer paints it: the frozen
// image cut at device pixels with the shapes of the overlay's annotation
// JSON drawn on, nothing else (no handles, no hover marks).
inline QImage renderDocument(const QImage& frozen, const QRect& selection, const QString& json)
{
    const double r = frozen.devicePixelRatio();
    const QRect device(QPoint(int(selection.x() * r), int(selection.y() * r)), selection.size() * r);
    QImage out = frozen.copy(device).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(1.0);
    kivrel::AnnotationManager document;
    EXPECT_TRUE(document.rebuildFrom(json));
    kivrel::MosaicSource mosaic(frozen);
    kivrel::RenderContext ctx;
    ctx.mosaic = &mosaic;
    ctx.base = &frozen;
    ctx.canvasRect = selection;
    const kivrel::CanvasBounds::Scope bounds(ctx.canvasRect);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.scale(r, r);
    painter.translate(-selection.topLeft());
    document.drawAll(painter, ctx);
    painter.end();
    out.setDevicePixelRatio(r);
    return out;
}

// The number of pixels in which two images differ, with the first of them.
inline int differingPixels(const QImage& a, const QImage& b, QPoint* first)
{
    if (a.size() != b.size())
        return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* px = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* py = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            if (px[col] != py[col] && count++ == 0)
                *first = QPoint(col, row);
        }
    }
    return count;
}

// An overlay shown the way the application controller shows it, on the
// left monitor of the test desktop, with real pointer and key input. Every
// input helper returns once Qt has delivered the input (bounded), so the
// checks after it see its effect even on a slow, busy machine.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(input.isValid());
        // Each test starts with the tools' default colours and sizes, whatever
        // an earlier one in this process left behind.
        QSettings().remove(QLatin1String(ToolStyles::kSettingsKey));
        config = SettingsConfig();
        config.theme = QStringLiteral("dark");
    }

    void TearDown() override
    {
        if (overlay) {
            overlay->hide();
            overlay.reset();
            pumpEvents(30);
        }
    }

    // `ratio` is the frozen image's device pixel ratio; the window keeps the
    // desktop's own.
    void open(QRect geometry = QRect(0, 0, 1920, 1080), double ratio = 1.0)
    {
        open(makeDisplay(geometry, ratio));
    }
    void open(const platform::CapturedDisplay& display)
    {
        const QRect geometry = display.geometry;
        overlay = std::make_unique<ui::CaptureOverlay>(display, config);
        overlay->setAttribute(Qt::WA_DeleteOnClose, false);
        overlay->winId();
        controller->configure(overlay->windowHandle(), platform::IWindowController::Overlay);
        overlay->show();
        controller->configure(overlay->windowHandle(), platform::IWindowController::Overlay);
        controller->placeOnDisplaySpace(overlay->windowHandle(), geometry);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay.get(), kivrel::test::kHangGuardMs));
        overlay->raise();
        overlay->activateWindow();
        overlay->setFocus(Qt::OtherFocusReason);
        static_cast<void>(QTest::qWaitForWindowActive(overlay.get(), kDeliveryMs));
        overlay->windowHandle()->installEventFilter(&delivered);
        pumpEvents(50);
    }

    QPoint global(QPointF local) const { return overlay->mapToGlobal(local.toPoint()); }
    void drag(QPointF from, QPointF to)
    {
        const int before = delivered.releases;
        input.drag(global(from), global(to), 8);
        static_cast<void>(QTest::qWaitFor([&] { return delivered.releases > before; }, kDeliveryMs));
        pumpEvents(30);
    }
    void moveTo(QPointF p)
    {
        const QPoint target = global(p);
        // The server reports no motion to where the pointer already rests,
        // and the wait below would then run to its guard: step off first.
        if (QCursor::pos() == target)
            input.moveTo(target + QPoint(1, 0));
        input.moveTo(target);
        static_cast<void>(QTest::qWaitFor([&] { return delivered.lastMove == target; }, kDeliveryMs));
        pumpEvents(30);
    }
    void click(QPointF p, int button = 1)
    {
        const int before = delivered.releases;
        input.click(global(p), button);
        static_cast<void>(QTest::qWaitFor([&] { return delivered.releases > before; }, kDeliveryMs));
        pumpEvents(30);
    }
    // One notch of the wheel at `p`: X button 4 turns it up, 5 down.
    void wheel(QPointF p, int button)
    {
        const int before = delivered.wheels;
        input.click(global(p), button);
        static_cast<void>(QTest::qWaitFor([&] { return delivered.wheels > before; }, kDeliveryMs));
        pumpEvents(30);
    }
    // Taps a key; the last release is that of the first modifier held.
    void key(const QString& name, const QStringList& modifiers = {})
    {
        const int before = delivered.keyReleases;
        input.tapKey(name, modifiers);
        static_cast<void>(QTest::qWaitFor(
            [&] { return delivered.keyReleases >= before + 1 + int(modifiers.size()); }, kDeliveryMs));
        pumpEvents(30);
    }

    static constexpr int kDeliveryMs = kHangGuardMs;
    DeliveredInput delivered;

    XTestInput input;
    std::unique_ptr<platform::IWindowController> controller = platform::createWindowController();
    SettingsConfig config;
    std::unique_ptr<ui::CaptureOverlay> overlay;
};

} // namespace kivrel::test

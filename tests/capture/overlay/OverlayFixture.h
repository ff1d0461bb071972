#pragma once

#include "capture/overlay/CaptureOverlay.h"
#include "platform/WindowController.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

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

// An overlay shown the way the application controller shows it, on the
// left monitor of the test desktop, with real pointer and key input.
class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(input.isValid());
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

    void open(QRect geometry = QRect(0, 0, 1920, 1080))
    {
        overlay = std::make_unique<ui::CaptureOverlay>(makeDisplay(geometry), config);
        overlay->setAttribute(Qt::WA_DeleteOnClose, false);
        overlay->winId();
        controller->configure(overlay->windowHandle(), platform::IWindowController::Overlay);
        overlay->show();
        controller->configure(overlay->windowHandle(), platform::IWindowController::Overlay);
        controller->placeOnDisplaySpace(overlay->windowHandle(), geometry);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay.get()));
        overlay->raise();
        overlay->activateWindow();
        overlay->setFocus(Qt::OtherFocusReason);
        pumpEvents(50);
    }

    QPoint global(QPointF local) const { return overlay->mapToGlobal(local.toPoint()); }
    void drag(QPointF from, QPointF to) { input.drag(global(from), global(to), 8), pumpEvents(30); }
    void moveTo(QPointF p) { input.moveTo(global(p)), pumpEvents(30); }
    void click(QPointF p, int button = 1) { input.click(global(p), button), pumpEvents(30); }
    void key(const QString& name, const QStringList& modifiers = {})
    {
        input.tapKey(name, modifiers);
        pumpEvents(30);
    }

    XTestInput input;
    std::unique_ptr<platform::IWindowController> controller = platform::createWindowController();
    SettingsConfig config;
    std::unique_ptr<ui::CaptureOverlay> overlay;
};

} // namespace kivrel::test

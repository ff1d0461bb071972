#pragma once

#include "pin/PinWindow.h"
#include "support/ActivateWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivrel::test {

// Pins as top-level windows on the test desktop (LEFT screen 1920x1080 at
// the origin), driven by real pointer and key input.
class PinDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!haveX11Display())
            GTEST_SKIP() << "needs the X11 test desktop";
        ASSERT_TRUE(m_input.isValid());
        m_input.moveTo(QPoint(1800, 1000));
        pumpEvents(20);
    }

    // A picture with a distinct colour in each quadrant, so that the look
    // of the window tells zoom and placement apart.
    static QImage quadrants(int width, int height, double dpr = 1.0)
    {
        QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x30, 0x80, 0xE0));
        QPainter painter(&image);
        painter.fillRect(QRect(width / 2, 0, width - width / 2, height / 2), QColor(0xE0, 0x50, 0x30));
        painter.fillRect(QRect(0, height / 2, width / 2, height - height / 2), QColor(0x40, 0xB0, 0x50));
        painter.fillRect(
            QRect(width / 2, height / 2, width - width / 2, height - height / 2), QColor(0xF0, 0xD0, 0x40));
        painter.end();
        image.setDevicePixelRatio(dpr);
        return image;
    }

    std::unique_ptr<ui::PinWindow> makePin(
        const QImage& image, const QPoint& at, double opacity = 1.0, bool clickThrough = false)
    {
        auto pin = std::make_unique<ui::PinWindow>(image, QRect(at, QSize(1, 1)), opacity, clickThrough);
        pin->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pin.get(), kivrel::test::kHangGuardMs));
        pumpEvents(50);
        return pin;
    }

    // A point of the pin's window in global coordinates.
    static QPoint global(const QWidget& window, const QPointF& local)
    {
        return window.mapToGlobal(local.toPoint());
    }

    // Keeps the look of a window under test-output/pin in the build folder,
    // for a person to look at.
    static void keepLook(QWidget& window, const QString& name)
    {
        const QString folder = QStringLiteral(KIVREL_BINARY_DIR "/test-output/pin");
        QDir().mkpath(folder);
        EXPECT_TRUE(window.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = kHangGuardMs)
    {
        return waitUntil(condition, timeoutMs);
    }

    // Gives the window the keyboard; later taps go to it.
    bool focus(QWidget* window)
    {
        m_keyTarget = window;
        return activateForKeys(window, m_input);
    }

    // Taps a key as the user would. Other tests may run windows on the same
    // desktop meanwhile, so the key target gets the keyboard back first when
    // it lost it.
    void tap(const QString& key, const QStringList& modifiers = {})
    {
        if (m_keyTarget && !m_keyTarget->isActiveWindow())
            focus(m_keyTarget);
        ASSERT_TRUE(m_input.tapKey(key, modifiers));
        pumpEvents(60);
    }

    // Taps a key until it shows its effect (at most three times): a key that
    // went to another test's window while the desktop was busy changed
    // nothing, so trying again is safe. Each try waits long enough that a key
    // merely delivered late on a busy machine is not tapped twice.
    bool tapUntil(const QString& key, const QStringList& modifiers, const std::function<bool()>& effect)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (m_keyTarget)
                focus(m_keyTarget);
            if (!m_input.tapKey(key, modifiers))
                return false;
            if (waitFor(effect, 10000))
                return true;
        }
        return false;
    }

    // Two clicks in quick succession without moving in between. Both clicks
    // reach the X server in one go: sent one by one, with a round trip after
    // each, a busy machine can spread them over more than the double-click
    // interval.
    void doubleClick(const QPoint& at, int button = 1)
    {
        m_input.moveTo(at);
        waitFor([&] { return m_input.pointerPosition() == at; });
        pumpEvents(30);
        m_input.doubleClick(button);
        pumpEvents(60);
    }

    void wheel(const QPoint& at, int notches, const QStringList& modifiers = {})
    {
        m_input.moveTo(at);
        pumpEvents(30);
        for (const QString& m : modifiers)
            m_input.pressKey(m);
        const int button = notches > 0 ? 4 : 5;
        for (int i = 0; i < std::abs(notches); ++i) {
            m_input.pressButton(button);
            m_input.releaseButton(button);
        }
        for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
            m_input.releaseKey(*it);
        pumpEvents(80);
    }

    XTestInput m_input;
    QPointer<QWidget> m_keyTarget;
};

// A plain window that counts the left presses it receives: what lies below a
// pin.
class ClickCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

} // namespace kivrel::test

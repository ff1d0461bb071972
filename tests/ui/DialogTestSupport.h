#pragma once

#include "support/ActivateWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivrel::test {

// Real top-level windows on the test desktop, driven with XTest keys.
class DesktopTest : public testing::Test {
protected:
    // Counts the mouse releases that reach this process's windows.
    class ReleaseWatch : public QObject {
    public:
        int count = 0;

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonRelease && watched->isWindowType())
                ++count;
            return false;
        }
    };

    void SetUp() override
    {
        if (!haveX11Display())
            GTEST_SKIP() << "needs the X11 test desktop";
        ASSERT_TRUE(m_input.isValid());
        // Floating cards open on the screen under the pointer.
        m_input.moveTo(QPoint(960, 540));
    }

    std::unique_ptr<QWidget> makeWindow(const QPoint& position, const QSize& size = QSize(760, 560))
    {
        auto window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("kivrel test window"));
        window->resize(size);
        window->move(position);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), kivrel::test::kHangGuardMs));
        activate(window.get());
        return window;
    }

    // Active as far as keys go (activateForKeys).
    bool activate(QWidget* window) { return activateForKeys(window, m_input); }

    // Taps a key as the user would and lets Qt handle it.
    void tap(const QString& key, const QStringList& modifiers = {})
    {
        ASSERT_TRUE(m_input.tapKey(key, modifiers));
        pumpEvents(60);
    }

    void type(const QString& text)
    {
        for (const QChar c : text)
            tap(QString(c));
    }

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = kHangGuardMs)
    {
        return waitUntil(condition, timeoutMs);
    }

    // Puts the pointer on `local` in `widget` and waits until Qt has seen it
    // enter and the pointer is on that very point, twice in a row a little
    // apart: a window manager may change a window's state first and move it a
    // moment later. The point is found from where the X server has the window
    // (that is where a click lands), afresh on every round: Qt's own idea of
    // a top-level's position can lag behind or, for a window the window
    // manager placed again after a hide, stay stale.
    // A widget made under the resting pointer hears no enter until the
    // pointer moves: each further round comes from a point beside the target.
    // A widget that goes meanwhile (its owner rebuilt it while the waits
    // handled events) fails the hover instead of being used after it.
    bool hover(QWidget* widget, const QPoint& local, int timeoutMs = kHangGuardMs)
    {
        const QPointer<QWidget> guarded(widget);
        const QPointer<QWidget> window(widget->window());
        const auto gone = [&] { return !guarded || !window; };
        const auto onScreen = [&] {
            return m_input.windowOrigin(static_cast<unsigned>(window->winId()))
                + guarded->mapTo(window, local);
        };
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; clock.elapsed() < timeoutMs && !gone(); ++round) {
            const QPoint target = onScreen();
            if (round > 0)
                m_input.moveTo(target + QPoint(1, 1));
            m_input.moveTo(target);
            const auto arrived = [&] {
                return gone()
                    || (guarded->underMouse() && onScreen() == target && m_input.pointerPosition() == target);
            };
            if (!QTest::qWaitFor(arrived, 300))
                continue;
            pumpEvents(150);
            if (arrived())
                return !gone();
        }
        return false;
    }

    // Clicks `local` in `widget` once the pointer is really over it; the
    // press goes where the pointer rests, not to a position that may be stale.
    // It returns once Qt has handled the release: what the click rebuilds is
    // built by then, so a widget looked up next is not one about to go.
    bool clickOn(QWidget* widget, const QPoint& local, int button = 1)
    {
        if (!hover(widget, local))
            return false;
        ReleaseWatch releases;
        qApp->installEventFilter(&releases);
        m_input.pressButton(button);
        m_input.releaseButton(button);
        // A press that hid the window under the pointer sends the release to
        // no window of this process.
        const QPointer<QWidget> window(widget->window());
        const bool handled = waitFor([&] { return releases.count > 0 || !window || !window->isVisible(); });
        qApp->removeEventFilter(&releases);
        pumpEvents(20);
        return handled;
    }

    // Clicks a widget that may lie in a scrolled area or have just been
    // built: every scroll area around it brings it into view, and the pointer
    // leaves first, so that a widget made under a resting pointer hears it
    // arrive.
    bool clickInView(QWidget* widget, QPoint local = QPoint(-1, -1))
    {
        if (!widget)
            return false;
        if (local.x() < 0)
            local = widget->rect().center();
        m_input.moveTo(QPoint(1900, 1070));
        pumpEvents(50);
        for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(up))
                scroll->ensureWidgetVisible(widget, 10, 40);
        }
        pumpEvents(30);
        const bool ok = clickOn(widget, local);
        pumpEvents(80);
        return ok;
    }

    XTestInput m_input;
};

} // namespace kivrel::test

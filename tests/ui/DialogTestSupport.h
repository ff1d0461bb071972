#pragma once

#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kivrel::test {

// Real top-level windows on the test desktop, driven with XTest keys.
class DesktopTest : public testing::Test {
protected:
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
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        activate(window.get());
        return window;
    }

    static bool activate(QWidget* window)
    {
        window->raise();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window, 5000);
    }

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

    static bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
    {
        return QTest::qWaitFor(condition, timeoutMs);
    }

    XTestInput m_input;
};

} // namespace kivrel::test

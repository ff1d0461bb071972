#pragma once

// A step editor window with a guide open, shown wholly on the first
// monitor where the pointer can reach it all, exported files not opened.

#include "config/SettingsConfig.h"
#include "steps/editor/StepEditorWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace kivrel::test {

inline std::unique_ptr<ui::StepEditorWindow> editorOnScreen(const QString& dir)
{
    auto w = std::make_unique<ui::StepEditorWindow>(SettingsConfig());
    w->openAfterExport = false;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    w->move(screen.topLeft() + QPoint(20, 20));
    w->resize(std::min(1200, screen.width() - 40), std::min(760, screen.height() - 40));
    EXPECT_TRUE(w->openDocument(dir, nullptr));
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QApplication::setActiveWindow(w.get());
    pumpEvents(50);
    return w;
}

// A fixture with a folder for guides and one editor window at a time.
class EditorOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_root.isValid()); }
    void TearDown() override
    {
        m_window.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ui::StepEditorWindow* shown(const QString& dir)
    {
        m_window = editorOnScreen(dir);
        return m_window.get();
    }

    QTemporaryDir m_root;
    std::unique_ptr<ui::StepEditorWindow> m_window;
};

} // namespace kivrel::test

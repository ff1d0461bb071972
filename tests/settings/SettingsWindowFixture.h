#pragma once

// The settings window under test: a real configuration file, the window
// shown and active on the test desktop, controls found by name and clicked
// through XTest.
#include "config/SettingsStore.h"
#include "platform/Permissions.h"
#include "settings/SettingsWindow.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/SettingsComboBox.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QScrollArea>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace kivrel::test {

using kivrel::KeyCombo;
using kivrel::SettingsConfig;
using kivrel::SettingsStore;
using kivrel::ui::SettingsWindow;

// The keys whose values differ between two stored objects, nested hotkey
// groups included.
inline QStringList changedKeys(const QJsonObject& before, const QJsonObject& after)
{
    QStringList keys;
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (before.value(it.key()) != it.value())
            keys.append(it.key());
    }
    return keys;
}

class SettingsWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_input.isValid());
        m_store = std::make_unique<SettingsStore>(iniPath());
    }

    QString iniPath() const { return m_dir.filePath(QStringLiteral("Kivrel.conf")); }

    SettingsWindow* open(kivrel::platform::IAutoStart* autoStart = nullptr)
    {
        m_window = std::make_unique<SettingsWindow>(m_store.get(), autoStart);
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(waitUntil([this] { return m_window->isActiveWindow(); }));
        // The pages not shown first are built after the first frame.
        EXPECT_TRUE(waitUntil([this] { return m_window->allPagesBuilt(); }));
        return m_window.get();
    }

    template <typename T> T* control(const QString& name) const
    {
        T* widget = m_window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }

    // Shows the page holding `widget` and scrolls it into view.
    void reveal(QWidget* widget)
    {
        for (int page = 0; page < SettingsWindow::kPageCount; ++page) {
            m_window->showPage(page);
            if (widget->isVisibleTo(m_window.get()) && widget->isVisible())
                break;
        }
        for (QWidget* w = widget; w; w = w->parentWidget()) {
            if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
                scroll->ensureWidgetVisible(widget, 10, 40);
                break;
            }
        }
        kivrel::test::pumpEvents(50);
    }

    // Reveals `widget` and clicks its centre.
    void click(QWidget* widget)
    {
        reveal(widget);
        m_input.click(widget->mapToGlobal(widget->rect().center()));
    }

    // Picks item `index` of a combo box from its popup, by keys.
    void choose(kivrel::ui::SettingsComboBox* combo, int index)
    {
        click(combo);
        ASSERT_TRUE(waitUntil([&] { return combo->view()->isVisible(); }));
        m_input.tapKey(QStringLiteral("Home"));
        for (int i = 0; i < index; ++i)
            m_input.tapKey(QStringLiteral("Down"));
        m_input.tapKey(QStringLiteral("Return"));
        ASSERT_TRUE(waitUntil([&] { return !combo->view()->isVisible(); }));
        kivrel::test::pumpEvents(30);
    }

    // The configuration as a fresh start reads it from the file.
    SettingsConfig reread() const { return SettingsStore(iniPath()).config(); }

    QTemporaryDir m_dir;
    XTestInput m_input;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<SettingsWindow> m_window;
};

using kivrel::platform::PermissionKind;
using kivrel::platform::PermissionState;

// This desktop never prompts for a permission: X11 answers every request at
// once. A service that does (the interface allows answers later, on the GUI
// thread) is scripted here so the rows' handling of it is exercised.
class ScriptedPermissions final : public kivrel::platform::IPermissions {
public:
    std::array<PermissionState, 5> states {};
    std::array<bool, 5> supportedKinds { true, true, true, true, true };
    QList<PermissionKind> requested;
    QList<PermissionKind> settingsOpened;
    std::function<void(PermissionState)> pendingAnswer;
    PermissionKind pendingKind = PermissionKind::ScreenCapture;

    bool supported(PermissionKind kind) const override { return supportedKinds[static_cast<int>(kind)]; }
    PermissionState state(PermissionKind kind) const override { return states[static_cast<int>(kind)]; }
    void request(PermissionKind kind, std::function<void(PermissionState)> done) override
    {
        requested.append(kind);
        pendingKind = kind;
        pendingAnswer = std::move(done);
    }
    void openSettings(PermissionKind kind) override { settingsOpened.append(kind); }

    // The user answers the open prompt.
    void answer(PermissionState state)
    {
        states[static_cast<int>(pendingKind)] = state;
        auto done = std::move(pendingAnswer);
        pendingAnswer = nullptr;
        if (done)
            done(state);
    }
};

// A stand-in xdg-open first on PATH while it lives: it notes each address
// it was asked to open, one a line, in logPath(), which starts empty. Qt
// keeps the path of the xdg-open it found on its first use for the rest of
// the process, so every stand-in of a process is the same program in the
// same folder of the private HOME; after the last one, later opens still
// reach it rather than a real browser.
class StubXdgOpen {
public:
    StubXdgOpen()
        : m_path(qgetenv("PATH"))
    {
        const QString bin = folder();
        QFile::remove(logPath());
        QFile script(bin + QStringLiteral("/xdg-open"));
        if (!QDir().mkpath(bin) || !script.open(QIODevice::WriteOnly))
            return;
        script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\n").arg(logPath()).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(bin) + ':' + m_path);
        m_valid = true;
    }
    ~StubXdgOpen() { qputenv("PATH", m_path); }
    StubXdgOpen(const StubXdgOpen&) = delete;
    StubXdgOpen& operator=(const StubXdgOpen&) = delete;

    bool isValid() const { return m_valid; }
    static QString logPath() { return folder() + QStringLiteral("/opened.txt"); }
    // The addresses opened so far.
    QStringList opened() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

private:
    static QString folder() { return privateHome() + QStringLiteral("/stub-xdg-open"); }

    QByteArray m_path;
    bool m_valid = false;
};

} // namespace kivrel::test

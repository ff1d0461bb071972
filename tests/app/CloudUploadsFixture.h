#pragma once

// A controller against the local API server for upload tests: its own
// history and settings, the production cloud service on the signed-in (or a
// signed-out) account, and the cloud card and history as they end up.

#include "app/AppController.h"
#include "app/CloudUploads.h"
#include "config/SettingsStore.h"
#include "devtools/SyntheticCapturer.h"
#include "edit/window/EditWindow.h"
#include "history/CaptureHistory.h"
#include "net/CloudFixture.h"
#include "ui/BusyCard.h"
#include "ui/Dialogs.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace kivrel::test {

inline QImage picture()
{
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(30, 140, 90));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawLine(0, 0, 120, 80);
    return image;
}

class CloudUploadsFixture : public kivrel::test::CloudFixture {
protected:
    void SetUp() override
    {
        CloudFixture::SetUp();
        // The production cloud service reads its server from the environment.
        qputenv("KIVREL_API_BASE", s_server->baseUrl().toString().toUtf8());
        qputenv("KIVREL_API_CA", s_server->caFile().toUtf8());
        store = std::make_unique<kivrel::SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
    }

    void TearDown() override
    {
        controller.reset();
        kivrel::ui::dialogs::closeFloating();
        qunsetenv("KIVREL_API_BASE");
        qunsetenv("KIVREL_API_CA");
        CloudFixture::TearDown();
    }

    QString historyDir() const { return dir.filePath(QStringLiteral("history")); }

    // A controller on the signed-in account when there is one, else on a
    // signed-out account of its own; the cloud service is its own. In tray
    // mode it shows its tray icon where a tray runs.
    void startController(bool trayMode = false)
    {
        kivrel::AppServices services;
        services.trayMode = trayMode;
        services.historyDir = historyDir();
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        if (!manager) {
            kivrel::AccountManager::Config config;
            config.firstRefreshDelayMs = 3600000;
            config.origin = s_server->baseUrl().toString();
            manager
                = std::make_unique<kivrel::AccountManager>(settings.get(), nullptr, &accountClient, config);
        }
        services.accountService = std::move(manager);
        controller = std::make_unique<kivrel::AppController>(store.get(), std::move(services));
        controller->start();
    }

    // Opens the editor on the picture and asks it to upload.
    void uploadFromEditor()
    {
        controller->openEditor(picture());
        kivrel::ui::EditWindow* editor = controller->editWindowForTest();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, kivrel::test::kHangGuardMs));
        editor->outputCloud();
    }

    // The cloud card once it shows an outcome.
    kivrel::ui::BusyCard* outcomeCard()
    {
        kivrel::ui::BusyCard* found = nullptr;
        EXPECT_TRUE(spinUntil([&] {
            found = qobject_cast<kivrel::ui::BusyCard*>(findTopLevel(QStringLiteral("cloudCard")));
            return found && found->isVisible() && found->look() != kivrel::ui::BusyCard::Look::Progress;
        }));
        return found;
    }

    static QWidget* findTopLevel(const QString& name)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name)
                return widget;
        }
        return nullptr;
    }

    QList<kivrel::HistoryRecord> records() const
    {
        kivrel::historyPool()->waitForDone();
        return kivrel::CaptureHistory(historyDir()).loadAll();
    }

    // Objects asked for (POST /v1/objects itself, not its sub-paths).
    int objectsMade() const
    {
        int made = 0;
        for (const kivrel::devtools::DevRequest& request : requestsTo("POST", "/v1/objects"))
            made += request.path() == "/v1/objects" ? 1 : 0;
        return made;
    }

    std::unique_ptr<kivrel::SettingsStore> store;
    std::unique_ptr<kivrel::AppController> controller;
};

} // namespace kivrel::test

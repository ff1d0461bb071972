// Shares through the controller against the local API server: the editor's
// upload request, the cloud card, the link on the X clipboard and the
// history record it belongs to.

#include "app/AppController.h"
#include "app/CloudUploads.h"
#include "config/SettingsStore.h"
#include "edit/window/EditWindow.h"
#include "history/CaptureHistory.h"
#include "net/CloudFixture.h"
#include "net/ui/CloudErrorText.h"
#include "settings/SettingsWindow.h"
#include "settings/SidebarButton.h"
#include "support/ClipboardPaster.h"
#include "ui/BusyCard.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"

#include <QPainter>
#include <QPointer>
#include <QTest>

using kivrel::AppController;
using kivrel::AppServices;
using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using kivrel::test::ClipboardPaster;
using kivrel::test::spinUntil;
using kivrel::ui::BusyCard;

namespace {

QImage picture()
{
    QImage image(120, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(30, 140, 90));
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 4));
    painter.drawLine(0, 0, 120, 80);
    return image;
}

class CloudUploadsTest : public kivrel::test::CloudFixture {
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
    // signed-out account of its own; the cloud service is its own.
    void startController()
    {
        AppServices services;
        services.trayMode = false;
        services.historyDir = historyDir();
        if (!manager) {
            kivrel::AccountManager::Config config;
            config.firstRefreshDelayMs = 3600000;
            config.origin = s_server->baseUrl().toString();
            manager = std::make_unique<kivrel::AccountManager>(settings.get(), nullptr, &accountClient, config);
        }
        services.accountService = std::move(manager);
        controller = std::make_unique<AppController>(store.get(), std::move(services));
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
    BusyCard* outcomeCard()
    {
        BusyCard* found = nullptr;
        EXPECT_TRUE(spinUntil([&] {
            found = qobject_cast<BusyCard*>(findTopLevel(QStringLiteral("cloudCard")));
            return found && found->isVisible() && found->look() != BusyCard::Look::Progress;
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

    QList<HistoryRecord> records() const
    {
        kivrel::historyPool()->waitForDone();
        return CaptureHistory(historyDir()).loadAll();
    }

    std::unique_ptr<kivrel::SettingsStore> store;
    std::unique_ptr<AppController> controller;
};

TEST_F(CloudUploadsTest, EditorUploadPutsALinkServingTheImageOnTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("share@example.com")));
    startController();
    ASSERT_NE(controller->cloudUploads()->service(), nullptr);
    ASSERT_NO_FATAL_FAILURE(uploadFromEditor());

    BusyCard* card = outcomeCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->look(), BusyCard::Look::Done);
    EXPECT_EQ(card->text(), QStringLiteral("上传完成"));
    const QString link = controller->cloudUploads()->lastLink();
    EXPECT_EQ(card->detail(), link);
    ASSERT_TRUE(link.startsWith(s_server->baseUrl().toString() + QStringLiteral("/s/"))) << qPrintable(link);

    // Another X client pastes the link.
    ClipboardPaster paster;
    EXPECT_EQ(QString::fromUtf8(paster.pasteBytes("UTF8_STRING")), link);

    // The link serves the bytes stored, a PNG of the picture.
    const kivrel::test::Fetched fetched = fetch(link);
    EXPECT_EQ(fetched.status, 200);
    const QList<kivrel::devtools::DevObject> stored = s_server->cloud().objects();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(QCryptographicHash::hash(fetched.body, QCryptographicHash::Sha256).toHex(), stored.front().sha256);
    const QImage served = QImage::fromData(fetched.body, "PNG");
    EXPECT_EQ(served.convertToFormat(QImage::Format_ARGB32), picture().convertToFormat(QImage::Format_ARGB32));

    // The editor's record keeps the upload.
    ASSERT_TRUE(spinUntil([&] {
        const QList<HistoryRecord> all = records();
        return all.size() == 1 && all.front().uploads.size() == 1;
    }));
    const HistoryRecord record = records().front();
    EXPECT_EQ(record.uploads.front().shareUrl, link);
    EXPECT_EQ(record.uploads.front().objectId, stored.front().id);
    EXPECT_TRUE(record.uploadError.isEmpty());
}

// A refusal of the server and a signed-out account: the failure card with
// the cause's sentence, the clipboard left alone, the error on the record.
TEST_F(CloudUploadsTest, FailuresShowTheirCauseAndLeaveTheClipboard)
{
    struct Case {
        const char* name;
        bool signedIn;
        QString error;
        bool accountPage;
    };
    const Case cases[] = {
        { "quota", true, QStringLiteral("quota_exceeded"), false },
        { "signed out", false, QStringLiteral("not_signed_in"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_server->cloud().reset();
        kivrel::devtools::DevCloudRoutes::Limits limits;
        limits.quotaBytes = 1;
        s_server->cloud().setLimits(limits);
        if (c.signedIn) {
            ASSERT_NO_FATAL_FAILURE(signIn(QStringLiteral("full@example.com")));
        }
        startController();
        kivrel::ui::setClipboardText(QStringLiteral("kept"));
        ASSERT_NO_FATAL_FAILURE(uploadFromEditor());

        BusyCard* card = outcomeCard();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->look(), BusyCard::Look::Failed);
        EXPECT_EQ(card->text(), QStringLiteral("上传失败"));
        EXPECT_EQ(card->detail(), kivrel::ui::cloudErrorText(c.error, 0));
        ClipboardPaster paster;
        EXPECT_EQ(QString::fromUtf8(paster.pasteBytes("UTF8_STRING")), QStringLiteral("kept"));
        EXPECT_TRUE(controller->cloudUploads()->lastLink().isEmpty());
        EXPECT_TRUE(s_server->cloud().objects().isEmpty());

        kivrel::ui::SettingsWindow* settingsWindow = controller->settingsWindow();
        EXPECT_EQ(settingsWindow && settingsWindow->isVisible(), c.accountPage);
        if (c.accountPage && settingsWindow) {
            EXPECT_EQ(settingsWindow->currentPage(), int(kivrel::ui::SidebarButton::Account));
        }

        ASSERT_TRUE(spinUntil([&] {
            const QList<HistoryRecord> all = records();
            return all.size() == 1 && all.front().uploadError == c.error;
        }));
        EXPECT_TRUE(records().front().uploads.isEmpty());

        controller.reset();
        kivrel::ui::dialogs::closeFloating();
        QDir(historyDir()).removeRecursively();
        settings->clear();
    }
}

} // namespace

// The settings window's account page driving the real account service
// against the local API server, clicked through XTest.
#include "SettingsWindowFixture.h"

#include "devtools/cloud/CloudDevServer.h"
#include "devtools/cloud/DevAccountRoutes.h"
#include "net/AccountClient.h"
#include "net/AccountManager.h"
#include "net/ApiClient.h"
#include "settings/SettingsCard.h"
#include "support/ClippedTexts.h"
#include "support/CloudServerSuite.h"
#include "support/InLanguage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

using kivrel::AccountManager;
using kivrel::devtools::CloudDevServer;
using kivrel::devtools::DevFault;
using kivrel::devtools::DevReply;
using kivrel::test::waitUntil;

namespace {

QString accountShotPath(const QString& name)
{
    const QString dir = QStringLiteral(KIVREL_SHOTS_DIR "/settings");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

class AccountPageTest : public kivrel::test::CloudServerSuite<kivrel::test::SettingsWindowTest> {
protected:
    static void SetUpTestSuite()
    {
        CloudServerSuite::SetUpTestSuite();
        if (s_server)
            s_server->accounts().setDeviceInterval(0);
    }

    void SetUp() override
    {
        CloudServerSuite::SetUp();
        if (HasFatalFailure())
            return;
        m_api.setBaseUrl(s_server->baseUrl());
        ASSERT_TRUE(m_api.loadLoopbackCaFile(s_server->caFile()));
        m_settings = std::make_unique<QSettings>(iniPath(), QSettings::IniFormat);
        AccountManager::Config config;
        config.deviceName = QStringLiteral("page-test");
        config.origin = s_server->baseUrl().toString();
        config.avatarPath = m_dir.filePath(QStringLiteral("avatar"));
        config.openUrl = [this](const QUrl& url) { m_opened.push_back(url); };
        // No keyring here: the session lives for the run.
        m_account = std::make_unique<AccountManager>(m_settings.get(), nullptr, &m_client, config);
        QObject::connect(m_account.get(), &AccountManager::operationFinished, m_account.get(),
            [this](const kivrel::account::AccountOutcome& outcome) {
                m_reloads += outcome.kind == kivrel::account::AccountOutcome::Refresh;
            });
    }

    void TearDown() override
    {
        m_window.reset();
        m_account.reset();
    }

    QPushButton* button(const char* name) const { return control<QPushButton>(QLatin1String(name)); }
    QLabel* label(const char* name) const { return control<QLabel>(QLatin1String(name)); }
    bool visible(const char* name) const
    {
        QWidget* widget = m_window->findChild<QWidget*>(QLatin1String(name));
        return widget && widget->isVisible();
    }

    // Opens the window on the account page with the service attached.
    void openAccountPage()
    {
        open();
        m_window->setAccountService(m_account.get());
        m_window->showPage(7);
        kivrel::test::pumpEvents(50);
    }

    // Signs in as the user would: the button, then 允许 on the web page;
    // waits for the profile reload that follows.
    void signInFromThePage(const QString& email)
    {
        const int reloads = m_reloads;
        click(button("accountBrowserLogin"));
        ASSERT_TRUE(waitUntil([&] { return visible("accountLoginCancel"); }));
        ASSERT_TRUE(s_server->accounts().approveDevice(m_account->browserLoginCode(), email));
        ASSERT_TRUE(waitUntil([&] { return visible("accountProfile"); }));
        ASSERT_TRUE(waitUntil([&] { return m_reloads > reloads; }));
    }

    QStringList accountKeys() const
    {
        QSettings raw(iniPath(), QSettings::IniFormat);
        QStringList keys;
        for (const QString& key : raw.allKeys()) {
            if (key.startsWith(QLatin1String("account")))
                keys << key;
        }
        return keys;
    }

    kivrel::net::ApiClient m_api;
    kivrel::net::AccountClient m_client { &m_api };
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<AccountManager> m_account;
    std::vector<QUrl> m_opened;
    int m_reloads = 0;
};

} // namespace

TEST_F(AccountPageTest, EachStateShowsItsCardsAndButtons)
{
    open();
    m_window->showPage(7);
    // No service: nothing to sign in to.
    EXPECT_FALSE(visible("accountBrowserLogin"));
    EXPECT_FALSE(visible("accountProfile"));
    m_window->setAccountService(m_account.get());
    kivrel::test::pumpEvents(30);

    // Signed out.
    EXPECT_TRUE(visible("accountBrowserLogin"));
    EXPECT_TRUE(button("accountBrowserLogin")->isEnabled());
    EXPECT_FALSE(visible("accountLoginCancel"));
    EXPECT_FALSE(visible("accountLoginUrl"));
    const QString defaultHint = label("accountLoginHint")->text();

    // Starting: the server has not answered yet; then it fails.
    m_api.setTransferTimeouts(3000, 3000);
    DevReply stall;
    stall.fault = DevFault::Stall;
    s_server->setReply("POST", QStringLiteral("/v1/auth/device/start"), stall);
    click(button("accountBrowserLogin"));
    ASSERT_TRUE(waitUntil([&] { return !button("accountBrowserLogin")->isEnabled(); }));
    EXPECT_TRUE(visible("accountBrowserLogin"));
    EXPECT_FALSE(visible("accountMessage"));
    ASSERT_TRUE(waitUntil([&] { return visible("accountMessage"); }));
    EXPECT_EQ(label("accountMessage")->text(), QStringLiteral("无法连接到服务器，请检查网络后重试。"));
    EXPECT_TRUE(button("accountBrowserLogin")->isEnabled());
    s_server->clearReplies();

    // Pending: the code, the page's address and its copy button.
    click(button("accountBrowserLogin"));
    ASSERT_TRUE(waitUntil([&] { return visible("accountLoginCancel"); }));
    EXPECT_FALSE(visible("accountBrowserLogin"));
    EXPECT_FALSE(visible("accountMessage")) << "a new start hides the old failure";
    const QString code = m_account->browserLoginCode();
    EXPECT_EQ(label("accountLoginHint")->text(), QStringLiteral("在浏览器里完成登录。确认码：%1").arg(code));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(label("accountLoginUrl")->text(), m_opened.front().toString());
    EXPECT_TRUE(label("accountLoginUrl")->textInteractionFlags() & Qt::TextSelectableByMouse);
    QGuiApplication::clipboard()->clear();
    click(button("accountCopyUrl"));
    ASSERT_TRUE(
        waitUntil([&] { return QGuiApplication::clipboard()->text() == m_opened.front().toString(); }));

    // Cancelled: back to signed out.
    click(button("accountLoginCancel"));
    ASSERT_TRUE(waitUntil([&] { return visible("accountBrowserLogin"); }));
    EXPECT_EQ(label("accountLoginHint")->text(), defaultHint);
    EXPECT_FALSE(visible("accountLoginUrl"));

    // Signed in: profile and cloud, and the session is said to last for
    // this run only.
    const QString email = QStringLiteral("page@example.com");
    s_server->accounts().setUser(email, QStringLiteral("Page User"), {}, {});
    ASSERT_NO_FATAL_FAILURE(signInFromThePage(email));
    EXPECT_FALSE(visible("accountBrowserLogin"));
    EXPECT_EQ(label("accountName")->text(), QStringLiteral("Page User"));
    EXPECT_EQ(label("accountSignedInEmail")->text(), email);
    EXPECT_TRUE(visible("accountSessionNote"));
    EXPECT_EQ(label("cloudStatus")->text(), QStringLiteral("未订阅"));
    EXPECT_EQ(label("cloudStatus")->property("tone").toString(), QStringLiteral("off"));
    EXPECT_EQ(label("headerName")->text(), QStringLiteral("Page User"));

    // Refresh: 刷新中… then 已刷新, with the new cloud state.
    s_server->accounts().setUser(email, QStringLiteral("Page User"), {},
        QJsonObject { { QStringLiteral("state"), QStringLiteral("past_due") } });
    m_window->refreshAccountFromServer(false);
    EXPECT_EQ(button("accountRefresh")->text(), QStringLiteral("刷新中…"));
    EXPECT_FALSE(button("accountRefresh")->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return button("accountRefresh")->text() == QStringLiteral("已刷新"); }));
    EXPECT_TRUE(button("accountRefresh")->isEnabled());
    EXPECT_EQ(label("cloudStatus")->text(), QStringLiteral("付款失败"));
    EXPECT_EQ(label("cloudStatus")->property("tone").toString(), QStringLiteral("warn"));
    ASSERT_TRUE(waitUntil([&] { return button("accountRefresh")->text() == QStringLiteral("刷新"); }));
    // The same from a click, and a failure says why.
    s_server->accounts().setUser(email, QStringLiteral("Page User"), {},
        QJsonObject { { QStringLiteral("state"), QStringLiteral("active") } });
    click(button("accountRefresh"));
    ASSERT_TRUE(waitUntil([&] { return label("cloudStatus")->text() == QStringLiteral("订阅中"); }));
    EXPECT_EQ(label("cloudStatus")->property("tone").toString(), QStringLiteral("ok"));
    ASSERT_TRUE(waitUntil([&] { return button("accountRefresh")->text() == QStringLiteral("刷新"); }));
    DevReply down;
    down.status = 503;
    down.body = R"({"error":"maintenance"})";
    down.times = 1;
    s_server->setReply("GET", QStringLiteral("/v1/me"), down);
    click(button("accountRefresh"));
    ASSERT_TRUE(waitUntil([&] { return visible("accountMessage"); }));
    EXPECT_EQ(label("accountMessage")->text(), QStringLiteral("操作失败（maintenance）。"));
    EXPECT_EQ(button("accountRefresh")->text(), QStringLiteral("刷新"));

    // Signed out again: nothing of the session is left in the file.
    click(button("accountSignOut"));
    ASSERT_TRUE(waitUntil([&] { return visible("accountBrowserLogin"); }));
    EXPECT_FALSE(visible("accountProfile"));
    EXPECT_EQ(label("headerName")->text(), QStringLiteral("Kivrel"));
    EXPECT_TRUE(accountKeys().isEmpty()) << accountKeys().join(u' ').toStdString();
}

TEST_F(AccountPageTest, RefusalAndServerTextsAreShownAsTheyAre)
{
    openAccountPage();
    // A refusal on the web page.
    click(button("accountBrowserLogin"));
    ASSERT_TRUE(waitUntil([&] { return visible("accountLoginCancel"); }));
    ASSERT_TRUE(s_server->accounts().denyDevice(m_account->browserLoginCode()));
    ASSERT_TRUE(waitUntil([&] { return visible("accountMessage"); }));
    EXPECT_EQ(label("accountMessage")->text(), QStringLiteral("你在网页上拒绝了这次登录。"));
    EXPECT_TRUE(visible("accountBrowserLogin"));

    // Markup from the server is text, not formatting.
    DevReply start;
    start.body
        = R"({"device_code":"dc_markup","user_code":"<b>AB</b>","verification_url":"https://127.0.0.1:9/d"})";
    start.times = 1;
    s_server->setReply("POST", QStringLiteral("/v1/auth/device/start"), start);
    click(button("accountBrowserLogin"));
    ASSERT_TRUE(waitUntil([&] { return visible("accountLoginCancel"); }));
    EXPECT_TRUE(label("accountLoginHint")->text().endsWith(QStringLiteral("<b>AB</b>")));
    EXPECT_EQ(label("accountLoginHint")->textFormat(), Qt::PlainText);
    click(button("accountLoginCancel"));
    ASSERT_TRUE(waitUntil([&] { return visible("accountBrowserLogin"); }));

    const QString email = QStringLiteral("markup@example.com");
    s_server->accounts().setUser(email, QStringLiteral("<i>Ann</i>"), {}, {});
    ASSERT_NO_FATAL_FAILURE(signInFromThePage(email));
    EXPECT_EQ(label("accountName")->text(), QStringLiteral("<i>Ann</i>"));
    EXPECT_EQ(label("accountName")->textFormat(), Qt::PlainText);
}

TEST_F(AccountPageTest, ShareLinkExpiryStoresTheChosenDays)
{
    openAccountPage();
    ASSERT_NO_FATAL_FAILURE(signInFromThePage(QStringLiteral("expiry@example.com")));
    auto* expiry = control<kivrel::ui::SettingsComboBox>(QStringLiteral("shareExpiry"));
    EXPECT_EQ(expiry->currentData().toInt(), m_store->config().cloudShareExpiryDays);
    const struct {
        int index;
        int days;
    } rows[] = { { 3, 0 }, { 0, 1 }, { 2, 30 } };
    for (const auto& row : rows) {
        ASSERT_NO_FATAL_FAILURE(choose(expiry, row.index));
        EXPECT_EQ(reread().cloudShareExpiryDays, row.days) << row.index;
    }
}

TEST_F(AccountPageTest, PicturesOfEachStateLightAndDark)
{
    for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
        SCOPED_TRACE(theme.toStdString());
        SettingsConfig c = m_store->config();
        c.theme = theme;
        m_store->update(c);
        openAccountPage();
        const auto save = [&](const char* state) {
            kivrel::test::pumpEvents(50);
            const QPixmap picture = m_window->grab();
            EXPECT_FALSE(picture.isNull());
            EXPECT_TRUE(picture.save(
                accountShotPath(QStringLiteral("account-%1-%2.png").arg(QLatin1String(state), theme))));
        };
        save("signed-out");
        click(button("accountBrowserLogin"));
        ASSERT_TRUE(waitUntil([&] { return visible("accountLoginCancel"); }));
        save("pending");
        const QString email = QStringLiteral("shots-%1@example.com").arg(theme);
        s_server->accounts().setUser(email, QStringLiteral("Shots"), {},
            QJsonObject { { QStringLiteral("state"), QStringLiteral("active") },
                { QStringLiteral("renews_at"), 1793491200 },
                { QStringLiteral("quota_bytes"), 53687091200.0 } });
        ASSERT_TRUE(s_server->accounts().approveDevice(m_account->browserLoginCode(), email));
        ASSERT_TRUE(waitUntil([&] { return label("cloudStatus")->text() == QStringLiteral("订阅中"); }));
        save("signed-in");
        m_account->signOut();
        m_window.reset();
    }
}

// Every state's texts fit their room in every interface language.
TEST_F(AccountPageTest, EachStateFitsItsTextsInEveryLanguage)
{
    const auto inEachLanguage = [&](const std::function<void()>& check) {
        for (const QString& code : kivrel::test::interfaceLanguages()) {
            SCOPED_TRACE(code.toStdString());
            const kivrel::test::InLanguage language(code);
            openAccountPage();
            m_window->move(0, 0);
            check();
            m_window.reset();
        }
    };
    // The sidebar's header shows its picture beside both lines in every state.
    const auto headerPictureShown = [&] {
        auto* avatar = m_window->findChild<QLabel*>(QStringLiteral("headerAvatar"));
        return avatar && avatar->isVisible() && !avatar->pixmap().isNull()
            && avatar->width() == SettingsWindow::kHeaderAvatarPx;
    };
    inEachLanguage([&] {
        EXPECT_TRUE(headerPictureShown());
        EXPECT_TRUE(kivrel::test::textsFit(m_window.get())) << "signed out";
        click(button("accountBrowserLogin"));
        ASSERT_TRUE(waitUntil([&] { return visible("accountLoginCancel"); }));
        kivrel::test::pumpEvents(40);
        EXPECT_TRUE(kivrel::test::textsFit(m_window.get())) << "waiting for the browser";
        m_account->cancelBrowserLogin();
    });
    openAccountPage();
    const QString email = QStringLiteral("languages@example.com");
    s_server->accounts().setUser(email, QStringLiteral("Languages"), {},
        QJsonObject { { QStringLiteral("state"), QStringLiteral("cancelled") },
            { QStringLiteral("ends_at"), 1793491200 } });
    ASSERT_NO_FATAL_FAILURE(signInFromThePage(email));
    ASSERT_TRUE(waitUntil([&] { return label("cloudStatus")->text() == QStringLiteral("已取消"); }));
    m_window.reset();
    inEachLanguage([&] {
        kivrel::test::pumpEvents(40);
        EXPECT_TRUE(kivrel::test::textsFit(m_window.get())) << "signed in";
        EXPECT_TRUE(headerPictureShown());
    });
}

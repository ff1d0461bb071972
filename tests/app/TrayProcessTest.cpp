// The real kivrel with a real system tray (trayer, an XEmbed tray) and
// without one, driven through XTest: the icon is embedded, a click opens
// the popup at the icon and its rows run; without a tray the menu window
// stands in, stays after its rows run, hides while a tray exists and shows
// again when it goes or on a second start.

#include "WelcomeSeen.h"
#include "XTree.h"
#include "support/TestEnv.h"
#include "support/WindowManagerClose.h"
#include "support/XTestInput.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <memory>
#include <optional>

using kivrel::test::builtProgram;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::test::XTree;

// The kivrel started here finds its welcome seen.
const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

QColor screenPixel(const QPoint& at)
{
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
    return shot.isNull() ? QColor() : shot.pixelColor(0, 0);
}

class TrayProcessTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kivrel::test::haveX11Display());
        ASSERT_TRUE(m_input.isValid());
        m_input.moveTo(QPoint(900, 700));
    }

    void TearDown() override
    {
        for (const auto& process : m_processes)
            kivrel::test::stopProcess(*process);
        m_input.tapKey(QStringLiteral("Escape"));
    }

    QProcess* start(const QString& program, const QStringList& arguments = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(kivrel::test::kHangGuardMs)) << program.toStdString();
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

    QProcess* startTrayer()
    {
        return start(QStringLiteral("trayer"),
            { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("request"),
                QStringLiteral("--height"), QStringLiteral("32"), QStringLiteral("--SetDockType"),
                QStringLiteral("true"), QStringLiteral("--transparent"), QStringLiteral("false") });
    }

    static QString logText()
    {
        QFile file(qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/Kivrel/kivrel.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    static bool waitForLog(const QString& text, int count = 1)
    {
        return waitUntil([&] { return logText().count(text) >= count; });
    }

    std::optional<XTree::Window> embeddedIcon() const { return m_tree.embeddedIcon(); }

    std::optional<XTree::Window> menuWindow() const
    {
        return m_tree.find("kivrel", {}, true,
            [](const XTree::Window& w) { return w.rect.width() == 300 && w.rect.height() > 200; });
    }

    // The welcome window (940 wide, or narrower where the screen is).
    std::optional<XTree::Window> welcomeWindow() const
    {
        return m_tree.find("kivrel", {}, true, [](const XTree::Window& w) {
            return w.rect.width() >= 520 && w.rect.height() >= 600 && w.rect.width() < 960;
        });
    }

    // A card of Kivrel's own: a small window neither the menu window nor
    // the icon.
    std::optional<XTree::Window> card() const
    {
        return m_tree.find("kivrel", {}, true, [](const XTree::Window& w) {
            return w.rect.width() >= 200 && w.rect.width() < 760 && w.rect.width() != 300
                && w.rect.height() >= 80 && w.rect.height() < 600;
        });
    }

    // The settings window, which a plain second start opens too.
    std::optional<XTree::Window> settingsWindow() const
    {
        return m_tree.find("kivrel", {}, true,
            [](const XTree::Window& w) { return w.rect.width() >= 760 && w.rect.width() < 1920; });
    }

    // A capture overlay on the left display.
    std::optional<XTree::Window> overlay() const
    {
        return m_tree.find("kivrel", {}, true, [](const XTree::Window& w) { return w.rect.width() == 1920; });
    }

    std::optional<XTree::Window> openPopupAtIcon(const XTree::Window& icon)
    {
        QString seen;
        std::optional<XTree::Window> popup = kivrel::test::openTrayPopup(m_tree, m_input, icon, &seen);
        if (!popup)
            ADD_FAILURE() << "no popup: " << seen.toStdString();
        return popup;
    }

    XTree m_tree;
    XTestInput m_input;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

} // namespace

TEST_F(TrayProcessTest, TrayIconOpensThePopupAtTheIconAndItsRowsRun)
{
    startTrayer();
    QProcess* kivrel = start(builtProgram(QStringLiteral("kivrel")));
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();

    std::optional<XTree::Window> icon;
    ASSERT_TRUE(waitUntil([&] { return bool(icon = embeddedIcon()); })) << "icon never embedded";
    EXPECT_FALSE(menuWindow()) << "a tray exists: no menu window";

    // The popup opens at the icon: below it, starting at its left edge as
    // far as the screen lets it.
    std::optional<XTree::Window> popup = openPopupAtIcon(*icon);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->rect.top(), icon->rect.bottom() + 1 + 2);
    EXPECT_LE(popup->rect.left(), icon->rect.left());
    EXPECT_GT(popup->rect.right(), icon->rect.left());

    // 截图: the overlay opens.
    m_input.click(kivrel::test::trayPopupRow(popup->rect, 0, 0));
    ASSERT_TRUE(waitForLog(QStringLiteral("capture ready:"))) << logText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !m_tree.popupMenu(); }));
    ASSERT_TRUE(waitUntil([&] { return bool(overlay()); }));
    m_input.tapKey(QStringLiteral("Escape"));
    ASSERT_TRUE(waitUntil([&] { return !overlay(); })) << "the overlay stayed";

    // 贴图剪贴板: what this test put on the clipboard is pinned.
    const QColor colour(12, 200, 90);
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(colour);
    QGuiApplication::clipboard()->setImage(image);
    popup = openPopupAtIcon(*icon);
    ASSERT_TRUE(popup);
    m_input.click(kivrel::test::trayPopupRow(popup->rect, 6, 1));
    std::optional<XTree::Window> pin;
    ASSERT_TRUE(waitUntil([&] {
        pin = m_tree.find("kivrel", {}, true, [&](const XTree::Window& w) {
            return w.rect.width() >= 160 && w.rect.width() < 400 && screenPixel(w.rect.center()) == colour;
        });
        return bool(pin);
    })) << "no pin of the clipboard image\n"
        << logText().toStdString();

    // 退出 Kivrel: the last row.
    popup = openPopupAtIcon(*icon);
    ASSERT_TRUE(popup);
    m_input.click(QPoint(popup->rect.left() + 80, popup->rect.bottom() - 6 - 15));
    ASSERT_TRUE(kivrel->waitForFinished(kivrel::test::kHangGuardMs));
    EXPECT_EQ(kivrel->exitCode(), 0);
}

TEST_F(TrayProcessTest, WithoutATrayTheMenuWindowStandsInAndStays)
{
    QProcess* kivrel = start(builtProgram(QStringLiteral("kivrel")));
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    std::optional<XTree::Window> window;
    ASSERT_TRUE(waitUntil([&] { return bool(window = menuWindow()); })) << "no menu window";

    // 使用指南… (three rows and a separator above the last row) opens the
    // welcome window; the menu window stays.
    QTest::qWait(300);
    m_input.click(QPoint(window->rect.center().x(), window->rect.bottom() - 8 - 32 - 9 - 32 - 16));
    ASSERT_TRUE(waitForLog(QStringLiteral("welcome window opened"))) << logText().toStdString();
    std::optional<XTree::Window> welcome;
    ASSERT_TRUE(waitUntil([&] { return bool(welcome = welcomeWindow()); })) << "no welcome window";
    EXPECT_TRUE(menuWindow()) << "the menu window went after its first use";
    ASSERT_TRUE(kivrel::test::closeThroughWindowManager(m_tree.connection(), welcome->id));
    ASSERT_TRUE(waitUntil([&] { return !welcomeWindow(); }));

    // A tray comes: the icon goes into it and the window goes. The tray
    // goes: the window is back.
    QProcess* trayer = startTrayer();
    ASSERT_TRUE(waitUntil([&] { return bool(embeddedIcon()); })) << "icon never embedded";
    ASSERT_TRUE(waitUntil([&] { return !menuWindow(); })) << "the menu window stayed beside a tray";
    kivrel::test::stopProcess(*trayer);
    ASSERT_TRUE(waitUntil([&] { return bool(window = menuWindow()); }))
        << "no menu window once the tray went";

    // The user closes it; a plain second start brings it back, over the
    // settings window, and the second process ends.
    ASSERT_TRUE(kivrel::test::closeThroughWindowManager(m_tree.connection(), window->id));
    ASSERT_TRUE(waitUntil([&] { return !menuWindow(); })) << "the menu window stayed";
    QProcess* second = start(builtProgram(QStringLiteral("kivrel")));
    ASSERT_TRUE(second->waitForFinished(kivrel::test::kHangGuardMs));
    EXPECT_EQ(second->exitCode(), 0);
    ASSERT_TRUE(waitUntil([&] { return bool(settingsWindow()); })) << "no settings window";
    ASSERT_TRUE(waitUntil([&] { return bool(window = menuWindow()); }))
        << "no menu window after a second start";

    // Its last row, 退出 Kivrel, ends Kivrel; the click goes once the menu
    // window shows there, over the settings window that opened with it.
    QTest::qWait(300);
    QPoint quitRow;
    ASSERT_TRUE(waitUntil([&] {
        window = menuWindow();
        if (!window)
            return false;
        quitRow = QPoint(window->rect.center().x(), window->rect.bottom() - 8 - 16);
        return m_tree.showsAt(window->id, quitRow);
    })) << "the menu window is not on top at its last row";
    m_input.click(quitRow);
    ASSERT_TRUE(kivrel->waitForFinished(kivrel::test::kHangGuardMs)) << logText().toStdString();
    EXPECT_EQ(kivrel->exitCode(), 0);
}

// Kivrel hears a tray come and go as it happens (the tray manager
// selection's owner changes) rather than looking for one from time to time:
// no poll runs here, so each change below is seen through its event alone,
// also when a tray comes back after going.
TEST_F(TrayProcessTest, TrayComingAndGoingIsHeardWithoutPolling)
{
    QProcess* kivrel = start(builtProgram(QStringLiteral("kivrel")));
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return bool(menuWindow()); })) << "no menu window";
    EXPECT_FALSE(logText().contains(QStringLiteral("looking for a tray every")))
        << "the tray is polled for here";

    for (int round = 1; round <= 3; ++round) {
        QProcess* trayer = startTrayer();
        ASSERT_TRUE(waitForLog(QStringLiteral("system tray available"), round)) << "round " << round << "\n"
                                                                                << logText().toStdString();
        ASSERT_TRUE(waitUntil([&] { return bool(embeddedIcon()); })) << "round " << round;
        ASSERT_TRUE(waitUntil([&] { return !menuWindow(); })) << "round " << round;
        kivrel::test::stopProcess(*trayer);
        ASSERT_TRUE(waitForLog(QStringLiteral("no system tray: menu window shown"), round + 1))
            << "round " << round << "\n"
            << logText().toStdString();
        ASSERT_TRUE(waitUntil([&] { return bool(menuWindow()); })) << "round " << round << "\n"
                                                                   << logText().toStdString();
    }
    kivrel::test::stopProcess(*kivrel);
}

// With a tray the icon is where Kivrel is: a second start opens the
// settings and no menu window; a missing recording handed over is named on
// a card, and no settings window comes with it.
TEST_F(TrayProcessTest, WithATraySecondStartsOpenNoMenuWindow)
{
    startTrayer();
    QProcess* kivrel = start(builtProgram(QStringLiteral("kivrel")));
    ASSERT_TRUE(waitForLog(QStringLiteral("controller started"))) << logText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return bool(embeddedIcon()); })) << "icon never embedded";

    QProcess* second = start(builtProgram(QStringLiteral("kivrel")));
    ASSERT_TRUE(second->waitForFinished(kivrel::test::kHangGuardMs));
    EXPECT_EQ(second->exitCode(), 0);
    std::optional<XTree::Window> settings;
    ASSERT_TRUE(waitUntil([&] { return bool(settings = settingsWindow()); })) << "no settings window";
    EXPECT_FALSE(menuWindow()) << "a menu window beside the tray";
    ASSERT_TRUE(kivrel::test::closeThroughWindowManager(m_tree.connection(), settings->id));
    ASSERT_TRUE(waitUntil([&] { return !settingsWindow(); })) << "the settings window stayed";

    const QString missing = QDir::temp().filePath(QStringLiteral("kivrel-no-such-recording.kivrel"));
    ASSERT_FALSE(QFile::exists(missing));
    QProcess* third = start(builtProgram(QStringLiteral("kivrel")), { missing });
    ASSERT_TRUE(third->waitForFinished(kivrel::test::kHangGuardMs));
    EXPECT_EQ(third->exitCode(), 0);
    ASSERT_TRUE(waitForLog(QStringLiteral("cannot open the recording: \"") + missing))
        << logText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return bool(card()); })) << "no card";
    EXPECT_FALSE(settingsWindow()) << "the settings window came with the card";
    EXPECT_FALSE(menuWindow());

    kivrel::test::stopProcess(*kivrel);
}

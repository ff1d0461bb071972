// The tray menu in this process on the test desktop: its conversion to
// popup rows, the entries and their states, the guide-scope menu over real
// X11 windows of other "programs", the popup and the menu window, the
// permission card.

#include "ControllerFixture.h"
#include "EditorFixture.h"
#include "WelcomeSeen.h"
#include "app/MenuWindow.h"
#include "pin/PinManager.h"
#include "pin/PinWindow.h"
#include "app/StepMenus.h"
#include "app/TrayMenu.h"
#include "devtools/SyntheticCapturer.h"
#include "platform/ElementDetector.h"
#include "steps/StepDocStore.h"
#include "support/TestEnv.h"
#include "support/XAtom.h"
#include "support/XTestInput.h"
#include "ui/Dialogs.h"
#include "video/window/VideoEditWindow.h"

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using kivrel::AppController;
using kivrel::AppServices;
using kivrel::SettingsConfig;
using kivrel::TrayMenu;
using kivrel::platform::PopupMenuItem;
using kivrel::test::waitUntil;

namespace {

// Where the screenshots of this test go, for people to look at.
QString shotPath(const QString& name)
{
    const QString dir = QStringLiteral(KIVREL_SHOTS_DIR "/tray");
    QDir().mkpath(dir);
    return dir + u'/' + name;
}

// One popup row in a line of text: what a user sees of it.
QString describe(const PopupMenuItem& row)
{
    if (row.separator)
        return QStringLiteral("---");
    QString text = row.title;
    if (!row.shortcut.isEmpty())
        text += QStringLiteral(" [") + row.shortcut + u']';
    if (!row.enabled)
        text += QStringLiteral(" (off)");
    if (row.checked)
        text += QStringLiteral(" (x)");
    if (row.submenu)
        text += QStringLiteral(" >");
    return text;
}

QStringList describe(const QList<PopupMenuItem>& rows)
{
    QStringList lines;
    for (const PopupMenuItem& row : rows)
        lines << describe(row);
    return lines;
}

// A capturer that never gets to read the screen, as in a session without
// an X server to read.
class DeniedCapturer : public kivrel::platform::IScreenCapturer {
public:
    kivrel::platform::PermissionState permission() const override
    {
        return kivrel::platform::PermissionState::Denied;
    }
    bool requestPermission() override { return false; }
    void captureAll(const kivrel::platform::CaptureOptions&) override { ++requests; }
    int requests = 0;
};

class TrayMenuTest : public kivrel::test::ControllerFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ControllerFixture::SetUp());
        // A tray-mode start would greet a new version.
        kivrel::test::markWelcomeSeen(*m_store);
    }

    void TearDown() override
    {
        ControllerFixture::TearDown();
        qunsetenv("KIVREL_TRAY_DUMP");
    }

    AppController* makeController(
        bool trayMode, std::unique_ptr<kivrel::platform::IScreenCapturer> capturer = {})
    {
        AppServices services = trayless();
        services.trayMode = trayMode;
        services.screenCapturer = capturer ? std::move(capturer) : kivrel::makeSyntheticCapturer();
        return startController(std::move(services));
    }
};

} // namespace

TEST(TrayMenuRows, PopupRowsOfMenus)
{
    struct Case {
        const char* name;
        std::function<void(QMenu&)> build;
        QStringList rows;
    };
    const auto add = [](QMenu& menu, const QString& text) { return menu.addAction(text); };
    const QList<Case> cases {
        { "separators at the ends and doubled",
            [&](QMenu& m) {
                m.addSeparator();
                add(m, QStringLiteral("A"));
                m.addSeparator();
                m.addSeparator();
                add(m, QStringLiteral("B"));
                m.addSeparator();
                m.addSeparator();
            },
            { QStringLiteral("A"), QStringLiteral("---"), QStringLiteral("B") } },
        { "invisible actions between separators",
            [&](QMenu& m) {
                add(m, QStringLiteral("A"));
                m.addSeparator();
                add(m, QStringLiteral("hidden"))->setVisible(false);
                m.addSeparator()->setVisible(true);
                add(m, QStringLiteral("B"));
                add(m, QStringLiteral("hidden too"))->setVisible(false);
            },
            { QStringLiteral("A"), QStringLiteral("---"), QStringLiteral("B") } },
        { "only separators",
            [&](QMenu& m) {
                m.addSeparator();
                m.addSeparator();
            },
            {} },
        { "mnemonics",
            [&](QMenu& m) {
                add(m, QStringLiteral("&Open"));
                add(m, QStringLiteral("Save &As"));
                add(m, QStringLiteral("AT&&T"));
            },
            { QStringLiteral("Open"), QStringLiteral("Save As"), QStringLiteral("AT&T") } },
        { "shortcut texts, states",
            [&](QMenu& m) {
                add(m, QStringLiteral("A"))->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
                add(m, QStringLiteral("B"))->setEnabled(false);
                QAction* c = add(m, QStringLiteral("C"));
                c->setCheckable(true);
                c->setChecked(true);
                QAction* d = add(m, QStringLiteral("D"));
                d->setChecked(true); // not checkable: no mark
            },
            { QStringLiteral("A [Ctrl+Shift+A]"), QStringLiteral("B (off)"), QStringLiteral("C (x)"),
                QStringLiteral("D") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QMenu menu;
        c.build(menu);
        EXPECT_EQ(describe(kivrel::popupItemsOf(&menu)), c.rows);
    }
}

TEST(TrayMenuRows, SubmenusAskTheirMenuAndTriggersOutliveNoAction)
{
    QMenu menu;
    auto* submenu = new QMenu(QStringLiteral("More"), &menu);
    menu.addMenu(submenu);
    int filled = 0;
    // Filled when it opens, as the guide menus are.
    QObject::connect(submenu, &QMenu::aboutToShow, submenu, [&] {
        submenu->clear();
        submenu->addAction(QStringLiteral("Entry %1").arg(++filled));
    });
    QAction* run = menu.addAction(QStringLiteral("Run"));
    QSignalSpy ran(run, &QAction::triggered);

    const QList<PopupMenuItem> rows = kivrel::popupItemsOf(&menu);
    ASSERT_EQ(describe(rows), QStringList({ QStringLiteral("More >"), QStringLiteral("Run") }));
    EXPECT_EQ(describe(rows[0].submenu()), QStringList { QStringLiteral("Entry 1") });
    EXPECT_EQ(describe(rows[0].submenu()), QStringList { QStringLiteral("Entry 2") });
    rows[1].trigger();
    EXPECT_EQ(ran.count(), 1);
    delete run;
    rows[1].trigger(); // the action is gone: nothing happens
    delete submenu;
    EXPECT_TRUE(rows[0].submenu().isEmpty());
}

TEST(TrayMenuRows, OtherProgramsNamesAreCleanedForARow)
{
    const QString longName(10000, u'x');
    struct Case {
        QString given;
        QString shown;
    };
    const QList<Case> cases {
        { QStringLiteral("Firefox"), QStringLiteral("Firefox") },
        { QStringLiteral("  Text\tEditor \n"), QStringLiteral("Text Editor") },
        { QStringLiteral("evil\u202Egnp.exe"), QStringLiteral("evilgnp.exe") }, // right-to-left override
        { QStringLiteral("a\u2066b\u2069c\u200Fd"), QStringLiteral("abcd") },
        { QStringLiteral("bell\a\x1b[31mred"), QStringLiteral("bell[31mred") },
        { QString::fromUtf8("caf\xc3\xa9 \xff\xfe"), QStringLiteral("café") }, // broken UTF-8
        { longName, QString(47, u'x') + QChar(0x2026) },
        { QStringLiteral("\u2028\u2029"), QString() },
    };
    for (const Case& c : cases)
        EXPECT_EQ(kivrel::menuRowText(c.given), c.shown) << c.given.left(40).toStdString();
    EXPECT_EQ(kivrel::menuRowText(QStringLiteral("😀😀😀"), 2), QStringLiteral("😀…"));
}

// Every entry in its place, the ones whose window or flow is not built yet
// disabled, and the texts that follow the settings and the state.
TEST(TrayMenuEntries, EntriesTextsAndStates)
{
    SettingsConfig config;
    config.captureHotkey = { true, { Qt::Key_1, false, false, false, true } };
    config.longCaptureHotkey = { false, { Qt::Key_2, false, false, false, true } };
    config.ocrHotkey = { true, {} };
    TrayMenu menu(false);
    menu.refresh(config, {});

    struct Row {
        TrayMenu::Entry entry;
        QString text;
        bool enabled;
        QString shortcut;
    };
    const QString none;
    const QList<Row> table {
        { TrayMenu::Capture, QStringLiteral("截图"), true, QStringLiteral("Ctrl+1") },
        { TrayMenu::LongCapture, QStringLiteral("长截图"), true, none }, // hotkey off
        { TrayMenu::Ocr, QStringLiteral("文字识别"), true, none }, // no key
        { TrayMenu::Record, QStringLiteral("录屏"), true, none },
        { TrayMenu::StepGuide, QStringLiteral("录制指南"), true, none },
        { TrayMenu::StepScope, QStringLiteral("指南录制范围"), true, none },
        { TrayMenu::PinClipboard, QStringLiteral("贴图剪贴板"), true, none },
        // No pins: nothing to close or to make clickable.
        { TrayMenu::ClosePins, QStringLiteral("关闭所有贴图"), false, none },
        { TrayMenu::PinClickThrough, QStringLiteral("取消贴图点击穿透"), false, none },
        { TrayMenu::History, QStringLiteral("截图历史…"), true, none },
        { TrayMenu::Edit, QStringLiteral("图片编辑…"), true, none },
        { TrayMenu::OpenRecording, QStringLiteral("打开录像…"), true, none },
        { TrayMenu::RecentGuides, QStringLiteral("最近的指南"), true, none },
        { TrayMenu::Settings, QStringLiteral("设置…"), true, none },
        { TrayMenu::Account, QStringLiteral("账号…"), false, none },
        { TrayMenu::UserGuide, QStringLiteral("使用指南…"), true, none },
        { TrayMenu::Feedback, QStringLiteral("发送反馈…"), false, none },
        { TrayMenu::Quit, QStringLiteral("退出 Kivrel"), true, none },
    };
    // The default settings' record, guide and pin keys show on their rows.
    config.recordHotkey.enabled = config.stepRecordHotkey.enabled = config.pinClipboardHotkey.enabled = false;
    config.historyHotkey.enabled = config.editHotkey.enabled = false;
    menu.refresh(config, {});
    const QList<QAction*> actions = menu.menu()->actions();
    int at = 0;
    for (const Row& row : table) {
        QAction* action = menu.action(row.entry);
        ASSERT_NE(action, nullptr) << row.text.toStdString();
        SCOPED_TRACE(row.text.toStdString());
        while (at < actions.size() && actions[at]->isSeparator())
            ++at;
        ASSERT_LT(at, actions.size());
        EXPECT_EQ(actions[at++], action) << "out of order";
        EXPECT_EQ(action->text(), row.text);
        EXPECT_EQ(action->isEnabled(), row.enabled);
        EXPECT_TRUE(action->isVisible());
        EXPECT_EQ(action->shortcut().toString(QKeySequence::NativeText), row.shortcut);
        const bool iconless = row.entry == TrayMenu::StepScope || row.entry == TrayMenu::Quit;
        EXPECT_EQ(action->icon().isNull(), iconless);
    }
    EXPECT_EQ(menu.action(TrayMenu::CheckUpdates), nullptr) << "no updater here";
    EXPECT_EQ(describe(kivrel::popupItemsOf(menu.menu())).count(QStringLiteral("---")), 4);

    // A recording and a guide under way; then a menu with an update check.
    menu.refresh(config, { true, true, 3 });
    EXPECT_EQ(menu.action(TrayMenu::Record)->text(), QStringLiteral("停止录屏"));
    EXPECT_EQ(menu.action(TrayMenu::StepGuide)->text(), QStringLiteral("停止录制指南（3 步）"));
    EXPECT_FALSE(menu.action(TrayMenu::StepScope)->isVisible());
    menu.refresh(config, {});
    EXPECT_TRUE(menu.action(TrayMenu::StepScope)->isVisible());

    // The pin entries act on pins only: closing with any, click-through off
    // with one that lets clicks through.
    const struct {
        int pins;
        bool clickingThrough;
        bool close;
        bool clickable;
    } pinCases[] = { { 0, false, false, false }, { 2, false, true, false }, { 1, true, true, true } };
    for (const auto& c : pinCases) {
        TrayMenu::State state;
        state.pins = c.pins;
        state.pinClickingThrough = c.clickingThrough;
        menu.refresh(config, state);
        EXPECT_EQ(menu.action(TrayMenu::ClosePins)->isEnabled(), c.close) << c.pins;
        EXPECT_EQ(menu.action(TrayMenu::PinClickThrough)->isEnabled(), c.clickable) << c.pins;
    }
    TrayMenu withUpdates(true);
    withUpdates.refresh(config, {});
    ASSERT_NE(withUpdates.action(TrayMenu::CheckUpdates), nullptr);
    EXPECT_EQ(withUpdates.menu()->actions().indexOf(withUpdates.action(TrayMenu::CheckUpdates)),
        withUpdates.menu()->actions().indexOf(withUpdates.action(TrayMenu::Feedback)) + 1);
}

TEST(TrayMenuEntries, GuideScopeEntries)
{
    QMenu menu;
    QList<qint64> recorded;
    kivrel::StepMenuActions actions;
    actions.recordApp = [&](qint64 pid, const QString&) { recorded << pid; };
    actions.appIcon = [](qint64 pid) {
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        return pid == 7 ? icon : QImage();
    };
    kivrel::fillGuideScopeMenu(&menu, {}, actions);
    EXPECT_EQ(describe(kivrel::popupItemsOf(&menu)),
        QStringList({ QStringLiteral("整个屏幕 (off)"), QStringLiteral("选择区域… (off)") }));
    kivrel::fillGuideScopeMenu(
        &menu, { { 7, QStringLiteral("Tom & Jerry") }, { 9, QStringLiteral("Plain") } }, actions);
    EXPECT_EQ(describe(kivrel::popupItemsOf(&menu)),
        QStringList({ QStringLiteral("整个屏幕 (off)"), QStringLiteral("选择区域… (off)"),
            QStringLiteral("---"), QStringLiteral("只记录某个应用： (off)"), QStringLiteral("Tom & Jerry"),
            QStringLiteral("Plain") }));
    EXPECT_FALSE(menu.actions().at(4)->icon().isNull());
    EXPECT_TRUE(menu.actions().at(5)->icon().isNull()) << "no icon: an entry without one";
    menu.actions().at(5)->trigger();
    EXPECT_EQ(recorded, QList<qint64> { 9 });
}

TEST(TrayMenuEntries, RecentGuidesMenu)
{
    QMenu menu;
    QStringList opened;
    kivrel::StepMenuActions actions;
    actions.openGuide = [&](const QString& path) { opened << path; };
    kivrel::fillRecentGuidesMenu(&menu, {}, actions);
    EXPECT_EQ(describe(kivrel::popupItemsOf(&menu)), QStringList { QStringLiteral("还没有操作指南 (off)") });
    kivrel::fillRecentGuidesMenu(&menu,
        { { QStringLiteral("/g/2026-01-02 guide"), QString(), 5 },
            { QStringLiteral("/g/b"), QStringLiteral("Q&A %2"), 1 } },
        actions);
    EXPECT_EQ(describe(kivrel::popupItemsOf(&menu)),
        QStringList({ QStringLiteral("2026-01-02 guide（5 步）"), QStringLiteral("Q&A %2（1 步）") }));
    menu.actions().at(1)->trigger();
    EXPECT_EQ(opened, QStringList { QStringLiteral("/g/b") });
    actions.enabled = false;
    kivrel::fillRecentGuidesMenu(&menu, { { QStringLiteral("/g/a"), QStringLiteral("A"), 2 } }, actions);
    EXPECT_FALSE(menu.actions().at(0)->isEnabled());
}

// The guides on disk as the menu lists them: newest folder first, the
// untitled one under its folder's name, hidden steps counted, folders whose
// document is missing or damaged left out.
TEST(TrayMenuEntries, RecentGuidesFromDisk)
{
    using kivrel::steps::StepDocStore;
    using kivrel::steps::StepDocument;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const auto guide = [&](const char* name, const QString& title, int steps, int hidden) {
        StepDocument doc;
        doc.title = title;
        doc.steps.resize(steps);
        for (int i = 0; i < hidden; ++i)
            doc.steps[i].hidden = true;
        const QString dir = root.filePath(QLatin1String(name));
        EXPECT_TRUE(QDir().mkpath(dir));
        EXPECT_TRUE(StepDocStore::save(doc, dir));
        return dir;
    };
    const QString older = guide("2026-01-01 09.00.00", QStringLiteral("装打印机"), 3, 0);
    const QString newer = guide("2026-02-01 09.00.00", QString(), 5, 2);
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("2026-03-01 09.00.00"))));
    QFile damaged(root.filePath(QStringLiteral("2026-03-01 09.00.00/") + StepDocStore::kDocFileName));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("{\"steps\":[");
    damaged.close();
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("2026-04-01 09.00.00")))); // no document

    const QList<kivrel::RecentGuide> guides = kivrel::recentGuides(root.path());
    ASSERT_EQ(guides.size(), 2);
    EXPECT_EQ(guides[0].path, newer);
    EXPECT_TRUE(guides[0].title.isEmpty());
    EXPECT_EQ(guides[0].stepCount, 5);
    EXPECT_EQ(guides[1].path, older);
    EXPECT_EQ(guides[1].title, QStringLiteral("装打印机"));
    EXPECT_TRUE(kivrel::recentGuides(root.filePath(QStringLiteral("missing"))).isEmpty());

    QMenu menu;
    kivrel::StepMenuActions actions;
    actions.openGuide = [](const QString&) {};
    kivrel::fillRecentGuidesMenu(&menu, guides, actions);
    EXPECT_EQ(describe(kivrel::popupItemsOf(&menu)),
        QStringList({ QStringLiteral("2026-02-01 09.00.00（5 步）"), QStringLiteral("装打印机（3 步）") }));
}

// Windows of other "programs" on the real desktop, as the window manager
// lists them: the process id, class and icon each claims.
class FakeAppWindows {
public:
    FakeAppWindows()
        : m_conn(xcb_connect(nullptr, nullptr))
    {
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data;
    }
    ~FakeAppWindows()
    {
        for (xcb_window_t window : m_windows)
            xcb_destroy_window(m_conn, window);
        xcb_flush(m_conn);
        xcb_disconnect(m_conn);
    }

    xcb_window_t add(quint32 pid, const QByteArray& appClass, const QList<quint32>& icon = {})
    {
        const xcb_window_t window = xcb_generate_id(m_conn);
        const uint32_t values[] = { m_screen->white_pixel };
        const int16_t x = int16_t(40 + 30 * (m_windows.size() % 20));
        xcb_create_window(m_conn, XCB_COPY_FROM_PARENT, window, m_screen->root, x, 60, 200, 120, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual, XCB_CW_BACK_PIXEL, values);
        xcb_change_property(
            m_conn, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1, &pid);
        const QByteArray wmClass = QByteArray("inst") + '\0' + appClass + '\0';
        xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
            uint32_t(wmClass.size()), wmClass.constData());
        if (!icon.isEmpty())
            xcb_change_property(m_conn, XCB_PROP_MODE_REPLACE, window, atom("_NET_WM_ICON"),
                XCB_ATOM_CARDINAL, 32, uint32_t(icon.size()), icon.constData());
        xcb_map_window(m_conn, window);
        xcb_flush(m_conn);
        m_windows.append(window);
        return window;
    }

    static QList<quint32> icon(quint32 width, quint32 height, qsizetype pixels, quint32 argb = 0xFFCC2200)
    {
        QList<quint32> data { width, height };
        data.append(QList<quint32>(pixels, argb));
        return data;
    }

private:
    xcb_atom_t atom(const char* name) const { return kivrel::test::internAtom(m_conn, name); }

    xcb_connection_t* m_conn;
    xcb_screen_t* m_screen = nullptr;
    QList<xcb_window_t> m_windows;
};

TEST_F(TrayMenuTest, GuideScopeMenuListsTheProgramsOnScreen)
{
    // Process ids that no process here has: only the windows claim them.
    constexpr quint32 kBase = 3900000;
    auto windows = std::make_unique<FakeAppWindows>();
    // Three windows of one program, a blank name, one without and ones
    // with lying icons (a 4096 x 4096 icon of ten pixels, one pixel short).
    // Sizes whose product overflows are left out: they make the window
    // manager itself spin.
    windows->add(kBase + 1, "Triple", FakeAppWindows::icon(16, 16, 256));
    windows->add(kBase + 1, "Triple", FakeAppWindows::icon(16, 16, 256));
    windows->add(kBase + 2, "   ");
    windows->add(kBase + 3, "NoIcon");
    windows->add(kBase + 4, "Liar", FakeAppWindows::icon(4096, 4096, 10));
    windows->add(kBase + 5, "Short", FakeAppWindows::icon(64, 64, 4095));
    windows->add(kBase + 6, QByteArray("Bidi\xe2\x80\xae") + QByteArray(3000, 'n'));
    windows->add(kBase + 1, "Triple", FakeAppWindows::icon(16, 16, 256)); // frontmost

    const std::unique_ptr<kivrel::platform::IElementDetector> detector
        = kivrel::platform::createElementDetector();
    QList<kivrel::GuideScopeApp> apps;
    // All eight windows on screen, then the programs they belong to.
    ASSERT_TRUE(waitUntil([&] {
        const QList<kivrel::platform::WindowInfo> all = detector->allWindows();
        return std::count_if(all.begin(), all.end(), [](const auto& window) {
            return window.pid > kBase && window.pid < kBase + 100;
        }) == 8;
    }));
    for (const kivrel::GuideScopeApp& app : kivrel::guideScopeApps(detector->allWindows(), 0, 100)) {
        if (app.pid > kBase && app.pid < kBase + 100)
            apps.append(app);
    }
    QStringList names;
    for (const kivrel::GuideScopeApp& app : apps)
        names << QString::number(app.pid - kBase);
    EXPECT_EQ(names, QStringList({ "1", "6", "5", "4", "3" })) << "one entry per program, frontmost first";

    // Through the controller's own menus: opening either submenu fills both.
    AppController* controller = makeController(true);
    QMenu* scope = controller->trayMenu()->findChild<QMenu*>(QStringLiteral("trayStepScope"));
    QMenu* recent = controller->trayMenu()->findChild<QMenu*>(QStringLiteral("trayRecentGuides"));
    ASSERT_TRUE(scope && recent);
    Q_EMIT recent->aboutToShow();
    const QList<QAction*> entries = scope->actions();
    ASSERT_GE(entries.size(), 4);
    EXPECT_EQ(entries[0]->text(), QStringLiteral("整个屏幕"));
    EXPECT_EQ(entries[1]->text(), QStringLiteral("选择区域…"));
    EXPECT_TRUE(entries[1]->isEnabled()) << "the region pick is there";
    EXPECT_TRUE(entries[2]->isSeparator());
    EXPECT_EQ(entries[3]->text(), QStringLiteral("只记录某个应用："));
    QHash<QString, QAction*> byName;
    for (QAction* action : entries.mid(4))
        byName.insert(action->text(), action);
    // The program's own icon; the window manager (openbox) puts its default
    // icon on windows without one, or with one that does not add up, so
    // those show the default and never the lying data.
    const auto iconColour
        = [](QAction* action) { return action->icon().pixmap(32, 32).toImage().pixelColor(16, 16).rgba(); };
    ASSERT_TRUE(byName.contains(QStringLiteral("Triple")));
    EXPECT_EQ(iconColour(byName[QStringLiteral("Triple")]), 0xFFCC2200u);
    for (const char* name : { "NoIcon", "Liar", "Short" }) {
        ASSERT_TRUE(byName.contains(QLatin1String(name))) << name;
        EXPECT_NE(iconColour(byName[QLatin1String(name)]), 0xFFCC2200u) << name;
    }
    const QString bidi = QStringLiteral("Bidi") + QString(43, u'n') + QChar(0x2026);
    EXPECT_TRUE(byName.contains(bidi)) << QStringList(byName.keys()).join(u'|').toStdString();
    // Kivrel's own windows (its menu window here, without a tray) are no
    // guide's subject.
    QString ownName;
    ASSERT_TRUE(waitUntil([&] {
        for (const kivrel::GuideScopeApp& app : kivrel::guideScopeApps(detector->allWindows(), 0, 100)) {
            if (app.pid == QCoreApplication::applicationPid())
                ownName = kivrel::menuRowText(app.name);
        }
        return !ownName.isEmpty();
    })) << "the menu window is not listed at all";
    Q_EMIT scope->aboutToShow();
    for (QAction* action : scope->actions())
        EXPECT_NE(action->text(), ownName) << "Kivrel itself offered as a guide's subject";
    EXPECT_EQ(describe(kivrel::popupItemsOf(recent)), QStringList { QStringLiteral("还没有操作指南 (off)") });
    {
        // A guide saved since shows on the next opening, from the scope menu too.
        const QString dir = kivrel::steps::StepDocStore::createDocDir(
            kivrel::steps::StepDocStore::defaultRoot(), QDateTime::currentDateTime());
        ASSERT_FALSE(dir.isEmpty());
        kivrel::steps::StepDocument doc;
        doc.title = QStringLiteral("新指南");
        doc.steps.resize(2);
        ASSERT_TRUE(kivrel::steps::StepDocStore::save(doc, dir));
        Q_EMIT scope->aboutToShow();
        EXPECT_EQ(describe(kivrel::popupItemsOf(recent)), QStringList { QStringLiteral("新指南（2 步）") });
        QDir(dir).removeRecursively();
    }

    // Fifteen programs: the twelve frontmost.
    controller->menuWindowWidget()->hide();
    windows = std::make_unique<FakeAppWindows>();
    for (quint32 i = 0; i < 15; ++i)
        windows->add(kBase + 10 + i, "Program" + QByteArray::number(i));
    ASSERT_TRUE(waitUntil([&] {
        apps = kivrel::guideScopeApps(detector->allWindows(), 0, 100);
        return std::count_if(apps.begin(), apps.end(), [](const auto& app) { return app.pid >= kBase + 10; })
            == 15;
    }));
    Q_EMIT scope->aboutToShow();
    QStringList programs;
    for (QAction* action : scope->actions()) {
        if (action->text().startsWith(QLatin1String("Program")))
            programs << action->text();
    }
    QStringList expected;
    for (int i = 14; i >= 3; --i)
        expected << QStringLiteral("Program%1").arg(i);
    EXPECT_EQ(programs, expected);
}

// "Open Recording…": the file panel asks for recordings and videos, and the
// file chosen there opens in the video editor.
TEST_F(TrayMenuTest, OpenRecordingOpensTheChosenFileInTheVideoEditor)
{
    kivrel::test::EditorFixture fixture;
    QString error;
    ASSERT_TRUE(kivrel::test::editorFixture(&fixture, &error)) << error.toStdString();
    AppController* controller = makeController(true);
    QAction* open = controller->trayMenu()->findChild<QAction*>(QStringLiteral("trayOpenRecording"));
    ASSERT_NE(open, nullptr);
    ASSERT_TRUE(open->isEnabled());
    QString filter;
    kivrel::ui::dialogs::setFileResponder([&](const kivrel::platform::FileDialogRequest& request) {
        filter = request.filter;
        return std::optional<QList<QString>>(QList<QString> { fixture.package });
    });
    open->trigger();
    kivrel::ui::dialogs::setFileResponder({});
    EXPECT_TRUE(filter.contains(QStringLiteral("*.kivrel *.mp4 *.mov"))) << filter.toStdString();
    ASSERT_TRUE(
        waitUntil([&] { return controller->videoWindow() && controller->videoWindow()->isVisible(); }));
    EXPECT_EQ(controller->videoWindow()->packagePath(), fixture.package);
}

TEST_F(TrayMenuTest, HotkeyChangesReachTheMenuAndAMiddleClickShowsNothing)
{
    AppController* controller = makeController(true);
    QMenu* menu = controller->trayMenu();
    ASSERT_NE(menu, nullptr);
    QAction* capture = menu->findChild<QAction*>(QStringLiteral("trayCapture"));
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+1"));

    SettingsConfig config = m_store->config();
    config.captureHotkey.combo = { Qt::Key_A, false, true, false, true };
    m_store->update(config);
    EXPECT_EQ(capture->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+Shift+A"));
    config.captureHotkey.enabled = false;
    m_store->update(config);
    EXPECT_TRUE(capture->shortcut().isEmpty());

    // The popup renders into a file instead of showing: a file means shown.
    const QString dump = m_dir.filePath(QStringLiteral("popup.png"));
    qputenv("KIVREL_TRAY_DUMP", QFile::encodeName(dump));
    QSystemTrayIcon* tray = controller->trayIcon();
    ASSERT_NE(tray, nullptr);
    Q_EMIT tray->activated(QSystemTrayIcon::MiddleClick);
    Q_EMIT tray->activated(QSystemTrayIcon::Unknown);
    EXPECT_FALSE(QFile::exists(dump));
    for (const auto reason :
        { QSystemTrayIcon::Trigger, QSystemTrayIcon::Context, QSystemTrayIcon::DoubleClick }) {
        Q_EMIT tray->activated(reason);
        EXPECT_TRUE(QFile::remove(dump)) << reason;
    }
}

// Sees the X server take the keyboard focus from `window` as Qt reads it:
// a filter runs just before Qt's own handling of the event.
class FocusLeft final : public QAbstractNativeEventFilter {
public:
    explicit FocusLeft(xcb_window_t window)
        : m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FocusLeft() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool seen() const { return m_seen; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_focus_out_event_t*>(message);
        m_seen = m_seen
            || (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_FOCUS_OUT
                && event->event == m_window && event->mode == XCB_NOTIFY_MODE_NORMAL
                && event->detail != XCB_NOTIFY_DETAIL_POINTER);
        return false;
    }

private:
    xcb_window_t m_window;
    bool m_seen = false;
};

// A window of Kivrel's with the keyboard focus goes (a capture overlay
// closed by Esc): Qt keeps the application active for a short wait for the
// focus to come back, then makes it inactive, which closes every popup open
// at that moment. A popup of the tray's icon takes the focus only once it
// shows, on a busy machine after that wait has ended; here another client
// holds the keyboard, so the popup takes none at all. A click on the icon
// in the wait opens a popup that stays.
TEST_F(TrayMenuTest, APopupAskedForAsTheFocusLeavesStays)
{
    AppController* controller = makeController(true);
    QSystemTrayIcon* tray = controller->trayIcon();
    ASSERT_NE(tray, nullptr);
    // The menu window stands in for the tray this desktop lacks; the window
    // manager would give it the focus as the window below goes.
    if (QWidget* menuWindow = controller->menuWindowWidget())
        menuWindow->hide();
    QWidget focused;
    focused.resize(320, 200);
    focused.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&focused, kivrel::test::kHangGuardMs));
    focused.activateWindow();
    ASSERT_TRUE(waitUntil([&] {
        return QGuiApplication::focusWindow() == focused.windowHandle()
            && QGuiApplication::applicationState() == Qt::ApplicationActive;
    })) << "the window never took the focus";

    const FocusLeft left(xcb_window_t(focused.winId()));
    focused.hide();
    ASSERT_TRUE(waitUntil([&] { return left.seen(); })) << "the focus never left the window";
    xcb_connection_t* other = xcb_connect(nullptr, nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    auto* grab = xcb_grab_keyboard_reply(other,
        xcb_grab_keyboard(other, 1, root, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
        nullptr);
    const bool held = grab && grab->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(grab);
    if (!held)
        xcb_disconnect(other);
    ASSERT_TRUE(held) << "the keyboard could not be held";

    // Watched from inside the popup's own event loop: whether one showed,
    // and whether it was still there half a second later.
    bool shown = false;
    bool stayed = false;
    bool done = false;
    QElapsedTimer since;
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        if (!shown) {
            shown = popup && popup->isVisible();
            if (shown)
                since.start();
            return;
        }
        stayed = popup && since.elapsed() >= 500;
        done = !popup || stayed;
        if (stayed)
            popup->close();
        if (done)
            watch.stop();
    });
    watch.start();
    Q_EMIT tray->activated(QSystemTrayIcon::Trigger);
    const bool ended = waitUntil([&] { return done; });
    xcb_disconnect(other);
    ASSERT_TRUE(ended) << (shown ? "the popup never closed" : "no popup");
    EXPECT_TRUE(stayed) << "the popup closed by itself as it opened";
}

TEST_F(TrayMenuTest, PopupScreenshotsLightAndDark)
{
    AppController* controller = makeController(true);
    const QPalette original = QGuiApplication::palette();
    for (const bool dark : { false, true }) {
        QPalette palette = original;
        palette.setColor(QPalette::Window, dark ? QColor(0x2B, 0x2B, 0x2B) : QColor(0xF4, 0xF4, 0xF4));
        palette.setColor(QPalette::WindowText, dark ? QColor(0xEC, 0xEC, 0xEC) : QColor(0x1E, 0x1E, 0x1E));
        QApplication::setPalette(palette);
        EXPECT_EQ(kivrel::paletteIsDark(), dark);
        const QString path
            = shotPath(dark ? QStringLiteral("popup-dark.png") : QStringLiteral("popup-light.png"));
        QFile::remove(path);
        qputenv("KIVREL_TRAY_DUMP", QFile::encodeName(path));
        controller->showTrayPopup();
        const QImage shot(path);
        ASSERT_FALSE(shot.isNull());
        // The entry icons follow the palette: light strokes on dark.
        const QImage icon = controller->trayMenu()->actions().first()->icon().pixmap(18, 18).toImage();
        int strokes = 0, lightStrokes = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QColor c = icon.pixelColor(x, y);
                if (c.alpha() > 200) {
                    ++strokes;
                    lightStrokes += c.lightness() > 128;
                }
            }
        }
        ASSERT_GT(strokes, 0);
        EXPECT_EQ(lightStrokes == strokes, dark);
    }
    QApplication::setPalette(original);
}

// No tray on this desktop: the menu window stands in, with the same rows,
// and its rows run their entries.
TEST_F(TrayMenuTest, MenuWindowStandsInWithoutATray)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "this test wants a desktop without tray";
    AppController* controller = makeController(true);
    QWidget* window = controller->menuWindowWidget();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kivrel::test::kHangGuardMs));
    QStringList titles;
    for (const PopupMenuItem& row : kivrel::popupItemsOf(controller->trayMenu())) {
        if (!row.separator)
            titles << row.title;
    }
    auto* menuWindow = qobject_cast<kivrel::MenuWindow*>(window);
    ASSERT_NE(menuWindow, nullptr);
    QList<QAbstractButton*> buttons;
    QStringList rowTexts;
    for (QWidget* row : menuWindow->rowWidgets()) {
        buttons << qobject_cast<QAbstractButton*>(row);
        rowTexts << buttons.last()->text();
    }
    EXPECT_EQ(rowTexts, titles);
    window->grab().save(shotPath(QStringLiteral("menu-window.png")));

    // 截图 runs the capture; the window stays until the user closes it.
    QAbstractButton* capture = nullptr;
    for (QAbstractButton* button : buttons)
        capture = button->text() == QStringLiteral("截图") ? button : capture;
    ASSERT_NE(capture, nullptr);
    kivrel::test::XTestInput input;
    ASSERT_TRUE(input.isValid());
    input.click(capture->mapToGlobal(capture->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return !controller->overlays().isEmpty(); }));
    EXPECT_TRUE(window->isVisible());
    controller->closeSession();
    // A disabled row does nothing.
    controller->showMenuWindow();
    const auto rowNamed = [&](const QString& text) -> QAbstractButton* {
        for (QWidget* row : menuWindow->rowWidgets()) {
            auto* button = qobject_cast<QAbstractButton*>(row);
            if (button->text() == text)
                return button;
        }
        return nullptr;
    };
    ASSERT_NE(rowNamed(QStringLiteral("账号…")), nullptr);
    EXPECT_FALSE(rowNamed(QStringLiteral("账号…"))->isEnabled());

    // The pin rows follow the pins while the window is open: nothing to
    // close without one, click-through off only with a pin letting clicks
    // through.
    ASSERT_EQ(controller->pins()->count(), 0);
    EXPECT_FALSE(rowNamed(QStringLiteral("关闭所有贴图"))->isEnabled());
    EXPECT_FALSE(rowNamed(QStringLiteral("取消贴图点击穿透"))->isEnabled());
    QImage picture(120, 80, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    kivrel::ui::PinWindow* pin = controller->pins()->pin(picture, QRect(400, 300, 120, 80));
    ASSERT_NE(pin, nullptr);
    ASSERT_TRUE(waitUntil([&] { return rowNamed(QStringLiteral("关闭所有贴图"))->isEnabled(); }));
    EXPECT_FALSE(rowNamed(QStringLiteral("取消贴图点击穿透"))->isEnabled());
    pin->setClickThrough(true);
    ASSERT_TRUE(waitUntil([&] { return rowNamed(QStringLiteral("取消贴图点击穿透"))->isEnabled(); }));
    QAbstractButton* closePins = rowNamed(QStringLiteral("关闭所有贴图"));
    kivrel::test::pumpEvents(100);
    input.click(closePins->mapToGlobal(closePins->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return controller->pins()->count() == 0; }));
    ASSERT_TRUE(waitUntil([&] { return !rowNamed(QStringLiteral("关闭所有贴图"))->isEnabled(); }));
    EXPECT_FALSE(rowNamed(QStringLiteral("取消贴图点击穿透"))->isEnabled());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TrayMenuTest, EveryRefusedCaptureShowsThePermissionCard)
{
    auto denied = std::make_unique<DeniedCapturer>();
    DeniedCapturer* capturer = denied.get();
    AppController* controller = makeController(false, std::move(denied));
    const auto cards = [] {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            for (QWidget* card : widget->findChildren<QWidget*>(QStringLiteral("permissionCard")))
                count += card->isVisible();
            count += widget->objectName() == QLatin1String("permissionCard") && widget->isVisible();
        }
        return count;
    };
    controller->startCapture();
    ASSERT_TRUE(waitUntil([&] { return cards() == 1; }));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()
            && (widget->objectName() == QLatin1String("permissionCard")
                || widget->findChild<QWidget*>(QStringLiteral("permissionCard")))) {
            QTest::qWait(300);
            widget->grab().save(shotPath(QStringLiteral("permission-card.png")));
        }
    }
    controller->startCapture();
    ASSERT_TRUE(waitUntil([&] { return cards() == 2; }));
    EXPECT_EQ(capturer->requests, 0);
    EXPECT_TRUE(controller->overlays().isEmpty());
}

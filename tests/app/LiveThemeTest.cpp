// The theme follows its setting live, on the test desktop: with the tray
// menu, a screenshot's overlay, the history, the editor, the welcome window
// and the menu window open, a switch repaints each of them in the new theme
// at once, both ways; notices come as Kivrel's own card on the pointer's
// monitor, with a system tray present too.

#include "ControllerFixture.h"
#include "WelcomeSeen.h"
#include "app/LiveTheme.h"
#include "app/MenuWindow.h"
#include "capture/colors/ColorBoard.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/SyntheticCapturer.h"
#include "edit/window/EditHomeWindow.h"
#include "edit/window/EditWindow.h"
#include "history/browser/HistoryWindow.h"
#include "settings/SettingsWindow.h"
#include "settings/WelcomeCarousel.h"
#include "settings/WelcomeWindow.h"
#include "support/FakeSettingsPortal.h"
#include "support/PrivateBus.h"
#include "support/ScreenPixels.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/BusyCard.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/Theme.h"

#include <QApplication>
#include <QSet>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

using kivrel::AppController;
using kivrel::AppServices;
using kivrel::SettingsConfig;
using kivrel::test::waitUntil;
using kivrel::ui::Theme;

// The welcome window of the controller opens only on request here.
const auto* const kWelcomeSeen = testing::AddGlobalTestEnvironment(new kivrel::test::WelcomeSeen);

namespace {

// What the screen shows in a global rectangle.
QImage screenArea(const QRect& global)
{
    QScreen* screen = QGuiApplication::screenAt(global.center());
    if (!screen)
        return {};
    const QRect local = global.translated(-screen->geometry().topLeft());
    return screen->grabWindow(0, local.x(), local.y(), local.width(), local.height()).toImage();
}

// The colour most pixels of `image` have: the background of a panel or a
// window, whatever its texts and icons.
QColor dominantColour(const QImage& image)
{
    QHash<QRgb, int> counts;
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            ++counts[line[x] | 0xff000000u];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

bool isDarkColour(const QColor& colour)
{
    return colour.lightness() < 96;
}

bool isLightColour(const QColor& colour)
{
    return colour.lightness() > 180;
}

// Strokes of an icon in `image`: pixels that stand out from the background
// colour, counted as light or dark.
struct Strokes {
    int light = 0;
    int dark = 0;
};

Strokes strokesIn(const QImage& image, const QColor& background)
{
    Strokes strokes;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.lightness() - background.lightness()) < 60)
                continue;
            (c.lightness() > background.lightness() ? strokes.light : strokes.dark)++;
        }
    }
    return strokes;
}

QMenu* shownPopupMenu()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    }
    return nullptr;
}

class LiveThemeTest : public kivrel::test::ControllerFixture {
protected:
    void SetUp() override
    {
        ControllerFixture::SetUp();
        ASSERT_TRUE(kivrel::test::haveX11Display());
        ASSERT_TRUE(m_input.isValid());
    }

    void TearDown() override
    {
        ControllerFixture::TearDown();
        if (m_trayer)
            kivrel::test::stopProcess(*m_trayer);
    }

    void setThemeMode(const QString& mode)
    {
        SettingsConfig config = m_store->config();
        config.theme = mode;
        m_store->update(config);
    }

    AppController* makeController()
    {
        AppServices services = trayless();
        services.trayMode = true;
        services.screenCapturer = kivrel::makeSyntheticCapturer();
        return startController(std::move(services));
    }

    // The image editor on a grey picture and the history window, both shown.
    void openEditorAndHistory(
        AppController* controller, kivrel::ui::EditWindow** editor, kivrel::ui::HistoryWindow** history)
    {
        QImage picture(480, 320, QImage::Format_ARGB32);
        picture.fill(QColor(0x80, 0x80, 0x80));
        controller->openEditor(picture);
        *editor = controller->editWindowForTest();
        ASSERT_NE(*editor, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(*editor, kivrel::test::kHangGuardMs));
        controller->showHistory();
        *history = controller->historyWindow();
        ASSERT_NE(*history, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(*history, kivrel::test::kHangGuardMs));
    }
    kivrel::test::XTestInput m_input;
    std::unique_ptr<QProcess> m_trayer;
};

} // namespace

// Every open window, the tray menu's popup and an open overlay take a
// change of theme at once, dark and back to light; the longest stall of the
// GUI thread for a switch is printed.
TEST_F(LiveThemeTest, SwitchRepaintsEveryOpenWindowBothWays)
{
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable()) << "this test wants a desktop without tray";
    setThemeMode(QStringLiteral("light"));
    AppController* controller = makeController();

    m_input.moveTo(QGuiApplication::screens().last()->geometry().center());

    QWidget* menuWindow = controller->menuWindowWidget();
    ASSERT_NE(menuWindow, nullptr);
    controller->showHistory();
    kivrel::ui::HistoryWindow* history = controller->historyWindow();
    ASSERT_NE(history, nullptr);
    QImage picture(480, 320, QImage::Format_ARGB32);
    picture.fill(QColor(0x80, 0x80, 0x80));
    controller->openEditor(picture);
    kivrel::ui::EditWindow* editor = controller->editWindowForTest();
    ASSERT_NE(editor, nullptr);
    controller->showWelcome();
    kivrel::ui::WelcomeWindow* welcome = controller->welcomeWindow();
    ASSERT_NE(welcome, nullptr);
    controller->showEditHome();
    QWidget* editHome = controller->editHomeWindowForTest();
    ASSERT_NE(editHome, nullptr);
    // A card with no window of its own to sit on floats.
    controller->showPermissionHelp();
    QWidget* floatingCard = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String("permissionCard") && widget->isVisible())
                floatingCard = widget;
        }
        return floatingCard != nullptr;
    }));
    for (QWidget* window : { menuWindow, static_cast<QWidget*>(history), static_cast<QWidget*>(editor),
             static_cast<QWidget*>(welcome), editHome })
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kivrel::test::kHangGuardMs));

    controller->startCapture();
    ASSERT_TRUE(waitUntil([&] { return !controller->overlays().isEmpty(); }));
    // The screenshot of the display under the pointer; its tool bar sits
    // below the selection, clear of the popup at the pointer.
    kivrel::ui::CaptureOverlay* overlay = controller->overlays().first();
    ASSERT_NE(overlay, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay, kivrel::test::kHangGuardMs));
    overlay->setSelection(QRectF(200, 200, 600, 400));
    QWidget* toolbar = overlay->toolbarWidget();
    ASSERT_TRUE(waitUntil([&] { return toolbar->isVisible(); }));

    // Each element and what it shows, read again after each switch.
    struct Look {
        QColor popup;
        Strokes popupIcon;
        QColor menuWindow;
        Strokes menuWindowIcon;
        QColor history;
        QColor editor;
        QColor welcome;
        QColor editHome;
        QColor floatingCard;
        QColor toolbar;
        QColor comboPopupBase;
        QColor toolTipBase;
    };
    const auto look = [&](QMenu* popup) {
        Look now;
        const QImage shownPopup = screenArea(popup->geometry());
        now.popup = dominantColour(shownPopup);
        // The first row's icon: 16 px in, centred in the 30-px row below
        // the 6-px top margin.
        now.popupIcon = strokesIn(shownPopup.copy(16, 6 + 6, 18, 18), now.popup);
        const QImage windowShot = menuWindow->grab().toImage();
        now.menuWindow = dominantColour(windowShot);
        const QList<QWidget*> rows = qobject_cast<kivrel::MenuWindow*>(menuWindow)->rowWidgets();
        if (!rows.isEmpty()) {
            const QImage row = rows.first()->grab().toImage();
            now.menuWindowIcon = strokesIn(row.copy(16, (row.height() - 18) / 2, 18, 18), now.menuWindow);
        }
        now.history = dominantColour(history->grab().toImage());
        now.editor = dominantColour(editor->topBar()->grab().toImage());
        now.welcome = welcome->grab().toImage().pixelColor(6, 6);
        now.editHome = dominantColour(editHome->grab().toImage());
        now.floatingCard = dominantColour(floatingCard->grab().toImage());
        now.toolbar = dominantColour(screenArea(QRect(toolbar->mapToGlobal(QPoint(0, 0)), toolbar->size())));
        QComboBox combo;
        now.comboPopupBase = combo.palette().color(QPalette::Base);
        now.toolTipBase = QToolTip::palette().color(QPalette::ToolTipBase);
        return now;
    };

    qint64 longestStallMs = 0;
    bool checked = false;
    QTimer::singleShot(0, controller, [&] {
        QMenu* popup = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (popup = shownPopupMenu()) != nullptr; }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup, kivrel::test::kHangGuardMs));
        QTest::qWait(100);
        const Look light = look(popup);
        EXPECT_TRUE(isLightColour(light.popup)) << light.popup.name().toStdString();
        EXPECT_GT(light.popupIcon.dark, 0);
        EXPECT_EQ(light.popupIcon.light, 0);
        EXPECT_TRUE(isLightColour(light.menuWindow)) << light.menuWindow.name().toStdString();
        EXPECT_GT(light.menuWindowIcon.dark, 0);
        EXPECT_EQ(light.menuWindowIcon.light, 0);

        for (const bool dark : { true, false }) {
            SCOPED_TRACE(dark ? "to dark" : "back to light");
            const Theme theme = dark ? Theme::darkTheme() : Theme::light();
            // The switch and the paints it asks for, as the event loop
            // runs them.
            QElapsedTimer stall;
            stall.start();
            setThemeMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            QCoreApplication::processEvents();
            longestStallMs = std::max(longestStallMs, stall.elapsed());
            // One window an event-loop turn, until every one has it.
            EXPECT_TRUE(waitUntil([&] { return !controller->liveThemeForTest()->handingRound(); }));
            QTest::qWait(100);
            const Look now = look(popup);
            const auto inTheme = dark ? isDarkColour : isLightColour;
            EXPECT_TRUE(inTheme(now.popup)) << now.popup.name().toStdString();
            // Icons in the ink that reads on the popup and on the menu
            // window: light strokes on dark, dark ones on light.
            EXPECT_GT(dark ? now.popupIcon.light : now.popupIcon.dark, 0);
            EXPECT_EQ(dark ? now.popupIcon.dark : now.popupIcon.light, 0);
            EXPECT_TRUE(inTheme(now.menuWindow)) << now.menuWindow.name().toStdString();
            EXPECT_GT(dark ? now.menuWindowIcon.light : now.menuWindowIcon.dark, 0);
            EXPECT_EQ(dark ? now.menuWindowIcon.dark : now.menuWindowIcon.light, 0);
            EXPECT_TRUE(inTheme(now.history)) << now.history.name().toStdString();
            EXPECT_TRUE(inTheme(now.editor)) << now.editor.name().toStdString();
            EXPECT_TRUE(inTheme(now.welcome)) << now.welcome.name().toStdString();
            EXPECT_TRUE(inTheme(now.editHome)) << now.editHome.name().toStdString();
            EXPECT_TRUE(inTheme(now.floatingCard)) << now.floatingCard.name().toStdString();
            EXPECT_TRUE(inTheme(now.comboPopupBase)) << now.comboPopupBase.name().toStdString();
            EXPECT_TRUE(inTheme(now.toolTipBase)) << now.toolTipBase.name().toStdString();
            EXPECT_TRUE(kivrel::test::nearColour(now.toolbar, theme.panelFill, 12))
                << now.toolbar.name().toStdString();
        }
        checked = true;
        popup->close();
    });
    controller->showTrayPopup();
    EXPECT_TRUE(checked);
    std::printf("longest GUI stall of a theme switch: %lld ms\n", static_cast<long long>(longestStallMs));
    RecordProperty("theme_switch_stall_ms", static_cast<int>(longestStallMs));
    controller->closeSession();
}

// A notice with a system tray present: Kivrel's own card in the theme, on
// the monitor under the pointer, and no tray balloon; likewise on the
// other monitor.
TEST_F(LiveThemeTest, NoticeIsKivrelsCardOnThePointersMonitor)
{
    m_trayer = std::make_unique<QProcess>();
    m_trayer->setProcessChannelMode(QProcess::ForwardedChannels);
    m_trayer->start(QStringLiteral("trayer"),
        { QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"), QStringLiteral("right"),
            QStringLiteral("--widthtype"), QStringLiteral("request"), QStringLiteral("--height"),
            QStringLiteral("32"), QStringLiteral("--SetDockType"), QStringLiteral("true"),
            QStringLiteral("--transparent"), QStringLiteral("false") });
    ASSERT_TRUE(m_trayer->waitForStarted(kivrel::test::kHangGuardMs));
    ASSERT_TRUE(waitUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    setThemeMode(QStringLiteral("dark"));
    AppController* controller = makeController();
    ASSERT_TRUE(waitUntil([&] { return controller->trayIcon() && controller->trayIcon()->isVisible(); }));

    const auto shownCard = [] {
        QWidget* card = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("cloudCard") && widget->isVisible())
                card = widget;
        }
        return card;
    };
    const auto balloonShown = [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->isVisible() && QLatin1String(widget->metaObject()->className()) == "QBalloonTip")
                return true;
        }
        return false;
    };
    const QString path = m_dir.filePath(QStringLiteral("saved.png"));
    for (QScreen* screen : QGuiApplication::screens()) {
        SCOPED_TRACE(screen->name().toStdString());
        m_input.moveTo(screen->geometry().center());
        ASSERT_TRUE(waitUntil([&] { return QGuiApplication::screenAt(QCursor::pos()) == screen; }));
        controller->showSavedNotice(path);
        QWidget* card = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (card = shownCard()) != nullptr; }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(card, kivrel::test::kHangGuardMs));
        EXPECT_TRUE(screen->availableGeometry().contains(card->frameGeometry()))
            << "card at " << card->frameGeometry().x() << "," << card->frameGeometry().y();
        EXPECT_FALSE(balloonShown());
        // The card is drawn in the dark theme: the screen shows its panel
        // in the theme's panel colour.
        auto* busyCard = qobject_cast<kivrel::ui::BusyCard*>(card);
        ASSERT_NE(busyCard, nullptr);
        const QRect cardArea = busyCard->cardRect().adjusted(12, 12, -12, -12);
        QColor shown;
        EXPECT_TRUE(waitUntil([&] {
            shown = dominantColour(screenArea(QRect(card->mapToGlobal(cardArea.topLeft()), cardArea.size())));
            return kivrel::test::nearColour(shown, Theme::darkTheme().panelFill, 12);
        })) << shown.name().toStdString();
        card->hide();
    }
}

// Cards shown inside a window (a question over the history, a colour card
// over the editor) and one waiting behind another take a switch at once,
// as does the welcome carousel's background where its picture cannot be
// read: the screen shows each in the new theme, both ways.
TEST_F(LiveThemeTest, SheetsAndWelcomePlaceholderFollowASwitch)
{
    setThemeMode(QStringLiteral("light"));
    AppController* controller = makeController();
    namespace dialogs = kivrel::ui::dialogs;

    controller->showWelcome();
    kivrel::ui::WelcomeWindow* welcome = controller->welcomeWindow();
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome, kivrel::test::kHangGuardMs));
    kivrel::ui::WelcomeCarousel* carousel = welcome->carousel();
    carousel->setCards({ { QStringLiteral(":/guide/no_such_picture.jpg"), QString(), QStringLiteral("T"),
        QStringLiteral("t") } });

    kivrel::ui::EditWindow* editor = nullptr;
    kivrel::ui::HistoryWindow* history = nullptr;
    ASSERT_NO_FATAL_FAILURE(openEditorAndHistory(controller, &editor, &history));

    // A question over the history with a notice queued behind it, and the
    // colour card over the editor, all made in the light theme.
    const Theme light = Theme::light();
    bool questionAnswered = false;
    dialogs::confirm(history, light, dialogs::Icon::Question, QStringLiteral("Question"),
        QStringLiteral("Text"), {}, [&](bool) { questionAnswered = true; });
    dialogs::message(history, light, dialogs::Icon::Info, QStringLiteral("Queued"), QStringLiteral("Text"));
    dialogs::pickColor(editor, light, QStringLiteral("#FF0000"), {});
    dialogs::DialogCard* question = dialogs::activeCard(history);
    dialogs::DialogCard* colourCard = dialogs::activeCard(editor);
    ASSERT_NE(question, nullptr);
    ASSERT_NE(colourCard, nullptr);
    ASSERT_EQ(question->titleText(), QStringLiteral("Question"));
    auto* board = qobject_cast<kivrel::ui::ColorBoard*>(colourCard->content());
    ASSERT_NE(board, nullptr);

    // The screen under a point of `widget`, with its window on top.
    const auto shownAt = [](QWidget* widget, const QPoint& at) {
        widget->window()->raise();
        return kivrel::test::screenPixel(widget->mapToGlobal(at));
    };
    // The card's top margin, clear of its texts and rounded corners.
    const auto cardPoint = [](const QWidget* card) { return QPoint(card->width() / 2, 8); };
    const QPoint placeholderPoint(carousel->width() / 2, 30);

    for (const bool dark : { true, false, true }) {
        SCOPED_TRACE(dark ? "to dark" : "back to light");
        const Theme theme = dark ? Theme::darkTheme() : Theme::light();
        setThemeMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        // Each window takes the theme in an event-loop turn of its own.
        EXPECT_TRUE(waitUntil([&] { return board->theme().dark == dark; }));
        for (QWidget* card : { static_cast<QWidget*>(question), static_cast<QWidget*>(colourCard) }) {
            QColor shown;
            EXPECT_TRUE(waitUntil([&] {
                shown = shownAt(card, cardPoint(card));
                return kivrel::test::nearColour(shown, theme.surface, 12);
            })) << card->window()->metaObject()->className()
                << " shows " << shown.name().toStdString() << ", want " << theme.surface.name().toStdString();
        }
        QColor placeholder;
        EXPECT_TRUE(waitUntil([&] {
            placeholder = carousel->placeholderColour();
            return isDarkColour(placeholder) == dark;
        })) << placeholder.name().toStdString();
        QColor shown;
        EXPECT_TRUE(waitUntil([&] {
            shown = shownAt(carousel, placeholderPoint);
            return kivrel::test::nearColour(shown, placeholder, 12);
        })) << shown.name().toStdString();
    }

    // The notice that waited comes up in the theme of now, dark.
    question->click(question->cancelResult());
    EXPECT_TRUE(questionAnswered);
    dialogs::DialogCard* queued = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        queued = dialogs::activeCard(history);
        return queued && queued->isVisible();
    }));
    EXPECT_EQ(queued->titleText(), QStringLiteral("Queued"));
    QColor shown;
    EXPECT_TRUE(waitUntil([&] {
        shown = shownAt(queued, cardPoint(queued));
        return kivrel::test::nearColour(shown, Theme::darkTheme().surface, 12);
    })) << shown.name().toStdString();
    queued->click(queued->cancelResult());
    colourCard->click(colourCard->cancelResult());
}

// Left to the desktop, the theme follows the desktop's colour scheme as its
// settings portal changes it: the open windows and a kept overlay take each
// change without a restart. Runs on a session bus of its own, where the
// portal is the test's.
TEST_F(LiveThemeTest, SystemThemeFollowsTheDesktopWhileWindowsAreOpen)
{
    if (!kivrel::test::onPrivateSessionBus()) {
        QByteArray output;
        EXPECT_TRUE(kivrel::test::rerunCurrentTestOnPrivateSessionBus(&output)) << output.toStdString();
        return;
    }
    kivrel::test::SettingsPortalOnBus bus(2);
    ASSERT_TRUE(bus.isServing());

    setThemeMode(QStringLiteral("system"));
    AppController* controller = makeController();
    controller->showHistory();
    kivrel::ui::HistoryWindow* history = controller->historyWindow();
    ASSERT_NE(history, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(history, kivrel::test::kHangGuardMs));
    controller->showWelcome();
    kivrel::ui::WelcomeWindow* welcome = controller->welcomeWindow();
    ASSERT_NE(welcome, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(welcome, kivrel::test::kHangGuardMs));
    EXPECT_FALSE(welcome->theme().dark);
    EXPECT_TRUE(isLightColour(dominantColour(history->grab().toImage())));

    for (const uint scheme : { 1u, 2u }) {
        const bool dark = scheme == 1;
        SCOPED_TRACE(dark ? "desktop prefers dark" : "desktop prefers light");
        bus.change(scheme);
        ASSERT_TRUE(waitUntil([&] { return welcome->theme().dark == dark; }));
        ASSERT_TRUE(waitUntil([&] { return !controller->liveThemeForTest()->handingRound(); }));
        const auto inTheme = dark ? isDarkColour : isLightColour;
        // The screen shows it once the window has painted.
        QColor shown;
        EXPECT_TRUE(waitUntil([&] {
            shown = kivrel::test::screenPixel(welcome->mapToGlobal(QPoint(6, 6)));
            return inTheme(shown);
        })) << shown.name().toStdString();
        EXPECT_TRUE(inTheme(dominantColour(history->grab().toImage())));
        EXPECT_TRUE(inTheme(QApplication::palette().color(QPalette::Window)));
        // A screenshot taken now opens in the desktop's theme, whichever
        // overlay serves it.
        controller->startCapture();
        ASSERT_TRUE(waitUntil([&] { return !controller->overlays().isEmpty(); }));
        for (kivrel::ui::CaptureOverlay* overlay : controller->overlays())
            EXPECT_EQ(overlay->toolbarWidget()->theme().dark, dark);
        controller->closeSession();
        ASSERT_TRUE(waitUntil([&] { return controller->overlays().isEmpty(); }));
    }
}

// A window hidden during a switch is right when it is shown again, whether
// its turn came or not: shown at once, before the event loop ran, it is
// restyled as it shows; left hidden, it takes the theme in a later turn.
TEST_F(LiveThemeTest, WindowHiddenDuringASwitchShowsTheNewTheme)
{
    setThemeMode(QStringLiteral("light"));
    AppController* controller = makeController();
    kivrel::ui::EditWindow* editor = nullptr;
    kivrel::ui::HistoryWindow* history = nullptr;
    ASSERT_NO_FATAL_FAILURE(openEditorAndHistory(controller, &editor, &history));

    for (const bool showAtOnce : { true, false }) {
        SCOPED_TRACE(showAtOnce ? "shown at once" : "shown after the switch");
        const bool dark = showAtOnce;
        const Theme theme = dark ? Theme::darkTheme() : Theme::light();
        const QColor content = dark ? theme.sunkenSurface : theme.surface;
        history->hide();
        ASSERT_TRUE(waitUntil([&] { return !history->isVisible(); }));
        setThemeMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        if (showAtOnce) {
            // The editor's turn and the history's are still to come.
            ASSERT_TRUE(controller->liveThemeForTest()->handingRound());
            history->show();
            EXPECT_EQ(history->contentColor(), content);
        } else {
            ASSERT_TRUE(waitUntil([&] { return !controller->liveThemeForTest()->handingRound(); }));
            EXPECT_EQ(history->contentColor(), content);
            history->show();
        }
        ASSERT_TRUE(QTest::qWaitForWindowExposed(history, kivrel::test::kHangGuardMs));
        const auto inTheme = dark ? isDarkColour : isLightColour;
        QColor shown;
        EXPECT_TRUE(waitUntil([&] {
            shown = dominantColour(screenArea(QRect(history->mapToGlobal(QPoint(0, 0)), history->size())));
            return inTheme(shown);
        })) << shown.name().toStdString();
        ASSERT_TRUE(waitUntil([&] { return !controller->liveThemeForTest()->handingRound(); }));
        EXPECT_EQ(editor->theme().dark, dark);
    }
    controller->closeSession();
}

// Shown windows wait for their turn without painting; a switch back before
// the round ended, or settings opened meanwhile, must leave every window
// painting on the screen again in the theme that won, not only when
// grabbed.
TEST_F(LiveThemeTest, SwitchBackMidRoundLeavesEveryWindowOnScreenInTheLastTheme)
{
    setThemeMode(QStringLiteral("light"));
    AppController* controller = makeController();
    kivrel::ui::EditWindow* editor = nullptr;
    kivrel::ui::HistoryWindow* history = nullptr;
    ASSERT_NO_FATAL_FAILURE(openEditorAndHistory(controller, &editor, &history));
    // Each window, as the screen shows it, in the theme of `dark`.
    const auto expectOnScreen = [](const QList<QWidget*>& windows, bool dark) {
        const auto inTheme = dark ? isDarkColour : isLightColour;
        for (QWidget* window : windows) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window, kivrel::test::kHangGuardMs));
            EXPECT_TRUE(window->updatesEnabled()) << window->metaObject()->className();
            QColor shown;
            EXPECT_TRUE(waitUntil([&] {
                shown = dominantColour(screenArea(QRect(window->mapToGlobal(QPoint(0, 0)), window->size())));
                return inTheme(shown);
            })) << window->metaObject()->className()
                << " " << shown.name().toStdString();
        }
    };

    struct Case {
        const char* name;
        bool openSettingsMidRound;
    };
    for (const Case& c :
        { Case { "switched back at once", false }, Case { "settings opened mid-round", true } }) {
        SCOPED_TRACE(c.name);
        setThemeMode(QStringLiteral("dark"));
        ASSERT_TRUE(controller->liveThemeForTest()->handingRound());
        if (c.openSettingsMidRound)
            controller->showSettings();
        setThemeMode(QStringLiteral("light"));
        ASSERT_TRUE(waitUntil([&] { return !controller->liveThemeForTest()->handingRound(); }));
        QList<QWidget*> windows { editor, history };
        if (c.openSettingsMidRound)
            windows << controller->settingsWindow();
        expectOnScreen(windows, false);
        // And each still paints what changes in it afterwards.
        for (const bool dark : { true, false }) {
            setThemeMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
            ASSERT_TRUE(waitUntil([&] { return !controller->liveThemeForTest()->handingRound(); }));
            expectOnScreen(windows, dark);
        }
    }
    controller->closeSession();
}

namespace {

// Notes, for each watched window, the paints it got before and after the
// live theme handed it the theme of the switch under way.
class PaintOrder : public QObject {
public:
    PaintOrder(const QList<QWidget*>& windows, kivrel::LiveTheme* theme)
    {
        for (QWidget* window : windows)
            m_counts.insert(window, {});
        // A window's style sheets as its turn begins are the ones it had
        // before the switch: a sheet in the new theme would have come in
        // another window's turn. (A page built meanwhile takes the old
        // sheet, which is no restyle.)
        connect(theme, &kivrel::LiveTheme::handing, this, [this](QWidget* window) {
            if (m_counts.contains(window))
                m_counts[window].restyledBefore = sheetsOf(window) != m_sheets.value(window);
        });
        connect(theme, &kivrel::LiveTheme::handed, this, [this](QWidget* window) {
            if (m_counts.contains(window))
                m_counts[window].handed = true;
        });
        qApp->installEventFilter(this);
    }
    ~PaintOrder() override { qApp->removeEventFilter(this); }

    struct Counts {
        bool handed = false;
        int before = 0;
        int after = 0;
        bool restyledBefore = false;
    };
    void reset()
    {
        for (auto it = m_counts.begin(); it != m_counts.end(); ++it) {
            it.value() = {};
            m_sheets.insert(it.key(), sheetsOf(it.key()));
        }
    }
    Counts counts(QWidget* window) const { return m_counts.value(window); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            auto it = m_counts.find(static_cast<QWidget*>(object)->window());
            if (it != m_counts.end())
                ++(it->handed ? it->after : it->before);
        }
        return false;
    }

private:
    // The distinct style sheets a window and its widgets carry.
    static QSet<QString> sheetsOf(QWidget* window)
    {
        QSet<QString> sheets { window->styleSheet() };
        for (const QWidget* widget : window->findChildren<QWidget*>())
            sheets.insert(widget->styleSheet());
        sheets.remove(QString());
        return sheets;
    }

    QHash<QWidget*, Counts> m_counts;
    QHash<QWidget*, QSet<QString>> m_sheets;
};

} // namespace

// The application palette changes first, for Qt's own popups: the windows
// waiting for their turn must not repaint then in their old style (a frame
// in a mix of both themes, and each window painted twice, all in one
// turn), but paint once handed the theme, both ways. Nor are they restyled
// before their turn (the settings window, which hears the setting itself,
// would be restyled in another window's): the editor is active, so the
// settings window comes after it.
TEST_F(LiveThemeTest, WaitingWindowsPaintOnlyInTheirTurn)
{
    setThemeMode(QStringLiteral("light"));
    AppController* controller = makeController();
    kivrel::ui::EditWindow* editor = nullptr;
    kivrel::ui::HistoryWindow* history = nullptr;
    ASSERT_NO_FATAL_FAILURE(openEditorAndHistory(controller, &editor, &history));
    controller->showSettings();
    QWidget* settings = controller->settingsWindow();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(settings, kivrel::test::kHangGuardMs));
    const QList<QWidget*> windows { editor, history, settings };
    editor->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == editor; }));
    QTest::qWait(200);

    PaintOrder paints(windows, controller->liveThemeForTest());
    for (const bool dark : { true, false }) {
        SCOPED_TRACE(dark ? "to dark" : "back to light");
        paints.reset();
        setThemeMode(dark ? QStringLiteral("dark") : QStringLiteral("light"));
        ASSERT_TRUE(waitUntil([&] { return !controller->liveThemeForTest()->handingRound(); }));
        for (QWidget* window : windows) {
            SCOPED_TRACE(window->metaObject()->className());
            EXPECT_TRUE(waitUntil([&] { return paints.counts(window).after > 0; }));
            EXPECT_EQ(paints.counts(window).before, 0);
            EXPECT_FALSE(paints.counts(window).restyledBefore);
            EXPECT_TRUE(window->updatesEnabled());
        }
    }
    controller->closeSession();
}

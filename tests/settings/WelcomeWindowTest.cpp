// The welcome window on the test desktop: its shortcuts as key caps, the
// two layouts either side of 720 px, the carousel under real clicks, the
// permission rows and the manual's link through a stand-in xdg-open.
#include "settings/WelcomeWindow.h"

#include "SettingsWindowFixture.h"

#include "config/AppInfo.h"
#include "settings/WelcomeCarousel.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using kivrel::KeyCombo;
using kivrel::SettingsConfig;
using kivrel::platform::PermissionKind;
using kivrel::platform::PermissionState;
using kivrel::test::ScriptedPermissions;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::WelcomeCarousel;
using kivrel::ui::WelcomeWindow;

namespace {

KeyCombo combo(int key, bool command = false, bool shift = false)
{
    KeyCombo c;
    c.key = key;
    c.meta = command; // the Ctrl key
    c.shift = shift;
    return c;
}

class WelcomeWindowTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_input.isValid()); }

    WelcomeWindow* open(const SettingsConfig& config = SettingsConfig::defaults())
    {
        m_window = std::make_unique<WelcomeWindow>(config);
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(waitUntil([this] { return m_window->isActiveWindow(); }));
        return m_window.get();
    }

    void resizeTo(int width)
    {
        m_window->resize(width, 700);
        ASSERT_TRUE(waitUntil([&] { return m_window->width() == width; }));
        kivrel::test::pumpEvents(30);
    }

    // The texts of the key caps in the shortcut card, in order.
    QStringList caps() const
    {
        QStringList texts;
        auto* card = m_window->findChild<QWidget*>(QStringLiteral("welcomeShortcuts"));
        for (QLabel* cap : card->findChildren<QLabel*>(QStringLiteral("welcomeKeyCap")))
            texts.append(cap->text());
        return texts;
    }

    XTestInput m_input;
    std::unique_ptr<WelcomeWindow> m_window;
};

} // namespace

TEST(WelcomeKeyCaps, SplitAtPlusWithAFinalPlusAsTheKey)
{
    const struct {
        const char* name;
        KeyCombo combo;
        QStringList caps;
    } cases[] = {
        { "Ctrl+1", combo(Qt::Key_1, true), { "Ctrl", "1" } },
        { "Ctrl+Shift+A", combo(Qt::Key_A, true, true), { "Ctrl", "Shift", "A" } },
        { "Ctrl++", combo(Qt::Key_Plus, true), { "Ctrl", "+" } },
        { "+", combo(Qt::Key_Plus), { "+" } },
        { ",", combo(Qt::Key_Comma), { "," } },
        { "none", KeyCombo {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WelcomeWindow::keyCaps(c.combo), c.caps);
    }
}

TEST_F(WelcomeWindowTest, ShortcutCardShowsTheUsersKeys)
{
    open();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("欢迎使用 Kivrel"));
    // Default keys: capture, pin and the history row with both keys.
    EXPECT_EQ(caps(), (QStringList { "Ctrl", "1", "Ctrl", "2", ",", "." }));
    EXPECT_NE(m_window->findChild<QWidget*>(QStringLiteral("welcomeHistoryRow")), nullptr);

    // Both history keys off: no history row; a capture key without a key
    // shows its row without caps. A switched-off capture key still shows.
    SettingsConfig config = SettingsConfig::defaults();
    config.builtin.prevHistory.enabled = false;
    config.builtin.nextHistory.enabled = false;
    config.captureHotkey.combo = KeyCombo {};
    config.pinClipboardHotkey.enabled = false;
    m_window->setConfig(config);
    ASSERT_TRUE(waitUntil(
        [&] { return m_window->findChildren<QFrame*>(QStringLiteral("welcomeShortcuts")).size() == 1; }));
    EXPECT_EQ(m_window->findChild<QWidget*>(QStringLiteral("welcomeHistoryRow")), nullptr);
    EXPECT_EQ(caps(), (QStringList { "Ctrl", "2" }));

    // One history key: its cap with its label only.
    config.builtin.nextHistory.enabled = true;
    m_window->setConfig(config);
    ASSERT_TRUE(waitUntil(
        [&] { return m_window->findChildren<QFrame*>(QStringLiteral("welcomeShortcuts")).size() == 1; }));
    auto* history = m_window->findChild<QWidget*>(QStringLiteral("welcomeHistoryRow"));
    ASSERT_NE(history, nullptr);
    QStringList texts;
    for (QLabel* label : history->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_EQ(texts, (QStringList { "历史回溯", ".", "下一张" }));
}

TEST_F(WelcomeWindowTest, LayoutTurnsAt720PixelsOncePerCrossing)
{
    open();
    auto* start = m_window->findChild<QPushButton*>(QStringLiteral("welcomeStart"));
    const auto beside = [&] {
        const QRect carousel = m_window->carousel()->geometry();
        const QRect button(start->mapTo(m_window.get(), QPoint(0, 0)), start->size());
        return button.left() > carousel.right();
    };
    EXPECT_TRUE(m_window->isWide());
    EXPECT_TRUE(beside());
    const struct {
        int width;
        bool wide;
        int switches;
    } steps[]
        = { { 719, false, 1 }, { 700, false, 1 }, { 720, true, 2 }, { 800, true, 2 }, { 719, false, 3 } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.width);
        resizeTo(step.width);
        EXPECT_EQ(m_window->isWide(), step.wide);
        EXPECT_EQ(m_window->layoutSwitches(), step.switches);
        EXPECT_TRUE(start->isVisible());
        ASSERT_TRUE(waitUntil([&] { return beside() == step.wide; }));
        // Narrow: the button below the carousel.
        if (!step.wide) {
            EXPECT_GT(
                start->mapTo(m_window.get(), QPoint(0, 0)).y(), m_window->carousel()->geometry().bottom());
        }
    }
}

TEST_F(WelcomeWindowTest, CarouselStepsOnClicksAtItsThirds)
{
    open();
    WelcomeCarousel* carousel = m_window->carousel();
    const int count = static_cast<int>(carousel->cards().size());
    ASSERT_GE(count, 5);
    ASSERT_EQ(carousel->currentIndex(), 0);
    const auto at = [&](double fraction) {
        return carousel->mapToGlobal(QPoint(int(carousel->width() * fraction), carousel->height() / 2));
    };
    m_input.click(at(0.15));
    ASSERT_TRUE(waitUntil([&] { return carousel->currentIndex() == count - 1; }));
    m_input.click(at(0.85));
    ASSERT_TRUE(waitUntil([&] { return carousel->currentIndex() == 0; }));
    m_input.click(at(0.5));
    kivrel::test::pumpEvents(100);
    EXPECT_EQ(carousel->currentIndex(), 0);
    // Every picture is compiled in; only the history card alternates two.
    for (int i = 0; i < count; ++i) {
        for (const QString& path :
            { carousel->cards().at(i).imagePath, carousel->cards().at(i).altImagePath }) {
            if (!path.isEmpty()) {
                EXPECT_FALSE(carousel->loadImage(path).isNull()) << path.toStdString();
            }
        }
        carousel->setCurrentIndex(i);
        EXPECT_EQ(carousel->frameTimerActive(), !carousel->cards().at(i).altImagePath.isEmpty()) << i;
        EXPECT_FALSE(carousel->alternateFrame());
    }
}

// The eight cards and their nine pictures, each card stepped to by real
// clicks at both welcome sizes; a screenshot of every card at each is kept
// under build/screenshots/welcome-cards. The framed shot of every picture
// stays in view: the card's poster ground shows beside and above it, and
// a picture of the tallest framed shot's shape shows that shot whole, also
// on the narrow card (520 x 359), which covering alone would cut.
TEST_F(WelcomeWindowTest, EightCardsStayInViewAtBothSizes)
{
    open();
    WelcomeCarousel* carousel = m_window->carousel();
    ASSERT_EQ(carousel->cards().size(), 8);
    QStringList pictures;
    for (const WelcomeCarousel::Card& card : carousel->cards()) {
        for (const QString& path : { card.imagePath, card.altImagePath }) {
            if (!path.isEmpty())
                pictures << path;
        }
    }
    ASSERT_EQ(pictures.size(), 9);
    for (const QString& path : pictures)
        EXPECT_EQ(carousel->loadImage(path).size(), QSize(1400, 1500)) << path.toStdString();

    const QString shots = QStringLiteral(KIVREL_SHOTS_DIR "/welcome-cards");
    QDir().mkpath(shots);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString tallest = scratch.filePath(QStringLiteral("tallest.png"));
    {
        QImage picture(1400, 1500, QImage::Format_RGB32);
        picture.fill(QColor(0xD2, 0xBE, 0xFA));
        QPainter(&picture).fillRect(QRect(85, 158, 1230, 1004), QColor(230, 20, 20));
        ASSERT_TRUE(picture.save(tallest));
    }
    // The poster's ground: light pink, lilac and blue, never the dark
    // desktop or a white window.
    const auto ground = [](QRgb pixel) {
        const QColor c(pixel);
        return c.blue() > 200 && c.red() > 150 && c.green() > 170 && c.green() < c.blue() - 12;
    };
    const struct {
        const char* name;
        QSize size;
    } sizes[] = { { "wide", QSize(940, 600) }, { "narrow", QSize(560, 760) } };
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.name);
        m_window->resize(size.size);
        ASSERT_TRUE(waitUntil([&] { return m_window->width() == size.size.width(); }));
        kivrel::test::pumpEvents(60);
        carousel->setPaused(true);
        const auto clickNext = [&] {
            m_input.click(carousel->mapToGlobal(QPoint(carousel->width() * 5 / 6, carousel->height() / 2)));
        };
        // From the last card the next click wraps round to the first.
        if (carousel->currentIndex() != 0) {
            clickNext();
            ASSERT_TRUE(waitUntil([&] { return carousel->currentIndex() == 0; }));
        }
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            if (i > 0) {
                clickNext();
                ASSERT_TRUE(waitUntil([&] { return carousel->currentIndex() == i; }));
            }
            kivrel::test::pumpEvents(30);
            const QImage card = carousel->grab().toImage();
            card.save(QStringLiteral("%1/%2-%3.png").arg(shots, QLatin1String(size.name)).arg(i + 1));
            const int w = card.width();
            const int h = card.height();
            for (const QPoint at : { QPoint(4, h / 3), QPoint(w - 5, h / 3), QPoint(w / 2, 1) })
                EXPECT_TRUE(ground(card.pixel(at))) << at.x() << ',' << at.y() << " of " << w << 'x' << h;
        }

        // The tallest framed shot (980 x 800 grabbed, framed 1230 x 1004 in
        // the middle of the picture's upper part) as a red block on a lilac
        // ground, on a card of this size: the whole block shows, ground on
        // all four sides of it.
        WelcomeCarousel shape;
        shape.resize(carousel->size());
        shape.setCards({ { tallest, QString(), QString(), QString() } });
        const QImage shown = shape.grab().toImage();
        QRect red;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QColor c = shown.pixelColor(x, y);
                if (c.red() > 24 && c.red() > 3 * c.green() && c.red() > 3 * c.blue())
                    red |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(red.isEmpty());
        EXPECT_GT(red.left(), 0);
        EXPECT_GT(red.top(), 0);
        EXPECT_LT(red.right(), shown.width() - 1);
        EXPECT_LT(red.bottom(), shown.height() - 1);
        EXPECT_NEAR(double(red.width()) / red.height(), 1230.0 / 1004, 0.03)
            << red.width() << 'x' << red.height() << " of " << shown.width() << 'x' << shown.height();
        m_window->grab().save(QStringLiteral("%1/%2-window.png").arg(shots, QLatin1String(size.name)));
    }
}

TEST(WelcomeCarouselPaint, AMissingPictureLeavesTheCardItsBackgroundAndTexts)
{
    WelcomeCarousel carousel;
    carousel.resize(600, 400);
    carousel.setCards({ { QStringLiteral(":/guide/no_such_card.jpg"), QString(), QStringLiteral("标题"),
        QStringLiteral("说明") } });
    EXPECT_TRUE(carousel.loadImage(QStringLiteral(":/guide/no_such_card.jpg")).isNull());
    const QImage frame = carousel.grab().toImage();
    EXPECT_EQ(frame.pixelColor(300, 100), QColor(0xE6, 0xEB, 0xF5));
    // The shade darkens the bottom, where the title and dots are drawn.
    EXPECT_LT(frame.pixelColor(300, 395).lightness(), 128);
}

// Once a card has painted, the backdrops that show next are read and made
// off the GUI thread: they arrive without a paint of their own, a card made
// ahead paints the same as one made at its paint (also for a picture that
// cannot be read), and a carousel that goes while they are made ends
// cleanly.
TEST(WelcomeCarouselBackdrops, AreMadeAheadOffTheGuiThreadAndPaintTheSame)
{
    const QString capture = QStringLiteral(":/guide/guide_capture.jpg");
    const QString prev = QStringLiteral(":/guide/guide_history_prev.jpg");
    const QString next = QStringLiteral(":/guide/guide_history_new.jpg");
    const QString missing = QStringLiteral(":/guide/no_such_card.jpg");
    const QList<WelcomeCarousel::Card> cards {
        { capture, QString(), QStringLiteral("截图"), QStringLiteral("一") },
        { missing, QString(), QStringLiteral("缺图"), QStringLiteral("二") },
        { prev, next, QStringLiteral("历史"), QStringLiteral("三") },
    };

    WelcomeCarousel ahead;
    ahead.resize(600, 400);
    ahead.setCards(cards);
    EXPECT_FALSE(ahead.backdropMade(capture));
    const struct {
        int index;
        QStringList madeAhead;
        QStringList notYet;
    } steps[] = {
        { 0, { missing }, { prev, next } },
        { 1, { prev, next }, {} },
        { 2, { capture }, {} },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.index);
        ahead.setCurrentIndex(step.index);
        const QImage painted = ahead.grab().toImage();
        EXPECT_TRUE(waitUntil([&] {
            return std::all_of(step.madeAhead.begin(), step.madeAhead.end(),
                [&](const QString& path) { return ahead.backdropMade(path); });
        }));
        for (const QString& path : step.notYet)
            EXPECT_FALSE(ahead.backdropMade(path)) << path.toStdString();

        // The same card in a fresh carousel, made at its paint.
        WelcomeCarousel atPaint;
        atPaint.resize(600, 400);
        atPaint.setCards(cards);
        atPaint.setCurrentIndex(step.index);
        EXPECT_TRUE(atPaint.grab().toImage() == painted);
    }
    EXPECT_TRUE(ahead.loadImage(missing).isNull());
    EXPECT_TRUE(ahead.loadImage(next) == QImage(next));

    for (int i = 0; i < 3; ++i) {
        WelcomeCarousel leaving;
        leaving.resize(600, 400);
        leaving.setCards(cards);
        leaving.setCurrentIndex(i);
        leaving.grab();
    }
}

// A theme change makes the backdrops again from the pictures already
// scaled: every card, the next one made ahead in the old theme too, then
// paints as in a carousel made in the new theme, both ways and after a
// resize.
TEST(WelcomeCarouselBackdrops, AfterAThemeChangePaintAsInACarouselMadeInIt)
{
    const QList<WelcomeCarousel::Card> cards {
        { QStringLiteral(":/guide/guide_capture.jpg"), QString(), QStringLiteral("截图"),
            QStringLiteral("一") },
        { QStringLiteral(":/guide/no_such_card.jpg"), QString(), QStringLiteral("缺图"),
            QStringLiteral("二") },
        { QStringLiteral(":/guide/guide_history_prev.jpg"), QStringLiteral(":/guide/guide_history_new.jpg"),
            QStringLiteral("历史"), QStringLiteral("三") },
    };
    const int n = int(cards.size());
    const auto paintedAs = [&](bool dark, QSize size, int index) {
        WelcomeCarousel fresh;
        fresh.resize(size);
        fresh.setDark(dark);
        fresh.setCards(cards);
        fresh.setCurrentIndex(index);
        return fresh.grab().toImage();
    };
    const struct {
        bool dark;
        QSize size;
    } steps[] = { { true, { 600, 400 } }, { false, { 600, 400 } }, { true, { 457, 301 } } };
    for (const auto& step : steps) {
        for (int first = 0; first < n; ++first) {
            SCOPED_TRACE(
                std::string(step.dark ? "to dark" : "to light") + ", from card " + std::to_string(first));
            WelcomeCarousel switched;
            switched.resize(600, 400);
            switched.setDark(!step.dark);
            switched.setCards(cards);
            switched.setCurrentIndex(first);
            switched.grab();
            const int next = (first + 1) % n;
            EXPECT_TRUE(waitUntil([&] { return switched.backdropMade(cards[next].imagePath); }));
            switched.setDark(step.dark);
            switched.resize(step.size);
            for (int k = 0; k < n; ++k) {
                const int index = (next + k) % n;
                SCOPED_TRACE(index);
                switched.setCurrentIndex(index);
                EXPECT_TRUE(switched.grab().toImage() == paintedAs(step.dark, step.size, index));
            }
        }
    }
}

TEST_F(WelcomeWindowTest, PermissionRowsAskAndSayWhatHelps)
{
    open();
    EXPECT_EQ(m_window->findChild<QFrame*>(QStringLiteral("welcomePermissions")), nullptr);
    ScriptedPermissions permissions;
    // Only the three the welcome shows; the microphone and camera wait for
    // the recording panel.
    m_window->setPermissions(&permissions);
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        ASSERT_NE(m_window->permissionStatus(kind), nullptr);
        EXPECT_EQ(m_window->permissionStatus(kind)->text(), QStringLiteral("✓ 已授权"));
        EXPECT_FALSE(m_window->permissionButton(kind)->isVisibleTo(m_window.get()));
    }
    EXPECT_EQ(m_window->permissionButton(3), nullptr);

    permissions.states[1] = PermissionState::NotDetermined;
    permissions.states[2] = PermissionState::Denied;
    m_window->refreshPermissions();
    QPushButton* ask = m_window->permissionButton(1);
    EXPECT_EQ(ask->text(), QStringLiteral("开启"));
    EXPECT_TRUE(ask->isVisibleTo(m_window.get()));
    // Refused: no settings page to open here, the status says what helps.
    EXPECT_FALSE(m_window->permissionButton(2)->isVisibleTo(m_window.get()));
    EXPECT_EQ(m_window->permissionStatus(2)->text(), QStringLiteral("需要在 X11 会话中运行"));
    m_input.click(ask->mapToGlobal(ask->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return permissions.requested.size() == 1; }));
    EXPECT_EQ(permissions.requested.first(), PermissionKind::Accessibility);
    permissions.answer(PermissionState::Granted);
    EXPECT_EQ(m_window->permissionStatus(1)->text(), QStringLiteral("✓ 已授权"));
    EXPECT_FALSE(ask->isVisibleTo(m_window.get()));

    // A late answer after the window went does nothing.
    permissions.states[1] = PermissionState::NotDetermined;
    m_window->refreshPermissions();
    m_input.click(ask->mapToGlobal(ask->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return permissions.requested.size() == 2; }));
    m_window.reset();
    permissions.answer(PermissionState::Granted);

    // None of the three supported: no card at all.
    open();
    permissions.supportedKinds = { false, false, false, true, true };
    m_window->setPermissions(&permissions);
    EXPECT_EQ(m_window->permissionButton(0), nullptr);
    kivrel::test::pumpEvents(30);
    EXPECT_TRUE(m_window->findChildren<QFrame*>(QStringLiteral("welcomePermissions")).isEmpty());
}

TEST_F(WelcomeWindowTest, ManualLinkOpensTheSupportPage)
{
    kivrel::test::StubXdgOpen xdgOpen;
    ASSERT_TRUE(xdgOpen.isValid());
    open();
    auto* doc = m_window->findChild<QPushButton*>(QStringLiteral("welcomeDoc"));
    ASSERT_NE(doc, nullptr);
    m_input.click(doc->mapToGlobal(doc->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return !xdgOpen.opened().isEmpty(); }));
    EXPECT_EQ(xdgOpen.opened(), QStringList { kivrel::siteUrl() + QStringLiteral("/support/") });
}

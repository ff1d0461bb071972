// The recording toolbar on the test desktop, driven by real X input.

#include "RecordWindowTestSupport.h"

#include "record/ui/RecordToolbar.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"
#include "ui/Theme.h"

#include <QDir>
#include <QMap>
#include <QPixmapCache>
#include <QSignalSpy>
#include <QToolTip>

#include <cmath>
#include <functional>
#include <limits>

using kivrel::test::keepScreenShot;
using kivrel::test::PaintCounter;
using kivrel::test::PatternWindow;
using kivrel::test::pumpEvents;
using kivrel::test::screenPixel;
using kivrel::test::shownOnScreen;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::RecordToolbar;
using Element = RecordToolbar::Element;

namespace {

class RecordToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::haveX11Display())
            GTEST_SKIP() << "needs the test desktop";
        bar.move(600, 300);
        bar.show();
        ASSERT_TRUE(shownOnScreen(bar));
    }

    QPoint centreOf(Element element) const { return bar.mapToGlobal(bar.elementRect(element).center()); }
    void click(Element element)
    {
        input.click(centreOf(element));
        pumpEvents(60);
    }

    XTestInput input;
    RecordToolbar bar;
};

} // namespace

TEST_F(RecordToolbarTest, SizesPerModeGrowAboutTheCentreWithTheTopInPlace)
{
    const int centre = bar.x() + bar.width() / 2;
    const int top = bar.y();
    EXPECT_EQ(bar.size(), QSize(248, 148));
    EXPECT_TRUE(bar.elementRect(Element::Stop).isNull()) << "no stop before recording";

    struct Step {
        const char* what;
        std::function<void()> act;
        QSize size;
    };
    const Step steps[] = {
        { "recording: the bar", [&] { bar.setState(RecordToolbar::Recording); }, QSize(388, 58) },
        { "collapse: the pill", [&] { bar.activate(Element::Collapse); }, QSize(94, 44) },
        { "paused stays a pill", [&] { bar.setState(RecordToolbar::Paused); }, QSize(94, 44) },
        { "expand", [&] { bar.activate(Element::Expand); }, QSize(388, 58) },
        { "stop asks first", [&] { bar.activate(Element::Stop); }, QSize(388, 124) },
        { "cancel", [&] { bar.activate(Element::Cancel); }, QSize(388, 58) },
        { "delete asks while collapsed too",
            [&] {
                bar.setCollapsed(true);
                bar.showConfirm(QStringLiteral("delete"));
            },
            QSize(388, 124) },
        { "back to set-up drops card and pill", [&] { bar.setState(RecordToolbar::SetUp); },
            QSize(248, 148) },
    };
    for (const Step& step : steps) {
        step.act();
        pumpEvents(30);
        EXPECT_EQ(bar.size(), step.size) << step.what;
        EXPECT_EQ(bar.contentSize(), step.size - QSize(8, 8)) << step.what;
        EXPECT_LE(std::abs(bar.x() + bar.width() / 2 - centre), 1) << step.what;
        EXPECT_EQ(bar.y(), top) << step.what;
    }
    EXPECT_FALSE(bar.isCollapsed());
    EXPECT_TRUE(bar.confirmText().isEmpty());
}

TEST_F(RecordToolbarTest, ClockText)
{
    const std::pair<long long, const char*> cases[] = {
        { 0, "00:00:00" },
        { 999, "00:00:00" },
        { 3'723'999, "01:02:03" },
        { 59'999, "00:00:59" },
        { 100LL * 3600 * 1000, "100:00:00" },
        { -5000, "00:00:00" },
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(RecordToolbar::clockTextFor(ms), QString::fromUtf8(text)) << ms;
    bar.setElapsedMs(3'723'999);
    bar.setState(RecordToolbar::Starting);
    EXPECT_EQ(bar.clockText(), QStringLiteral("00:00:00")) << "starting shows zero";
    bar.setState(RecordToolbar::Recording);
    EXPECT_EQ(bar.clockText(), QStringLiteral("01:02:03"));
}

TEST_F(RecordToolbarTest, ConfirmationCardsEmitOnceOnConfirmAndNothingOnCancel)
{
    QSignalSpy stop(&bar, &RecordToolbar::stopConfirmed);
    QSignalSpy restart(&bar, &RecordToolbar::restartConfirmed);
    QSignalSpy erase(&bar, &RecordToolbar::deleteConfirmed);
    QSignalSpy pause(&bar, &RecordToolbar::pauseToggled);

    bar.setState(RecordToolbar::Starting);
    bar.activate(Element::Stop);
    bar.showConfirm(QStringLiteral("stop"));
    bar.activate(Element::Pause);
    EXPECT_TRUE(bar.confirmText().isEmpty()) << "no confirmation while starting";
    EXPECT_EQ(pause.size(), 0) << "no pause while starting";

    bar.setState(RecordToolbar::Recording);
    pumpEvents(50);
    struct Case {
        Element element;
        const char* text;
        QSignalSpy* spy;
    };
    const Case cases[] = {
        { Element::Stop, "stop", &stop },
        { Element::Restart, "restart", &restart },
        { Element::Delete, "delete", &erase },
    };
    for (const Case& c : cases) {
        // Real clicks: open, cancel, open again, confirm.
        click(c.element);
        ASSERT_TRUE(waitUntil([&] { return bar.size() == QSize(388, 124); })) << c.text;
        EXPECT_EQ(bar.confirmText(), QString::fromLatin1(c.text));
        EXPECT_TRUE(bar.elementRect(c.element).isNull()) << "only cancel and confirm respond";
        click(Element::Cancel);
        ASSERT_TRUE(waitUntil([&] { return bar.size() == QSize(388, 58); })) << c.text;
        EXPECT_EQ(c.spy->size(), 0) << c.text;
        click(c.element);
        ASSERT_TRUE(waitUntil([&] { return bar.size() == QSize(388, 124); })) << c.text;
        click(Element::Confirm);
        ASSERT_TRUE(waitUntil([&] { return bar.size() == QSize(388, 58); })) << c.text;
        EXPECT_EQ(c.spy->size(), 1) << c.text;
    }
    EXPECT_EQ(stop.size() + restart.size() + erase.size(), 3);

    // The same request twice shows and hides the card; another replaces it.
    bar.showConfirm(QStringLiteral("stop"));
    bar.showConfirm(QStringLiteral("restart"));
    EXPECT_EQ(bar.confirmText(), QStringLiteral("restart"));
    bar.showConfirm(QStringLiteral("restart"));
    EXPECT_TRUE(bar.confirmText().isEmpty());
    // Any other element drops a pending card first.
    bar.showConfirm(QStringLiteral("delete"));
    bar.activate(Element::Pause);
    EXPECT_TRUE(bar.confirmText().isEmpty());
    EXPECT_EQ(pause.size(), 1);
}

TEST_F(RecordToolbarTest, ThreePixelsAreAClickFourStartAWindowMove)
{
    bar.setState(RecordToolbar::Recording);
    pumpEvents(50);
    const QPoint stop = centreOf(Element::Stop);

    // 3 px (Manhattan) is still a click.
    input.moveTo(stop);
    input.pressButton();
    pumpEvents(40);
    input.moveTo(stop + QPoint(2, 1));
    pumpEvents(40);
    input.releaseButton();
    ASSERT_TRUE(waitUntil([&] { return bar.confirmText() == QLatin1String("stop"); }))
        << "a 3-px press clicks";
    bar.hideConfirm();
    pumpEvents(50);

    // 4 px starts the window manager's move; the release clicks nothing.
    const QPoint before = input.windowOrigin(unsigned(bar.winId()));
    const QPoint pause = centreOf(Element::Pause);
    QSignalSpy paused(&bar, &RecordToolbar::pauseToggled);
    ASSERT_TRUE(input.windowManagerDrag(pause, pause + QPoint(92, 62), [&] {
        const QPoint moved = input.windowOrigin(unsigned(bar.winId())) - before;
        return moved.x() > 60 && moved.y() > 40;
    })) << "the bar did not follow the drag";
    pumpEvents(100);
    EXPECT_EQ(paused.size(), 0);
    EXPECT_TRUE(bar.confirmText().isEmpty());
}

TEST_F(RecordToolbarTest, MicLevelIsClampedAndRepaintsOnlyWhileRecording)
{
    PaintCounter paints(&bar);
    const std::pair<double, double> cases[] = {
        { -0.5, 0 },
        { 2, 1 },
        { 0.25, 0.25 },
        { std::numeric_limits<double>::quiet_NaN(), 0 },
    };
    for (const auto& [in, stored] : cases) {
        bar.setMicLevel(in);
        EXPECT_EQ(bar.micLevel(), stored) << in;
    }
    pumpEvents(80);
    EXPECT_EQ(paints.count, 0) << "set-up card repainted for a level";
    for (const RecordToolbar::State state :
        { RecordToolbar::Starting, RecordToolbar::Recording, RecordToolbar::Paused }) {
        bar.setState(state);
        pumpEvents(80);
        paints.count = 0;
        bar.setMicLevel(0.5);
        ASSERT_TRUE(waitUntil([&] { return paints.count > 0; })) << "state " << state;
    }
}

// The bar repaints every second while it records. Each paint once drew its
// glyphs from icons made afresh, and every such icon left its pixmaps in
// the process-wide pixmap cache under a key no later paint asks for: the
// cache filled with them up to its limit, after every recording, and pushed
// out what others kept there. Paints in every state leave a pixmap put in
// the cache before them where it was.
TEST_F(RecordToolbarTest, RepaintsLeaveThePixmapCacheAsItWas)
{
    const int limit = QPixmapCache::cacheLimit();
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(256); // KB
    QPixmap kept(64, 64);
    kept.fill(Qt::red);
    const QPixmapCache::Key key = QPixmapCache::insert(kept);
    QImage target(bar.size() * 2, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(2);
    for (const RecordToolbar::State state :
        { RecordToolbar::Starting, RecordToolbar::Recording, RecordToolbar::Paused }) {
        bar.setState(state);
        for (int paint = 0; paint < 100; ++paint)
            bar.render(&target);
        QPixmap found;
        EXPECT_TRUE(QPixmapCache::find(key, &found)) << "state " << state;
    }
    QPixmapCache::clear();
    QPixmapCache::setCacheLimit(limit);
}

TEST_F(RecordToolbarTest, KindToggleOnlyOutsideQuickAndThePillExpandsOnAClick)
{
    QSignalSpy kind(&bar, &RecordToolbar::kindToggled);
    click(Element::Kind);
    EXPECT_EQ(kind.size(), 0) << "quick recording: the kind is fixed";
    bar.setQuick(false);
    click(Element::Kind);
    EXPECT_EQ(kind.size(), 1);

    QSignalSpy collapsed(&bar, &RecordToolbar::collapsedChanged);
    bar.activate(Element::Collapse);
    EXPECT_EQ(bar.size(), QSize(248, 148)) << "collapsing the set-up card only keeps the flag";
    bar.setState(RecordToolbar::Recording);
    ASSERT_TRUE(waitUntil([&] { return bar.size() == QSize(94, 44); }));
    input.click(bar.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(waitUntil([&] { return bar.size() == QSize(388, 58); }));
    ASSERT_EQ(collapsed.size(), 2);
    EXPECT_TRUE(collapsed.at(0).at(0).toBool());
    EXPECT_FALSE(collapsed.at(1).at(0).toBool());
}

TEST_F(RecordToolbarTest, WithoutACompositorOnlyTheCardReachesTheScreen)
{
    if (kivrel::ui::dialogs::translucentWindowsAvailable())
        GTEST_SKIP() << "a compositor runs: the margin is translucent there";
    PatternWindow backdrop(bar.geometry().adjusted(-120, -40, 120, 120));
    ASSERT_TRUE(shownOnScreen(backdrop));
    bar.raise();
    auto below = [&](const QPoint& global) {
        return QColor(backdrop.pattern().pixel(global - backdrop.geometry().topLeft()));
    };
    struct Mode {
        const char* what;
        std::function<void()> enter;
    };
    const Mode modes[] = {
        { "set-up", [&] { bar.setState(RecordToolbar::SetUp); } },
        { "bar", [&] { bar.setState(RecordToolbar::Recording); } },
        { "confirmation", [&] { bar.showConfirm(QStringLiteral("stop")); } },
        { "pill",
            [&] {
                bar.hideConfirm();
                bar.setCollapsed(true);
            } },
    };
    for (const Mode& mode : modes) {
        mode.enter();
        pumpEvents(120);
        const QRect window = bar.geometry();
        const QPoint card = window.topLeft() + QPoint(4, 4) + QPoint(bar.contentSize().width() / 2, 2);
        ASSERT_TRUE(waitUntil([&] { return screenPixel(card) != below(card); }))
            << mode.what << ": card not drawn";
        for (const QPoint& margin : { window.topLeft() + QPoint(1, 1), window.topLeft() + QPoint(4, 4),
                 window.bottomRight() - QPoint(1, 1), QPoint(window.center().x(), window.bottom() - 1) }) {
            EXPECT_EQ(screenPixel(margin), below(margin))
                << mode.what << " at " << margin.x() << "," << margin.y();
        }
    }
}

// Every look in both themes, kept under build/screenshots/record: the
// set-up card takes the theme's panel colour, the running bar, the pill and
// the questions are the same dark card in both.
TEST_F(RecordToolbarTest, ScreenshotsOfEveryModeInBothThemes)
{
    const QString shots = QStringLiteral(KIVREL_SHOTS_DIR "/record");
    ASSERT_TRUE(QDir().mkpath(shots));
    bar.setMicrophone(true);
    bar.setElapsedMs(83'000);
    // Bare card in each look, in toolbar coordinates: below the start
    // button, beside the stop button, left of the clock, under the question.
    const struct {
        const char* name;
        QPoint card;
    } looks[] = { { "setup", QPoint(120, 90) }, { "bar", QPoint(135, 12) }, { "confirm", QPoint(30, 90) },
        { "pill", QPoint(8, 10) } };
    QMap<QString, QColor> lightCards;
    for (const bool dark : { false, true }) {
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        SCOPED_TRACE(theme.toStdString());
        const kivrel::ui::Theme colours = dark ? kivrel::ui::Theme::darkTheme() : kivrel::ui::Theme::light();
        bar.setTheme(colours);
        for (const auto& look : looks) {
            SCOPED_TRACE(look.name);
            const QString name = QLatin1String(look.name);
            bar.hideConfirm();
            bar.setCollapsed(false);
            bar.setState(name == QLatin1String("setup") ? RecordToolbar::SetUp : RecordToolbar::Recording);
            if (name == QLatin1String("bar"))
                bar.setMicLevel(0.6);
            if (name == QLatin1String("confirm"))
                bar.showConfirm(QStringLiteral("restart"));
            if (name == QLatin1String("pill"))
                bar.setCollapsed(true);
            // What the toolbar paints, read from its own picture; the screen
            // shows it over the desktop for a person to look at.
            const QColor shown = bar.grab().toImage().pixelColor(look.card);
            if (name == QLatin1String("setup")) {
                EXPECT_TRUE(kivrel::test::nearColour(shown, colours.panelFill, 4))
                    << "set-up card paints " << shown.name().toStdString() << ", want "
                    << colours.panelFill.name().toStdString();
            } else if (!dark) {
                EXPECT_LT(shown.lightness(), 60) << "a light card: " << shown.name().toStdString();
                lightCards.insert(name, shown);
            } else {
                EXPECT_EQ(shown, lightCards.value(name))
                    << shown.name().toStdString() << " in dark, "
                    << lightCards.value(name).name().toStdString() << " in light";
            }
            pumpEvents(150);
            const QImage shot = kivrel::test::screenImage(bar.geometry().adjusted(-10, -10, 10, 10));
            ASSERT_FALSE(shot.isNull());
            EXPECT_TRUE(shot.save(shots + QStringLiteral("/record-toolbar-%1-%2.png").arg(name, theme)));
        }
    }
    bar.setCollapsed(false);
    bar.hideConfirm();
}

// Resting the pointer on a button of the running bar tells what it does,
// with the key that stops the recording on the stop button; the toolbar is
// never the active window and shows its tips all the same.
TEST_F(RecordToolbarTest, ButtonsTellWhatTheyDoWithTheStopKey)
{
    bar.setStopKeyText(QStringLiteral("Ctrl+Alt+R"));
    bar.setMicrophone(true);
    bar.setState(RecordToolbar::Recording);
    pumpEvents(60);
    ASSERT_FALSE(bar.isActiveWindow());
    const std::pair<Element, QString> cases[] = {
        { Element::Stop, QStringLiteral("终止 (Ctrl+Alt+R)") },
        { Element::Microphone, QStringLiteral("静音麦克风") },
        { Element::Pause, QStringLiteral("暂停") },
        { Element::Restart, QStringLiteral("重新开始") },
        { Element::Delete, QStringLiteral("删除") },
        { Element::Collapse, QStringLiteral("收起") },
    };
    for (const auto& [element, tip] : cases) {
        SCOPED_TRACE(tip.toStdString());
        EXPECT_EQ(bar.toolTipFor(element), tip);
        QToolTip::hideText();
        pumpEvents(30);
        input.moveTo(centreOf(element) + QPoint(1, 0));
        pumpEvents(20);
        input.moveTo(centreOf(element));
        EXPECT_TRUE(waitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == tip; }));
    }
    // The tips follow the state.
    bar.setMicrophone(false);
    EXPECT_EQ(bar.toolTipFor(Element::Microphone), QStringLiteral("打开麦克风"));
    bar.setMicUsable(false);
    EXPECT_EQ(bar.toolTipFor(Element::Microphone), QStringLiteral("本次录制没有麦克风"));
    bar.setState(RecordToolbar::Paused);
    EXPECT_EQ(bar.toolTipFor(Element::Pause), QStringLiteral("继续"));
    bar.setStopKeyText({});
    EXPECT_EQ(bar.toolTipFor(Element::Stop), QStringLiteral("终止"));
    QToolTip::hideText();
}

// A muted microphone is struck through on a red tint, unlike the live one;
// the live one's level fills its circle from the bottom as it rises.
TEST_F(RecordToolbarTest, AMutedMicrophoneLooksMutedAndTheLiveLevelShows)
{
    bar.setState(RecordToolbar::Recording);
    const QRect mic = bar.elementRect(Element::Microphone);
    const auto look = [&] {
        pumpEvents(60);
        return bar.grab(mic).toImage();
    };
    bar.setMicrophone(true);
    bar.setMicLevel(0);
    const QImage silent = look();
    bar.setMicLevel(0.8);
    const QImage loud = look();
    EXPECT_NE(loud, silent) << "the level shows";
    // Low in the circle, the level is lighter.
    const QPoint low(mic.width() / 2 - 8, mic.height() - 8);
    EXPECT_GT(qGray(loud.pixel(low)), qGray(silent.pixel(low)));
    bar.setMicrophone(false); // muted
    const QImage muted = look();
    EXPECT_NE(muted, silent);
    EXPECT_NE(muted, loud);
    // The tint is red.
    const QColor tint = muted.pixelColor(QPoint(mic.width() / 2 + 12, mic.height() / 2 + 6));
    EXPECT_GT(tint.red(), tint.green() + 20);
    bar.setMicUsable(false); // a recording without a microphone: no red
    const QImage none = look();
    EXPECT_NE(none, muted);
    EXPECT_TRUE(
        keepScreenShot(bar.geometry().adjusted(-10, -10, 10, 10), QStringLiteral("record-toolbar-muted")));
}

// A question tells when it opens and when it closes without its answer;
// an answer is told only by its own signal.
TEST_F(RecordToolbarTest, QuestionsTellWhenTheyOpenAndCloseUnanswered)
{
    QSignalSpy opened(&bar, &RecordToolbar::confirmOpened);
    QSignalSpy dismissed(&bar, &RecordToolbar::confirmDismissed);
    QSignalSpy stop(&bar, &RecordToolbar::stopConfirmed);
    bar.setState(RecordToolbar::Recording);
    pumpEvents(50);
    click(Element::Stop);
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    click(Element::Cancel);
    ASSERT_TRUE(waitUntil([&] { return dismissed.size() == 1; }));
    click(Element::Stop);
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 2; }));
    click(Element::Confirm);
    ASSERT_TRUE(waitUntil([&] { return stop.size() == 1; }));
    EXPECT_EQ(dismissed.size(), 1) << "an answered question is not dismissed";
    // Another question in its place keeps it open; leaving the recording
    // closes it unanswered.
    bar.showConfirm(QStringLiteral("delete"));
    bar.showConfirm(QStringLiteral("restart"));
    EXPECT_EQ(opened.size(), 3);
    bar.setState(RecordToolbar::SetUp);
    EXPECT_EQ(dismissed.size(), 2);
}

// The record set-up panel as the overlay hosts it: a child widget driven by
// real X input.

#include "capture/overlay/RecordPanel.h"
#include "platform/ScreenRecorder.h"
#include "record/ui/RecordPainting.h"
#include "support/DeliveredInput.h"
#include "support/ScreenPixels.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QDir>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWindow>
#include <QSignalSpy>
#include <QToolTip>
#include <QTest>

#include <gtest/gtest.h>

using kivrel::record::RecordKind;
using kivrel::record::RecordMode;
using kivrel::record::RecordPrefs;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;
using kivrel::test::XTestInput;
using kivrel::ui::RecordPanel;
using Element = RecordPanel::Element;

namespace {

class RecordPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::haveX11Display())
            GTEST_SKIP() << "needs the test desktop";
        host.setWindowFlags(Qt::FramelessWindowHint);
        host.setGeometry(300, 200, 320, 313);
        panel = new RecordPanel(&host);
        panel->move(16, 16);
        panel->installEventFilter(&delivered);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host, kivrel::test::kHangGuardMs));
        pumpEvents(100);
    }

    QPoint centreOf(Element element) const
    {
        return panel->mapToGlobal(panel->elementRect(element).center());
    }
    // Clicks and returns once the panel has handled the release.
    void click(Element element)
    {
        const int released = delivered.releases;
        input.click(centreOf(element));
        EXPECT_TRUE(waitUntil([&] { return delivered.releases > released; }));
    }
    QImage look(Element element) const { return panel->grab(panel->elementRect(element)).toImage(); }

    XTestInput input;
    kivrel::test::DeliveredInput delivered;
    QWidget host;
    RecordPanel* panel = nullptr;
};

} // namespace

TEST_F(RecordPanelTest, TogglesShareTheRowWithAndWithoutACamera)
{
    EXPECT_EQ(panel->size(), QSize(288, 281));
    // Without a camera its toggle keeps its place, disabled.
    for (const bool camera : { false, true, false }) {
        panel->setCameraAvailable(camera);
        std::vector<int> lefts;
        for (const RecordPanel::Hit& hit : panel->hits()) {
            if (hit.element >= Element::Camera && hit.element <= Element::KeyCaptions) {
                lefts.push_back(hit.rect.left());
                EXPECT_EQ(hit.rect.width(), 50);
                EXPECT_EQ(hit.rect.top(), 69);
                EXPECT_EQ(hit.rect.height(), 54);
                EXPECT_EQ(hit.enabled, hit.element != Element::Camera || camera);
            }
        }
        EXPECT_EQ(lefts, std::vector<int>({ 14, 66, 118, 170, 222 })) << "camera " << camera;
    }
    EXPECT_EQ(panel->elementRect(Element::RecordAndEdit), QRect(14, 219, 260, 48));
    EXPECT_EQ(panel->hitAt(QPoint(14, 14)), 0) << "edges belong to the element";
    EXPECT_EQ(panel->hitAt(QPoint(51, 51)), 0);
    EXPECT_EQ(panel->hitAt(QPoint(52, 52)), -1);
}

// The machine without a camera as a user has it: no /dev/video* here, so the
// panel is told what the platform finds.
TEST_F(RecordPanelTest, WithoutACameraItsToggleSaysSoAndIgnoresTheMouse)
{
    ASSERT_TRUE(QDir(QStringLiteral("/dev")).entryList({ QStringLiteral("video*") }, QDir::System).isEmpty())
        << "this test needs a machine without a camera";
    panel->setCameraAvailable(kivrel::platform::recordCapabilities().camera);
    RecordPrefs prefs;
    prefs.camera = true; // asked for once, on a machine that had one
    panel->setPrefs(prefs);
    pumpEvents(50);
    QSignalSpy camera(panel, &RecordPanel::cameraToggleRequested);
    QSignalSpy changed(panel, &RecordPanel::prefsChanged);
    const QImage resting = look(Element::Camera);
    input.moveTo(centreOf(Element::Camera));
    const int cameraIndex = panel->hitAt(panel->elementRect(Element::Camera).center());
    ASSERT_TRUE(waitUntil([&] { return panel->hoverIndex() == cameraIndex; }));
    pumpEvents(50);
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(look(Element::Camera), resting) << "no hover background";
    // Resting on it tells why.
    ASSERT_TRUE(waitUntil([&] { return QToolTip::isVisible(); })) << "no tip";
    EXPECT_EQ(QToolTip::text(), RecordPanel::noCameraText());
    click(Element::Camera);
    EXPECT_EQ(camera.size(), 0);
    EXPECT_EQ(changed.size(), 0);

    // The same panel with a camera: the toggle takes the click, no tip.
    panel->setCameraAvailable(true);
    QToolTip::hideText();
    input.moveTo(centreOf(Element::SystemAudio));
    click(Element::Camera);
    EXPECT_EQ(changed.size(), 1) << "an enabled camera toggle switches off";
}

TEST_F(RecordPanelTest, ADisabledMicrophoneIsFoundButIgnoresTheMouse)
{
    panel->setMicAvailable(false);
    pumpEvents(50);
    QSignalSpy mic(panel, &RecordPanel::micToggleRequested);
    QSignalSpy prefs(panel, &RecordPanel::prefsChanged);
    const QRect micRect = panel->elementRect(Element::Microphone);
    EXPECT_GE(panel->hitAt(micRect.center()), 0);

    const QImage resting = look(Element::Microphone);
    input.moveTo(centreOf(Element::Microphone));
    ASSERT_TRUE(waitUntil([&] { return panel->hoverIndex() == panel->hitAt(micRect.center()); }));
    pumpEvents(50);
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(look(Element::Microphone), resting) << "no hover background";
    click(Element::Microphone);
    EXPECT_EQ(mic.size(), 0);
    EXPECT_EQ(prefs.size(), 0);

    // An enabled toggle does get the hand and the hover background.
    const QImage audioResting = look(Element::SystemAudio);
    input.moveTo(centreOf(Element::SystemAudio));
    ASSERT_TRUE(waitUntil([&] { return panel->cursor().shape() == Qt::PointingHandCursor; }));
    EXPECT_NE(look(Element::SystemAudio), audioResting);
}

TEST_F(RecordPanelTest, ElementsActOnReleaseOverThePressedOne)
{
    QSignalSpy starts(panel, &RecordPanel::startRequested);
    QSignalSpy mic(panel, &RecordPanel::micToggleRequested);
    QSignalSpy camera(panel, &RecordPanel::cameraToggleRequested);
    QSignalSpy prefs(panel, &RecordPanel::prefsChanged);
    QSignalSpy closed(panel, &RecordPanel::closeRequested);
    QSignalSpy full(panel, &RecordPanel::fullscreenToggled);

    // Press on one element, release on another: nothing.
    input.moveTo(centreOf(Element::QuickRecording));
    input.pressButton();
    pumpEvents(40);
    input.moveTo(centreOf(Element::GifRecording));
    pumpEvents(40);
    const int released = delivered.releases;
    input.releaseButton();
    ASSERT_TRUE(waitUntil([&] { return delivered.releases > released; }));
    EXPECT_EQ(starts.size(), 0);

    struct Start {
        Element element;
        RecordKind kind;
        RecordMode mode;
    };
    const Start startCases[] = {
        { Element::QuickRecording, RecordKind::Video, RecordMode::Quick },
        { Element::GifRecording, RecordKind::Gif, RecordMode::Quick },
        { Element::RecordAndEdit, RecordKind::Video, RecordMode::Edit },
    };
    for (const Start& s : startCases) {
        starts.clear();
        click(s.element);
        ASSERT_EQ(starts.size(), 1) << int(s.element);
        EXPECT_EQ(starts.first().at(0).value<RecordKind>(), s.kind);
        EXPECT_EQ(starts.first().at(1).value<RecordMode>(), s.mode);
    }

    // The defaults, then the microphone: off asks the host, on turns off.
    EXPECT_EQ(panel->prefs(), RecordPrefs {});
    EXPECT_TRUE(panel->prefs().systemAudio && panel->prefs().clickEffect && panel->prefs().keyCaptions);
    click(Element::Microphone);
    EXPECT_EQ(mic.size(), 1);
    EXPECT_EQ(prefs.size(), 0) << "the host turns the microphone on";
    EXPECT_FALSE(panel->prefs().microphone);
    RecordPrefs on;
    on.microphone = true;
    on.camera = true;
    panel->setPrefs(on);
    click(Element::Microphone);
    EXPECT_EQ(mic.size(), 1);
    EXPECT_EQ(prefs.size(), 1);
    EXPECT_FALSE(panel->prefs().microphone);

    // The camera alike, once one is available.
    panel->setCameraAvailable(true);
    pumpEvents(40);
    click(Element::Camera);
    EXPECT_FALSE(panel->prefs().camera);
    EXPECT_EQ(prefs.size(), 2);
    click(Element::Camera);
    EXPECT_EQ(camera.size(), 1);
    EXPECT_EQ(prefs.size(), 2);

    // The other three flip themselves.
    const RecordPrefs before = panel->prefs();
    for (const Element e : { Element::SystemAudio, Element::ClickEffect, Element::KeyCaptions })
        click(e);
    EXPECT_EQ(prefs.size(), 5);
    EXPECT_EQ(panel->prefs().systemAudio, !before.systemAudio);
    EXPECT_EQ(panel->prefs().clickEffect, !before.clickEffect);
    EXPECT_EQ(panel->prefs().keyCaptions, !before.keyCaptions);

    click(Element::Close);
    click(Element::Fullscreen);
    EXPECT_EQ(closed.size(), 1);
    EXPECT_EQ(full.size(), 1);
}

// The keyboard alone sets up and starts a recording: Tab and the arrows walk
// the enabled elements round the panel with a ring that shows where the
// focus is, Return and Space act on the focused element, Esc goes to the
// host.
TEST_F(RecordPanelTest, TheKeyboardWalksTheElementsWithAVisibleRingAndActs)
{
    struct KeyTyper : QObject {
        int releases = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat())
                ++releases;
            return false;
        }
    } keys;
    host.windowHandle()->installEventFilter(&keys);
    const auto type = [&](const char* name, const QStringList& modifiers = {}) {
        const int before = keys.releases;
        input.tapKey(QString::fromLatin1(name), modifiers);
        EXPECT_TRUE(waitUntil([&] { return keys.releases >= before + 1 + int(modifiers.size()); })) << name;
        pumpEvents(30);
    };
    panel->setMicAvailable(false); // no microphone, no camera: both skipped
    host.activateWindow();
    panel->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return panel->hasFocus(); }));
    EXPECT_EQ(panel->focusElement(), Element::QuickRecording) << "Return starts a quick recording";
    EXPECT_FALSE(panel->focusRingShown()) << "no ring before the keyboard is used";

    const QImage gifResting = look(Element::GifRecording);
    const Element order[]
        = { Element::GifRecording, Element::RecordAndEdit, Element::Close, Element::Fullscreen,
              Element::SystemAudio, Element::ClickEffect, Element::KeyCaptions, Element::QuickRecording };
    for (const Element e : order) {
        type("Tab");
        EXPECT_EQ(panel->focusElement(), e);
        EXPECT_TRUE(panel->focusRingShown());
        if (e == Element::GifRecording) {
            EXPECT_NE(look(Element::GifRecording), gifResting) << "the ring is drawn";
        }
    }
    EXPECT_EQ(look(Element::GifRecording), gifResting) << "and goes with the focus";
    type("Tab", { QStringLiteral("Shift_L") });
    EXPECT_EQ(panel->focusElement(), Element::KeyCaptions);
    type("Left");
    type("Left");
    EXPECT_EQ(panel->focusElement(), Element::SystemAudio);
    type("Right");
    EXPECT_EQ(panel->focusElement(), Element::ClickEffect);

    // Space and Return act on the focused element.
    QSignalSpy prefs(panel, &RecordPanel::prefsChanged);
    type("space");
    EXPECT_EQ(prefs.size(), 1);
    EXPECT_FALSE(panel->prefs().clickEffect);
    type("Return");
    EXPECT_TRUE(panel->prefs().clickEffect);
    QSignalSpy starts(panel, &RecordPanel::startRequested);
    type("Down"); // key captions
    type("Down"); // quick recording
    type("Down"); // GIF
    type("Return");
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts.first().at(0).value<RecordKind>(), RecordKind::Gif);

    // A click hides the ring; Esc is the host's.
    click(Element::SystemAudio);
    EXPECT_FALSE(panel->focusRingShown());
    QSignalSpy closed(panel, &RecordPanel::closeRequested);
    type("Escape");
    EXPECT_EQ(closed.size(), 0);
    EXPECT_EQ(starts.size(), 1);
    host.windowHandle()->removeEventFilter(&keys);
}

// Resting the pointer on an element a key works tells the key: Esc on
// close, Return on the element the focus is on (quick recording at first).
TEST_F(RecordPanelTest, TipsTellTheKeysThatWorkAnElement)
{
    const auto tipOver = [&](Element element) {
        QToolTip::hideText();
        pumpEvents(30);
        input.moveTo(centreOf(element) + QPoint(2, 0));
        pumpEvents(20);
        input.moveTo(centreOf(element));
    };
    const QString esc = QKeySequence(Qt::Key_Escape).toString(QKeySequence::NativeText);
    const QString ret = QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText);
    const std::pair<Element, QString> cases[] = {
        { Element::Close, QStringLiteral("关闭 (%1)").arg(esc) },
        { Element::QuickRecording, QStringLiteral("快速录制 (%1)").arg(ret) },
    };
    for (const auto& [element, tip] : cases) {
        SCOPED_TRACE(tip.toStdString());
        EXPECT_EQ(panel->toolTipFor(element), tip);
        tipOver(element);
        EXPECT_TRUE(waitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == tip; }));
    }
    EXPECT_TRUE(panel->toolTipFor(Element::GifRecording).isEmpty()) << "no key works it yet";
    host.activateWindow();
    panel->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return panel->hasFocus(); }));
    input.tapKey(QStringLiteral("Tab"));
    ASSERT_TRUE(waitUntil([&] { return panel->focusElement() == Element::GifRecording; }));
    EXPECT_EQ(panel->toolTipFor(Element::GifRecording), QStringLiteral("录制 GIF (%1)").arg(ret));
    EXPECT_TRUE(panel->toolTipFor(Element::QuickRecording).isEmpty());
    QToolTip::hideText();
}

TEST_F(RecordPanelTest, LabelsFitAndTheSameSizeTextDoesNotRepaint)
{
    const QFont base = panel->font();
    const auto shortLabel = kivrel::record::fitLabel(base, QStringLiteral("Mic"), 61);
    EXPECT_EQ(shortLabel.font.pixelSize(), 10);
    EXPECT_EQ(shortLabel.text, QStringLiteral("Mic"));
    const QString longText = QStringLiteral("Systemlautstärke aufnehmen");
    const auto longLabel = kivrel::record::fitLabel(base, longText, 48);
    EXPECT_EQ(longLabel.font.pixelSize(), 8);
    EXPECT_TRUE(longLabel.text.endsWith(QChar(0x2026))) << longLabel.text.toStdString();
    EXPECT_LE(QFontMetrics(longLabel.font).horizontalAdvance(longLabel.text), 48);
    EXPECT_TRUE(longLabel.elided);
    // Two words too wide for one line take two, each within the width.
    const auto twoWords = kivrel::record::fitLabel(base, QStringLiteral("Touches affichées"), 48);
    EXPECT_FALSE(twoWords.elided);
    const QStringList lines = twoWords.text.split(u'\n');
    ASSERT_EQ(lines.size(), 2) << twoWords.text.toStdString();
    EXPECT_EQ(lines.join(u' '), QStringLiteral("Touches affichées"));
    for (const QString& line : lines)
        EXPECT_LE(QFontMetrics(twoWords.font).horizontalAdvance(line), 48) << line.toStdString();

    panel->setSizeText(QStringLiteral("1920 × 1080"));
    pumpEvents(80);
    class Counter : public QObject {
    public:
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter;
    panel->installEventFilter(&counter);
    panel->setSizeText(QStringLiteral("1920 × 1080"));
    pumpEvents(80);
    EXPECT_EQ(counter.paints, 0);
    panel->setSizeText(QStringLiteral("800 × 600"));
    ASSERT_TRUE(waitUntil([&] { return counter.paints > 0; }));
    panel->removeEventFilter(&counter);
}

// The panel in both themes, kept under build/screenshots/record: both its
// cards take the theme's panel colour.
TEST_F(RecordPanelTest, ScreenshotsInBothThemes)
{
    const QString shots = QStringLiteral(KIVREL_SHOTS_DIR "/record");
    ASSERT_TRUE(QDir().mkpath(shots));
    panel->setCameraAvailable(true);
    panel->setSizeText(QStringLiteral("1280 × 720"));
    // Bare card below the toggles and above the start buttons.
    const QPoint cards[] = { QPoint(150, 128), QPoint(200, 147) };
    for (const bool dark : { false, true }) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const kivrel::ui::Theme theme = dark ? kivrel::ui::Theme::darkTheme() : kivrel::ui::Theme::light();
        panel->setTheme(theme);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, dark ? QColor(0x20, 0x21, 0x24) : QColor(0xD8, 0xDC, 0xE4));
        host.setPalette(palette);
        host.setAutoFillBackground(true);
        for (const QPoint& card : cards) {
            QColor shown;
            EXPECT_TRUE(waitUntil([&] {
                shown = kivrel::test::screenPixel(panel->mapToGlobal(card));
                return kivrel::test::nearColour(shown, theme.panelFill, 12);
            })) << "card at "
                << card.x() << "," << card.y() << " shows " << shown.name().toStdString() << ", want "
                << theme.panelFill.name().toStdString();
        }
        const QImage shot = kivrel::test::screenImage(host.geometry());
        ASSERT_FALSE(shot.isNull());
        EXPECT_TRUE(shot.save(shots + QStringLiteral("/record-panel-%1.png").arg(dark ? "dark" : "light")));
    }
}

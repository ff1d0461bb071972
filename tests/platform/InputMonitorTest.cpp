// The input monitor against the real X server: clicks, keys, scrolls and
// moves sent through XTest must come back as records with the right kind,
// position, label and host time, without repeats.

#include "platform/HostClock.h"
#include "platform/InputMonitor.h"

#include "PrivateXServer.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>

using kivrel::platform::InputEventRecord;
using kivrel::test::pumpEvents;
using kivrel::test::XTestInput;

namespace {

class InputMonitorTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!m_input.isValid())
            GTEST_SKIP() << "needs the X server of the test desktop";
        m_monitor = kivrel::platform::createInputMonitor();
        ASSERT_TRUE(m_monitor->hasPermission());
        QObject::connect(m_monitor.get(), &kivrel::platform::IInputMonitor::eventRecorded, m_monitor.get(),
            [this](const InputEventRecord& e) { m_events.append(e); });
    }

    void TearDown() override
    {
        if (m_monitor)
            m_monitor->stop();
    }

    bool start()
    {
        QString error;
        const bool ok = m_monitor->start(&error);
        EXPECT_TRUE(ok) << error.toStdString();
        pumpEvents(50);
        m_events.clear();
        return ok;
    }

    // Waits until `count` events were emitted (or the machine hangs), and
    // `extraMs` longer to see any that should not come.
    void waitFor(int count, int extraMs = 30)
    {
        static_cast<void>(kivrel::test::waitUntil([&] { return m_events.size() >= count; }));
        pumpEvents(extraMs);
    }

    XTestInput m_input;
    std::unique_ptr<kivrel::platform::IInputMonitor> m_monitor;
    QList<InputEventRecord> m_events;
};

TEST_F(InputMonitorTest, ClicksArriveWithButtonPositionAndHostTime)
{
    ASSERT_TRUE(start());
    struct Case {
        QPoint at;
        int xButton;
        int button;
    } cases[]
        = { { { 300, 200 }, 1, 1 }, { { 2500, 1500 }, 3, 2 }, { { 700, 900 }, 2, 3 }, { { 10, 10 }, 8, 3 } };
    for (const Case& c : cases) {
        m_events.clear();
        m_input.moveTo(c.at);
        const double before = kivrel::platform::hostNowMs();
        m_input.pressButton(c.xButton);
        m_input.releaseButton(c.xButton);
        const double after = kivrel::platform::hostNowMs();
        waitFor(2);
        ASSERT_EQ(m_events.size(), 2) << "button " << c.xButton;
        EXPECT_EQ(m_events[0].kind, InputEventRecord::Press);
        EXPECT_EQ(m_events[1].kind, InputEventRecord::Release);
        for (const InputEventRecord& e : std::as_const(m_events)) {
            EXPECT_EQ(e.button, c.button);
            EXPECT_EQ(e.pos, QPointF(c.at));
            EXPECT_GE(e.hostMs, before - 5);
            EXPECT_LE(e.hostMs, after + 5);
            EXPECT_EQ(e.keyCode, 0);
            EXPECT_TRUE(e.keyLabel.isEmpty());
        }
    }
}

TEST_F(InputMonitorTest, WheelStepsAreScrollsWithoutRelease)
{
    ASSERT_TRUE(start());
    m_input.moveTo(QPoint(400, 400));
    for (int button : { 4, 5, 6, 7 }) {
        m_input.pressButton(button);
        m_input.releaseButton(button);
    }
    waitFor(4);
    ASSERT_EQ(m_events.size(), 4);
    for (const InputEventRecord& e : std::as_const(m_events)) {
        EXPECT_EQ(e.kind, InputEventRecord::Scroll);
        EXPECT_EQ(e.button, 0);
        EXPECT_EQ(e.pos, QPointF(400, 400));
    }
}

TEST_F(InputMonitorTest, KeysWithModifiersCarryLabelsQtKeysAndModifiers)
{
    ASSERT_TRUE(start());
    const double before = kivrel::platform::hostNowMs();
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("c"), { QStringLiteral("Control_L") }));
    const double after = kivrel::platform::hostNowMs();
    waitFor(4);
    ASSERT_EQ(m_events.size(), 4);
    const InputEventRecord& ctrlDown = m_events[0];
    const InputEventRecord& cDown = m_events[1];
    EXPECT_EQ(ctrlDown.kind, InputEventRecord::KeyDown);
    EXPECT_EQ(ctrlDown.keyLabel, QStringLiteral("Ctrl"));
    EXPECT_EQ(ctrlDown.qtKey, 0);
    EXPECT_EQ(ctrlDown.modifiers, 0);
    EXPECT_EQ(cDown.kind, InputEventRecord::KeyDown);
    EXPECT_EQ(cDown.keyLabel, QStringLiteral("c"));
    EXPECT_EQ(cDown.qtKey, int(Qt::Key_C));
    EXPECT_EQ(cDown.modifiers, 1);
    EXPECT_GT(cDown.keyCode, 8);
    EXPECT_EQ(m_events[2].kind, InputEventRecord::KeyUp);
    EXPECT_EQ(m_events[2].keyCode, cDown.keyCode);
    EXPECT_EQ(m_events[2].qtKey, 0) << "only key downs carry the Qt key";
    EXPECT_EQ(m_events[2].modifiers, 0);
    EXPECT_EQ(m_events[3].kind, InputEventRecord::KeyUp);
    EXPECT_EQ(m_events[3].keyLabel, QStringLiteral("Ctrl"));
    for (const InputEventRecord& e : std::as_const(m_events)) {
        EXPECT_GE(e.hostMs, before - 5);
        EXPECT_LE(e.hostMs, after + 5);
    }

    struct Case {
        QString key;
        QStringList modifiers;
        QString label;
        int qtKey;
        int bits;
    } cases[] = {
        { QStringLiteral("a"), { QStringLiteral("Shift_L") }, QStringLiteral("A"), Qt::Key_A, 2 },
        { QStringLiteral("F5"), { QStringLiteral("Alt_L") }, QStringLiteral("F5"), Qt::Key_F5, 4 },
        { QStringLiteral("Return"), { QStringLiteral("Super_L") }, QStringLiteral("Return"), Qt::Key_Return,
            8 },
        { QStringLiteral("1"), { QStringLiteral("Control_L"), QStringLiteral("Shift_L") },
            QStringLiteral("1"), Qt::Key_1, 3 },
        { QStringLiteral("Left"), {}, QStringLiteral("Left"), Qt::Key_Left, 0 },
        { QStringLiteral("Left"), { QStringLiteral("Super_L") }, QStringLiteral("Left"), Qt::Key_Left, 8 },
        { QStringLiteral("Home"), { QStringLiteral("Control_L") }, QStringLiteral("Home"), Qt::Key_Home, 1 },
        { QStringLiteral("Prior"), {}, QStringLiteral("PgUp"), Qt::Key_PageUp, 0 },
        { QStringLiteral("n"), {}, QStringLiteral("n"), Qt::Key_N, 0 },
    };
    for (const Case& c : cases) {
        m_events.clear();
        ASSERT_TRUE(m_input.tapKey(c.key, c.modifiers));
        const int expected = 2 + 2 * int(c.modifiers.size());
        waitFor(expected);
        ASSERT_EQ(m_events.size(), expected) << c.key.toStdString();
        const InputEventRecord& down = m_events[c.modifiers.size()];
        EXPECT_EQ(down.kind, InputEventRecord::KeyDown);
        EXPECT_EQ(down.keyLabel, c.label) << c.key.toStdString();
        EXPECT_EQ(down.qtKey, c.qtKey) << c.key.toStdString();
        EXPECT_EQ(down.modifiers, c.bits) << c.key.toStdString();
    }
}

TEST_F(InputMonitorTest, ModifierHeldBeforeStartCounts)
{
    ASSERT_TRUE(m_input.pressKey(QStringLiteral("Control_L")));
    ASSERT_TRUE(start());
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("v")));
    ASSERT_TRUE(m_input.releaseKey(QStringLiteral("Control_L")));
    waitFor(3);
    ASSERT_EQ(m_events.size(), 3);
    EXPECT_EQ(m_events[0].keyLabel, QStringLiteral("v"));
    EXPECT_EQ(m_events[0].modifiers, 1);
    EXPECT_EQ(m_events[2].kind, InputEventRecord::KeyUp);
    EXPECT_EQ(m_events[2].keyLabel, QStringLiteral("Ctrl")) << "its release is a real one";
}

TEST_F(InputMonitorTest, ShiftAloneIsAKeyPairAndCapsLockIsNothing)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("Shift_L")));
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("Caps_Lock")));
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("Caps_Lock"))); // and off again
    waitFor(2);
    ASSERT_EQ(m_events.size(), 2);
    EXPECT_EQ(m_events[0].kind, InputEventRecord::KeyDown);
    EXPECT_EQ(m_events[1].kind, InputEventRecord::KeyUp);
    for (const InputEventRecord& e : std::as_const(m_events)) {
        EXPECT_EQ(e.keyLabel, QStringLiteral("Shift"));
        EXPECT_EQ(e.qtKey, 0);
        EXPECT_EQ(e.modifiers, 0);
    }
}

// Letters read as typed: small, capital with Shift or Caps Lock, small again
// with both.
TEST_F(InputMonitorTest, LettersReadAsTypedWithShiftAndCapsLock)
{
    ASSERT_TRUE(start());
    struct CapsOff {
        XTestInput& input;
        bool on = false;
        ~CapsOff()
        {
            if (on)
                input.tapKey(QStringLiteral("Caps_Lock"));
        }
    } caps { m_input };
    const auto typed = [this](const QStringList& modifiers) {
        m_events.clear();
        EXPECT_TRUE(m_input.tapKey(QStringLiteral("n"), modifiers));
        const int expected = 2 + 2 * int(modifiers.size());
        waitFor(expected);
        return m_events.size() == expected ? m_events[modifiers.size()].keyLabel : QStringLiteral("(lost)");
    };
    EXPECT_EQ(typed({}), QStringLiteral("n"));
    EXPECT_EQ(typed({ QStringLiteral("Shift_L") }), QStringLiteral("N"));
    ASSERT_TRUE(m_input.tapKey(QStringLiteral("Caps_Lock")));
    caps.on = true;
    EXPECT_EQ(typed({}), QStringLiteral("N"));
    EXPECT_EQ(typed({ QStringLiteral("Shift_L") }), QStringLiteral("n"));
    EXPECT_EQ(typed({ QStringLiteral("Control_L") }), QStringLiteral("N"));
}

TEST_F(InputMonitorTest, RepeatedPressesAndDuplicateReleasesAreDropped)
{
    ASSERT_TRUE(start());
    ASSERT_TRUE(m_input.pressKey(QStringLiteral("q")));
    pumpEvents(700); // long enough for the server's own auto-repeat to start
    ASSERT_TRUE(m_input.pressKey(QStringLiteral("q")));
    ASSERT_TRUE(m_input.releaseKey(QStringLiteral("q")));
    ASSERT_TRUE(m_input.releaseKey(QStringLiteral("q")));
    waitFor(2, 1000);
    ASSERT_EQ(m_events.size(), 2);
    EXPECT_EQ(m_events[0].kind, InputEventRecord::KeyDown);
    EXPECT_EQ(m_events[1].kind, InputEventRecord::KeyUp);
    EXPECT_EQ(m_events[0].keyLabel, QStringLiteral("q"));
}

TEST_F(InputMonitorTest, StopHandsOverMovesAndEverythingElseInOrder)
{
    m_input.moveTo(QPoint(100, 100));
    ASSERT_TRUE(start());
    const QList<QPoint> path = { { 120, 100 }, { 140, 110 }, { 140, 110 }, { 2400, 600 } };
    for (const QPoint& p : path) // in one go: each move keeps its own place
        m_input.moveTo(p);
    m_input.click(QPoint(2400, 600));
    m_input.tapKey(QStringLiteral("x"));
    m_input.pressButton(4);
    m_input.releaseButton(4);
    waitFor(5);
    const QList<InputEventRecord> heard = m_monitor->stop();
    EXPECT_FALSE(m_monitor->isRunning());

    QList<QPointF> moves;
    QList<int> kinds;
    double lastMs = 0;
    for (const InputEventRecord& e : heard) {
        EXPECT_GE(e.hostMs, lastMs);
        lastMs = e.hostMs;
        if (e.kind == InputEventRecord::Move)
            moves.append(e.pos);
        else
            kinds.append(e.kind);
    }
    EXPECT_EQ(moves, (QList<QPointF> { { 120, 100 }, { 140, 110 }, { 2400, 600 } }))
        << "a move to the same place adds nothing";
    EXPECT_EQ(kinds,
        (QList<int> { InputEventRecord::Press, InputEventRecord::Release, InputEventRecord::KeyDown,
            InputEventRecord::KeyUp, InputEventRecord::Scroll }));
    ASSERT_EQ(m_events.size(), 5) << "everything but the moves was emitted";
    EXPECT_TRUE(m_monitor->stop().isEmpty()) << "stop when stopped";
}

// Keys and the pointer given back to back, as a fast hand or a remote desktop
// does: the server takes many of them within one millisecond, and the
// monitor must hand them out in that order. Each pattern is a round of
// strokes: "M" moves the pointer to the next place, "1+"/"1-" press and
// release a button, "x+"/"x-" a key ("S" is Shift).
const char* const kOrderPatterns[] = {
    "M 1+ 1- x+ x-", // a click, then typing
    "k+ k- 1+ 1-", // typing, then a click
    "1+ x+ M 1- x-", // a key within a drag
    "S+ 4+ 4- a+ a- S-", // a wheel step with Shift held, then a shifted key
    "k+ M 1+ k- 1-", // a click while a key is down
};

class InputOrderTest : public InputMonitorTest {
protected:
    // When stop() comes: once everything was emitted, or at once after the
    // input was sent, before the listener may have read any of it (what the
    // server took before stop() is handed over all the same).
    enum class Stop { AfterEmission, AtOnce };

    // Sends every pattern a dozen times in one go and checks what is
    // emitted and what stop() hands over against the order sent.
    // `withPlaces`: moves and the places of buttons count too (a listener
    // that asks for the pointer's place when it reads an event cannot keep
    // those).
    void checkOrderOfOneGo(bool withPlaces, Stop stop = Stop::AfterEmission)
    {
        const QPoint rest(50, 50);
        m_input.moveTo(rest);
        ASSERT_TRUE(start());

        using Stroke = XTestInput::Stroke;
        QList<Stroke> strokes;
        QStringList expected; // moves included
        QPoint at = rest;
        int places = 0;
        bool shift = false;
        auto placed = [&](const QString& text) { return withPlaces ? text + placeText(at) : text; };
        for (int round = 0; round < 12; ++round) {
            for (const char* pattern : kOrderPatterns) {
                const QStringList tokens = QString::fromLatin1(pattern).split(QLatin1Char(' '));
                for (const QString& token : tokens) {
                    if (token == QLatin1String("M")) {
                        ++places;
                        at = QPoint(100 + places * 37 % 400, 100 + places * 23 % 300);
                        strokes.append({ Stroke::Move, {}, 0, at });
                        expected.append(QStringLiteral("move") + placeText(at));
                        continue;
                    }
                    const QString name = token.chopped(1);
                    const bool press = token.endsWith(QLatin1Char('+'));
                    bool isButton = false;
                    const int button = name.toInt(&isButton);
                    if (isButton) {
                        strokes.append(
                            { press ? Stroke::ButtonPress : Stroke::ButtonRelease, {}, button, {} });
                        if (button >= 4) {
                            if (press)
                                expected.append(placed(QStringLiteral("scroll")));
                        } else {
                            expected.append(
                                placed(QStringLiteral("%1 %2")
                                           .arg(press ? QLatin1String("press") : QLatin1String("release"))
                                           .arg(button)));
                        }
                        continue;
                    }
                    const bool isShift = name == QLatin1String("S");
                    strokes.append({ press ? Stroke::KeyPress : Stroke::KeyRelease,
                        isShift ? QStringLiteral("Shift_L") : name, 0, {} });
                    // Letters read as typed: capitals while Shift is down.
                    const QString label
                        = isShift ? QStringLiteral("Shift") : (shift ? name.toUpper() : name.toLower());
                    expected.append(
                        QStringLiteral("%1 %2%3").arg(press ? QLatin1String("down") : QLatin1String("up"),
                            label, press && shift && !isShift ? QStringLiteral(" with Shift") : QString()));
                    if (isShift)
                        shift = press;
                }
            }
        }
        QStringList expectedEmitted = expected;
        expectedEmitted.removeIf([](const QString& text) { return text.startsWith(QLatin1String("move")); });
        if (!withPlaces)
            expected = expectedEmitted;

        ASSERT_TRUE(m_input.sendInOneGo(strokes));
        if (stop == Stop::AfterEmission)
            waitFor(int(expectedEmitted.size()));
        const QList<InputEventRecord> heard = m_monitor->stop();
        if (stop == Stop::AtOnce)
            waitFor(int(expectedEmitted.size())); // emitted before the end, delivered later

        QStringList emitted;
        for (const InputEventRecord& e : std::as_const(m_events))
            emitted.append(describe(e, withPlaces));
        EXPECT_EQ(lines(emitted), lines(expectedEmitted));
        QStringList handedOver;
        double lastMs = 0;
        for (const InputEventRecord& e : heard) {
            EXPECT_GE(e.hostMs, lastMs);
            lastMs = e.hostMs;
            if (withPlaces || e.kind != InputEventRecord::Move)
                handedOver.append(describe(e, withPlaces));
        }
        EXPECT_EQ(lines(handedOver), lines(expected));
    }

    static std::string lines(const QStringList& texts) { return texts.join(QLatin1Char('\n')).toStdString(); }

    static QString placeText(const QPointF& p) { return QStringLiteral(" at %1,%2").arg(p.x()).arg(p.y()); }

    static QString describe(const InputEventRecord& e, bool withPlaces)
    {
        const QString place = withPlaces ? placeText(e.pos) : QString();
        switch (e.kind) {
        case InputEventRecord::Move:
            return QStringLiteral("move") + placeText(e.pos);
        case InputEventRecord::Press:
            return QStringLiteral("press %1").arg(e.button) + place;
        case InputEventRecord::Release:
            return QStringLiteral("release %1").arg(e.button) + place;
        case InputEventRecord::Scroll:
            return QStringLiteral("scroll") + place;
        case InputEventRecord::KeyDown:
            return QStringLiteral("down ") + e.keyLabel
                + (e.modifiers == 2 ? QStringLiteral(" with Shift") : QString());
        case InputEventRecord::KeyUp:
            return QStringLiteral("up ") + e.keyLabel;
        default:
            return QStringLiteral("kind %1").arg(e.kind);
        }
    }
};

TEST_F(InputOrderTest, KeysAndPointerGivenInOneGoComeInTheOrderGiven)
{
    checkOrderOfOneGo(true);
}

TEST_F(InputOrderTest, WithoutRecordKeysAndPointerStillComeInTheOrderGiven)
{
    qputenv("KIVREL_NO_RECORD", "1");
    const auto restore = qScopeGuard([] { qunsetenv("KIVREL_NO_RECORD"); });
    checkOrderOfOneGo(false);
}

// Whether the listener read the last strokes before stop() came is up to
// the scheduler: a few sessions give it as many chances to lag.
constexpr int kStopSessions = 8;

TEST_F(InputOrderTest, StopRightAfterTheInputHandsOverAllOfItInOrder)
{
    for (int session = 0; session < kStopSessions && !HasFatalFailure(); ++session) {
        SCOPED_TRACE(testing::Message() << "session " << session);
        checkOrderOfOneGo(true, Stop::AtOnce);
    }
}

TEST_F(InputOrderTest, WithoutRecordStopRightAfterTheInputHandsOverAllOfItInOrder)
{
    qputenv("KIVREL_NO_RECORD", "1");
    const auto restore = qScopeGuard([] { qunsetenv("KIVREL_NO_RECORD"); });
    for (int session = 0; session < kStopSessions && !HasFatalFailure(); ++session) {
        SCOPED_TRACE(testing::Message() << "session " << session);
        checkOrderOfOneGo(false, Stop::AtOnce);
    }
}

TEST_F(InputMonitorTest, ClicksOnlyEmitsButtonsAndBuffersNothing)
{
    m_monitor->setClicksOnly(true);
    ASSERT_TRUE(start());
    m_input.click(QPoint(500, 500));
    m_input.tapKey(QStringLiteral("k"));
    m_input.moveTo(QPoint(600, 600));
    m_input.pressButton(5);
    m_input.releaseButton(5);
    waitFor(2, 1000);
    ASSERT_EQ(m_events.size(), 2);
    EXPECT_EQ(m_events[0].kind, InputEventRecord::Press);
    EXPECT_EQ(m_events[1].kind, InputEventRecord::Release);
    EXPECT_TRUE(m_monitor->stop().isEmpty());

    m_monitor->setLiveKeys(true);
    ASSERT_TRUE(start());
    m_input.tapKey(QStringLiteral("k"));
    m_input.click(QPoint(500, 500));
    waitFor(3);
    ASSERT_EQ(m_events.size(), 3);
    EXPECT_EQ(m_events[0].kind, InputEventRecord::KeyDown);
    EXPECT_EQ(m_events[0].keyLabel, QStringLiteral("k"));
    EXPECT_TRUE(m_monitor->stop().isEmpty());
}

TEST_F(InputMonitorTest, SecondStartKeepsTheRunAndItsBuffer)
{
    ASSERT_TRUE(start());
    m_input.click(QPoint(50, 50));
    waitFor(2);
    EXPECT_TRUE(m_monitor->start());
    m_input.click(QPoint(60, 60));
    waitFor(4);
    int clicks = 0;
    for (const InputEventRecord& e : m_monitor->stop())
        clicks += e.kind == InputEventRecord::Press;
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputMonitorTest, DestroyingARunningMonitorEndsItsThread)
{
    ASSERT_TRUE(start());
    m_input.click(QPoint(70, 70));
    m_monitor.reset();
    pumpEvents(50); // queued emissions of the gone monitor are dropped
    SUCCEED();
}

TEST_F(InputMonitorTest, ListensAgainWhenTheXServerComesBack)
{
    kivrel::test::PrivateXServer server;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(start());
    XTestInput().click(QPoint(10, 10));
    waitFor(2);
    ASSERT_EQ(m_events.size(), 2);

    server.stop();
    ASSERT_TRUE(server.start());
    // The monitor connects again a moment later: a click before that is
    // not heard, so the click is given until one is. Each click goes in one
    // go, so the monitor, coming back at any moment, hears all of it or none.
    using Stroke = XTestInput::Stroke;
    const QList<Stroke> click = { { Stroke::Move, {}, 0, QPoint(20, 30) }, { Stroke::ButtonPress, {}, 1, {} },
        { Stroke::ButtonRelease, {}, 1, {} } };
    ASSERT_TRUE(kivrel::test::waitUntil([&] {
        if (m_events.size() < 4) {
            XTestInput().sendInOneGo(click);
            pumpEvents(200);
        }
        return m_events.size() >= 4;
    }));
    pumpEvents(200);
    ASSERT_EQ(m_events.size() % 2, 0) << "presses and releases in pairs";
    EXPECT_EQ(m_events.last().pos, QPointF(20, 30));
    EXPECT_TRUE(m_monitor->isRunning());
    int presses = 0;
    for (const InputEventRecord& e : m_monitor->stop())
        presses += e.kind == InputEventRecord::Press;
    EXPECT_EQ(presses, int(m_events.size() / 2)) << "the buffer spans both connections";
}

} // namespace

// Clicks as the recorder hears them: real XTest input through the global
// input monitor into the click filter, while every processor is busy. The
// pointer moves on at once after each release, as a hand does, so a listener
// that reads the pointer's place late puts clicks at the next spot and
// mistakes them for drags.

#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include "platform/InputMonitor.h"
#include "steps/ClickFilter.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace kivrel {
namespace {

using platform::InputEventRecord;
using steps::ClickFilter;

// Threads that keep every processor busy while they live.
class BusyMachine {
public:
    BusyMachine()
    {
        const unsigned count = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < count; ++i) {
            m_threads.emplace_back([this] {
                quint64 spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin * 6364136223846793005ULL + 1442695040888963407ULL;
                m_sink.fetch_add(spin, std::memory_order_relaxed);
            });
        }
    }
    ~BusyMachine()
    {
        m_stop = true;
        for (std::thread& thread : m_threads)
            thread.join();
    }

private:
    std::atomic_bool m_stop { false };
    std::atomic<quint64> m_sink { 0 };
    std::vector<std::thread> m_threads;
};

// One gesture of the left button: pressed at `from`, moved through `moves`
// steps while held, released at `to`.
struct Gesture {
    QPoint from;
    QPoint to;
    int moves = 0;
    bool click = true; // what the filter must make of it
};

TEST(StepClicksTest, FastClicksOnABusyMachineStayClicksAtTheirPlacesAndDragsStayDrags)
{
    test::XTestInput input;
    if (!input.isValid() || QGuiApplication::screens().size() < 2)
        GTEST_SKIP() << "needs the test desktop";
    const QRect left = QGuiApplication::screens().at(0)->geometry();
    const QRect right = QGuiApplication::screens().at(1)->geometry();

    std::vector<Gesture> gestures;
    for (int i = 0; i < 24; ++i) {
        // Distinct places, far enough apart that no two make a double click,
        // in turn on both monitors.
        const QRect& screen = i % 2 ? right : left;
        const QPoint at = screen.topLeft() + QPoint(200 + 53 * i, 150 + 31 * (i % 7));
        gestures.push_back({ at, at, 0, true });
        if (i == 7) // a hand that shakes a little still clicks
            gestures.push_back({ at + QPoint(0, 90), at + QPoint(4, 93), 2, true });
        if (i == 11)
            gestures.push_back({ at + QPoint(0, 120), at + QPoint(160, 220), 8, false });
        if (i == 17) // a drag across the monitors' border
            gestures.push_back(
                { left.topRight() + QPoint(-60, 400), right.topLeft() + QPoint(80, 420), 6, false });
    }

    auto monitor = platform::createInputMonitor();
    monitor->setClicksOnly(true);
    QList<InputEventRecord> heard;
    QObject::connect(monitor.get(), &platform::IInputMonitor::eventRecorded, monitor.get(),
        [&heard](const InputEventRecord& e) { heard.append(e); });
    QString error;
    ASSERT_TRUE(monitor->start(&error)) << error.toStdString();
    input.moveTo(gestures.front().from);
    test::pumpEvents(50);
    heard.clear();

    {
        BusyMachine busy;
        for (size_t i = 0; i < gestures.size(); ++i) {
            const Gesture& g = gestures[i];
            input.moveTo(g.from);
            input.pressButton(1);
            for (int step = 1; step <= g.moves; ++step)
                input.moveTo(g.from + (g.to - g.from) * step / g.moves);
            input.releaseButton(1);
            if (i + 1 < gestures.size())
                input.moveTo(gestures[i + 1].from); // on at once, before the listener reads anything
            // Presses closer than the filter's repeat time would be refused
            // on their own account.
            std::this_thread::sleep_for(std::chrono::milliseconds(110));
        }
    }
    const int expected = int(gestures.size()) * 2;
    ASSERT_TRUE(test::waitUntil([&] { return heard.size() >= expected; }));
    test::pumpEvents(100);
    monitor->stop();
    ASSERT_EQ(heard.size(), expected);

    ClickFilter filter;
    QList<QPointF> clicks;
    for (size_t i = 0; i < gestures.size(); ++i) {
        const Gesture& g = gestures[i];
        const InputEventRecord& press = heard[int(2 * i)];
        const InputEventRecord& release = heard[int(2 * i + 1)];
        ASSERT_EQ(press.kind, InputEventRecord::Press) << "gesture " << i;
        ASSERT_EQ(release.kind, InputEventRecord::Release) << "gesture " << i;
        EXPECT_EQ(press.pos, QPointF(g.from)) << "gesture " << i;
        EXPECT_EQ(release.pos, QPointF(g.to)) << "gesture " << i;
        EXPECT_LE(press.hostMs, release.hostMs) << "gesture " << i;
        for (const InputEventRecord& e : { press, release }) {
            const ClickFilter::Outcome out
                = filter.feed({ e.kind == InputEventRecord::Press, e.button, e.pos, e.hostMs });
            if (out.kind >= 1)
                clicks.append(out.pos);
        }
    }
    QList<QPointF> wanted;
    int drags = 0;
    for (const Gesture& g : gestures) {
        if (g.click)
            wanted.append(QPointF(g.from));
        else
            ++drags;
    }
    EXPECT_EQ(clicks, wanted);
    EXPECT_EQ(filter.ignored(ClickFilter::Dragged), quint32(drags));
    EXPECT_EQ(filter.ignored(ClickFilter::RepeatedPress), 0u);
}

} // namespace
} // namespace kivrel

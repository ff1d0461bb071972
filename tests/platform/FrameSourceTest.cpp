// The live frame source on the two-monitor test desktop: frames of every
// display at the configured rate, with the display's description, its
// pixels and a host time; no backlog behind a slow receiver.

#include "platform/FrameSource.h"
#include "platform/HostClock.h"
#include "platform/linux/desktop/X11FrameSource.h"

#include "PrivateXServer.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QCoreApplication>
#include <QMap>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

using kivrel::platform::DisplayInfo;
using kivrel::test::PrivateXServer;
using kivrel::test::pumpEvents;
using kivrel::test::waitUntil;

namespace {

struct Frame {
    DisplayInfo display;
    QImage image;
    double hostMs = 0;
    double receivedMs = 0;
};

class FrameSourceTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!kivrel::test::XTestInput().isValid())
            GTEST_SKIP() << "needs the X server of the test desktop";
        m_source = kivrel::platform::createFrameSource();
        QObject::connect(m_source.get(), &kivrel::platform::IFrameSource::frame, m_source.get(),
            [this](const DisplayInfo& d, const QImage& image, double hostMs) {
                m_frames.append({ d, image, hostMs, kivrel::platform::hostNowMs() });
            });
    }

    QMap<QString, int> countByDisplay() const
    {
        QMap<QString, int> counts;
        for (const Frame& f : m_frames) {
            const QRect g = f.display.geometry;
            counts[QStringLiteral("%1x%2+%3+%4").arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y())]++;
        }
        return counts;
    }

    std::unique_ptr<kivrel::platform::IFrameSource> m_source;
    QList<Frame> m_frames;
};

TEST_F(FrameSourceTest, EveryDisplayStreamsAtTheConfiguredRate)
{
    QWidget marker;
    marker.setWindowFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0, 255, 0));
    marker.setPalette(palette);
    marker.setAutoFillBackground(true);
    marker.setGeometry(2100, 300, 200, 200);
    marker.show();
    pumpEvents(300);

    // How fast frames come depends on the machine; what is checked is that
    // every display streams (the interval itself is checked as a rule below).
    QString error;
    const double startedMs = kivrel::platform::hostNowMs();
    ASSERT_TRUE(m_source->start(100, &error)) << error.toStdString();
    EXPECT_TRUE(m_source->isRunning());
    const auto enough = [&] {
        const QMap<QString, int> counts = countByDisplay();
        return counts.size() == 2 && std::min(counts.first(), counts.last()) >= 8;
    };
    EXPECT_TRUE(waitUntil(enough));
    m_source->stop();
    EXPECT_FALSE(m_source->isRunning());

    const QMap<QString, int> counts = countByDisplay();
    ASSERT_EQ(counts.size(), 2) << "one stream per monitor";
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        EXPECT_GE(it.value(), 8) << it.key().toStdString();
    }
    ASSERT_TRUE(counts.contains(QStringLiteral("1920x1080+0+0")));
    ASSERT_TRUE(counts.contains(QStringLiteral("3840x2160+1920+0")));

    double lastMs[2] = { 0, 0 };
    for (const Frame& f : std::as_const(m_frames)) {
        const int index = f.display.geometry.x() == 0 ? 0 : 1;
        EXPECT_EQ(f.image.size(), f.display.geometry.size() * f.display.devicePixelRatio);
        EXPECT_EQ(f.image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_DOUBLE_EQ(f.image.devicePixelRatio(), f.display.devicePixelRatio);
        EXPECT_NE(f.display.displayId, 0u);
        EXPECT_GT(f.hostMs, lastMs[index]);
        EXPECT_LE(f.hostMs, f.receivedMs);
        EXPECT_GT(f.hostMs, startedMs) << "stamped on the host clock";
        lastMs[index] = f.hostMs;
        if (index == 1) {
            // The green marker at 2100,300 lies 180,300 into the right display.
            EXPECT_EQ(f.image.pixel(280, 400), qRgb(0, 255, 0));
        }
    }
}

TEST_F(FrameSourceTest, IntervalIsClampedToFiftyMilliseconds)
{
    const std::pair<int, int> cases[]
        = { { -5, 50 }, { 0, 50 }, { 10, 50 }, { 50, 50 }, { 100, 100 }, { 2000, 2000 }, { 60000, 2000 } };
    for (const auto& [asked, used] : cases)
        EXPECT_EQ(kivrel::platform::X11FrameSource::tickIntervalMs(asked), used) << "asked " << asked;

    // A too short interval still streams, and a second start changes nothing.
    ASSERT_TRUE(m_source->start(10));
    ASSERT_TRUE(m_source->start(10)) << "a second start changes nothing";
    EXPECT_TRUE(waitUntil([this] { return countByDisplay().size() == 2; }));
    m_source->stop();
}

TEST_F(FrameSourceTest, SlowReceiverGetsNoBacklog)
{
    ASSERT_TRUE(m_source->start(50));
    pumpEvents(300);
    QThread::msleep(800); // the GUI thread is busy: about 16 ticks pass
    m_frames.clear();
    QCoreApplication::processEvents();
    EXPECT_LE(m_frames.size(), 2) << "at most one waiting frame per display";
    EXPECT_TRUE(waitUntil([&] { return m_frames.size() >= 3; })) << "and the stream goes on";
    m_source->stop();
}

TEST_F(FrameSourceTest, NothingArrivesAfterStop)
{
    ASSERT_TRUE(m_source->start(50));
    pumpEvents(200);
    QThread::msleep(120); // frames are waiting in the event queue
    m_source->stop();
    m_frames.clear();
    pumpEvents(300);
    EXPECT_TRUE(m_frames.isEmpty());

    ASSERT_TRUE(m_source->start(50)) << "and it starts again";
    EXPECT_TRUE(waitUntil([&] { return !m_frames.isEmpty(); }));
}

TEST_F(FrameSourceTest, LostDisplayIsReconnectedOrReportedStopped)
{
    PrivateXServer server;
    ASSERT_TRUE(server.start());
    QSignalSpy stopped(m_source.get(), &kivrel::platform::IFrameSource::stopped);
    ASSERT_TRUE(m_source->start(50));
    ASSERT_TRUE(waitUntil([&] { return !m_frames.isEmpty(); }));
    EXPECT_EQ(m_frames.last().image.size(), QSize(640, 480));

    server.stop(); // the server goes away and comes back
    ASSERT_TRUE(server.start());
    m_frames.clear();
    EXPECT_TRUE(waitUntil([&] { return !m_frames.isEmpty(); })) << "the stream was restarted";
    EXPECT_TRUE(m_source->isRunning());
    EXPECT_EQ(stopped.count(), 0);

    server.stop(); // and now for good
    EXPECT_TRUE(waitUntil([&] { return !stopped.isEmpty(); }));
    ASSERT_EQ(stopped.count(), 1);
    EXPECT_FALSE(stopped.first().first().toString().isEmpty());
    EXPECT_FALSE(m_source->isRunning()) << "never left running without frames";
}

} // namespace

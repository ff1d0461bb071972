// The frame source against real video files made with FFmpeg: every frame
// shows its own number as bars, so what arrives can be read back.

#include "ui/FrameSource.h"

#include "MediaFixtures.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace kivrel::ui;
using namespace kivrel::test;

namespace {

struct Received {
    QList<double> times;
    QList<int> numbers;
    int finished = 0;
};

void listen(FrameSource& source, Received& received)
{
    QObject::connect(&source, &FrameSource::frame, &source, [&received](const QImage& image, double ms) {
        received.times << ms;
        received.numbers << frameNumberIn(image);
    });
    QObject::connect(&source, &FrameSource::playbackFinished, &source, [&received] { ++received.finished; });
}

class FrameSourceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        video = dir.filePath(QStringLiteral("clip.mp4"));
        FixtureVideo spec;
        spec.fps = 10;
        spec.frames = 60; // 6 s, frame n shown from n * 100 ms
        QString error;
        ASSERT_TRUE(writeFixtureVideo(video, spec, &error)) << error.toStdString();
    }

    QTemporaryDir dir;
    QString video;
};

TEST_F(FrameSourceTest, ReportsTheFileAndSeeksToTheLatestTimeOnly)
{
    FrameSource source(video);
    ASSERT_TRUE(source.info.ok);
    EXPECT_EQ(source.info.size, QSize(320, 180));
    EXPECT_NEAR(source.info.duration, 6.0, 0.15);

    Received received;
    listen(source, received);
    source.seek(1000);
    source.seek(2000);
    ASSERT_TRUE(waitUntil([&] { return !received.times.isEmpty(); }));
    // Jobs run in order: once the frame at 3000 arrives, every earlier seek
    // job has run.
    source.seek(3000);
    ASSERT_TRUE(waitUntil([&] { return received.times.size() >= 2; }));
    pumpEvents(100);
    EXPECT_EQ(received.times, (QList<double> { 2000, 3000 }));
    EXPECT_EQ(received.numbers, (QList<int> { 20, 30 }));
    EXPECT_LE(source.seekDecodes(), 2u);
    EXPECT_EQ(received.finished, 0);
}

TEST_F(FrameSourceTest, PauseStopsFramesAtOnceWithoutFinishing)
{
    FrameSource source(video);
    Received received;
    listen(source, received);
    source.play(0, 5000);
    EXPECT_TRUE(source.isPlaying());
    ASSERT_TRUE(waitUntil([&] { return received.times.size() >= 8; }));
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    const qsizetype atPause = received.times.size();
    // Frames in flight belong to the superseded range and are dropped.
    pumpEvents(600);
    EXPECT_EQ(received.times.size(), atPause);
    EXPECT_EQ(received.finished, 0);
    // Frames came in order, each showing the frame of its time.
    for (qsizetype i = 0; i < received.times.size(); ++i) {
        EXPECT_EQ(received.numbers.at(i), int(received.times.at(i) / 100.0 + 1e-6)) << i;
        if (i > 0) {
            EXPECT_GT(received.times.at(i), received.times.at(i - 1));
        }
    }
}

TEST_F(FrameSourceTest, ASecondPlaySupersedesTheFirstAndFinishesOnce)
{
    FrameSource source(video);
    Received received;
    listen(source, received);
    source.play(0, 3000);
    ASSERT_TRUE(waitUntil([&] { return received.times.size() >= 3; }));
    const qsizetype before = received.times.size();
    source.play(4000, 5000);
    ASSERT_TRUE(waitUntil([&] { return received.finished > 0; }));
    EXPECT_FALSE(source.isPlaying());
    ASSERT_GT(received.times.size(), before);
    for (qsizetype i = before; i < received.times.size(); ++i) {
        EXPECT_GE(received.times.at(i), 4000.0) << i;
        EXPECT_EQ(received.numbers.at(i), int(received.times.at(i) / 100.0 + 1e-6)) << i;
    }
    EXPECT_EQ(received.numbers.last(), 50);
    pumpEvents(300);
    EXPECT_EQ(received.finished, 1);
}

// A range that starts before the video does (a camera that began after the
// screen): the first frame comes at once and stays until the clock reaches
// the video's start; no later frame comes earlier than its time.
TEST_F(FrameSourceTest, PlayFromBeforeTheStartHoldsTheFirstFrame)
{
    FrameSource source(video);
    Received received;
    QList<qint64> arrivals;
    QElapsedTimer clock;
    listen(source, received);
    QObject::connect(
        &source, &FrameSource::frame, &source, [&](const QImage&, double) { arrivals << clock.elapsed(); });
    clock.start();
    source.play(-600, 1000);
    ASSERT_TRUE(waitUntil([&] { return received.finished > 0; }));
    ASSERT_GE(received.times.size(), 2);
    EXPECT_EQ(received.numbers.first(), 0);
    EXPECT_EQ(received.numbers.last(), 10);
    for (qsizetype i = 1; i < received.times.size(); ++i)
        EXPECT_GE(arrivals.at(i), qint64(received.times.at(i) + 600 - 5)) << received.times.at(i);
}

// Files a history record may name instead of a video: none of them opens,
// none produces a frame, none blocks the owner.
TEST_F(FrameSourceTest, UnreadableFilesNeverEmit)
{
    const QString zero = dir.filePath(QStringLiteral("zero.mp4"));
    const QString truncated = dir.filePath(QStringLiteral("truncated.mp4"));
    const QString garbage = dir.filePath(QStringLiteral("garbage.mp4"));
    const QString pipe = dir.filePath(QStringLiteral("pipe.mp4"));
    {
        QFile(zero).open(QIODevice::WriteOnly);
        QFile in(video);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray all = in.readAll();
        QFile out(truncated);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(all.left(all.size() / 2));
        QFile junk(garbage);
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        QByteArray bytes(200000, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7919) ^ (i >> 3));
        bytes.replace(4, 4, "ftyp");
        junk.write(bytes);
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    }
    const QString cases[] = { dir.filePath(QStringLiteral("missing.mp4")), zero, truncated, garbage, pipe };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        auto source = std::make_unique<FrameSource>(path);
        EXPECT_FALSE(source->info.ok);
        EXPECT_EQ(source->info.size, QSize(-1, -1));
        Received received;
        listen(*source, received);
        source->seek(500);
        source->play(0, 1000);
        pumpEvents(200);
        source.reset();
        EXPECT_TRUE(received.times.isEmpty());
        EXPECT_EQ(received.finished, 0);
        // No job was started to open it again: the pipe would have held one
        // for good.
        EXPECT_EQ(FrameSource::detachedJobs(), 0);
    }
}

// A decoding job stuck in the file (here: the video was swapped for a pipe
// nobody writes to, so opening it blocks) does not hold up the deletion of
// its source; the job is cleaned up when it ends.
TEST_F(FrameSourceTest, DeletingDoesNotWaitForAStuckJob)
{
    const QString path = dir.filePath(QStringLiteral("swapped.mp4"));
    ASSERT_TRUE(QFile::copy(video, path));
    auto source = std::make_unique<FrameSource>(path);
    ASSERT_TRUE(source->info.ok);
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    Received received;
    listen(*source, received);
    source->play(0, 5000);
    // A writer can open the pipe once the job has opened it for reading;
    // holding it open without writing keeps the job waiting for data.
    int fd = -1;
    ASSERT_TRUE(waitUntil([&] {
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        return fd >= 0;
    }));
    source.reset(); // returns although the job cannot end yet
    EXPECT_EQ(FrameSource::detachedJobs(), 1);

    // Let the job go: the end of the pipe is an empty, unreadable file.
    ::close(fd);
    EXPECT_TRUE(waitUntil([] { return FrameSource::detachedJobs() == 0; }));
    EXPECT_TRUE(received.times.isEmpty());
}

} // namespace

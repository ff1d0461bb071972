#include "platform/VideoJoin.h"
#include "platform/VideoReader.h"
#include "platform/linux/media/FfmpegCommon.h"
#include "platform/linux/record/RecordingMp4Writer.h"

#include "MediaFixtures.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>

#include <sys/resource.h>

using namespace kivrel::platform;
using namespace kivrel::test;

namespace {

class VideoJoinTest : public testing::Test {
protected:
    void SetUp() override
    {
        FixtureVideo withAudio;
        withAudio.frames = 20; // 2 s
        withAudio.toneFrequencies = { 440 };
        ASSERT_TRUE(writeFixtureVideo(path(QStringLiteral("a.mp4")), withAudio));
        FixtureVideo silent;
        silent.frames = 10; // 1 s
        ASSERT_TRUE(writeFixtureVideo(path(QStringLiteral("b.mp4")), silent));
        FixtureVideo twoTracks;
        twoTracks.frames = 40; // 4 s, key frame every second
        twoTracks.toneFrequencies = { 440, 1000 };
        twoTracks.trackNames = { QStringLiteral("System audio"), QStringLiteral("Microphone") };
        ASSERT_TRUE(writeFixtureVideo(path(QStringLiteral("two.mp4")), twoTracks));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

int frameAtStart(const QString& file)
{
    const ProbedFile probe = probeFile(file, 1);
    return probe.firstFrames.isEmpty() ? -1 : frameNumberIn(probe.firstFrames.first());
}

double durationOf(const QString& file)
{
    auto reader = createVideoReader(file, nullptr);
    return reader ? reader->info().duration : -1;
}

} // namespace

TEST_F(VideoJoinTest, JoinsPartsWithAndWithoutAudio)
{
    const QString ab = path(QStringLiteral("ab.mp4"));
    QString error;
    ASSERT_TRUE(concatVideos({ path(QStringLiteral("a.mp4")), path(QStringLiteral("b.mp4")) }, ab, &error))
        << error.toStdString();
    const ProbedFile joined = probeFile(ab);
    EXPECT_EQ(joined.videoFrames, 30);
    EXPECT_NEAR(joined.videoSeconds, 3.0, 0.06);
    EXPECT_EQ(joined.audioStreams, 1);
    EXPECT_NEAR(joined.audioSeconds, 2.0, 0.1);

    // Silent part first: the audio starts where it ends.
    const QString ba = path(QStringLiteral("ba.mp4"));
    ASSERT_TRUE(concatVideos({ path(QStringLiteral("b.mp4")), path(QStringLiteral("a.mp4")) }, ba, &error))
        << error.toStdString();
    EXPECT_EQ(probeFile(ba).videoFrames, 30);
    EXPECT_NEAR(durationOf(ba), 3.0, 0.1);
    EXPECT_GT(toneStrength(ba, 0, 440, 1.2, 2.8), 0.5);
    auto reader = createVideoReader(ba, nullptr);
    ASSERT_TRUE(reader);
    EXPECT_EQ(frameNumberIn(reader->frameAt(1.05, QSize())), 0); // the second part's first frame

    const QString one = path(QStringLiteral("one.mp4"));
    ASSERT_TRUE(concatVideos({ path(QStringLiteral("a.mp4")) }, one, nullptr));
    EXPECT_EQ(probeFile(one).videoFrames, 20);
}

TEST_F(VideoJoinTest, JoinErrors)
{
    QString error;
    EXPECT_FALSE(concatVideos({}, path(QStringLiteral("x.mp4")), &error));
    EXPECT_EQ(error, QStringLiteral("no segments"));

    const QString notVideo = path(QStringLiteral("notes.txt"));
    QFile file(notVideo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a video at all");
    file.close();
    const QString out = path(QStringLiteral("bad.mp4"));
    EXPECT_FALSE(concatVideos({ path(QStringLiteral("a.mp4")), notVideo }, out, &error));
    EXPECT_EQ(error, QStringLiteral("segment has no video: ") + notVideo);
    EXPECT_FALSE(QFile::exists(out));
    EXPECT_FALSE(QFile::exists(out + QStringLiteral(".tmp")));
}

TEST_F(VideoJoinTest, PassthroughRanges)
{
    const QString source = path(QStringLiteral("two.mp4"));
    QString error;
    // The first range is frame-exact although 1.5 s is no key frame.
    const QString first = path(QStringLiteral("first.mp4"));
    ASSERT_TRUE(exportPassthrough(source, { { 1.5, 2.5 } }, {}, first, &error)) << error.toStdString();
    auto reader = createVideoReader(first, nullptr);
    ASSERT_TRUE(reader);
    EXPECT_NEAR(reader->info().duration, 1.0, 0.12);
    EXPECT_EQ(frameNumberIn(reader->frameAt(0, QSize())), 15);
    EXPECT_EQ(reader->info().audioTracks, 2);
    // The tracks keep their names.
    const auto tags = probedAudioTags(first);
    ASSERT_EQ(tags.size(), 2) << "needs FFmpeg's ffprobe tool";
    EXPECT_EQ(tags[0].value(QStringLiteral("handler_name")), QStringLiteral("System audio"));
    EXPECT_EQ(tags[1].value(QStringLiteral("handler_name")), QStringLiteral("Microphone"));

    // Ranges are sorted and merged; a later range starts at its key frame.
    const QString merged = path(QStringLiteral("merged.mp4"));
    ASSERT_TRUE(
        exportPassthrough(source, { { 3.2, 3.8 }, { 0.0, 0.6 }, { 0.4, 1.0 } }, { 1 }, merged, &error))
        << error.toStdString();
    reader = createVideoReader(merged, nullptr);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->info().audioTracks, 1);
    EXPECT_EQ(frameNumberIn(reader->frameAt(0, QSize())), 0);
    EXPECT_EQ(frameNumberIn(reader->frameAt(1.05, QSize())), 30); // the key frame at 3 s
    EXPECT_NEAR(reader->info().duration, 1.8, 0.15);
    EXPECT_GT(toneStrength(merged, 0, 1000, 0.1, 0.9), 0.5); // only the second track kept
    EXPECT_EQ(
        probedAudioTags(merged).value(0).value(QStringLiteral("handler_name")), QStringLiteral("Microphone"));

    EXPECT_FALSE(exportPassthrough(source, {}, {}, path(QStringLiteral("none.mp4")), &error));
    EXPECT_EQ(error, QStringLiteral("no ranges"));
    EXPECT_FALSE(
        exportPassthrough(source, { { 2, 1 }, { 50, 60 } }, {}, path(QStringLiteral("none.mp4")), &error));
    EXPECT_EQ(error, QStringLiteral("no ranges"));
    EXPECT_FALSE(exportPassthrough(
        path(QStringLiteral("missing.mp4")), { { 0, 1 } }, {}, path(QStringLiteral("none.mp4")), &error));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("none.mp4"))));

    // An existing file is replaced only by a complete result.
    ASSERT_TRUE(exportPassthrough(source, { { 0, 1 } }, {}, first, &error));
    EXPECT_NEAR(durationOf(first), 1.0, 0.12);
    EXPECT_EQ(frameAtStart(first), 0);
}

namespace {

// A recording as the recorder writes it (fragments whose packets carry no
// durations), with a frame at each of `timesMs`, each a grey of its own.
bool writeRecording(const QString& file, const QList<double>& timesMs)
{
    const QSize size(160, 96);
    const int fps = 10;
    RecordingMp4Writer writer;
    QString error;
    if (!writer.open(file, size, fps, recordingBitRate(size.width(), size.height(), fps), &error)
        || !writer.begin(&error))
        return false;
    for (int i = 0; i < timesMs.size(); ++i) {
        ffmpeg::FramePtr frame = ffmpeg::makeFrame();
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = size.width();
        frame->height = size.height();
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return false;
        for (int plane = 0; plane < 3; ++plane) {
            const int rows = plane == 0 ? size.height() : size.height() / 2;
            std::memset(frame->data[plane], plane == 0 ? 30 + 20 * i : 128,
                static_cast<size_t>(frame->linesize[plane]) * rows);
        }
        if (!writer.writeVideo(frame.get(), timesMs[i], &error))
            return false;
    }
    return writer.finish(&error);
}

} // namespace

// A part's last frame lasts to the part's end, also after a still stretch
// that left it far from the frame before (a recording codes a still
// screen's frames once a second, and its last at the end): joined or
// exported, the output keeps it (a last frame of no length lay past the end
// of the MP4's edit list, and a reader dropped it with the time before it).
TEST_F(VideoJoinTest, LastFramesOfRecordingsLastToTheirEnd)
{
    // 0.1 s frames: the parts end at whole milliseconds, where a frame of no
    // length lands exactly on the end of the edit list.
    const QString a = path(QStringLiteral("rec-a.mp4"));
    const QString b = path(QStringLiteral("rec-b.mp4"));
    ASSERT_TRUE(writeRecording(a, { 0, 100, 200, 300, 400, 500, 600, 700, 800, 900 }));
    ASSERT_TRUE(writeRecording(b, { 0, 100, 200, 900 })); // still from 0.2 s on
    ASSERT_EQ(probeFile(a).videoFrames, 10);
    ASSERT_EQ(probeFile(b).videoFrames, 4);

    const QString joined = path(QStringLiteral("rec-ab.mp4"));
    QString error;
    ASSERT_TRUE(concatVideos({ a, b }, joined, &error)) << error.toStdString();
    const ProbedFile probed = probeFile(joined);
    EXPECT_EQ(probed.videoFrames, 14);
    EXPECT_NEAR(probed.lastFrameSeconds, 1.9, 0.002);
    EXPECT_NEAR(durationOf(joined), 2.0, 0.002);

    const struct {
        QString source;
        std::pair<double, double> range;
        int frames;
        double lastFrame;
        double duration;
    } exports[] = {
        { a, { 0, 1 }, 10, 0.9, 1.0 }, // whole
        { a, { 0.5, 1 }, 5, 0.4, 0.5 }, // its second half
        { b, { 0, 1 }, 4, 0.9, 1.0 }, // ending after a still stretch
        { joined, { 1.0, 2.0 }, 4, 0.9, 1.0 }, // the second part
        { joined, { 0.0, 2.0 }, 14, 1.9, 2.0 }, // all of it: its own bytes
    };
    for (const auto& c : exports) {
        SCOPED_TRACE(QStringLiteral("%1 from %2").arg(c.source).arg(c.range.first).toStdString());
        const QString out = path(QStringLiteral("rec-export.mp4"));
        ASSERT_TRUE(exportPassthrough(c.source, { c.range }, {}, out, &error)) << error.toStdString();
        const ProbedFile exported = probeFile(out);
        EXPECT_EQ(exported.videoFrames, c.frames);
        EXPECT_NEAR(exported.lastFrameSeconds, c.lastFrame, 0.002);
        EXPECT_NEAR(durationOf(out), c.duration, 0.002);
    }
}

TEST_F(VideoJoinTest, BrokenInputsFailCleanly)
{
    QFile source(path(QStringLiteral("two.mp4")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path(name);
    };
    const QString empty = write(QStringLiteral("empty.mp4"), {});
    const QString head = write(QStringLiteral("head.mp4"), bytes.left(700));
    const QString half = write(QStringLiteral("half.mp4"), bytes.left(bytes.size() / 2));
    const QString out = path(QStringLiteral("out.mp4"));
    QString error;
    for (const QString& broken : { empty, head }) {
        EXPECT_FALSE(concatVideos({ broken }, out, &error));
        EXPECT_FALSE(exportPassthrough(broken, { { 0, 1 } }, {}, out, &error));
        EXPECT_FALSE(QFile::exists(out));
    }
    // A truncated file gives what it holds, or a clear error; never a crash.
    if (exportPassthrough(half, { { 0, 3 } }, {}, out, &error)) {
        EXPECT_TRUE(probeFile(out).ok);
    } else {
        EXPECT_FALSE(error.isEmpty());
    }
}

namespace {

QByteArray bytesOf(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

QString majorBrand(const QString& file)
{
    const ProcessResult result = runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format_tags=major_brand"), QStringLiteral("-of"),
            QStringLiteral("default=nw=1:nk=1"), file });
    return QString::fromUtf8(result.out).trimmed();
}

bool remux(const QString& from, const QStringList& options, const QString& to)
{
    const ProcessResult result = runProgram(QStringLiteral("ffmpeg"),
        QStringList { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"),
            QStringLiteral("-y"), QStringLiteral("-i"), from, QStringLiteral("-map"), QStringLiteral("0"),
            QStringLiteral("-c"), QStringLiteral("copy") }
            + options + QStringList { to });
    return result.finished && result.exitCode == 0;
}

} // namespace

// All of a plain MP4 with every track is the source's own bytes, also on
// another file system (where the kernel will not copy between the two);
// anything less, or a QuickTime file, is written anew as MP4.
TEST_F(VideoJoinTest, WholeFileCopiesAreTheSourceBytes)
{
    const QString two = path(QStringLiteral("two.mp4"));
    const QString fragmented = path(QStringLiteral("fragmented.mp4")); // as the recorder writes
    const QString quicktime = path(QStringLiteral("two.mov"));
    ASSERT_TRUE(remux(two,
        { QStringLiteral("-movflags"), QStringLiteral("frag_keyframe+delay_moov+default_base_moof") },
        fragmented));
    ASSERT_TRUE(remux(two, {}, quicktime));
    ASSERT_EQ(majorBrand(quicktime), QStringLiteral("qt"));
    const double whole = durationOf(two);
    ASSERT_GT(whole, 3.9);

    QStringList targets { m_dir.path() };
    QTemporaryDir memory(QStringLiteral("/dev/shm/kivrel-join-XXXXXX"));
    if (memory.isValid())
        targets.append(memory.path());
    using Ranges = QList<std::pair<double, double>>;
    const struct {
        const char* name;
        QString source;
        Ranges ranges;
        QList<int> tracks;
        bool sameBytes;
        int audioStreams;
    } cases[] = {
        { "all of it", two, { { 0, whole } }, {}, true, 2 },
        { "a recording in fragments", fragmented, { { 0, durationOf(fragmented) } }, { 0, 1 }, true, 2 },
        { "ranges beyond both ends", two, { { -1, 2 }, { 1.5, whole + 5 } }, {}, true, 2 },
        { "one track left out", two, { { 0, whole } }, { 1 }, false, 1 },
        { "no audio", two, { { 0, whole } }, { -1 }, false, 0 },
        { "a cut", two, { { 0, 1.5 }, { 2.5, whole } }, {}, false, 2 },
        { "a QuickTime file", quicktime, { { 0, durationOf(quicktime) } }, {}, false, 2 },
    };
    for (const QString& target : targets) {
        for (const auto& c : cases) {
            if (target != targets.front() && !c.sameBytes)
                continue; // only a copy of the bytes depends on the file system
            SCOPED_TRACE(c.name + (" in " + target.toStdString()));
            const QString out = target + QStringLiteral("/copy.mp4");
            {
                QFile old(out);
                ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                old.write("the old export");
            }
            QString error;
            ASSERT_TRUE(exportPassthrough(c.source, c.ranges, c.tracks, out, &error)) << error.toStdString();
            const bool same = bytesOf(out) == bytesOf(c.source);
            EXPECT_EQ(same, c.sameBytes);
            if (!same) {
                EXPECT_NE(majorBrand(out), QStringLiteral("qt"));
            }
            const ProbedFile copied = probeFile(out, 1);
            EXPECT_TRUE(copied.ok);
            EXPECT_EQ(copied.audioStreams, c.audioStreams);
            EXPECT_FALSE(QFile::exists(out + QStringLiteral(".tmp")));
        }
    }

    // A copy that cannot be written leaves the old file and no temporary.
    const QString old = path(QStringLiteral("kept.mp4"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the old export");
    }
    QString error;
    EXPECT_FALSE(
        exportPassthrough(two, { { 0, whole } }, {}, path(QStringLiteral("no/such/folder.mp4")), &error));
    EXPECT_FALSE(error.isEmpty());
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 20000;
    setrlimit(RLIMIT_FSIZE, &small);
    error.clear();
    const bool written = exportPassthrough(two, { { 0, whole } }, {}, old, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(written);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(bytesOf(old), QByteArray("the old export"));
    EXPECT_FALSE(QFile::exists(old + QStringLiteral(".tmp")));
}

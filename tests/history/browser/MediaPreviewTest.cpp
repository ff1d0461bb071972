// The media preview on the test desktop with real files: fixture videos
// whose frames show their numbers and whose audio is a tone (heard on the
// desktop's null sink), GIFs written by the project's encoder, guide folders
// written by the guide store, and broken files of every kind.

#include "history/browser/MediaPreview.h"

#include "MediaFixtures.h"
#include "SinkListener.h"
#include "history/browser/ZoomView.h"
#include "steps/StepDocStore.h"
#include "steps/StepDocument.h"
#include "support/FileBytes.h"
#include "support/HugePng.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "ui/ActionButton.h"
#include "ui/FrameSource.h"
#include "ui/ModernSlider.h"
#include "FixtureGif.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kivrel::ui;
using namespace kivrel::test;
namespace steps = kivrel::steps;

namespace {

class MediaPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        window.resize(900, 700);
        preview = new MediaPreview(Theme::light(), &window);
        preview->setGeometry(0, 0, 900, 700);
        QObject::connect(preview, &MediaPreview::playingChanged, preview,
            [this](bool playing) { playingSignals << playing; });
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The fixture videos run at 10 frames a second.
    static constexpr double kFrameMs = 100.0;

    QString video(const QString& name, int frames, QList<double> tones = {})
    {
        const QString path = dir.filePath(name);
        FixtureVideo spec;
        spec.fps = int(1000.0 / kFrameMs);
        spec.frames = frames;
        spec.toneFrequencies = tones;
        QString error;
        EXPECT_TRUE(writeFixtureVideo(path, spec, &error)) << error.toStdString();
        return path;
    }

    // A GIF of `count` frames, frame i filled with grey level 20 * i.
    QString gif(const QString& name, int count)
    {
        const QString path = dir.filePath(name);
        QList<QImage> images;
        for (int i = 0; i < count; ++i) {
            QImage image(64, 48, QImage::Format_RGBA8888);
            image.fill(QColor(20 * i, 20 * i, 20 * i));
            images.append(image);
        }
        std::string error;
        EXPECT_TRUE(kivrel::test::writeFixtureGif(path, images, &error)) << error;
        return path;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        return kivrel::test::writeBytesFile(QDir(dir.path()), name, bytes);
    }

    // Frame number of the picture on show.
    int shownFrame() const
    {
        return frameNumberIn(preview->frameView()->image().convertToFormat(QImage::Format_RGB32));
    }

    QTemporaryDir dir;
    // Before the window: closing the window at the end still reports.
    QList<bool> playingSignals;
    QWidget window;
    MediaPreview* preview = nullptr;
};

TEST_F(MediaPreviewTest, TimeTexts)
{
    EXPECT_EQ(preview->timeLabel()->text(), QStringLiteral("0:00 / 0:00"));
    EXPECT_EQ(preview->timeText(75400), QStringLiteral("1:15"));
    EXPECT_EQ(preview->timeText(3725000), QStringLiteral("62:05"));
    EXPECT_EQ(preview->timeText(-20), QStringLiteral("0:00"));
    EXPECT_EQ(preview->timeText(59999), QStringLiteral("0:59"));
}

// A video starts a little way in, so that its first picture is not the
// often black opening frame.
TEST_F(MediaPreviewTest, VideoOpensPastItsFirstFrame)
{
    struct Case {
        int frames; // at 10 per second
        double startMs;
        int frame;
        const char* time;
    } cases[] = {
        { 10, 0, 0, "0:00 / 0:01" },
        { 16, 400, 4, "0:00 / 0:01" },
        { 100, 500, 5, "0:00 / 0:10" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        const QString path = video(QStringLiteral("v%1.mp4").arg(c.frames), c.frames);
        preview->showVideo(path, QImage(), QSize(320, 180));
        EXPECT_EQ(preview->kind(), MediaPreview::Video);
        EXPECT_TRUE(preview->isReady());
        EXPECT_TRUE(preview->transportBar()->isVisibleTo(preview));
        EXPECT_TRUE(preview->playButton()->isEnabled());
        EXPECT_NEAR(preview->positionMs(), c.startMs, 1.0);
        ASSERT_TRUE(waitUntil([&] { return !preview->frameView()->image().isNull(); }));
        EXPECT_EQ(shownFrame(), c.frame);
        EXPECT_EQ(preview->timeLabel()->text(), QString::fromLatin1(c.time));
        EXPECT_FALSE(preview->hasAudio());
    }
}

TEST_F(MediaPreviewTest, PlayNearTheEndStartsOverAndTheEndRestsOnTheFirstFrame)
{
    const QString path = video(QStringLiteral("short.mp4"), 20); // 2 s
    preview->showVideo(path, QImage(), QSize());
    ASSERT_TRUE(preview->isReady());
    const double duration = preview->durationMs();
    QList<double> times;
    QObject::connect(preview->frameSource(), &FrameSource::frame, preview,
        [&times](const QImage&, double ms) { times << ms; });

    struct Case {
        double fromEnd; // ms before the end where play is pressed
        bool startsOver;
    } cases[] = { { 50, true }, { 0, true }, { 700, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromEnd);
        const double pressedAtMs = duration - c.fromEnd; // a place in the video
        preview->seekFraction(pressedAtMs / duration);
        ASSERT_TRUE(waitUntil([&] { return !times.isEmpty(); }));
        times.clear();
        playingSignals.clear();
        preview->togglePlay();
        EXPECT_TRUE(preview->isPlaying());
        EXPECT_EQ(preview->playButton()->icon.name, QStringLiteral("ed_pause"));
        ASSERT_TRUE(waitUntil([&] { return !times.isEmpty(); }));
        // Where in the video the first frame played lies (its timestamp, not
        // a clock): from the start, or on from the place play was pressed.
        const double firstFrameAtMs = times.first();
        if (c.startsOver)
            EXPECT_LT(firstFrameAtMs, 2 * kFrameMs);
        else
            EXPECT_GE(firstFrameAtMs, pressedAtMs - 1.0);
        // The end: playback stops and rests on the first frame.
        ASSERT_TRUE(waitUntil([&] { return !preview->isPlaying(); }));
        EXPECT_EQ(playingSignals, (QList<bool> { true, false }));
        EXPECT_EQ(preview->positionMs(), 0.0);
        EXPECT_EQ(preview->seekSlider()->value(), 0);
        ASSERT_TRUE(waitUntil([&] { return shownFrame() == 0; }));
        times.clear();
    }

    // Moving the slider seeks; the transport moving it does not.
    times.clear();
    preview->seekSlider()->setValue(500);
    ASSERT_TRUE(waitUntil([&] { return !times.isEmpty(); }));
    EXPECT_NEAR(times.last(), duration / 2, 1.0);
    EXPECT_EQ(preview->timeLabel()->text(), QStringLiteral("0:01 / 0:02"));
}

TEST_F(MediaPreviewTest, RecordingSoundPlaysAndPausesWithThePicture)
{
    if (QProcess::execute(QStringLiteral("pactl"), { QStringLiteral("info") }) != 0)
        GTEST_FAIL() << "no PulseAudio server on the test desktop";
    const QString path = video(QStringLiteral("tone.mp4"), 100, { 660 });
    preview->showVideo(path, QImage(), QSize());
    ASSERT_TRUE(preview->hasAudio());
    preview->setFocus();
    QTest::keyClick(preview, Qt::Key_Space);
    EXPECT_TRUE(preview->isPlaying());
    ASSERT_TRUE(waitForSound(true));
    const std::vector<double> heard = listen(1000);
    EXPECT_GT(strength(heard, 660), 0.3);
    QTest::keyClick(preview, Qt::Key_Space);
    EXPECT_FALSE(preview->isPlaying());
    EXPECT_TRUE(waitForSound(false));
    EXPECT_LT(loudness(listen(500)), 0.01);
    // Closing the window silences it too.
    QTest::keyClick(preview, Qt::Key_Space);
    ASSERT_TRUE(waitForSound(true));
    window.hide();
    EXPECT_FALSE(preview->isPlaying());
    EXPECT_TRUE(waitForSound(false));
    preview->clear(); // nothing keeps sounding
    EXPECT_FALSE(preview->hasAudio());
}

TEST_F(MediaPreviewTest, GifFrameByFrame)
{
    preview->showGif(gif(QStringLiteral("eleven.gif"), 11), QImage());
    ASSERT_TRUE(preview->isReady());
    EXPECT_TRUE(preview->isPlaying());
    EXPECT_EQ(playingSignals, (QList<bool> { true }));
    EXPECT_EQ(preview->frameView()->sourceSize, QSize(64, 48));
    preview->togglePlay();
    EXPECT_FALSE(preview->isPlaying());
    EXPECT_EQ(preview->movie()->state(), QMovie::Paused);
    preview->seekFraction(0.5);
    EXPECT_EQ(preview->movie()->currentFrameNumber(), 5);
    EXPECT_EQ(preview->timeLabel()->text(), QStringLiteral("6 / 11"));
    EXPECT_EQ(preview->seekSlider()->value(), 500);
    EXPECT_EQ(qGray(preview->frameView()->image().pixel(10, 10)), 100);
    preview->togglePlay();
    EXPECT_TRUE(preview->isPlaying());
    EXPECT_EQ(playingSignals, (QList<bool> { true, false, true }));

    preview->showGif(gif(QStringLiteral("one.gif"), 1), QImage());
    ASSERT_TRUE(preview->isReady());
    preview->seekFraction(0.7);
    EXPECT_EQ(preview->movie()->currentFrameNumber(), 0);
    EXPECT_EQ(preview->seekSlider()->value(), 0);
    EXPECT_EQ(preview->timeLabel()->text(), QStringLiteral("1 / 1"));
}

// Files a history record may name that cannot be shown: a text instead of
// a picture (or the poster), a disabled transport, never a crash or a wait.
TEST_F(MediaPreviewTest, BrokenMediaShowItsText)
{
    const QString good = video(QStringLiteral("good.mp4"), 10);
    QFile in(good);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QByteArray noise(50000, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char(i * 131 + (i >> 5));
    // A GIF whose screen and image claim 65535 x 65535 pixels.
    QByteArray huge = QByteArray("GIF89a\xff\xff\xff\xff\x00\x00\x00", 13);
    huge += QByteArray("\x2c\x00\x00\x00\x00\xff\xff\xff\xff\x00\x08\x02\x4c\x01\x00\x3b", 16);
    const QString goodGif = gif(QStringLiteral("good.gif"), 3);
    QFile gifIn(goodGif);
    ASSERT_TRUE(gifIn.open(QIODevice::ReadOnly));
    const QByteArray gifBytes = gifIn.readAll();

    struct Case {
        const char* name;
        bool isGif;
        QString path;
        const char* text;
    } cases[] = {
        { "missing video", false, dir.filePath(QStringLiteral("none.mp4")), "视频文件缺失" },
        { "empty video", false, writeFile(QStringLiteral("zero.mp4"), {}), "无法读取这个视频" },
        { "truncated video", false, writeFile(QStringLiteral("half.mp4"), bytes.left(bytes.size() / 2)),
            "无法读取这个视频" },
        { "noise as video", false, writeFile(QStringLiteral("noise.mp4"), noise), "无法读取这个视频" },
        { "folder as video", false, dir.path(), "无法读取这个视频" },
        { "missing GIF", true, dir.filePath(QStringLiteral("none.gif")), "GIF 文件缺失" },
        { "empty GIF", true, writeFile(QStringLiteral("zero.gif"), {}), "无法读取这个 GIF" },
        { "noise as GIF", true, writeFile(QStringLiteral("noise.gif"), noise), "无法读取这个 GIF" },
        { "huge GIF", true, writeFile(QStringLiteral("huge.gif"), huge), "无法读取这个 GIF" },
        { "truncated GIF header", true, writeFile(QStringLiteral("cut.gif"), gifBytes.left(12)),
            "无法读取这个 GIF" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.isGif)
            preview->showGif(c.path, QImage());
        else
            preview->showVideo(c.path, QImage(), QSize());
        EXPECT_FALSE(preview->isReady());
        EXPECT_FALSE(preview->isPlaying());
        EXPECT_TRUE(preview->frameView()->image().isNull());
        EXPECT_EQ(preview->frameView()->emptyText(), QString::fromUtf8(c.text));
        EXPECT_TRUE(preview->transportBar()->isVisibleTo(preview));
        EXPECT_FALSE(preview->playButton()->isEnabled());
        EXPECT_FALSE(preview->seekSlider()->isEnabled());
        preview->togglePlay(); // nothing to play
        QTest::keyClick(preview, Qt::Key_Space);
        EXPECT_FALSE(preview->isPlaying());
    }
    // The poster stands in for a missing file.
    QImage poster(160, 90, QImage::Format_RGB32);
    poster.fill(Qt::red);
    preview->showVideo(dir.filePath(QStringLiteral("none.mp4")), poster, QSize(1600, 900));
    EXPECT_EQ(preview->frameView()->image().size(), QSize(160, 90));
    EXPECT_EQ(preview->frameView()->sourceSize, QSize(1600, 900));
}

class GuidePreviewTest : public MediaPreviewTest {
protected:
    QString guide(const QString& name, const QList<steps::Step>& list)
    {
        const QString folder = dir.filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        steps::StepDocument doc;
        doc.title = name;
        doc.steps = list;
        EXPECT_TRUE(steps::StepDocStore::save(doc, folder));
        return folder;
    }

    static steps::Step step(
        const QString& title, const QString& desc = {}, const QString& image = {}, bool hidden = false)
    {
        steps::Step s;
        s.title = title;
        s.desc = desc;
        s.image = image;
        s.hidden = hidden;
        return s;
    }

    QStringList texts(const char* objectName) const
    {
        // A cleared guide's labels wait for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList list;
        for (QLabel* label : preview->stepContent()->findChildren<QLabel*>(QString::fromLatin1(objectName)))
            list << label->text();
        return list;
    }
};

TEST_F(GuidePreviewTest, ListsVisibleStepsWithRenderedImages)
{
    const QString folder = guide(QStringLiteral("guide"),
        { step(QStringLiteral("hidden one"), {}, {}, true), step(QString()),
            step(QStringLiteral("hidden three"), {}, {}, true),
            step(QStringLiteral("   "), QStringLiteral("  \n ")),
            step(QStringLiteral("missing picture"), {}, QStringLiteral("gone.png")),
            step(QStringLiteral("picture"), QStringLiteral("Click Save"), QStringLiteral("shot.png")) });
    QImage shot(1600, 1000, QImage::Format_RGB32);
    shot.fill(Qt::white);
    ASSERT_TRUE(steps::StepDocStore::writeImage(folder, QStringLiteral("shot.png"), shot));

    preview->showSteps(folder);
    EXPECT_EQ(preview->kind(), MediaPreview::Steps);
    EXPECT_FALSE(preview->transportBar()->isVisibleTo(preview));
    EXPECT_EQ(texts("stepBadge"), (QStringList { "1", "2", "3", "4" }));
    EXPECT_EQ(texts("stepTitle"),
        (QStringList { QStringLiteral("（未命名）"), QStringLiteral("   "), QStringLiteral("missing picture"),
            QStringLiteral("picture") }));
    EXPECT_EQ(texts("stepDesc"), (QStringList { QStringLiteral("Click Save") }));
    ASSERT_TRUE(waitUntil([&] { return !preview->stepRenderPending(); }));
    const QList<QLabel*> images = preview->stepImageLabels();
    ASSERT_EQ(images.size(), 4);
    EXPECT_EQ(images.at(0), nullptr);
    EXPECT_EQ(images.at(1), nullptr);
    ASSERT_NE(images.at(2), nullptr);
    EXPECT_EQ(images.at(2)->height(), 120); // the placeholder stays
    EXPECT_TRUE(images.at(2)->pixmap().isNull());
    ASSERT_NE(images.at(3), nullptr);

    preview->stepScrollArea()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const auto& [viewport, shown] : { std::pair { 1200, 880 }, { 500, 412 }, { 300, 240 } }) {
        preview->resize(viewport, 700);
        QApplication::processEvents();
        ASSERT_EQ(preview->stepScrollArea()->viewport()->width(), viewport);
        EXPECT_EQ(images.at(3)->width(), shown) << viewport;
        EXPECT_EQ(images.at(3)->height(), qRound(shown * 1000 / 1600.0) + 2) << viewport;
    }
}

TEST_F(GuidePreviewTest, BrokenOrEmptyGuidesSayWhy)
{
    const QString broken = dir.filePath(QStringLiteral("broken"));
    ASSERT_TRUE(QDir().mkpath(broken));
    writeFile(QStringLiteral("broken/doc.json"), "{ \"steps\": [ {");
    const QString empty = guide(QStringLiteral("empty"), { step(QStringLiteral("gone"), {}, {}, true) });
    struct Case {
        QString folder;
        const char* hint;
    } cases[] = {
        { dir.filePath(QStringLiteral("nowhere")), "操作指南缺失或已损坏" },
        { broken, "操作指南缺失或已损坏" },
        { empty, "这份操作指南里还没有可见的步骤" },
    };
    for (const Case& c : cases) {
        preview->showSteps(c.folder);
        EXPECT_EQ(texts("stepHint"), QStringList { QString::fromUtf8(c.hint) }) << c.folder.toStdString();
        EXPECT_TRUE(texts("stepBadge").isEmpty());
    }

    // clear() while images are still being rendered stops the rendering;
    // the next guide starts afresh.
    QList<steps::Step> many;
    for (int i = 0; i < 6; ++i)
        many << step(QStringLiteral("s%1").arg(i), {}, QStringLiteral("s%1.png").arg(i));
    const QString big = guide(QStringLiteral("big"), many);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(steps::StepDocStore::writeImage(big, QStringLiteral("s%1.png").arg(i), image));
    preview->showSteps(big);
    EXPECT_TRUE(preview->stepRenderPending());
    preview->clear();
    EXPECT_FALSE(preview->stepRenderPending());
    preview->showSteps(big);
    ASSERT_TRUE(waitUntil([&] { return !preview->stepRenderPending(); }));
    for (QLabel* label : preview->stepImageLabels())
        EXPECT_FALSE(label->pixmap().isNull());
}

// Step pictures are read off the GUI thread: showing the guide reads none.
// One beyond the picture bounds (16000 × 16000, about 1 MB of PNG) is
// refused by its header and keeps its placeholder; a large one within them
// comes decoded at the preview's width; the steps after them show.
TEST_F(GuidePreviewTest, HugePicturesAreReadOffTheGuiThreadAndBounded)
{
    const QString folder = guide(QStringLiteral("huge"),
        { step(QStringLiteral("huge"), {}, QStringLiteral("huge.png")),
            step(QStringLiteral("large"), {}, QStringLiteral("large.png")),
            step(QStringLiteral("plain"), {}, QStringLiteral("plain.png")) });
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile file(QDir(folder).filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    put("huge.png", blackPng(16000, 16000));
    put("large.png", blackPng(9000, 6000));
    QImage plain(400, 300, QImage::Format_RGB32);
    plain.fill(Qt::gray);
    ASSERT_TRUE(steps::StepDocStore::writeImage(folder, QStringLiteral("plain.png"), plain));

    preview->showSteps(folder);
    const QList<QLabel*> labels = preview->stepImageLabels();
    ASSERT_EQ(labels.size(), 3);
    EXPECT_TRUE(preview->stepRenderPending());
    for (QLabel* label : labels)
        EXPECT_TRUE(label->pixmap().isNull()) << "read on the GUI thread";
    ASSERT_TRUE(waitUntil([&] { return !preview->stepRenderPending(); }));
    EXPECT_TRUE(labels.at(0)->pixmap().isNull());
    EXPECT_EQ(labels.at(0)->height(), 120);
    ASSERT_FALSE(labels.at(1)->pixmap().isNull());
    EXPECT_NEAR(double(labels.at(1)->height() - 2) / labels.at(1)->width(), 6000.0 / 9000, 0.02);
    EXPECT_FALSE(labels.at(2)->pixmap().isNull());
}

// The space key belongs to the preview only while something plays.
TEST_F(GuidePreviewTest, SpaceKeyGoesOnWithoutVideoOrGif)
{
    class KeyCounter : public QWidget {
    public:
        int keys = 0;

    protected:
        void keyPressEvent(QKeyEvent*) override { ++keys; }
    } parent;
    auto* own = new MediaPreview(Theme::light(), &parent);
    QTest::keyClick(own, Qt::Key_Space);
    EXPECT_EQ(parent.keys, 1);
    own->showSteps(guide(QStringLiteral("g"), { step(QStringLiteral("one")) }));
    QTest::keyClick(own, Qt::Key_Space);
    EXPECT_EQ(parent.keys, 2);
    own->showGif(gif(QStringLiteral("k.gif"), 3), QImage());
    QTest::keyClick(own, Qt::Key_Space);
    EXPECT_EQ(parent.keys, 2);
    EXPECT_FALSE(own->isPlaying());
}

// A video, a GIF and a guide in both themes, kept as PNG files under
// build/test-output/history-media for people to look at.
TEST_F(GuidePreviewTest, SavedScreenshots)
{
    const QString out = QStringLiteral(KIVREL_BINARY_DIR "/test-output/history-media");
    ASSERT_TRUE(QDir().mkpath(out));
    const QString clip = video(QStringLiteral("shot.mp4"), 30);
    const QString anim = gif(QStringLiteral("shot.gif"), 6);
    QImage image(900, 560, QImage::Format_RGB32);
    image.fill(QColor(0xdd, 0xe4, 0xee));
    {
        QPainter painter(&image);
        painter.fillRect(QRect(60, 60, 300, 40), QColor(0x33, 0x66, 0xcc));
    }
    const QString folder = guide(QStringLiteral("shots"),
        { step(QStringLiteral("打开设置"), QStringLiteral("点击右上角的齿轮图标。"), QStringLiteral("a.png")),
            step(QStringLiteral("保存"), QStringLiteral("点击保存按钮。"), QStringLiteral("a.png")) });
    ASSERT_TRUE(steps::StepDocStore::writeImage(folder, QStringLiteral("a.png"), image));
    for (const bool dark : { false, true }) {
        const Theme theme = dark ? Theme::darkTheme() : Theme::light();
        preview->setTheme(theme);
        window.setStyleSheet(QStringLiteral("background: %1;").arg(theme.surface.name()));
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");

        preview->showVideo(clip, QImage(), QSize());
        ASSERT_TRUE(waitUntil([&] { return !preview->frameView()->image().isNull(); }));
        QImage shot = window.grab().toImage();
        EXPECT_TRUE(shot.save(out + QStringLiteral("/video-%1.png").arg(suffix)));

        preview->showGif(anim, QImage());
        preview->togglePlay();
        preview->seekFraction(0.6);
        shot = window.grab().toImage();
        EXPECT_TRUE(shot.save(out + QStringLiteral("/gif-%1.png").arg(suffix)));

        preview->showSteps(folder);
        ASSERT_TRUE(waitUntil([&] { return !preview->stepRenderPending(); }));
        QApplication::processEvents();
        shot = window.grab().toImage();
        EXPECT_TRUE(shot.save(out + QStringLiteral("/guide-%1.png").arg(suffix)));
        // The badges show in the accent colour.
        QLabel* badge = preview->stepContent()->findChild<QLabel*>(QStringLiteral("stepBadge"));
        ASSERT_NE(badge, nullptr);
        const QImage badgeShot = badge->grab().toImage();
        const QColor centre = badgeShot.pixelColor(3, badgeShot.height() / 2);
        EXPECT_LT(std::abs(centre.blue() - theme.accent.blue()), 40) << suffix.toStdString();
    }
}

} // namespace

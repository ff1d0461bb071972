// The video editor window on the test desktop with a real recording: what
// it shows after opening, playback through kept clips with sound, the state
// file and the effect defaults, and what bad input must not break.
#include "video/window/VideoEditWindow.h"

#include "EditWindowSupport.h"
#include "EditorFixture.h"
#include "MediaFixtures.h"
#include "SinkListener.h"
#include "config/AppInfo.h"
#include "history/CaptureHistory.h"
#include "edit/panel/BackgroundPanel.h"
#include "record/KivrelPackage.h"
#include "support/TestEnv.h"
#include "support/XTestInput.h"
#include "support/ZipEntrySize.h"
#include "platform/FileDialogs.h"
#include "ui/ActionButton.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/FrameSource.h"
#include "ui/SegmentedControl.h"
#include "video/editor/VideoTimeline.h"
#include "video/window/EditorState.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLayout>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

using namespace kivrel;
using namespace kivrel::test;
using kivrel::ui::VideoEditWindow;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

ino_t inodeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QByteArray stateJson(const QList<std::pair<double, double>>& kept, double durationMs)
{
    video::VideoEffects effects;
    return video::stateFileBytes(effects, kept, durationMs);
}

void pumpFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    waitUntil([&] { return clock.elapsed() >= ms; }, ms + kHangGuardMs);
}

class VideoEditWindowTest : public EditWindowTest {
protected:
    std::unique_ptr<VideoEditWindow> makeWindow(const QString& theme = QStringLiteral("light"))
    {
        SettingsConfig config;
        config.theme = theme;
        auto window = std::make_unique<VideoEditWindow>(config);
        window->show();
        return window;
    }

    // The frame number of each frame the window's decoder delivers.
    void watchNumbers(VideoEditWindow* window)
    {
        numbers.clear();
        QObject::connect(window->frameSource(), &ui::FrameSource::frame, window,
            [this](const QImage& image, double) { numbers << frameNumberIn(image); });
    }

    // Picks the photo at `path` as the background the way a user does: the
    // photo tile of the background page clicked, the file dialog answered.
    // True once the background is that photo.
    bool choosePhoto(VideoEditWindow* window, const QString& path)
    {
        window->setSection(VideoEditWindow::Background);
        if (!waitUntil([&] { return window->isVisible(); }))
            return false;
        // The photo tile sits with the pictures, shown for a picture background.
        window->effects().bg.type = edit::BackgroundType::Blurred;
        window->lookChanged();
        window->backgroundEditor()->rebuild();
        // The tiles the rebuild replaced go first.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* tile = window->backgroundEditor()->findChild<QWidget*>(QStringLiteral("bgPhotoTile"));
        if (!tile || !waitUntil([&] { return tile->isVisible(); }))
            return false;
        ui::dialogs::setFileResponder([&](const platform::FileDialogRequest&) {
            return std::optional<QList<QString>>(QList<QString> { path });
        });
        XTestInput input;
        window->activateWindow();
        if (input.isValid())
            input.click(tile->mapToGlobal(tile->rect().center()));
        const bool chosen = input.isValid() && waitUntil([&] {
            return window->effects().bg.type == edit::BackgroundType::Image
                && window->backgroundPhotoPath() == QFileInfo(path).absoluteFilePath();
        });
        ui::dialogs::setFileResponder({});
        return chosen;
    }

    QList<int> numbers;
};

// --- The state file's reading and the blocks, without a window.

TEST(EditorStateFile, AcceptsOnlyItsOwnRecordingAndNormalisesWhatItReads)
{
    const double duration = 12300;
    struct Case {
        const char* name;
        double writtenMs;
        bool ok;
    };
    for (const Case& c : { Case { "same duration", 12300, true }, Case { "50 ms longer", 12350, true },
             Case { "50 ms shorter", 12250, true }, Case { "51 ms longer", 12351, false },
             Case { "51 ms shorter", 12249, false } }) {
        EXPECT_EQ(video::readStateFile(stateJson({ { 0, 1000 } }, c.writtenMs), duration, 50).ok, c.ok)
            << c.name;
    }
    EXPECT_FALSE(video::readStateFile("{\"segments\":[[0,1000]]}", duration, 50).ok) << "no duration";
    EXPECT_FALSE(video::readStateFile("not json", duration, 50).ok);
    EXPECT_FALSE(video::readStateFile("[1,2]", duration, 50).ok);

    // Out of order, overlapping, outside the recording and not finite: the
    // kept time is never counted twice.
    QJsonObject object = QJsonDocument::fromJson(stateJson({}, duration)).object();
    const QByteArray ranges = "[[5000,8000],[0,2000],[1500,3000],[7000,7500],[-400,100],[12000,99999],"
                              "[20000,30000],[4000,4010]]";
    QByteArray bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    bytes.replace(QByteArray("\"segments\":[]"), QByteArray("\"segments\":").append(ranges));
    const video::StateFile state = video::readStateFile(bytes, duration, 50);
    ASSERT_TRUE(state.ok);
    EXPECT_EQ(state.kept, (video::TimeRanges { { 0, 3000 }, { 5000, 8000 }, { 12000, 12300 } }));

    bytes = QJsonDocument(object).toJson(QJsonDocument::Compact);
    bytes.replace("\"segments\":[]", "\"segments\":[[20000,30000],[-9,-1]]");
    const video::StateFile outside = video::readStateFile(bytes, duration, 50);
    EXPECT_TRUE(outside.ok);
    EXPECT_TRUE(outside.kept.isEmpty());
}

TEST(EditorStateFile, BlocksCoverTheRecordingWithoutGapsOrOverlaps)
{
    QList<video::CameraSegment> camera(3);
    camera[0].startMs = -500;
    camera[0].endMs = 1000;
    camera[1].startMs = 500;
    camera[1].endMs = 1000.5;
    camera[2].startMs = 1200;
    camera[2].endMs = 3000;
    camera[2].camera.size = 0.7;
    const QList<video::CameraSegment> cameraOut = video::normalizedBlocks(camera, 2500);
    ASSERT_EQ(cameraOut.size(), 2);
    EXPECT_EQ(cameraOut[0].startMs, 0);
    EXPECT_EQ(cameraOut[0].endMs, 1000);
    EXPECT_EQ(cameraOut[1].startMs, 1000);
    EXPECT_EQ(cameraOut[1].endMs, 2500);
    EXPECT_EQ(cameraOut[1].camera.size, 0.7) << "a block keeps its own settings";

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<video::AudioLaneSegment> audio
        = { { 4000, 9000, false }, { 0, 3000, true }, { nan, 100, true }, { 2500, 4500, true } };
    const QList<video::AudioLaneSegment> audioOut = video::normalizedBlocks(audio, 6000);
    // The block that is no number sorts after the other one at 0 and is
    // overtaken by it.
    EXPECT_EQ(audioOut,
        (QList<video::AudioLaneSegment> { { 0, 3000, true }, { 3000, 4500, true }, { 4500, 6000, false } }));
    EXPECT_TRUE(video::normalizedBlocks(audio, 0).isEmpty());
}

// --- The window with the recording.

TEST_F(VideoEditWindowTest, OpensAPackageOnItsFirstFrameWithItsLengthAndChips)
{
    const QString state = dir.filePath(QStringLiteral("state/edit.json"));
    for (const QString& theme : { QStringLiteral("light"), QStringLiteral("dark") }) {
        auto window = makeWindow(theme);
        window->setStatePath(state);
        QString error;
        ASSERT_TRUE(window->openKivrel(fixture.package, &error)) << error.toStdString();
        watchNumbers(window.get());
        EXPECT_EQ(window->packagePath(), fixture.package);
        EXPECT_EQ(window->videoSize(), QSize(1920, 1080));
        EXPECT_NEAR(window->durationMs(), 12300, 40);
        EXPECT_EQ(window->audioTrackCount(), 2);
        ASSERT_TRUE(waitUntil([&] { return !numbers.isEmpty(); }));
        EXPECT_EQ(numbers.first(), 0);
        EXPECT_EQ(window->playhead(), 0);
        EXPECT_EQ(window->timeLabel()->text(), QStringLiteral("0:00.0 / 0:12.3"));
        EXPECT_EQ(window->aspectChips()->current, 0) << "\"auto\" is the first chip";
        EXPECT_TRUE(window->speakerButton()->isVisibleTo(window.get()));
        EXPECT_TRUE(window->micButton()->isVisibleTo(window.get()));
        EXPECT_EQ(window->timeline()->duration(), window->durationMs());
        EXPECT_TRUE(window->findChild<ui::ActionButton*>(QStringLiteral("videoUndo"))
                        ->toolTip()
                        .endsWith(QStringLiteral("Ctrl+Z")));
        EXPECT_TRUE(window->findChild<ui::ActionButton*>(QStringLiteral("videoRedo"))
                        ->toolTip()
                        .endsWith(QStringLiteral("Ctrl+Shift+Z")));
        EXPECT_TRUE(window->findChild<ui::ActionButton*>(QStringLiteral("videoSplit"))
                        ->toolTip()
                        .endsWith(QStringLiteral("Ctrl+B")));
        window->zoomInButton()->click();
        EXPECT_DOUBLE_EQ(window->timeline()->viewZoom(), 1.5);
        window->zoomOutButton()->click();
        EXPECT_DOUBLE_EQ(window->timeline()->viewZoom(), 1.0);
        // The recorded clicks give zoom segments when no edit was kept.
        EXPECT_FALSE(window->effects().zoom.segments.isEmpty());

        // The package lies unpacked in a private folder of the runtime folder.
        const QString unpacked = window->extractDir();
        ASSERT_FALSE(unpacked.isEmpty());
        EXPECT_TRUE(QFileInfo(unpacked).fileName().startsWith(VideoEditWindow::scratchPrefix()));
        EXPECT_EQ(QFileInfo(unpacked).absolutePath(), QDir(VideoEditWindow::scratchRoot()).absolutePath());
        EXPECT_EQ(QFile::permissions(unpacked) & 0x0077, 0) << "others may not look in";
        EXPECT_TRUE(window->videoPath().startsWith(unpacked));

        pumpFor(300);
        const QString shots = QStringLiteral(KIVREL_SHOTS_DIR "/video-editor");
        QDir().mkpath(shots);
        window->grab().save(QDir(shots).filePath(QStringLiteral("window-%1.png").arg(theme)));

        // The next package replaces the folder of the first one; closing
        // the window removes its own.
        ASSERT_TRUE(window->openKivrel(fixture.package, &error));
        EXPECT_FALSE(QFileInfo::exists(unpacked));
        const QString second = window->extractDir();
        EXPECT_TRUE(QFileInfo::exists(second));
        window.reset();
        EXPECT_FALSE(QFileInfo::exists(second));
    }

    // A plain video opens without input: no zoom, no package.
    const QString mov = dir.filePath(QStringLiteral("clip.MOV"));
    ASSERT_TRUE(QFile::copy(fixture.video, mov));
    auto window = makeWindow();
    ASSERT_TRUE(window->open(mov, {}, {}, {}));
    EXPECT_TRUE(window->packagePath().isEmpty());
    EXPECT_TRUE(window->extractDir().isEmpty());
    EXPECT_TRUE(window->effects().zoom.segments.isEmpty());
}

TEST_F(VideoEditWindowTest, PlaysOnlyTheKeptClipsAndSeeksIntoThem)
{
    const QString state = dir.filePath(QStringLiteral("edit.json"));
    auto window = makeWindow();
    // The first open learns the duration the state file must name.
    ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
    const double duration = window->durationMs();
    ASSERT_TRUE(writeBytes(state, stateJson({ { 5000, 8000 }, { 0, 2000 } }, duration)));
    window->setStatePath(state);
    ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
    EXPECT_EQ(window->segments().ranges, (video::TimeRanges { { 0, 2000 }, { 5000, 8000 } }));
    EXPECT_EQ(window->timeLabel()->text(), QStringLiteral("0:00.0 / 0:05.0"));

    // The keys and the play button, pressed for real.
    window->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == window.get(); }));
    XTestInput keyboard;
    ASSERT_TRUE(keyboard.isValid());
    struct Key {
        const char* key;
        QStringList modifiers;
        double lands;
    };
    for (const Key& k : { Key { "Right", {}, 1000 }, Key { "Right", { QStringLiteral("Shift_L") }, 6000 },
             Key { "Left", {}, 5000 }, Key { "Left", {}, 5000 } /* 4000 is cut: the next kept start */,
             Key { "Left", { QStringLiteral("Shift_L") }, 0 } }) {
        ASSERT_TRUE(keyboard.tapKey(QString::fromLatin1(k.key), k.modifiers));
        EXPECT_TRUE(waitUntil([&] { return window->playhead() == k.lands; })) << k.key << " to " << k.lands;
    }
    ASSERT_TRUE(keyboard.tapKey(QStringLiteral("space")));
    ASSERT_TRUE(waitUntil([&] { return window->isPlaying(); }));
    EXPECT_EQ(window->playButton()->icon.name, QStringLiteral("ed_pause"));
    keyboard.click(window->playButton()->mapToGlobal(window->playButton()->rect().center()));
    ASSERT_TRUE(waitUntil([&] { return !window->isPlaying(); }));
    EXPECT_EQ(window->playButton()->icon.name, QStringLiteral("ed_play"));

    // Seeks faster than frames come: the one under way finishes, the
    // newest follows, those between are passed over, and nothing shown is
    // older than what was shown before.
    window->recordShownFrames(true);
    window->seekTo(5500);
    window->seekTo(6000);
    window->seekTo(6500);
    ASSERT_TRUE(waitUntil([&] { return window->shownFrames().contains(6500); }));
    pumpFor(200);
    const QList<double> scrubbed = window->shownFrames();
    EXPECT_FALSE(scrubbed.contains(6000));
    EXPECT_EQ(scrubbed.last(), 6500);
    EXPECT_TRUE(std::is_sorted(scrubbed.cbegin(), scrubbed.cend()));
    window->recordShownFrames(false);

    // Seeks land in kept time only.
    struct Seek {
        double to;
        double lands;
        const char* label;
    };
    for (const Seek& s : { Seek { 3000, 5000, "0:02.0 / 0:05.0" }, Seek { 9000, 8000, "0:05.0 / 0:05.0" },
             Seek { -500, 0, "0:00.0 / 0:05.0" }, Seek { 6500, 6500, "0:03.5 / 0:05.0" },
             Seek { 2000, 5000, "0:02.0 / 0:05.0" } }) {
        window->seekTo(s.to);
        EXPECT_EQ(window->playhead(), s.lands) << "seek to " << s.to;
        EXPECT_EQ(window->timeLabel()->text(), QString::fromLatin1(s.label)) << "seek to " << s.to;
    }

    // Played from the start: the gap is never shown, and playback ends at
    // the last kept end.
    window->seekTo(0);
    window->recordShownFrames(true);
    window->togglePlay();
    EXPECT_TRUE(window->isPlaying());
    ASSERT_TRUE(waitUntil([&] { return !window->isPlaying(); }));
    const QList<double> shown = window->shownFrames();
    ASSERT_GT(shown.size(), 60);
    for (double ms : shown) {
        EXPECT_FALSE(ms > 2000 + 34 && ms < 5000) << "gap frame shown at " << ms;
        EXPECT_LE(ms, 8000 + 34);
    }
    EXPECT_GE(shown.last(), 7900);
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](double ms) { return ms >= 5000 && ms < 5200; }));
    EXPECT_EQ(window->playButton()->icon.name, QStringLiteral("ed_play"));

    // With loop on, reaching the end starts again at the first kept start.
    window->setLoop(true);
    EXPECT_TRUE(window->loopButton()->isChecked());
    window->seekTo(7000);
    window->recordShownFrames(true);
    window->togglePlay();
    ASSERT_TRUE(waitUntil([&] {
        const QList<double>& seen = window->shownFrames();
        return seen.size() > 2 && seen.last() < 1000 && seen.first() >= 7000;
    }));
    EXPECT_TRUE(window->isPlaying());
    window->togglePlay();
    EXPECT_FALSE(window->isPlaying());
}

TEST_F(VideoEditWindowTest, TheMicrophoneSwitchSilencesOnlyTheMicrophone)
{
    if (QProcess::execute(QStringLiteral("pactl"), { QStringLiteral("info") }) != 0)
        GTEST_FAIL() << "no PulseAudio server on the test desktop";
    auto window = makeWindow();
    QString error;
    ASSERT_TRUE(window->openKivrel(fixture.package, &error)) << error.toStdString();
    ASSERT_TRUE(window->micButton()->isChecked());
    window->micButton()->click();
    EXPECT_FALSE(window->effects().micAudio.on);
    EXPECT_TRUE(window->effects().sysAudio.on);
    EXPECT_FALSE(window->micButton()->isChecked());
    EXPECT_EQ(window->micButton()->icon.name, QStringLiteral("ed_micOff"));

    window->togglePlay();
    ASSERT_TRUE(waitForSound(true));
    const std::vector<double> heard = listen(1500);
    window->togglePlay();
    EXPECT_GT(strength(heard, kSystemTone), 0.3);
    EXPECT_LT(strength(heard, kMicTone), 0.05);
    EXPECT_TRUE(waitForSound(false));
}

TEST_F(VideoEditWindowTest, TheStateFileIsWrittenOnceABurstIsOverAndChangesAreAnnounced)
{
    const QString state = dir.filePath(QStringLiteral("rec/edit.json"));
    auto window = makeWindow();
    QSignalSpy edited(window.get(), &VideoEditWindow::stateEdited);
    QSignalSpy shown(window.get(), &VideoEditWindow::frameShown);
    window->setStatePath(state);
    ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
    // Opening schedules the first write, which only records the bytes.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(state); }));
    // The thumbnail of a change is the frame on show.
    ASSERT_TRUE(waitUntil([&] { return shown.count() > 0; }));
    pumpFor(100);
    EXPECT_EQ(edited.count(), 0);
    const ino_t first = inodeOf(state);

    // Ten chip picks as fast as a hand can make them: one write, 500 ms on.
    for (int i = 0; i < 10; ++i)
        window->chooseAspect(i % 5);
    EXPECT_EQ(inodeOf(state), first) << "nothing written during the burst";
    ASSERT_TRUE(waitUntil([&] { return edited.count() > 0; }));
    const ino_t second = inodeOf(state);
    EXPECT_NE(second, first);
    pumpFor(1200);
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(inodeOf(state), second) << "the burst was written once";
    EXPECT_FALSE(edited.first().first().value<QImage>().isNull());
    const QJsonObject written = QJsonDocument::fromJson(fileBytes(state)).object();
    EXPECT_EQ(written.value(QStringLiteral("bg")).toObject().value(QStringLiteral("aspectRatio")).toString(),
        QStringLiteral("4:3"));
    EXPECT_NEAR(written.value(QStringLiteral("durationMs")).toDouble(), window->durationMs(), 0.001);

    // Saving without a change announces nothing; nor does the first save
    // to a new path.
    window->saveState(true);
    EXPECT_EQ(edited.count(), 1);
    const QString other = dir.filePath(QStringLiteral("other.json"));
    window->setStatePath(other);
    window->chooseAspect(1);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(other); }));
    pumpFor(200);
    EXPECT_EQ(edited.count(), 1);

    // Reopened, the recording comes back with its edit and without the
    // zoom detected on a first opening.
    window = makeWindow();
    window->setStatePath(other);
    ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
    EXPECT_EQ(window->effects().bg.aspectRatio, QStringLiteral("16:9"));
    EXPECT_EQ(window->aspectChips()->current, 1);
}

TEST_F(VideoEditWindowTest, DefaultsCarryTheLookButNothingOfOneRecording)
{
    // Damaged defaults give the type's own and are marked as taken.
    for (const QByteArray& damaged :
        { QByteArray("{\"cursor\": [1, 2"), QByteArray("[1,2,3]"), QByteArray("\x00\xff") }) {
        appSettings().clear();
        appSettings().setValue(QStringLiteral("videoEffects"), damaged);
        EXPECT_EQ(makeWindow()->effects(), video::VideoEffects {}) << damaged.toStdString();
        EXPECT_TRUE(appSettings().value(QStringLiteral("videoEffectsDefaultsV2")).toBool());
    }
    appSettings().clear();

    // Defaults stored before the two changed ones: taken once with the new
    // values of those two.
    video::VideoEffects old;
    old.keys.style = QStringLiteral("stroke");
    old.cursor.idleHide = false;
    old.cursor.size = 31;
    appSettings().setValue(
        QStringLiteral("videoEffects"), QJsonDocument(old.toJson()).toJson(QJsonDocument::Compact));
    auto window = makeWindow();
    EXPECT_EQ(window->effects().keys.style, QStringLiteral("fill"));
    EXPECT_TRUE(window->effects().cursor.idleHide);
    EXPECT_EQ(window->effects().cursor.size, 31);
    EXPECT_TRUE(appSettings().value(QStringLiteral("videoEffectsDefaultsV2")).toBool());

    ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
    window->effects().keys.style = QStringLiteral("stroke");
    window->effects().cursor.idleHide = false;
    window->effects().sysAudio.segments = { { 0, 1000, false }, { 1000, 12300, true } };
    window->effects().sysAudio.on = false;
    video::CameraSegment block;
    block.endMs = 500;
    window->effects().cameraSegments = { block };
    video::VideoSegments cut = window->segments();
    cut.reset(window->durationMs());
    cut.split(4000);
    cut.remove(0);
    window->setSegments(cut);
    ASSERT_FALSE(window->effects().zoom.segments.isEmpty());
    window->chooseAspect(3);

    auto next = makeWindow();
    EXPECT_EQ(next->effects().keys.style, QStringLiteral("stroke")) << "the user's choice stays";
    EXPECT_FALSE(next->effects().cursor.idleHide);
    EXPECT_EQ(next->effects().bg.aspectRatio, QStringLiteral("1:1"));
    EXPECT_TRUE(next->effects().zoom.segments.isEmpty());
    EXPECT_TRUE(next->effects().segments.isEmpty());
    EXPECT_EQ(next->effects().trimStartMs, 0);
    EXPECT_EQ(next->effects().trimEndMs, -1);
    EXPECT_TRUE(next->effects().cameraSegments.isEmpty());
    EXPECT_TRUE(next->effects().sysAudio.on);
    EXPECT_TRUE(next->effects().sysAudio.segments.isEmpty());
}

TEST_F(VideoEditWindowTest, AFileThatCannotBeOpenedLeavesTheRecordingAndItsStateAlone)
{
    const QString keptState = dir.filePath(QStringLiteral("kept.json"));
    const QString newState = dir.filePath(QStringLiteral("new.json"));
    auto window = makeWindow();
    window->setStatePath(keptState);
    ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
    window->saveState(false);
    ASSERT_TRUE(QFileInfo::exists(keptState));

    const QString truncated = dir.filePath(QStringLiteral("truncated.mp4"));
    ASSERT_TRUE(writeBytes(truncated, fileBytes(fixture.video).left(400000)));
    const QString notZip = dir.filePath(QStringLiteral("broken.kivrel"));
    ASSERT_TRUE(writeBytes(notZip, "PK\x03\x04 this is not a package"));
    const QString truncatedPackage = dir.filePath(QStringLiteral("truncated.kivrel"));
    ASSERT_TRUE(writeBytes(truncatedPackage, fileBytes(fixture.package).left(600000)));
    const QString scratch = VideoEditWindow::scratchRoot();
    const auto leftovers = [&] {
        return QDir(scratch).entryList({ VideoEditWindow::scratchPrefix() + u'*' }, QDir::Dirs).size();
    };
    const qsizetype before = leftovers();

    for (const QString& bad : { truncated, notZip, truncatedPackage }) {
        window->setStatePath(newState);
        QString error;
        const bool opened = bad.endsWith(QLatin1String(".kivrel")) ? window->openKivrel(bad, &error)
                                                                   : window->open(bad, {}, {}, {}, &error);
        EXPECT_FALSE(opened) << bad.toStdString();
        EXPECT_FALSE(error.isEmpty()) << bad.toStdString();
        if (bad == truncated) {
            EXPECT_TRUE(error.startsWith(VideoEditWindow::tr("无法读取视频") + u'\n'))
                << "the decoder's English reason only as a detail: " << error.toStdString();
        }
        EXPECT_EQ(window->videoPath(), fixture.video);
        EXPECT_TRUE(window->hasRecording());
        EXPECT_EQ(window->statePath(), keptState);
        EXPECT_EQ(leftovers(), before) << "no unpacked files stay behind";

        // An edit after the failure goes to the shown recording's file.
        window->chooseAspect(2);
        window->saveState(true);
        EXPECT_FALSE(QFileInfo::exists(newState)) << bad.toStdString();
        const QJsonObject kept = QJsonDocument::fromJson(fileBytes(keptState)).object();
        EXPECT_EQ(kept.value(QStringLiteral("bg")).toObject().value(QStringLiteral("aspectRatio")).toString(),
            QStringLiteral("9:16"));
        window->chooseAspect(0);
        window->saveState(false);
    }
}

TEST_F(VideoEditWindowTest, SavesPackagesWithoutEverLosingOne)
{
    auto window = makeWindow();
    QString error;
    const QString own = dir.filePath(QStringLiteral("own.kivrel"));
    ASSERT_TRUE(QFile::copy(fixture.package, own));
    ASSERT_TRUE(window->openKivrel(own, &error)) << error.toStdString();
    // What a package must give back: the recording and its input as they
    // came.
    const auto sameRecording = [&](const QString& package) {
        const QString out
            = QDir(dir.filePath(QStringLiteral("check"))).filePath(QFileInfo(package).fileName());
        QString reason;
        const record::PackageFiles files = record::KivrelPackage::extract(package, out, &reason);
        if (files.videoPath.isEmpty())
            return ::testing::AssertionFailure() << reason.toStdString();
        if (fileBytes(files.videoPath) != fileBytes(fixture.video))
            return ::testing::AssertionFailure() << "another video";
        const record::InputStore input
            = record::parseInputStore(fileBytes(files.mousePath), fileBytes(files.keyPath));
        if (input.mouse.size() != fixture.input.mouse.size()
            || input.keys.size() != fixture.input.keys.size())
            return ::testing::AssertionFailure() << "other input";
        if (files.statePath.isEmpty())
            return ::testing::AssertionFailure() << "no edit";
        return ::testing::AssertionSuccess();
    };

    // Onto itself (the files on show were unpacked from it): nothing lost.
    EXPECT_TRUE(window->saveKivrelTo(own, &error)) << error.toStdString();
    EXPECT_TRUE(sameRecording(own));
    // Elsewhere, also over an older file.
    const QString copy = dir.filePath(QStringLiteral("copy.kivrel"));
    ASSERT_TRUE(writeBytes(copy, "an older package"));
    EXPECT_TRUE(window->saveKivrelTo(copy, &error)) << error.toStdString();
    EXPECT_TRUE(sameRecording(copy));

    // Through the save panel: it proposes a free name in the movies folder
    // (made when missing) and what it answers gets the package.
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    QDir(movies).removeRecursively();
    platform::FileDialogRequest asked;
    const QString chosen = dir.filePath(QStringLiteral("chosen"));
    ui::dialogs::setFileResponder([&](const platform::FileDialogRequest& request) {
        asked = request;
        return std::optional<QList<QString>>(QList<QString> { chosen });
    });
    window->saveKivrel();
    ui::dialogs::setFileResponder({});
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(chosen + QStringLiteral(".kivrel")); }));
    EXPECT_TRUE(sameRecording(chosen + QStringLiteral(".kivrel")));
    EXPECT_EQ(asked.mode, platform::FileDialogRequest::SaveFile);
    EXPECT_TRUE(QFileInfo(movies).isDir());
    EXPECT_EQ(QFileInfo(asked.directory).absolutePath(), QDir(movies).absolutePath());
    EXPECT_TRUE(asked.directory.endsWith(QLatin1String(".kivrel"))) << asked.directory.toStdString();

    // A recording of plain files is packed from them, input included.
    ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
    const QString built = dir.filePath(QStringLiteral("built.kivrel"));
    EXPECT_TRUE(window->saveKivrelTo(built, &error)) << error.toStdString();
    const QString unpacked = dir.filePath(QStringLiteral("unpacked"));
    const record::PackageFiles files = record::KivrelPackage::extract(built, unpacked, &error);
    ASSERT_FALSE(files.videoPath.isEmpty()) << error.toStdString();
    EXPECT_EQ(fileBytes(files.videoPath), fileBytes(fixture.video));
    const record::InputStore input
        = record::parseInputStore(fileBytes(files.mousePath), fileBytes(files.keyPath));
    EXPECT_EQ(input.mouse.size(), fixture.input.mouse.size());
    EXPECT_EQ(input.keys.size(), fixture.input.keys.size());
    EXPECT_EQ(input.au, fixture.input.au);

    // A target the package cannot take (a folder of that name): refused
    // with a reason, and what was there stays.
    const QString taken = dir.filePath(QStringLiteral("taken.kivrel"));
    ASSERT_TRUE(QDir().mkpath(taken));
    ASSERT_TRUE(writeBytes(QDir(taken).filePath(QStringLiteral("inside")), "keep me"));
    EXPECT_FALSE(window->saveKivrelTo(taken, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(fileBytes(QDir(taken).filePath(QStringLiteral("inside"))), QByteArray("keep me"));
}

// A saved project reopens with its edit: the same clips, zooms and look,
// edit by edit, in a window that never saw the recording.
TEST_F(VideoEditWindowTest, SavedProjectsReopenWithTheirEdit)
{
    using Edit = std::function<void(VideoEditWindow&)>;
    const auto keep = [](video::TimeRanges ranges) {
        return [ranges](VideoEditWindow& w) {
            video::VideoSegments segments;
            segments.set(ranges);
            w.setSegments(segments);
        };
    };
    struct Case {
        const char* name;
        Edit edit;
    };
    const Case cases[] = {
        { "the middle cut out", keep({ { 0, 3000 }, { 6000, 12000 } }) },
        { "trimmed at both ends", keep({ { 1500, 9000 } }) },
        { "three clips", keep({ { 0, 2000 }, { 4000, 5000 }, { 8000, 11000 } }) },
        { "zooms set by hand",
            [](VideoEditWindow& w) {
                w.effects().zoom.enabled = true;
                w.effects().zoom.level = 0.5;
                w.effects().zoom.segments
                    = { { 1000, 2500, 0.1, 0.2, 0.5, 0.5 }, { 6000, 7200, 0.4, 0.3, 0.6, 0.6 } };
                w.effectsChanged(true);
            } },
        { "zoom switched off",
            [](VideoEditWindow& w) {
                w.effects().zoom.enabled = false;
                w.effects().zoom.segments.clear();
                w.effectsChanged(true);
            } },
        { "the look",
            [](VideoEditWindow& w) {
                w.chooseAspect(2);
                w.effects().bg.type = edit::BackgroundType::Color;
                w.effects().bg.color = QStringLiteral("#336699");
                w.effects().bg.padding = 70;
                w.effects().cursor.size = 30;
                w.effects().keys.show = true;
                w.lookChanged();
            } },
    };
    for (const Case& c : cases) {
        auto window = makeWindow();
        ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {})) << c.name;
        c.edit(*window);
        const QJsonObject edited = window->effects().toJson();
        const video::TimeRanges clips = window->segments().ranges;
        const QString saved = dir.filePath(QStringLiteral("%1.kivrel").arg(QString::fromLatin1(c.name)));
        QString error;
        ASSERT_TRUE(window->saveKivrelTo(saved, &error)) << c.name << ": " << error.toStdString();
        window.reset();

        // Opened as a file (no state of its own) and from the history (a
        // state path where nothing was written yet).
        for (const bool fromHistory : { false, true }) {
            auto reopened = makeWindow();
            if (fromHistory)
                reopened->setStatePath(dir.filePath(QStringLiteral("history-%1.json").arg(c.name)));
            ASSERT_TRUE(reopened->openKivrel(saved, &error)) << c.name << ": " << error.toStdString();
            EXPECT_EQ(reopened->segments().ranges, clips) << c.name;
            EXPECT_EQ(reopened->effects().toJson(), edited) << c.name;
        }
    }
}

// The window's own state file is the later edit of a recording from the
// history and wins over the package's; an edit that cannot be read refuses
// the package with the reason, and the recording on show stays.
TEST_F(VideoEditWindowTest, APackagesEditYieldsToTheLaterOneAndIsRefusedWhenUnreadable)
{
    auto window = makeWindow();
    ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
    video::VideoSegments packed;
    packed.set({ { 0, 4000 } });
    window->setSegments(packed);
    const QString package = dir.filePath(QStringLiteral("edited.kivrel"));
    ASSERT_TRUE(window->saveKivrelTo(package));

    const QString later = dir.filePath(QStringLiteral("later.json"));
    ASSERT_TRUE(writeBytes(later, stateJson({ { 5000, 9000 } }, window->durationMs())));
    auto fromHistory = makeWindow();
    fromHistory->setStatePath(later);
    QString error;
    ASSERT_TRUE(fromHistory->openKivrel(package, &error)) << error.toStdString();
    EXPECT_EQ(fromHistory->segments().ranges, (video::TimeRanges { { 5000, 9000 } }));

    // Hostile or broken edits, each in an otherwise good package.
    const QString video = fixture.video;
    struct Case {
        const char* name;
        QByteArray state;
    };
    const Case cases[] = {
        { "not JSON", "{\"durationMs\": 12300, \"segments\": [[0," },
        { "an array", "[12300]" },
        { "empty", "" },
        { "for another recording", stateJson({ { 0, 1000 } }, 60000) },
    };
    for (const Case& c : cases) {
        const QString state = dir.filePath(QStringLiteral("bad-edit.json"));
        ASSERT_TRUE(writeBytes(state, c.state));
        const QString bad = dir.filePath(QStringLiteral("bad.kivrel"));
        ASSERT_TRUE(record::KivrelPackage::package(record::PackageFiles { video, {}, {}, {}, state }, bad));
        error.clear();
        EXPECT_FALSE(window->openKivrel(bad, &error)) << c.name;
        EXPECT_EQ(error, VideoEditWindow::tr("工程里的剪辑无法读取")) << c.name;
        EXPECT_EQ(window->videoPath(), fixture.video) << c.name;
        EXPECT_EQ(window->segments().ranges, packed.ranges) << c.name;
    }
    // One too large to be an edit: refused by the unpacking, with its reason.
    const QString huge = dir.filePath(QStringLiteral("huge-edit.json"));
    ASSERT_TRUE(writeBytes(huge, QByteArray(qsizetype(record::KivrelPackage::kMaxStateBytes + 1), ' ')));
    const QString hugePackage = dir.filePath(QStringLiteral("huge.kivrel"));
    ASSERT_TRUE(
        record::KivrelPackage::package(record::PackageFiles { video, {}, {}, {}, huge }, hugePackage));
    EXPECT_FALSE(window->openKivrel(hugePackage, &error));
    EXPECT_EQ(error, QStringLiteral("edit.json in .kivrel is too large"));
    EXPECT_EQ(window->videoPath(), fixture.video);

    // A package of before, without an edit, opens as the uncut recording.
    const QString old = dir.filePath(QStringLiteral("old.kivrel"));
    ASSERT_TRUE(record::KivrelPackage::package(video, {}, {}, {}, old));
    auto fresh = makeWindow();
    ASSERT_TRUE(fresh->openKivrel(old, &error)) << error.toStdString();
    ASSERT_EQ(fresh->segments().ranges.size(), 1);
    EXPECT_EQ(fresh->segments().ranges.first().first, 0);
    EXPECT_NEAR(fresh->segments().ranges.first().second, fresh->durationMs(), 1);
}

// The background photo is packed into a saved project and comes back with
// the same pixels once the file it was chosen from is gone. A project that
// only names that file finds it there; one whose photo is nowhere (gone, or
// packed but broken) opens with a colour and a card naming the photo, its
// clips whole.
TEST_F(VideoEditWindowTest, TheBackgroundPhotoTravelsInsideTheProject)
{
    QImage photo(97, 61, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 2, y * 4, (x * y) % 256));
    }
    const QString photoPath = dir.filePath(QStringLiteral("beach.png"));
    ASSERT_TRUE(photo.save(photoPath));
    const video::TimeRanges clips { { 0, 4000 }, { 6000, 9000 } };

    auto window = makeWindow();
    ASSERT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
    video::VideoSegments kept;
    kept.set(clips);
    window->setSegments(kept);
    ASSERT_TRUE(choosePhoto(window.get(), photoPath));
    const QImage expected = window->backgroundPhoto();
    ASSERT_EQ(expected.size(), photo.size());
    const QJsonObject look = window->effects().toJson();
    const QString project = dir.filePath(QStringLiteral("photo.kivrel"));
    QString error;
    ASSERT_TRUE(window->saveKivrelTo(project, &error)) << error.toStdString();
    window.reset();
    ASSERT_TRUE(QFile::remove(photoPath));

    // Opened with the photo gone, then saved again from there and reopened:
    // the packed photo is what both show.
    QString again = project;
    for (int round = 0; round < 2; ++round) {
        auto reopened = makeWindow();
        ASSERT_TRUE(reopened->openKivrel(again, &error)) << error.toStdString();
        EXPECT_EQ(reopened->backgroundPhoto().convertToFormat(expected.format()), expected) << round;
        EXPECT_EQ(reopened->effects().toJson(), look) << round;
        EXPECT_EQ(reopened->segments().ranges, clips) << round;
        EXPECT_TRUE(reopened->backgroundNotice().isEmpty()) << reopened->backgroundNotice().toStdString();
        again = dir.filePath(QStringLiteral("again.kivrel"));
        ASSERT_TRUE(reopened->saveKivrelTo(again, &error)) << error.toStdString();
    }

    // Packages holding only the edit, and packages whose photo is broken.
    video::VideoEffects effects;
    effects.bg.type = edit::BackgroundType::Image;
    effects.bg.padding = 70;
    const QString missing = dir.filePath(QStringLiteral("gone/beach.png"));
    const QString found = dir.filePath(QStringLiteral("still-here.png"));
    ASSERT_TRUE(photo.save(found));
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    QByteArray truncated = fileBytes(found).left(60);
    truncated.append(QByteArray(4096, '\xff'));
    ASSERT_TRUE(writeBytes(broken, truncated));
    struct Case {
        const char* name;
        QString statedPath; // the path the edit names
        QString packedPhoto; // the file packed as the photo
        bool shown; // the photo comes back
        QString notice;
        bool overLimit = false; // the package lists the photo above its bound
    };
    const Case cases[] = {
        { "only a path, the file still there", found, {}, true, {} },
        { "only a path, the file gone", missing, {}, false,
            VideoEditWindow::tr("找不到背景照片“%1”，已换用默认背景").arg(missing) },
        { "a broken photo, the file still there", found, broken, true, {} },
        { "a broken photo, the file gone", missing, broken, false,
            VideoEditWindow::tr("找不到背景照片“%1”，已换用默认背景").arg(missing) },
        { "a broken photo and no path", {}, broken, false,
            VideoEditWindow::tr("工程里的背景照片无法读取，已换用默认背景") },
        { "an empty photo and no path", {}, dir.filePath(QStringLiteral("empty.png")), false,
            VideoEditWindow::tr("工程里的背景照片无法读取，已换用默认背景") },
        // Left packed: the file it was chosen from stands in, else a colour.
        { "an over-limit photo, the file still there", found, found, true, {}, true },
        { "an over-limit photo and no path", {}, found, false,
            VideoEditWindow::tr("工程里的背景照片无法读取，已换用默认背景"), true },
    };
    ASSERT_TRUE(writeBytes(dir.filePath(QStringLiteral("empty.png")), QByteArray()));
    const double durationMs = [&] {
        auto probe = makeWindow();
        return probe->open(fixture.video, fixture.input, {}, {}) ? probe->durationMs() : 0.0;
    }();
    ASSERT_GT(durationMs, 0);
    for (const Case& c : cases) {
        const QString state = dir.filePath(QStringLiteral("photo-edit.json"));
        ASSERT_TRUE(writeBytes(state, video::stateFileBytes(effects, clips, durationMs, c.statedPath)));
        const QString package = dir.filePath(QStringLiteral("case.kivrel"));
        ASSERT_TRUE(record::KivrelPackage::package(
            record::PackageFiles { fixture.video, {}, {}, {}, state, c.packedPhoto }, package, &error))
            << c.name << ": " << error.toStdString();
        if (c.overLimit) {
            ASSERT_TRUE(kivrel::test::restateZipEntrySize(
                package, "background.png", quint32(record::KivrelPackage::kMaxBackgroundBytes + 1)));
        }
        auto opened = makeWindow();
        ASSERT_TRUE(opened->openKivrel(package, &error)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(opened->segments().ranges, clips) << c.name;
        EXPECT_EQ(opened->effects().bg.padding, 70) << c.name;
        EXPECT_EQ(opened->backgroundNotice(), c.notice) << c.name;
        if (c.shown) {
            EXPECT_EQ(opened->effects().bg.type, edit::BackgroundType::Image) << c.name;
            EXPECT_EQ(opened->backgroundPhoto().convertToFormat(expected.format()), expected) << c.name;
        } else {
            EXPECT_EQ(opened->effects().bg.type, edit::BackgroundType::Color) << c.name;
            EXPECT_TRUE(opened->backgroundPhoto().isNull()) << c.name;
            // The card says it on screen too.
            ui::dialogs::DialogCard* card = nullptr;
            EXPECT_TRUE(waitUntil([&] { return (card = ui::dialogs::activeCard(opened.get())) != nullptr; }))
                << c.name;
        }
    }
}

// A recording reopened from the history (its state file, no project) finds
// its background photo in the copy kept beside the state once the file it
// was chosen from is gone; a later photo replaces the copy, and a colour
// background leaves the copy alone without showing it.
TEST_F(VideoEditWindowTest, AnEditKeepsACopyOfItsPhotoBesideItsState)
{
    const auto solid = [&](const QString& name, QRgb colour) {
        QImage photo(83, 47, QImage::Format_RGB32);
        photo.fill(colour);
        const QString path = dir.filePath(name);
        return photo.save(path) ? path : QString();
    };
    const QString first = solid(QStringLiteral("first.png"), qRgb(200, 40, 10));
    const QString second = solid(QStringLiteral("second.jpg"), qRgb(10, 90, 220));
    ASSERT_FALSE(first.isEmpty() || second.isEmpty());
    const QString statePath = dir.filePath(QStringLiteral("rec/edit.json"));
    const QString kept = CaptureHistory::keptPhotoPath(statePath);
    EXPECT_EQ(kept, dir.filePath(QStringLiteral("rec/edit.photo")));
    const video::TimeRanges clips { { 0, 3000 }, { 5000, 9000 } };

    const auto openFromHistory = [&] {
        auto window = makeWindow();
        window->setStatePath(statePath);
        EXPECT_TRUE(window->open(fixture.video, fixture.input, {}, {}));
        return window;
    };
    QImage expected;
    {
        auto window = openFromHistory();
        video::VideoSegments segments;
        segments.set(clips);
        window->setSegments(segments);
        ASSERT_TRUE(choosePhoto(window.get(), first));
        expected = window->backgroundPhoto();
        // Kept once the state is written after the edit, byte for byte.
        ASSERT_TRUE(waitUntil([&] { return fileBytes(kept) == fileBytes(first); }));
    }
    ASSERT_TRUE(QFile::remove(first));
    {
        auto window = openFromHistory();
        EXPECT_EQ(window->effects().bg.type, edit::BackgroundType::Image);
        EXPECT_EQ(window->backgroundPhoto(), expected);
        EXPECT_TRUE(window->backgroundNotice().isEmpty()) << window->backgroundNotice().toStdString();
        EXPECT_EQ(window->segments().ranges, clips);
        // The edit still names the file it was chosen from.
        EXPECT_EQ(window->backgroundPhotoPath(), QFileInfo(first).absoluteFilePath());

        // Another photo takes the copy's place.
        ASSERT_TRUE(choosePhoto(window.get(), second));
        expected = window->backgroundPhoto();
        ASSERT_TRUE(waitUntil([&] { return fileBytes(kept) == fileBytes(second); }));
    }
    ASSERT_TRUE(QFile::remove(second));
    {
        auto window = openFromHistory();
        EXPECT_EQ(window->backgroundPhoto(), expected);
        EXPECT_EQ(window->effects().bg.type, edit::BackgroundType::Image);
        window->effects().bg.type = edit::BackgroundType::Color;
        window->lookChanged();
    }
    {
        auto window = openFromHistory();
        EXPECT_EQ(window->effects().bg.type, edit::BackgroundType::Color);
        EXPECT_TRUE(window->backgroundNotice().isEmpty());
    }
}

TEST_F(VideoEditWindowTest, ScratchFoldersOfAKilledRunAreSweptAndLiveOnesKept)
{
    // A child makes its scratch folder as the window would and is killed.
    const QString root = VideoEditWindow::scratchRoot();
    QDir().mkpath(root);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const QString mine = QDir(root).filePath(
            VideoEditWindow::scratchPrefix() + QString::number(qint64(getpid())) + QStringLiteral("-abcdef"));
        ::mkdir(QFile::encodeName(mine).constData(), 0700);
        ::kill(getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const QString dead = QDir(root).filePath(
        VideoEditWindow::scratchPrefix() + QString::number(qint64(child)) + QStringLiteral("-abcdef"));
    ASSERT_TRUE(QFileInfo::exists(dead));
    // The first window of a run sweeps; later sweeps find the same.
    auto window = makeWindow();
    QString error;
    ASSERT_TRUE(window->openKivrel(fixture.package, &error)) << error.toStdString();
    const QString live = window->extractDir();
    VideoEditWindow::sweepScratchLeftovers();
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo::exists(live)) << "a running program's folder stays";
}

TEST_F(VideoEditWindowTest, TheBottomAreaAndTheSidePanelFitTheWindow)
{
    auto window = makeWindow();
    struct Case {
        int windowHeight;
        int wanted;
        int height;
    };
    for (const Case& c : { Case { 700, 10000, 408 }, Case { 1000, 10000, 560 }, Case { 1000, 100, 215 },
             Case { 700, 300, 300 } }) {
        window->resize(1280, c.windowHeight);
        ASSERT_TRUE(waitUntil([&] { return window->height() == c.windowHeight; }));
        window->setBottomHeight(c.wanted);
        EXPECT_EQ(window->bottomHeight(), c.height) << c.windowHeight << " high, " << c.wanted << " wanted";
    }

    // Hidden side panel: the top bar takes the whole width and says what the
    // window is; a rail button brings the panel back on its section.
    QLabel* title = nullptr;
    for (QLabel* label : window->topBar()->findChildren<QLabel*>())
        if (label->property("role").toString() == QLatin1String("title"))
            title = label;
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isVisibleTo(window.get()));
    window->setPanelVisible(false);
    EXPECT_TRUE(title->isVisibleTo(window.get()));
    ASSERT_TRUE(waitUntil([&] { return window->topBar()->x() == 0; }));
    EXPECT_EQ(window->topBar()->layout()->contentsMargins().left(), 16);
    auto* camera = window->findChild<QAbstractButton*>(QStringLiteral("videoRail4"));
    ASSERT_NE(camera, nullptr);
    camera->click();
    EXPECT_TRUE(window->panelVisible());
    EXPECT_EQ(window->section(), VideoEditWindow::Camera);
    EXPECT_TRUE(camera->isChecked());
    EXPECT_FALSE(title->isVisibleTo(window.get()));
}

} // namespace

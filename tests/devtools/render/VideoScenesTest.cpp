// The video editor's demo scenes in this process, on the test desktop: the
// opener on the demo recording, a recording the editor refuses, and the
// effects one scene's editor hands on to the next through the run's private
// settings.

#include "config/AppInfo.h"
#include "devtools/render/DemoRecording.h"
#include "devtools/render/RenderFrame.h"
#include "devtools/render/VideoScenes.h"
#include "video/window/VideoEditWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using namespace kivrel::render;

namespace {

// What `run` printed through the renderers' stream.
std::string printedBy(const std::function<void()>& run)
{
    testing::internal::CaptureStdout();
    run();
    demoOut().flush();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

kivrel::video::VideoEffects storedEffects()
{
    const QByteArray json = kivrel::appSettings().value(QStringLiteral("videoEffects")).toByteArray();
    return kivrel::video::VideoEffects::fromJson(QJsonDocument::fromJson(json).object());
}

} // namespace

TEST(DemoVideoEditor, OpenerRefusalAndEffectsHandedOn)
{
    const PrivateSettings settings;
    ASSERT_TRUE(settings.isValid());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const kivrel::SettingsConfig config = kivrel::SettingsConfig::defaults();
    DemoRecording recording;
    recordDemoVideo(recording);
    ASSERT_TRUE(recording.ready);

    // The opener: the window shown at its size on the recording, dressed in
    // the generated background, with the zoom found from the three clicks.
    {
        std::unique_ptr<kivrel::ui::VideoEditWindow> window = openDemoVideoEditor(recording, config);
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->size(), QSize(1280, 800));
        EXPECT_TRUE(window->hasRecording());
        EXPECT_NEAR(window->durationMs(), 8000, 1000 / 30.0);
        const kivrel::edit::BackgroundSettings& bg = window->effects().bg;
        EXPECT_EQ(bg.type, kivrel::edit::BackgroundType::Generated);
        EXPECT_EQ(bg.genStyle, QStringLiteral("aesthetic-fluid"));
        EXPECT_EQ(bg.cornerRadius, 14);
        EXPECT_EQ(bg.shadowSize, 24);
        EXPECT_EQ(bg.padding, 22);
        EXPECT_EQ(window->effects().zoom.segments.size(), 3);
        window->close();
    }

    // A video the editor cannot open: each chosen scene's folder with an
    // empty list and no frames, nothing printed, nothing counted as failed.
    DemoRecording refused;
    refused.videoPath = dir.filePath(QStringLiteral("not-a-video.mp4"));
    {
        QFile file(refused.videoPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no video here\n");
    }
    refused.input = recording.input;
    refused.ready = true;
    const QString refusedOut = dir.filePath(QStringLiteral("refused"));
    int failed = 0;
    EXPECT_EQ(printedBy([&] {
        recordVideoScenes(refusedOut, config, { "trim", "look" }, refused, &failed);
    }),
        "");
    EXPECT_EQ(failed, 0);
    for (const char* name : { "trim", "look" }) {
        const QDir clip(refusedOut + u'/' + QLatin1String(name));
        EXPECT_EQ(clip.entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList { "durations.txt" })
            << name;
        EXPECT_EQ(QFileInfo(clip.filePath(QStringLiteral("durations.txt"))).size(), 0) << name;
    }

    // Cursor, then keys: the keys editor starts from what the cursor editor
    // stored when it closed (the last preset and its click effect), and
    // stores its own captions in turn.
    const QString out = dir.filePath(QStringLiteral("frames"));
    EXPECT_EQ(printedBy([&] {
        recordVideoScenes(out, config, { "keys", "cursor" }, recording, &failed);
    }),
        "");
    EXPECT_EQ(failed, 0);
    const kivrel::video::VideoEffects stored = storedEffects();
    EXPECT_EQ(stored.cursor.preset, QStringLiteral("custom_arrow-line"));
    EXPECT_TRUE(stored.cursor.click);
    EXPECT_TRUE(stored.keys.show);
    EXPECT_EQ(stored.keys.style, QStringLiteral("fill"));
    EXPECT_EQ(stored.keys.fy, 0.5);
    EXPECT_EQ(stored.bg.genStyle, QStringLiteral("aesthetic-fluid"));
    EXPECT_TRUE(stored.zoom.segments.isEmpty());
    EXPECT_EQ(QDir(out).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({ "cursor", "keys" }));
}

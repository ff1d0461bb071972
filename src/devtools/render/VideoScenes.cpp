#include "devtools/render/VideoScenes.h"

#include "devtools/render/Clip.h"
#include "devtools/render/DemoRecording.h"
#include "devtools/render/DemoScripts.h"
#include "devtools/render/RenderFrame.h"
#include "video/window/VideoEditWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <array>

namespace kivrel::render {
namespace {

using ui::VideoEditWindow;

// The frames below repaint the editor only while their settle pumps events:
// the decoded frame of a seek arrives from the editor's worker in that time.
void sceneZoom(VideoEditWindow* window, Clip& clip)
{
    window->setSection(VideoEditWindow::Zoom);
    // 100 ms after each recorded click.
    for (const double ms : { 2100.0, 4400.0, 6100.0 })
        window->addZoomSegmentAt(ms);
    window->selectSegment(-1);
    pumpEvents(300);
    window->seekTo(0);
    clip.grab(window, 500, 70);
    constexpr int kStepMs = 60;
    constexpr int kLastMs = 7800;
    for (int t = kStepMs; t <= kLastMs; t += kStepMs) {
        window->seekTo(t);
        clip.grab(window, t == kLastMs ? 1000 : 60, 70);
    }
}

void sceneCursor(VideoEditWindow* window, Clip& clip)
{
    window->setSection(VideoEditWindow::Cursor);
    for (const char* preset :
        { "default", "light", "circle", "custom_hand", "custom_arrow-fill", "custom_arrow-line" }) {
        video::CursorEffects& cursor = window->effects().cursor;
        cursor.preset = QString::fromLatin1(preset);
        cursor.click = true;
        window->effectsChanged(false);
        // Round the rail and back, so that the panel shows the preset chosen.
        window->setSection(VideoEditWindow::Camera);
        window->setSection(VideoEditWindow::Cursor);
        // Around the click at 2000 ms.
        for (const double ms : { 1950.0, 2030.0, 2100.0, 2160.0, 2260.0 }) {
            window->seekTo(ms);
            clip.grab(window, 110, 120);
        }
        clip.grab(window, 500, 60);
    }
}

void sceneKeys(VideoEditWindow* window, Clip& clip)
{
    window->effects().keys.show = true;
    window->effectsChanged(false);
    window->setSection(VideoEditWindow::Keys);
    window->seekTo(6700);
    clip.grab(window, 500, 200);
    // Through the three key presses at 6900, 7150 and 7400 ms.
    for (int t = 6700; t <= 7900; t += 60) {
        window->seekTo(t);
        clip.grab(window, 60, 70);
    }
    const struct {
        const char* style;
        double fy;
    } looks[] = { { "fill", 1.0 }, { "stroke", 0.0 }, { "fill", 0.5 } };
    for (const auto& look : looks) {
        video::KeyEffects& keys = window->effects().keys;
        keys.style = QString::fromLatin1(look.style);
        keys.fy = look.fy;
        window->effectsChanged(false);
        window->seekTo(7500);
        clip.grab(window, 900, 200);
    }
}

// Seeks from `fromMs` to `toMs` in steps of `stepMs`, a frame at each.
void sweep(VideoEditWindow* window, Clip& clip, int fromMs, int toMs, int stepMs)
{
    for (int t = fromMs; t <= toMs; t += stepMs) {
        window->seekTo(t);
        clip.grab(window, 60, 70);
    }
}

void sceneTrim(VideoEditWindow* window, Clip& clip)
{
    window->setSection(VideoEditWindow::Zoom);
    window->selectSegment(-1);
    sweep(window, clip, 0, 2600, 130);
    // A refused split leaves the clip as it is; the frames go on the same.
    window->splitAtPlayhead();
    clip.grab(window, 700, 150);
    sweep(window, clip, 2600, 5400, 140);
    window->splitAtPlayhead();
    clip.grab(window, 700, 150);
    // The middle clip, 2600 to 5400 ms: chosen, deleted and brought back.
    window->selectVideoSegment(1);
    clip.grab(window, 600, 150);
    window->deleteVideoSegment(1);
    clip.grab(window, 1000, 200);
    window->undo();
    clip.grab(window, 900, 200);
}

void sceneLook(VideoEditWindow* window, Clip& clip)
{
    window->seekTo(3300);
    window->setSection(VideoEditWindow::Background);
    // The panel was built before the opener's background: written settings
    // reach it only when it is built again.
    window->rebuildPanel(VideoEditWindow::Background);
    clip.grab(window, 600, 250);
    for (const char* style : { "blur-gradient", "blur-dot", "grid-array", "aesthetic-fluid" }) {
        window->effects().bg.genStyle = QString::fromLatin1(style);
        window->regenerateBackground();
        window->effectsChanged(false);
        window->rebuildPanel(VideoEditWindow::Background);
        clip.grab(window, 600, 350);
    }
    for (const char* ratio : { "16:9", "9:16", "1:1", "4:3", "auto" }) {
        window->effects().bg.aspectRatio = QString::fromLatin1(ratio);
        window->effectsChanged(false);
        clip.grab(window, 800, 300);
    }
}

struct VideoScene {
    const char* name;
    void (*run)(VideoEditWindow*, Clip&);
};

constexpr std::array<VideoScene, 5> kVideoScenes { {
    { "zoom", &sceneZoom },
    { "cursor", &sceneCursor },
    { "keys", &sceneKeys },
    { "trim", &sceneTrim },
    { "look", &sceneLook },
} };

} // namespace

std::unique_ptr<VideoEditWindow> openDemoVideoEditor(
    const DemoRecording& recording, const SettingsConfig& config)
{
    auto window = std::make_unique<VideoEditWindow>(config);
    window->resize(1280, 800);
    if (!window->open(recording.videoPath, recording.input, QString(), QString()))
        return nullptr;
    // Placed by the window manager, the decorated window may land on a
    // screen of another pixel ratio, where it keeps its size in device
    // pixels: the frames would lose the primary screen's density.
    if (QScreen* primary = QGuiApplication::primaryScreen())
        window->move(primary->geometry().topLeft());
    window->show();
    pumpEvents(450);
    edit::BackgroundSettings& background = window->effects().bg;
    background.type = edit::BackgroundType::Generated;
    background.genStyle = QStringLiteral("aesthetic-fluid");
    background.cornerRadius = 14;
    background.shadowSize = 24;
    background.padding = 22;
    window->regenerateBackground();
    window->effectsChanged(true);
    return window;
}

bool videoScenesChosen(const QStringList& scenes)
{
    return std::any_of(kVideoScenes.begin(), kVideoScenes.end(),
        [&scenes](const VideoScene& scene) { return sceneChosen(scenes, QString::fromLatin1(scene.name)); });
}

void recordVideoScenes(const QString& outDir, const SettingsConfig& config, const QStringList& scenes,
    const DemoRecording& recording, int* failedWrites)
{
    for (const VideoScene& scene : kVideoScenes) {
        if (!sceneChosen(scenes, QString::fromLatin1(scene.name)))
            continue;
        Clip clip(outDir, QString::fromLatin1(scene.name));
        // Each window stores its effects as the editor's defaults when it
        // closes: the run's private settings keep them from the user and
        // hand them on to the next scene.
        if (std::unique_ptr<VideoEditWindow> window = openDemoVideoEditor(recording, config)) {
            scene.run(window.get(), clip);
            window->close();
        }
        reportClipFailures(clip, failedWrites);
    }
}

void runVideoScenes(
    const QString& outDir, const SettingsConfig& config, const QStringList& scenes, int* failedWrites)
{
    if (!videoScenesChosen(scenes))
        return;
    DemoRecording recording;
    recordDemoVideo(recording);
    if (recording.ready)
        recordVideoScenes(outDir, config, scenes, recording, failedWrites);
}

} // namespace kivrel::render

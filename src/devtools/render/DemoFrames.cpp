// The demo frames tool: short animated demos of the capture overlay and its
// annotation tools, text recognition, a pinned image, the image editor, the
// annotation tools, text recognition, a pinned image, the image editor, the
// record panel, the video editor, the step guides and the history window,
// recorded from the real windows over the painted desktop.

#include "devtools/render/DemoFrames.h"

#include "app/LanguageManager.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoScripts.h"
#include "devtools/render/EditorScenes.h"
#include "devtools/render/HistoryScenes.h"
#include "devtools/render/OcrPinScenes.h"
#include "devtools/render/OverlaySession.h"
#include "devtools/render/RenderFrame.h"
#include "devtools/render/StepScenes.h"
#include "devtools/render/VideoScenes.h"

#include <QDir>

#include <array>

namespace kivrel {
namespace render {
namespace {

constexpr char kFlag[] = "--render-demo-frames";

// A hover glide with a 40 ms frame after each of `steps` eased moves.
void recordGlide(QWidget* widget, Clip& clip, int steps, const QPointF& from, const QPointF& to)
{
    for (int i = 1; i <= steps; ++i) {
        hoverMove(widget, from + (to - from) * easeStep(double(i) / steps));
        clip.grab(widget, 40, 12);
    }
}

void closeSession(OverlaySession& session, Clip& clip, int* failedWrites)
{
    session.overlay->close();
    session.overlay.reset();
    reportClipFailures(clip, failedWrites);
}

void sceneCapture(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    Clip clip(outDir, QStringLiteral("capture"));
    OverlaySession s(config, false);
    QWidget* w = s.overlay.get();
    clip.grab(w, 700, 120);
    recordGlide(w, clip, 16, QPointF(980, 150), s.app(360, 160));
    clip.grab(w, 700, 80);
    recordDrag(w, clip, 22, s.app(176, 56), s.app(1092, 672));
    clip.grab(w, 600, 150);
    s.overlay->setTool(ToolType::Rect);
    recordDrag(w, clip, 18, s.app(224, 92) - QPointF(6, 6), s.app(496, 210) + QPointF(6, 6));
    s.overlay->setTool(ToolType::Arrow);
    recordDrag(w, clip, 18, s.app(640, kArrowStartAppY), s.app(840, 112));
    s.overlay->setTool(ToolType::Mosaic);
    recordDrag(w, clip, 18, s.app(450, 520), s.app(700, 654));
    clip.grab(w, 1400, 100);
    closeSession(s, clip, failedWrites);
}

void sceneSelect(const QString& outDir, const SettingsConfig& config, int* failedWrites)
{
    Clip clip(outDir, QStringLiteral("select"));
    OverlaySession s(config, false);
    QWidget* w = s.overlay.get();
    clip.grab(w, 600, 120);
    const QPointF path[]
        = { QPointF(980, 150), s.app(360, 160), s.app(640, 330), s.app(700, 40), s.app(1000, 580) };
    for (int leg = 0; leg + 1 < int(std::size(path)); ++leg) {
        recordGlide(w, clip, 12, path[leg], path[leg + 1]);
        clip.grab(w, 450, 60);
    }
    recordDrag(w, clip, 24, s.app(176, 56), s.app(1092, 672));
    clip.grab(w, 1200, 100);
    closeSession(s, clip, failedWrites);
}

using ScriptFactory = DemoScript (*)(const QString&, const SettingsConfig&);

struct AnnotationScene {
    const char* name;
    ScriptFactory factory;
};

constexpr std::array<AnnotationScene, 11> kAnnotationScenes { {
    { "shapes", &demoShapes },
    { "arrows", &demoArrows },
    { "pen", &demoPen },
    { "text", &demoText },
    { "numbers", &demoNumbers },
    { "mosaic", &demoMosaic },
    { "spotlight", &demoSpotlight },
    { "magnifier", &demoMagnifier },
    { "smarterase", &demoSmartErase },
    { "eraser", &demoEraser },
    { "watermark", &demoWatermark },
} };

using WindowScene = void (*)(const QString&, const SettingsConfig&, int*);

struct WindowSceneEntry {
    const char* name;
    WindowScene run;
};

// The scenes after the annotation ones, in their running order: text
// recognition, the pinned image, the image editor and the record panel.
constexpr std::array<WindowSceneEntry, 6> kWindowScenes { {
    { "ocr", &sceneOcr },
    { "pin", &scenePin },
    { "background", &sceneBackground },
    { "crop", &sceneCrop },
    { "stitch", &sceneStitch },
    { "record", &sceneRecord },
} };

// The step guides' recording bar and editor, after the video editor's
// scenes.
constexpr std::array<WindowSceneEntry, 7> kStepScenes { {
    { "stepbar", &sceneStepBar },
    { "titles", &sceneTitles },
    { "reorder", &sceneReorder },
    { "hide", &sceneHide },
    { "annotate", &sceneAnnotate },
    { "substeps", &sceneSubsteps },
    { "blurall", &sceneBlurAll },
} };

} // namespace
} // namespace render

int renderDemoFrames(const QStringList& arguments)
{
    using namespace render;
    const QString flag = QString::fromLatin1(kFlag);
    int refusal = 0;
    const QString outDir = openOutputFolder(arguments, flag, &refusal);
    if (outDir.isEmpty())
        return refusal;
    const PrivateSettings settings;
    LanguageManager language;
    const QString languageCode = outputDirAfter(arguments, QStringLiteral("--lang"));
    if (!languageCode.isEmpty())
        language.apply(languageCode);
    SettingsConfig config = SettingsConfig::defaults();
    if (arguments.contains(QStringLiteral("dark")))
        config.theme = QStringLiteral("dark");
    const QStringList scenes = sceneListOf(arguments);

    int failedWrites = 0;
    if (sceneChosen(scenes, QStringLiteral("capture")))
        sceneCapture(outDir, config, &failedWrites);
    if (sceneChosen(scenes, QStringLiteral("select")))
        sceneSelect(outDir, config, &failedWrites);
    for (const AnnotationScene& scene : kAnnotationScenes) {
        if (sceneChosen(scenes, QString::fromLatin1(scene.name)))
            runDemoScript(outDir, config, scene.name, scene.factory(outDir, config), &failedWrites);
    }
    for (const WindowSceneEntry& scene : kWindowScenes) {
        if (sceneChosen(scenes, QString::fromLatin1(scene.name)))
            scene.run(outDir, config, &failedWrites);
    }
    runVideoScenes(outDir, config, scenes, &failedWrites);
    for (const WindowSceneEntry& scene : kStepScenes) {
        if (sceneChosen(scenes, QString::fromLatin1(scene.name)))
            scene.run(outDir, config, &failedWrites);
    }
    runHistoryScenes(outDir, config, scenes, &failedWrites);
    demoOut() << "demo frames done: " << outDir << '\n';
    demoOut().flush();
    return failedWrites > 0 ? 1 : 0;
}

} // namespace kivrel

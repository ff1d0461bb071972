// The promotional clips: the capture overlay finding the region under the
// pointer and following pinches, the stroke thickness on the wheel, every
// arrow style, text recognition with a selected range, a scrolling capture,
// a pinned image pinched, the upload card and the share-link dialog.

#include "devtools/render/PromoClips.h"

#include "app/LanguageManager.h"
#include "capture/overlay/CaptureOverlay.h"
#include "devtools/render/Clip.h"
#include "devtools/render/DemoScripts.h"
#include "devtools/render/OverlaySession.h"
#include "devtools/render/PromoClipScenes.h"
#include "devtools/render/RenderFrame.h"

#include <array>

namespace kivrel {
namespace render {
namespace {

constexpr char kClipsFlag[] = "--render-promo-clips";

// The longest wait for a recognition result: 120 polls of a 100 ms frame.
constexpr int kClipOcrPolls = 120;

void clipDetectPinch(Clip& clip, const SettingsConfig& config)
{
    OverlaySession s(config, false);
    QWidget* w = s.overlay.get();
    clip.grab(w, 500, 150);
    const QPointF from(980, 150);
    const QPointF target = s.app(430, 150);
    for (int i = 1; i <= 14; ++i) {
        hoverMove(w, from + (target - from) * easeStep(i / 14.0));
        clip.grab(w, 40, 12);
    }
    clip.grab(w, 700, 150);
    clip.caption = QStringLiteral("pinch_out");
    for (int i = 0; i < 4; ++i) {
        sendDemoPinch(w, target, 0.13);
        clip.grab(w, 680, 250);
    }
    clip.caption = QStringLiteral("pinch_in");
    for (int i = 0; i < 3; ++i) {
        sendDemoPinch(w, target, -0.13);
        clip.grab(w, 560, 250);
    }
    clip.caption.clear();
    clickAt(w, target);
    clip.grab(w, 900, 250);
    s.overlay->close();
    demoOut() << "pc_detect_pinch frames=" << clip.frames << '\n';
}

void clipStroke(Clip& clip, const SettingsConfig& config)
{
    OverlaySession s(config, true);
    QWidget* w = s.overlay.get();
    s.overlay->setTool(ToolType::Arrow);
    clip.grab(w, 700, 200);
    const QPointF at = s.app(560, 330);
    hoverMove(w, at);
    clip.caption = QStringLiteral("scroll_up");
    for (int i = 0; i < 7; ++i) {
        sendDemoWheel(w, at, 30);
        clip.grab(w, 260, 100);
    }
    demoOut() << "pc_stroke thickness after scroll=" << s.overlay->annotationManager().baseThickness << '\n';
    clip.caption.clear();
    recordDrag(w, clip, 14, s.app(300, 430), s.app(640, 300));
    clip.caption = QStringLiteral("scroll_down");
    for (int i = 0; i < 7; ++i) {
        sendDemoWheel(w, at, -30);
        clip.grab(w, 220, 100);
    }
    clip.caption.clear();
    recordDrag(w, clip, 14, s.app(300, 500), s.app(660, 420));
    clip.grab(w, 900, 100);
    s.overlay->close();
}

void clipArrows(Clip& clip, const SettingsConfig& config)
{
    OverlaySession s(config, true);
    QWidget* w = s.overlay.get();
    AnnotationManager& annotations = s.overlay->annotationManager();
    s.overlay->setTool(ToolType::Arrow);
    clip.grab(w, 500, 150);
    for (int k = 0; k < kArrowStyleCount; ++k) {
        annotations.setArrowStyle(ArrowStyle(k));
        s.overlay->setTool(ToolType::Arrow);
        clip.grab(w, 260, 100);
        recordDrag(w, clip, 8, s.app(250, 390 + 44 * k), s.app(520, 366 + 44 * k));
    }
    annotations.setArrowStyle(ArrowStyle::Standard);
    s.overlay->setTool(ToolType::Arrow);
    clip.grab(w, 300, 100);
    const QPointF a = s.app(640, 520);
    const QPointF b = s.app(930, 360);
    recordDrag(w, clip, 10, a, b);
    // A drag that starts on the middle of that arrow moves it.
    const QPointF middle = (a + b) / 2;
    clip.caption = QStringLiteral("drag");
    recordDrag(w, clip, 16, middle, middle + QPointF(-70, -90));
    clip.caption.clear();
    clip.grab(w, 1200, 150);
    s.overlay->close();
}

void clipOcr(Clip& clip, const SettingsConfig& config)
{
    OverlaySession s(config, false);
    QWidget* w = s.overlay.get();
    clip.grab(w, 400, 150);
    recordDrag(w, clip, 16, s.app(236, 430), s.app(900, 664));
    clip.grab(w, 500, 150);
    startOverlayOcr(*s.overlay);
    // A poll ends the wait early once recognition has stopped without a
    // result: none is coming any more.
    for (int poll = 0; poll < kClipOcrPolls; ++poll) {
        if (s.overlay->ocrModeActive() || !s.overlay->ocrRecognising())
            break;
        clip.grab(w, 100, 60);
    }
    const int lines = s.overlay->ocrModeActive() ? s.overlay->ocrLineCount() : 0;
    if (lines < 2) {
        demoOut() << "pc_ocr: no ocr result\n";
        s.overlay->close();
        return;
    }
    clip.grab(w, 900, 600);
    const QRectF first = s.overlay->ocrLineRect(0);
    const QRectF second = s.overlay->ocrLineRect(1);
    const QPointF from(first.x() + 0.2 * first.width(), first.y() + 0.5 * first.height());
    const QPointF to(second.x() + 0.75 * second.width(), second.y() + 0.5 * second.height());
    hoverMove(w, from);
    pressAt(w, from);
    clip.caption = QStringLiteral("drag");
    for (int i = 1; i <= 14; ++i) {
        dragMove(w, from + (to - from) * easeStep(i / 14.0));
        clip.grab(w, 80, 20);
    }
    releaseAt(w, to);
    clip.caption.clear();
    clip.grab(w, 1800, 300);
    s.overlay->close();
    demoOut() << "pc_ocr lines=" << lines << " frames=" << clip.frames << '\n';
}

struct PromoClip {
    const char* name;
    void (*run)(Clip&, const SettingsConfig&);
};

constexpr std::array<PromoClip, 8> kClips { {
    { "pc_detect_pinch", &clipDetectPinch },
    { "pc_stroke", &clipStroke },
    { "pc_arrows", &clipArrows },
    { "pc_ocr", &clipOcr },
    { "pc_long", &clipLongCapture },
    { "pc_pin", &clipPin },
    { "pc_upload", &clipUpload },
    { "pc_share_settings", &clipShareSettings },
} };

} // namespace
} // namespace render

int renderPromoClips(const QStringList& arguments)
{
    using namespace render;
    int refusal = 0;
    const QString outDir = openOutputFolder(arguments, QString::fromLatin1(kClipsFlag), &refusal);
    if (outDir.isEmpty())
        return refusal;
    const QStringList scenes = sceneListOf(arguments);
    noteUnknownScenes(scenes, sceneNamesOf(kClips), "clip");
    const PrivateSettings settings;
    LanguageManager language;
    language.apply(QStringLiteral("en"));
    SettingsConfig config = SettingsConfig::defaults();
    config.theme = QStringLiteral("light");

    int failedWrites = 0;
    for (const PromoClip& entry : kClips) {
        if (!sceneChosen(scenes, QString::fromLatin1(entry.name)))
            continue;
        Clip clip(outDir, QString::fromLatin1(entry.name));
        entry.run(clip, config);
        reportClipFailures(clip, &failedWrites);
    }
    demoOut().flush();
    return failedWrites > 0 ? 1 : 0;
}

} // namespace kivrel

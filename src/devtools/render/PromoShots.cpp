// The promotional stills: an annotated capture, text recognition with a
// selected range, a finished scrolling capture and the tool bar alone, each
// the grab of the real capture overlay driven over the painted desktop.

#include "devtools/render/PromoShots.h"

#include "app/LanguageManager.h"
#include "capture/overlay/CaptureOverlay.h"
#include "capture/overlay/ToolbarWidget.h"
#include "devtools/render/Clip.h"
#include "devtools/render/OverlaySession.h"
#include "devtools/render/RenderFrame.h"

#include <array>

namespace kivrel {
namespace render {
namespace {

constexpr char kShotsFlag[] = "--render-promo-shots";

// The longest wait for a recognition result: 200 rounds of 100 ms.
constexpr int kOcrRounds = 200;
constexpr int kOcrRoundMs = 100;

QImage grabAndClose(OverlaySession& session)
{
    const QImage image = session.overlay->grab().toImage();
    session.overlay->close();
    return image;
}

QImage shootCapture(const SettingsConfig& config)
{
    OverlaySession s(config, true);
    drawDemoAnnotations(s);
    s.overlay->setTool(ToolType::Arrow);
    pumpEvents(400);
    return grabAndClose(s);
}

// Waits until a recognition result is shown or recognition has ended
// without one (a failed run, or none started at all).
bool waitForOcrResult(const ui::CaptureOverlay& overlay)
{
    for (int round = 0; round < kOcrRounds; ++round) {
        if (overlay.ocrModeActive())
            return true;
        if (!overlay.ocrRecognising())
            return false;
        pumpEvents(kOcrRoundMs);
    }
    return overlay.ocrModeActive();
}

QImage shootOcr(const SettingsConfig& config)
{
    OverlaySession s(config, false);
    QWidget* w = s.overlay.get();
    dragPointer(w, s.app(236, 430), s.app(900, 664));
    pumpEvents(250);
    startOverlayOcr(*s.overlay);
    const bool shown = waitForOcrResult(*s.overlay);
    const int lines = s.overlay->ocrLineCount();
    if (!shown || lines <= 1) {
        demoOut() << "ocr did not produce lines (" << lines << ")\n";
        s.overlay->close();
        return {};
    }
    pumpEvents(600);
    // From a quarter into the first recognised line to 70 % into the second.
    const QRectF first = s.overlay->ocrLineRect(0);
    const QRectF second = s.overlay->ocrLineRect(1);
    const QPointF from(first.x() + 0.25 * first.width(), first.center().y());
    const QPointF to(second.x() + 0.7 * second.width(), second.center().y());
    hoverMove(w, from);
    pressAt(w, from);
    for (int k = 1; k <= 8; ++k) {
        dragMove(w, from + (to - from) * (k / 8.0));
        pumpEvents(20);
    }
    releaseAt(w, to);
    pumpEvents(400);
    demoOut() << "ocr lines=" << lines << '\n';
    return grabAndClose(s);
}

QImage shootLong(const SettingsConfig& config)
{
    return shootLongCapture(config, true);
}

// The icon-only tool bar on its own, transparent around its rounded shape.
QImage shootToolbar(const SettingsConfig& config)
{
    SettingsConfig iconsOnly = config;
    iconsOnly.showToolbarText = false;
    OverlaySession s(iconsOnly, true);
    s.overlay->setTool(ToolType::Arrow);
    pumpEvents(300);
    QImage image;
    if (QWidget* toolbar = s.overlay->toolbarWidget()) {
        toolbar->setAttribute(Qt::WA_TranslucentBackground);
        image = toolbar->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }
    s.overlay->close();
    return image;
}

struct Shot {
    const char* name;
    const char* stem;
    QImage (*shoot)(const SettingsConfig&);
};

constexpr std::array<Shot, 4> kShots { {
    { "capture", "promo_capture", &shootCapture },
    { "ocr", "promo_ocr", &shootOcr },
    { "long", "promo_long", &shootLong },
    { "toolbar", "promo_toolbar", &shootToolbar },
} };

} // namespace
} // namespace render

int renderPromoShots(const QStringList& arguments)
{
    using namespace render;
    const QString flag = QString::fromLatin1(kShotsFlag);
    int refusal = 0;
    const QString outDir = openOutputFolder(arguments, flag, &refusal);
    if (outDir.isEmpty())
        return refusal;
    const QStringList scenes = sceneListOf(arguments);
    noteUnknownScenes(scenes, sceneNamesOf(kShots), "still");
    const PrivateSettings settings;
    LanguageManager language;
    language.apply(QStringLiteral("en"));
    SettingsConfig config = SettingsConfig::defaults();
    config.theme = QStringLiteral("light");

    int failures = 0;
    for (const Shot& shot : kShots) {
        if (sceneChosen(scenes, QString::fromLatin1(shot.name)))
            savePromoPng(outDir, shot.shoot(config), shot.stem, failures);
    }
    demoOut().flush();
    return failures > 0 ? 1 : 0;
}

} // namespace kivrel

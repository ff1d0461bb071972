// The developer tools' module: opened by the start-up stage only when a tool
// flag is given, it makes the GUI application and runs the tool in place of
// Kivrel.

#include "config/AppInfo.h"
#include "devtools/DevProbe.h"
#include "devtools/ArtTools.h"
#include "devtools/EditorPreviews.h"
#include "devtools/PlatformProbes.h"
#include "devtools/dev/Report.h"
#include "devtools/render/DemoFrames.h"
#include "devtools/render/PromoClips.h"
#include "devtools/render/PromoShots.h"
#include "devtools/render/WelcomeArt.h"

#include <QApplication>

namespace kivrel {
namespace {

struct Tool {
    const char* flag;
    int (*run)(const QStringList& arguments);
};

// The tools this build carries.
constexpr Tool kTools[] = {
    { "--render-app-icon", &renderAppIconSet },
    { "--render-icon-sheet", &renderIconSheet },
    { "--render-glyph-sheet", &renderGlyphSheet },
    { "--render-smart-erase-preview", &renderSmartErasePreview },
    { "--erase-image", &eraseImageProbe },
    { "--ocr-image", &ocrImageProbe },
    { "--capture-probe", &captureProbe },
    { "--elements-probe", &elementsProbe },
    { "--detect-probe", &detectProbe },
    { "--hotkey-selftest", &hotkeySelftest },
    { "--hotkey-probe", &hotkeyProbe },
    { "--hw-probe", &hardwareProbe },
    { "--record-probe", &recordProbe },
    { "--step-frame-probe", &stepFrameProbe },
    { "--step-record-selftest", &stepRecordSelftest },
    { "--render-demo-frames", &renderDemoFrames },
    { "--render-promo-shots", &renderPromoShots },
    { "--render-welcome-art", &renderWelcomeArt },
    { "--render-promo-clips", &renderPromoClips },
    { "--window-chrome-probe", &windowChromeProbe },
    { "--render-bg-preview", &renderBackgroundPreview },
    { "--render-edit-preview", &renderEditPreview },
    { "--render-video-preview", &renderVideoPreview },
    { "--render-history-preview", &renderHistoryPreview },
    { "--render-steps-preview", &renderStepsPreview },
    { "--render-record-preview", &renderRecordPreview },
    { "--render-toolbar-config-preview", &renderToolbarConfigPreview },
    { "--render-toolbar-preview", &renderToolbarPreview },
    { "--render-settings-preview", &renderSettingsPreview },
    { "--permissions-probe", &permissionsProbe },
    { "--settings-children", &settingsChildrenProbe },
    { "--autostart-probe", &autoStartProbe },
    { "--account-e2e", &accountE2eProbe },
};

} // namespace
} // namespace kivrel

extern "C" __attribute__((visibility("default"))) int kivrelRunDevTool(kivrel::DevToolStart& start)
{
    const kivrel::Tool* tool = nullptr;
    for (const kivrel::Tool& candidate : kivrel::kTools) {
        if (start.flag == QLatin1String(candidate.flag))
            tool = &candidate;
    }
    if (!tool) {
        kivrel::stdoutStream() << "NOTE " << start.flag << ": not available in this build\n";
        kivrel::stdoutStream().flush();
        return 1;
    }
    start.core.reset();
    QApplication app(*start.argc, start.argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kivrel"));
    QCoreApplication::setApplicationVersion(kivrel::appVersion());
    QCoreApplication::setOrganizationName(kivrel::organisationName());
    QCoreApplication::setOrganizationDomain(kivrel::organisationName());
    QGuiApplication::setDesktopFileName(kivrel::bundleIdentifier());
    const int result = tool->run(start.arguments);
    kivrel::stdoutStream().flush();
    return result;
}

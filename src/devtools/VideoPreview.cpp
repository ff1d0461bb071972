// The video editor's side panel, section by section, over an eight-second
// demo recording of its own, for a person to look over.

#include "app/LanguageManager.h"
#include "config/SettingsConfig.h"
#include "devtools/ArtTools.h"
#include "devtools/EditorPreviews.h"
#include "devtools/PreviewShots.h"
#include "devtools/dev/Report.h"
#include "devtools/render/DemoInput.h"
#include "devtools/render/DemoVideo.h"
#include "devtools/render/RenderFrame.h"
#include "record/InputStore.h"
#include "video/window/VideoEditWindow.h"

#include <QDir>
#include <QTemporaryDir>

namespace kivrel {
namespace {

constexpr int kVideoShotSettleMs = 250;
constexpr int kEditorDemoFrames = 240;

// The pointer and keys over the demo recording: 80 moves along a curve,
// three clicks and four key presses.
record::InputStore editorDemoInput()
{
    record::InputStore input = render::demoPointerInput(render::editorDemoPointerPath());
    const QString names[4]
        = { QStringLiteral("⌘"), QStringLiteral("⇧"), QStringLiteral("S"), QStringLiteral("Return") };
    for (int i = 0; i < 4; ++i) {
        record::InputEvent key;
        key.time = 2000.0 + 400 * i;
        key.code = QStringLiteral("kd");
        key.keyCode = 8 + i;
        key.keyName = names[i];
        input.keys.append(key);
    }
    return input;
}

} // namespace

int renderVideoPreview(const QStringList& arguments)
{
    const QString folder = devtools::valueAfter(arguments, QStringLiteral("--render-video-preview"));
    if (folder.isEmpty())
        return devtools::usage("--render-video-preview");
    QDir().mkpath(folder);
    // Closing the editor stores its effects and panel sizes as the user's
    // defaults: this run keeps them to itself.
    const render::PrivateSettings privateSettings;
    LanguageManager languages;
    if (const QString language = devtools::languageOf(arguments); !language.isEmpty())
        languages.apply(language);
    QTextStream& out = stdoutStream();

    // Without its temporary folder the video would land at the filesystem's
    // root: that counts as a writer that cannot open.
    QTemporaryDir temp;
    const render::DemoVideoResult written = temp.isValid()
        ? render::writeDemoVideo(temp.filePath(QStringLiteral("v.mp4")), render::kEditorDemoVideoSize,
            kEditorDemoFrames, 30.0, render::paintEditorDemoFrame)
        : render::DemoVideoResult { render::DemoVideoResult::Stage::NotOpened, temp.errorString() };
    if (!written.ok()) {
        out << (written.stage == render::DemoVideoResult::Stage::NotOpened ? "无法创建视频写入器"
                                                                           : "视频写入失败")
            << "  [" << written.error << "]\n";
        return 1;
    }

    SettingsConfig config = SettingsConfig::defaults();
    if (devtools::wantsDark(arguments))
        config.theme = QStringLiteral("dark");
    ui::VideoEditWindow window(config);
    window.resize(1280, 800);
    QString error;
    if (!window.open(
            temp.filePath(QStringLiteral("v.mp4")), editorDemoInput(), QString(), QString(), &error)) {
        out << "编辑页打开视频失败  [" << error << "]\n";
        return 1;
    }
    window.show();
    dev::pump(400);

    window.seekTo(2600);
    edit::BackgroundSettings& background = window.effects().bg;
    background.type = edit::BackgroundType::Color;
    background.color = QStringLiteral("#E8ECFF");
    background.padding = 30;
    window.effectsChanged(true);
    window.addZoomSegmentAt(3000);
    window.seekTo(5600);
    window.splitAtPlayhead();
    window.seekTo(3200);

    const struct {
        ui::VideoEditWindow::Section section;
        const char* file;
    } shots[] = {
        { ui::VideoEditWindow::Background, "video-1-background.png" },
        { ui::VideoEditWindow::Cursor, "video-2-mouse.png" },
        { ui::VideoEditWindow::Keys, "video-3-keys.png" },
        { ui::VideoEditWindow::Zoom, "video-4-zoom.png" },
    };
    for (const auto& shot : shots) {
        window.setSection(shot.section);
        if (shot.section == ui::VideoEditWindow::Zoom)
            window.selectSegment(0);
        devtools::saveShot(&window, folder, QString::fromLatin1(shot.file), kVideoShotSettleMs);
    }
    if (devtools::clickToolButton(&window, QStringLiteral("videoSideCollapse"))) {
        devtools::saveShot(&window, folder, QStringLiteral("video-5-collapsed.png"), kVideoShotSettleMs);
        if (devtools::clickToolButton(&window, QStringLiteral("videoPanelToggle")))
            dev::pump(150);
    }
    return 0;
}

} // namespace kivrel

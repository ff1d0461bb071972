#pragma once

#include <QString>

#include <iterator>

namespace kivrel {

// One developer tool that runs instead of the application.
struct DevToolFlag {
    const char* flag;
    // What follows the flag on its usage line; empty for a tool without
    // options.
    const char* arguments;
    // The tool cannot run without the value right after its flag.
    bool needsValue;
    // What --help-all says after the usage line; null for nothing.
    const char* helpNote = nullptr;
};

// The developer tools in the order they are looked for: the first flag of
// this table found among the arguments runs its tool, wherever it stands.
inline constexpr DevToolFlag kDevToolFlags[] = {
    { "--render-promo-clips",
        "<out-dir> [--only pc_detect_pinch,pc_stroke,pc_arrows,pc_ocr,pc_long,pc_pin,pc_upload]", true,
        "（另有 pc_share_settings；需要 X 显示；pc_ocr 需要 scripts/setup 装好的文字识别模型，"
        "KIVREL_OCR_MODELS=<目录> 可另指模型目录）" },
    { "--render-promo-shots", "<out-dir> [--only capture,ocr,long]", true,
        "（另有 toolbar 一张；需要 X 显示；ocr 需要 scripts/setup 装好的文字识别模型，"
        "KIVREL_OCR_MODELS=<目录> 可另指模型目录）" },
    { "--render-welcome-art", "<out-dir> [--only a,b,c]", true },
    { "--render-demo-frames", "<out-dir> [dark] [--lang en] [--only a,b,c]", true,
        "（需要 X 显示，运行中会反复显示全屏截图窗口；KIVREL_DEMO_I18N=<制表符分隔的文件> "
        "翻译画面里的演示文字，"
        "KIVREL_DEMO_I18N_DUMP=<文件> 追加记下查过的每段演示文字，运行会变慢）" },
    { "--account-e2e", "<邮箱> --api <地址> --otp-log <日志>", true },
    { "--hw-probe", "[outDir]", false },
    { "--capture-probe", "<outDir> [--request-permission] [--compare <png>]", true },
    { "--hotkey-selftest", "", false },
    { "--hotkey-probe", "[outDir]", false },
    { "--render-app-icon", "<iconsetDir>", true },
    { "--render-bg-preview", "<out.png>", true },
    { "--render-record-preview", "<out.png>", true },
    { "--render-toolbar-preview", "<out.png>", true },
    { "--render-history-preview", "<out_dir> [--lang en]", true },
    { "--render-settings-preview", "<out_dir>", true },
    { "--render-smart-erase-preview", "<out.png>", true },
    { "--erase-image", "<图片> <x,y,w,h> [输出前缀]", true },
    { "--render-toolbar-config-preview", "<out.png>", true },
    { "--permissions-probe", "", false },
    { "--settings-children", "", false },
    { "--autostart-probe", "", false },
    { "--render-icon-sheet", "<out.png>", true },
    { "--elements-probe", "", false },
    { "--detect-probe", "<out.png>", true },
    { "--ocr-image", "<图片>", false },
    { "--render-edit-preview", "<out-dir>", true },
    { "--render-steps-preview", "<out-dir> [dark] [--lang en]", true },
    { "--step-record-selftest", "<out-dir>", true },
    { "--step-frame-probe", "", false },
    { "--render-glyph-sheet", "<out.png> [name ...]", true },
    { "--window-chrome-probe", "", false },
    { "--render-video-preview", "<out-dir> [--theme dark]", true },
    { "--record-probe", "<out.mp4> <seconds> [--audio] [--mic] [--cursor] [--events]", true },
};
static_assert(std::size(kDevToolFlags) == 33);

// The table row of `flag`, null for none.
inline const DevToolFlag* devToolFlagEntry(const QString& flag)
{
    for (const DevToolFlag& entry : kDevToolFlags) {
        if (flag == QLatin1String(entry.flag))
            return &entry;
    }
    return nullptr;
}

// The usage line of a tool: "用法: <flag> <arguments>\n".
inline QString devToolUsage(const QString& flag)
{
    const DevToolFlag* entry = devToolFlagEntry(flag);
    const QString arguments = entry ? QString::fromUtf8(entry->arguments) : QString();
    return QStringLiteral("用法: ") + flag + (arguments.isEmpty() ? QString() : u' ' + arguments) + u'\n';
}

// The usage line without its line break, and the tool's note after it: how
// --help-all lists a tool.
inline QString devToolHelp(const QString& flag)
{
    const DevToolFlag* entry = devToolFlagEntry(flag);
    const QString usage = devToolUsage(flag).trimmed();
    return entry && entry->helpNote ? usage + u' ' + QString::fromUtf8(entry->helpNote) : usage;
}

} // namespace kivrel

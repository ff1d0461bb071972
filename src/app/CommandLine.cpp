#include "app/CommandLine.h"

#include "app/LanguageManager.h"
#include "config/AppInfo.h"
#include "devtools/DevToolFlags.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QCoreApplication>

namespace kivrel {

const QList<CommandLineOptionSpec>& applicationOptions()
{
    static const QList<CommandLineOptionSpec> options = {
        { "long-own-probe", "dir",
            "长截图截本应用自己的窗口：开一个自滚动窗口当目标，滚动后预览 / 成品必须包含滚动后的画面。",
            nullptr },
        { "long-history-probe", "dir", "长截图截真实的截图历史页：滚动后预览 / 成品必须包含滚动后的画面。",
            nullptr },
        { "grab-settings", "png", "打开设置窗口，1.2 秒后把窗口服务器合成的窗口存成 PNG 并退出（诊断用）。",
            nullptr },
        { "grab-welcome", "png", "打开欢迎页，1.2 秒后存成 PNG 并退出（诊断 / 界面目视检查用）。", nullptr },
        { "language-probe", nullptr,
            QT_TRANSLATE_NOOP(
                "main", "依次应用 system / zh / en，打印 app 与 Qt 自带翻译的结果后退出（诊断用）。"),
            nullptr },
        { "fake-capture", nullptr, "用合成图代替系统抓屏（无需屏幕录制权限，排查界面问题用）。", nullptr },
        { "record-selftest", "dir", "录屏端到端自检：选区 → 录制面板 → 开始 → 停止 → 校验成品。", nullptr },
        { "record-mode", "mode", "录屏自检模式 quick|gif|edit。", "quick" },
        { "quit-after-ms", "ms", "启动后 N 毫秒自动退出（冒烟测试用）。", nullptr },
        { "settings", nullptr, QT_TRANSLATE_NOOP("main", "启动后直接打开设置窗口。"), nullptr },
        { "history", nullptr, QT_TRANSLATE_NOOP("main", "启动后直接打开截图历史页。"), nullptr },
        { "capture", nullptr, QT_TRANSLATE_NOOP("main", "启动后立即发起一次截图。"), nullptr },
        { "overlay-selftest", "dir", "真屏自检：选区 → 点击工具条 → 抓取含覆盖层的屏幕，输出到目录。",
            nullptr },
        { "long-selftest", "dir",
            "长截图端到端自检（配 --fake-capture）：选区 → 长截图 → 合成抓屏滚动 → Enter 完成 → "
            "与真值逐点比对。",
            nullptr },
        { "pin-selftest", "dir", "贴图真窗口自检：层级 / 跨 Space / 置顶 / 点击穿透 / 隐藏恢复。", nullptr },
        { "history-key-probe", "dir",
            "截图历史导航的键盘自检：真实覆盖层 + 真实全局按键，前台 / 非前台各跑一遍。", nullptr },
        { "qa-flows", "dir", "用户流程 QA：真实输入事件叠加多种交互并检查不变式。", nullptr },
        { "qa-attr-typing", "dir", "属性栏输入框的真实键盘自检（序号框 / 水印框）。", nullptr },
        { "activation-probe", "dir", "激活状态探针：会话结束后 Kivrel 是否仍是前台应用。", nullptr },
        { "space-probe", "dir", "多桌面探针：覆盖层是否落在当前桌面。", nullptr },
        { "session-switch-probe", "dir", "会话中切到别的应用再回来仍能继续框选。", nullptr },
        { "display-space-probe", "dir", "多显示器多桌面探针：副屏截图时覆盖层落在副屏当前桌面。", nullptr },
        { "save-dialog-probe", "dir", "保存框探针：点保存后原生保存框弹着时 Kivrel 仍是前台应用。", nullptr },
        { "hid-toggle-probe", "dir", "设置开关探针：用真实 HID 鼠标点击逐个点开关，确认会翻转。", nullptr },
        { "modifier-state", nullptr, "打印并清除系统残留的修饰键按住状态。", nullptr },
        { "pin-offscreen-probe", "dir", "贴图越界探针：把贴图放到屏幕外再读回几何。", nullptr },
        { "qa-windows", "dir", "窗口类 QA：设置 / 图片编辑 / 历史页逐项操作与被裁文字扫描。", nullptr },
        { "qa-pins", "dir", "贴图 QA：真实 HID 双击 / 滚轮 / 拖动。", nullptr },
        { "qa-video", "dir", "视频编辑页 QA。", nullptr },
        { "qa-tray", "dir", "托盘菜单 QA。", nullptr },
        { "qa-hotkeys", "dir", "全局热键叠加 QA。", nullptr },
        { "ime-probe", "dir", "中文输入法就地输入探针：开输入框 + 注入真实拼音按键，看框有没有变宽。",
            nullptr },
        { "step-dogfood", "dir", "用录制指南给「图片编辑」做一份操作指南（真实点击自己的界面）。", nullptr },
        { "step-texts", "json", "step-dogfood 的标题 / 描述 JSON（{title, steps:[{title, desc}]}）。",
            nullptr },
        { "verbose", nullptr, QT_TRANSLATE_NOOP("main", "在终端和日志里也显示调试信息（含耗时）。"),
            nullptr },
        { "lang", "code",
            QT_TRANSLATE_NOOP(
                "main", "用指定语言（system / zh / en）跑这次会话，**不写回设置**（自检、界面目视检查用）。"),
            nullptr },
    };
    return options;
}

void setUpParser(QCommandLineParser& parser, bool listEveryOption)
{
    parser.setApplicationDescription(QCoreApplication::translate("main", "Kivrel 截图 / 标注 / 贴图工具"));
    parser.addHelpOption();
    parser.addVersionOption();
    for (const CommandLineOptionSpec& spec : applicationOptions()) {
        const QString name = QString::fromLatin1(spec.name);
        // What users start Kivrel with is translated; the developer and test
        // options keep their texts and show only in --help-all.
        const bool forUsers = normalRunOptions().contains(name);
        const QString help = forUsers || name == QLatin1String("language-probe")
            ? QCoreApplication::translate("main", spec.help)
            : QString::fromUtf8(spec.help);
        QCommandLineOption option(name, help);
        if (spec.valueName)
            option.setValueName(QString::fromLatin1(spec.valueName));
        if (spec.defaultValue)
            option.setDefaultValue(QString::fromLatin1(spec.defaultValue));
        if (!forUsers && !listEveryOption)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // The developer tools run instead of Kivrel (they are looked for before
    // these options are parsed); --help-all shows how each is called.
    if (listEveryOption) {
        for (const DevToolFlag& tool : kDevToolFlags) {
            parser.addOption(QCommandLineOption(
                QString::fromLatin1(tool.flag + 2), devToolHelp(QString::fromLatin1(tool.flag))));
        }
    }
    parser.addPositionalArgument(QStringLiteral("file"),
        QCoreApplication::translate("main", "要打开的 .kivrel 录制文件。"), QStringLiteral("[file]"));
}

// The stored language setting, read from the settings text without the
// whole configuration: the first stage of start-up loads no GUI library. The
// first versions stored "zh" where they meant the system's language.
static QString storedLanguageSetting()
{
    const QSettings settings = appSettings();
    const QJsonObject stored
        = QJsonDocument::fromJson(settings.value(QStringLiteral("settings_config")).toString().toUtf8())
              .object();
    const QString language = stored.value(QLatin1String("language")).toString();
    if (language.isEmpty()
        || (language == QLatin1String("zh")
            && stored.value(QLatin1String("configSchemaVersion")).toInt() <= 2))
        return QStringLiteral("system");
    return language;
}

QString interfaceLanguageSetting(const QStringList& arguments)
{
    QCommandLineParser probe;
    setUpParser(probe);
    if (probe.parse(arguments) && probe.isSet(QStringLiteral("lang")))
        return probe.value(QStringLiteral("lang"));
    return storedLanguageSetting();
}

void answerHelpOrVersion(QCoreApplication& app)
{
    const QStringList arguments = QCoreApplication::arguments();
    QCommandLineParser probe;
    setUpParser(probe);
    // A malformed command line is reported by the full start-up.
    if (!probe.parse(arguments))
        return;
    const bool all = probe.isSet(QStringLiteral("help-all"));
    const bool help = all || probe.isSet(QStringLiteral("help"));
    if (!help && !probe.isSet(QStringLiteral("version")))
        return;
    // Only the help is translated: the version line needs no settings.
    LanguageManager languages;
    if (help)
        languages.apply(interfaceLanguageSetting(arguments));
    QCommandLineParser parser;
    setUpParser(parser, all);
    parser.process(app); // prints and ends the process
}

const QStringList& normalRunOptions()
{
    static const QStringList names = { QStringLiteral("settings"), QStringLiteral("history"),
        QStringLiteral("capture"), QStringLiteral("lang"), QStringLiteral("verbose") };
    return names;
}

bool isTestRun(const QStringList& givenOptionNames, bool allowMultiSet)
{
    if (allowMultiSet)
        return true;
    for (const QString& name : givenOptionNames) {
        if (!normalRunOptions().contains(name))
            return true;
    }
    return false;
}

QString testFolderProblem(const QStringList& arguments)
{
    QStringList given;
    for (const CommandLineOptionSpec& spec : applicationOptions()) {
        if (!spec.valueName || qstrcmp(spec.valueName, "dir") != 0)
            continue;
        const QString flag = QStringLiteral("--") + QLatin1String(spec.name);
        for (qsizetype i = 1; i < arguments.size(); ++i) {
            const QString& argument = arguments.at(i);
            QString folder;
            if (argument == flag) {
                if (i + 1 >= arguments.size() || arguments.at(i + 1).startsWith(QLatin1String("--")))
                    return flag + QStringLiteral(": 缺少输出目录");
                folder = arguments.at(i + 1);
            } else if (argument.startsWith(flag + u'=')) {
                folder = argument.mid(flag.size() + 1);
            } else {
                continue;
            }
            if (folder.isEmpty())
                return flag + QStringLiteral(": 输出目录为空");
            if (!given.contains(flag))
                given << flag;
            if (given.size() > 1)
                return given.first() + QStringLiteral(" 与 ") + given.last()
                    + QStringLiteral(" 不能在一次运行里同时使用");
            const bool made = QDir().mkpath(folder);
            const QFileInfo info(folder);
            if (!made || !info.isDir())
                return flag + QStringLiteral(": 无法创建目录 ") + folder;
            if (!QFileInfo(info.absoluteFilePath()).isWritable())
                return flag + QStringLiteral(": 目录不可写 ") + folder;
        }
    }
    return {};
}

std::optional<int> quitDelayMs(const QString& value)
{
    bool ok = false;
    const int ms = value.toInt(&ok);
    if (!ok)
        return 0;
    if (ms < 0)
        return std::nullopt;
    return ms;
}

QStringList recordingArguments(const QStringList& positional)
{
    QStringList files;
    for (const QString& argument : positional) {
        if (!argument.isEmpty())
            files << argument;
    }
    return files;
}

} // namespace kivrel

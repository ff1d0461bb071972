#include "app/ManualPage.h"

#include "app/CommandLine.h"
#include "config/Languages.h"

#include <QCoreApplication>

namespace kivrel {

namespace {

// Text for roff: backslashes and dashes escaped, no line starting with a
// control character.
QString roff(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    out.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    if (out.startsWith(QLatin1Char('.')) || out.startsWith(QLatin1Char('\'')))
        out.prepend(QStringLiteral("\\&"));
    return out;
}

QString dashed(const QString& name)
{
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The values --lang takes.
QStringList languageSettings()
{
    return QStringList { QStringLiteral("system") } + supportedLanguageCodes();
}

} // namespace

QList<UserOption> userOptions()
{
    // The parser's own options and texts, as QCommandLineParser words them.
    QList<UserOption> options = {
        { { QStringLiteral("h"), QStringLiteral("help") }, {},
            QCoreApplication::translate("QCommandLineParser", "Displays help on commandline options.") },
        { { QStringLiteral("help-all") }, {},
            QCoreApplication::translate(
                "QCommandLineParser", "Displays help including Qt specific options.") },
        { { QStringLiteral("v"), QStringLiteral("version") }, {},
            QCoreApplication::translate("QCommandLineParser", "Displays version information.") },
    };
    for (const CommandLineOptionSpec& spec : applicationOptions()) {
        const QString name = QString::fromLatin1(spec.name);
        if (!normalRunOptions().contains(name))
            continue;
        options.append({ { name }, spec.valueName ? QString::fromLatin1(spec.valueName) : QString(),
            QCoreApplication::translate("main", spec.help) });
    }
    return options;
}

QString manualPage(const QString& version, const QString& date)
{
    QString page;
    page += QStringLiteral(".TH KIVREL 1 \"%1\" \"Kivrel %2\" \"User Commands\"\n").arg(date, version);
    page += QStringLiteral(".SH NAME\nkivrel \\- screenshot, annotation and screen recording tool\n");
    page += QStringLiteral(".SH SYNOPSIS\n.B kivrel\n[\\fIoptions\\fR] [\\fIfile\\fR ...]\n");
    page += QStringLiteral(".SH DESCRIPTION\n")
        + roff(QCoreApplication::translate("main", "Kivrel 截图 / 标注 / 贴图工具")) + QStringLiteral(".\n")
        + QStringLiteral(
            ".PP\n"
            "Kivrel stays in the system tray. Its hotkeys take screenshots to annotate, copy, save, pin or "
            "read text from, record the screen and step guides, and open the capture history. "
            "One Kivrel runs per user session: starting it again hands the options to the running one.\n");
    page += QStringLiteral(".SH OPTIONS\n");
    for (const UserOption& option : userOptions()) {
        QStringList names;
        for (const QString& name : option.names)
            names << QStringLiteral("\\fB") + roff(dashed(name)) + QStringLiteral("\\fR");
        QString head = names.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty())
            head += QStringLiteral(" \\fI") + roff(option.valueName) + QStringLiteral("\\fR");
        page += QStringLiteral(".TP\n") + head + QLatin1Char('\n') + roff(option.help) + QLatin1Char('\n');
        if (option.names.contains(QStringLiteral("lang")))
            page += QStringLiteral("One of: ") + roff(languageSettings().join(QStringLiteral(", ")))
                + QStringLiteral(".\n");
    }
    page += QStringLiteral(".TP\n\\fIfile\\fR\n")
        + roff(QCoreApplication::translate("main", "要打开的 .kivrel 录制文件。")) + QLatin1Char('\n');
    page += QStringLiteral(
        ".SH FILES\n"
        ".TP\n\\fI~/.config/brumel.cn/Kivrel.conf\\fR\nThe settings.\n"
        ".TP\n\\fI~/.local/share/brumel.cn/Kivrel/\\fR\n"
        "The capture history, recordings and step guides.\n"
        ".TP\n\\fI~/.local/state/Kivrel/kivrel.log\\fR\nThe log.\n"
        ".TP\n\\fI~/.config/autostart/cn.brumel.kivrel.desktop\\fR\n"
        "Present while Kivrel starts at login (a switch in the settings).\n"
        ".PP\n"
        "Removing the package leaves these files, and the secrets Kivrel keeps in the desktop's keyring, "
        "untouched.\n");
    page += QStringLiteral(
        ".SH EXIT STATUS\n"
        "0 on success; 1 for an unknown option, a missing option value or no X11 display.\n");
    return page;
}

QString bashCompletion()
{
    QStringList flags;
    for (const UserOption& option : userOptions()) {
        for (const QString& name : option.names)
            flags << dashed(name);
    }
    QString script = QStringLiteral("# bash completion for kivrel\n"
                                    "_kivrel()\n"
                                    "{\n"
                                    "    local cur=${COMP_WORDS[COMP_CWORD]}\n"
                                    "    local prev=${COMP_WORDS[COMP_CWORD-1]}\n"
                                    "    COMPREPLY=()\n"
                                    "    case $prev in\n"
                                    "        --lang)\n"
                                    "            COMPREPLY=($(compgen -W '%1' -- \"$cur\"))\n"
                                    "            return\n"
                                    "            ;;\n"
                                    "    esac\n"
                                    "    if [[ $cur == -* ]]; then\n"
                                    "        COMPREPLY=($(compgen -W '%2' -- \"$cur\"))\n"
                                    "        return\n"
                                    "    fi\n"
                                    "    # Recordings (.kivrel) and folders to find them in.\n"
                                    "    local IFS=$'\\n'\n"
                                    "    compopt -o filenames 2>/dev/null\n"
                                    "    COMPREPLY=($(compgen -d -- \"$cur\") $(compgen -f -X "
                                    "'!*.[kK][iI][vV][rR][eE][lL]' -- \"$cur\"))\n"
                                    "}\n"
                                    "complete -F _kivrel kivrel\n");
    return script.arg(languageSettings().join(QLatin1Char(' ')), flags.join(QLatin1Char(' ')));
}

} // namespace kivrel

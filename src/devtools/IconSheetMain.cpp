// kivrel_icon_sheet [output.png] [--ratio N]: writes the contact sheet of
// every icon the UI draws, for a person to look over.

#include "config/AtomicFile.h"
#include "devtools/IconSheet.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a PNG contact sheet of all Kivrel icons."));
    parser.addHelpOption();
    const QCommandLineOption ratioOption(QStringLiteral("ratio"),
        QStringLiteral("Device pixels per logical pixel."), QStringLiteral("N"), QStringLiteral("2"));
    parser.addOption(ratioOption);
    parser.addPositionalArgument(
        QStringLiteral("output"), QStringLiteral("PNG file to write (icon-sheet.png)."));
    parser.process(app);

    bool ok = false;
    const double ratio = parser.value(ratioOption).toDouble(&ok);
    if (!ok || ratio < 0.5 || ratio > 8) {
        std::fprintf(stderr, "kivrel_icon_sheet: --ratio must be a number from 0.5 to 8\n");
        return 2;
    }
    const QStringList positional = parser.positionalArguments();
    const QString output = positional.isEmpty() ? QStringLiteral("icon-sheet.png") : positional.first();

    const QImage sheet = kivrel::devtools::renderIconSheet(ratio);
    QString error;
    if (!kivrel::writeImageAtomically(output, sheet, "png", -1, kivrel::kKeepFileMode, &error)) {
        std::fprintf(
            stderr, "kivrel_icon_sheet: cannot write %s: %s\n", qPrintable(output), qPrintable(error));
        return 1;
    }
    std::printf("%s %dx%d\n", qPrintable(output), sheet.width(), sheet.height());
    return 0;
}

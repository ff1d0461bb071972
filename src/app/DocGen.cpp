// kivrel_docgen: writes the manual page and the bash completion from the
// option table that --help lists, in English.
//   kivrel_docgen <version> <date> <man page out> <completion out>

#include "app/LanguageManager.h"
#include "app/ManualPage.h"
#include "config/AtomicFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: kivrel_docgen <version> <date> <man page> <completion>\n");
        return 2;
    }
    kivrel::LanguageManager language;
    language.apply(QStringLiteral("en"));
    const struct {
        QString path;
        QString text;
    } outputs[] = {
        { args.at(3), kivrel::manualPage(args.at(1), args.at(2)) },
        { args.at(4), kivrel::bashCompletion() },
    };
    for (const auto& output : outputs) {
        QString error;
        if (!kivrel::writeFileAtomically(output.path, output.text.toUtf8(), 0644, &error)) {
            std::fprintf(stderr, "kivrel_docgen: %s: %s\n", qPrintable(output.path), qPrintable(error));
            return 1;
        }
    }
    return 0;
}

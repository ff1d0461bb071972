// Exports a guide with noisy shots into the folder given, in every format,
// expecting each to fail for want of room; exit code 0 when all failed
// with a message naming the full disk.

#include "ExportCorpus.h"
#include "steps/StepDocExporter.h"

#include <QGuiApplication>

#include <cstdio>

using namespace kivrel::steps;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    exportcorpus::Corpus corpus = exportcorpus::corpusGuide();
    for (ExportItem& item : corpus.items) {
        if (!item.image.isNull())
            item.image = exportcorpus::noise(600, 400, quint32(item.number));
    }
    int failures = 0;
    // The message names the full disk, not "Unknown error".
    const QString full = QString::fromUtf8("磁盘已满");
    const auto check = [&failures, &full](bool written, const QString& error, const char* format) {
        if (written || !error.contains(full)) {
            std::fprintf(stderr, "%s: written %d, message '%s'\n", format, int(written), qPrintable(error));
            ++failures;
        }
    };
    QString error;
    check(
        StepDocExporter::writePdf(folder + "/guide.pdf", corpus.title, corpus.items, &error, corpus.options),
        error, "pdf");
    error.clear();
    check(StepDocExporter::writeHtml(
              folder + "/guide.html", corpus.title, corpus.items, 1600, &error, corpus.options),
        error, "html");
    error.clear();
    check(StepDocExporter::writeMarkdown(
              folder + "/guide.md", corpus.title, corpus.items, &error, corpus.options),
        error, "md");
    error.clear();
    check(StepDocExporter::writeJson(
              folder + "/guide.json", corpus.title, corpus.items, &error, corpus.options),
        error, "json");
    const std::pair<const char*, decltype(&StepDocExporter::writeDocx)> packages[] = {
        { "guide.docx", &StepDocExporter::writeDocx },
        { "guide.pptx", &StepDocExporter::writePptx },
        { "guide.zip", &StepDocExporter::writeScorm },
    };
    for (const auto& [name, write] : packages) {
        error.clear();
        check(write(folder + "/" + name, corpus.title, corpus.items, &error, corpus.options), error, name);
    }
    return failures;
}

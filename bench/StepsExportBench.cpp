// Step-guide export: a 50-step guide of desktop screenshots at 1080p and
// at 4K written as HTML, Markdown, JSON, PDF, DOCX, PPTX and SCORM, with the
// peak memory each export adds. Anchors in the same run: the 50 PNG encodes
// one after the other, pandoc turning the Markdown export into one
// self-contained page and into DOCX and PPTX (copying the PNGs it finds
// already encoded), and chromium printing the HTML export to PDF (each when
// installed).

#include "DesktopScene.h"
#include "steps/StepDocExporter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace kivrel;
using namespace kivrel::steps;

namespace {

// Five different shots shared by the 50 steps (images share their pixels,
// so the guide costs five pictures of memory, as a real one costs fifty).
QList<ExportItem> guide(int width, int height)
{
    static QImage desktop = bench::desktop4k();
    QList<QImage> shots;
    for (int v = 0; v < 5; ++v) {
        QImage shot = desktop.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shot.setDevicePixelRatio(1);
        QPainter painter(&shot);
        painter.setPen(QPen(QColor(255, 59, 48), 6));
        painter.drawEllipse(QPoint(width / 6 * (v + 1), height / 3), 40, 40);
        painter.setFont(QFont(QString(), 28));
        painter.drawText(QRect(40, height - 120, width - 80, 100), Qt::AlignLeft,
            QStringLiteral("Settings › Network › Proxy — variant %1").arg(v));
        shots.append(shot.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    QList<ExportItem> items;
    for (int i = 0; i < 50; ++i) {
        ExportItem item;
        item.number = i + 1;
        item.title = QStringLiteral("点击“网络设置”中的第 %1 项").arg(i + 1);
        item.desc = QStringLiteral("Open the panel and choose the entry.\nThen confirm.");
        item.image = shots.at(i % shots.size());
        items.append(item);
    }
    return items;
}

// The peak resident memory since the last reset, in MB; resetting needs
// a kernel that offers it (Linux 4.0 and later).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double peakMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

double rssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

enum Format { Html, Markdown, Json, Pdf, Docx, Pptx, Scorm };

void BM_Export(benchmark::State& state)
{
    const int height = int(state.range(1));
    const int width = height * 16 / 9;
    const QList<ExportItem> items = guide(width, height);
    const auto format = Format(state.range(0));
    QTemporaryDir dir;
    const char* suffix[] = { "html", "md", "json", "pdf", "docx", "pptx", "zip" };
    const QString path = dir.filePath(QStringLiteral("guide.") + QLatin1String(suffix[format]));
    double added = 0;
    ExportOptions options;
    options.cover = true;
    options.subtitle = QStringLiteral("For new users");
    for (auto _ : state) {
        const double before = rssMb();
        resetPeak();
        QString error;
        bool ok = false;
        switch (format) {
        case Html:
            ok = StepDocExporter::writeHtml(
                path, QStringLiteral("Network setup"), items, 1600, &error, options);
            break;
        case Markdown:
            ok = StepDocExporter::writeMarkdown(
                path, QStringLiteral("Network setup"), items, &error, options);
            break;
        case Json:
            ok = StepDocExporter::writeJson(path, QStringLiteral("Network setup"), items, &error, options);
            break;
        case Pdf:
            ok = StepDocExporter::writePdf(path, QStringLiteral("Network setup"), items, &error, options);
            break;
        case Docx:
            ok = StepDocExporter::writeDocx(path, QStringLiteral("Network setup"), items, &error, options);
            break;
        case Pptx:
            ok = StepDocExporter::writePptx(path, QStringLiteral("Network setup"), items, &error, options);
            break;
        case Scorm:
            ok = StepDocExporter::writeScorm(path, QStringLiteral("Network setup"), items, &error, options);
            break;
        }
        added = std::max(added, peakMb() - before);
        if (!ok)
            state.SkipWithError(qPrintable(error));
    }
    state.counters["added_peak_MB"] = added;
    state.counters["file_MB"] = QFileInfo(path).size() / 1048576.0;
}
BENCHMARK(BM_Export)
    ->ArgNames({ "format", "height" })
    ->ArgsProduct({ { Html, Markdown, Json, Pdf, Docx, Pptx, Scorm }, { 1080, 2160 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);

// Anchor: the 50 PNG encodes one after the other.
// A guide whose title, or one step's title or description, is 1 MB of
// text (words, one word, Chinese, short lines), exported as PDF: the layout work is bounded (titles capped, a
// long description laid out once and cut into pages from that).
void BM_PdfHugeText(benchmark::State& state)
{
    enum Where { GuideTitle, StepTitle, StepDescription };
    const auto where = Where(state.range(0));
    // Words, one word without a break, Chinese text, short lines.
    const QString pieces[]
        = { QStringLiteral("Open the panel and choose the entry, then confirm the change. "),
              QStringLiteral("x"), QStringLiteral("打开设置面板，选择网络中的代理项，然后确认。"),
              QStringLiteral("Confirm.\n") };
    const QString& piece = pieces[state.range(1)];
    QString huge;
    huge.reserve((1 << 20) + piece.size());
    while (huge.size() < (1 << 20))
        huge += piece;
    QList<ExportItem> items = guide(1280, 720).mid(0, 3);
    QString title = QStringLiteral("Network setup");
    if (where == GuideTitle)
        title = huge;
    else if (where == StepTitle)
        items[1].title = huge;
    else
        items[1].desc = huge;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("guide.pdf"));
    ExportOptions options;
    options.cover = true;
    for (auto _ : state) {
        QString error;
        if (!StepDocExporter::writePdf(path, title, items, &error, options))
            state.SkipWithError(qPrintable(error));
    }
    state.counters["file_MB"] = QFileInfo(path).size() / 1048576.0;
}
BENCHMARK(BM_PdfHugeText)
    ->ArgNames({ "where", "text" })
    ->ArgsProduct({ { 0, 1, 2 }, { 0, 1, 2, 3 } })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_SerialPngEncode(benchmark::State& state)
{
    const int height = int(state.range(0));
    const QList<ExportItem> items = guide(height * 16 / 9, height);
    for (auto _ : state) {
        qint64 bytes = 0;
        for (const ExportItem& item : items)
            bytes += exportdetail::pngBytes(item.image, 0).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_SerialPngEncode)
    ->Arg(1080)
    ->Arg(2160)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Anchors: pandoc's one-page HTML, DOCX and PPTX of the Markdown export,
// chromium's PDF of the HTML export.
enum Anchor { PandocHtml, Chromium, PandocDocx, PandocPptx };

void BM_ToolAnchor(benchmark::State& state)
{
    const auto anchor = Anchor(state.range(0));
    const bool pandoc = anchor != Chromium;
    const QString program
        = QStandardPaths::findExecutable(pandoc ? QStringLiteral("pandoc") : QStringLiteral("chromium"));
    if (program.isEmpty()) {
        state.SkipWithError("not installed");
        for (auto _ : state) { }
        return;
    }
    const QList<ExportItem> items = guide(1920, 1080);
    QTemporaryDir dir;
    QString error;
    const QString md = dir.filePath(QStringLiteral("guide.md"));
    const QString html = dir.filePath(QStringLiteral("guide.html"));
    StepDocExporter::writeMarkdown(md, QStringLiteral("Network setup"), items, &error, ExportOptions());
    StepDocExporter::writeHtml(html, QStringLiteral("Network setup"), items, 1600, &error, ExportOptions());
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        if (anchor == PandocDocx || anchor == PandocPptx) {
            const QString out = dir.filePath(
                anchor == PandocDocx ? QStringLiteral("pandoc.docx") : QStringLiteral("pandoc.pptx"));
            process.start(program,
                { QStringLiteral("-f"), QStringLiteral("commonmark"), md, QStringLiteral("-o"), out });
        } else if (pandoc) {
            process.start(program,
                { QStringLiteral("-f"), QStringLiteral("commonmark"), QStringLiteral("--self-contained"),
                    QStringLiteral("--metadata"), QStringLiteral("title=Guide"), md, QStringLiteral("-o"),
                    dir.filePath(QStringLiteral("pandoc.html")) });
        } else {
            process.start(program,
                { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                    QStringLiteral("--disable-gpu"),
                    QStringLiteral("--print-to-pdf=") + dir.filePath(QStringLiteral("chromium.pdf")), html });
        }
        process.waitForFinished(600000);
    }
}
BENCHMARK(BM_ToolAnchor)
    ->ArgNames({ "tool" })
    ->DenseRange(PandocHtml, PandocPptx)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

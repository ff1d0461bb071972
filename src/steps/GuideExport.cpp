#include "steps/GuideExport.h"

#include "steps/StepDocExporter.h"
#include "steps/StepDocStore.h"
#include "steps/StepTitles.h"

#include <algorithm>

namespace kivrel::steps {

bool hasExportableSteps(const StepDocument& doc)
{
    return std::any_of(doc.steps.cbegin(), doc.steps.cend(), [](const Step& step) { return !step.hidden; });
}

QList<ExportItem> buildExportItems(const StepDocument& doc, const QString& dir, const StepImageSource& images,
    const std::atomic<bool>* cancel, const ExportProgress& progress)
{
    const QList<StepLabel> labels = numberSteps(doc.steps);
    int total = 0;
    for (const Step& step : doc.steps)
        total += step.hidden ? 0 : 1;
    QList<ExportItem> items;
    items.reserve(total);
    for (qsizetype i = 0; i < doc.steps.size(); ++i) {
        const Step& step = doc.steps.at(i);
        if (step.hidden)
            continue;
        if (cancel && cancel->load(std::memory_order_relaxed))
            break;
        const bool hasImage = !step.image.isEmpty();
        ExportItem item;
        item.number = labels.value(i).major;
        item.sub = labels.value(i).minor;
        item.callout = hasImage ? Callout::Plain : step.callout;
        item.title = step.title;
        if (item.title.isEmpty() && item.callout == Callout::Plain)
            item.title = defaultStepTitle(step);
        item.desc = step.desc;
        item.descRich = step.descRich;
        if (hasImage) {
            const QImage picture = images ? images(step.image) : StepDocStore::readImage(dir, step.image);
            item.image = StepDocExporter::renderStep(picture, step.ann, step.seq);
        }
        items.append(std::move(item));
        if (progress)
            progress(int(items.size()), total);
    }
    return items;
}

QString coverDateText(const StepDocument& doc)
{
    const QString text = doc.cover.dateText.trimmed();
    if (text.isEmpty() && doc.created.isValid())
        return doc.created.toString(QStringLiteral("yyyy-MM-dd"));
    return text;
}

ExportOptions exportOptionsFor(const StepDocument& doc, const QString& dir)
{
    const GuideCover& cover = doc.cover;
    ExportOptions options;
    options.cover = cover.enabled;
    options.subtitle = cover.subtitle;
    options.author = cover.author;
    options.dateText = coverDateText(doc);
    const QColor accent = QColor::fromString(cover.accent.trimmed());
    options.accent = accent.isValid() ? accent : QColor::fromRgb(kDefaultCoverAccent);
    if (cover.enabled && !cover.logo.isEmpty())
        options.logo = StepDocStore::readImage(dir, cover.logo);
    return options;
}

QString exportFileName(const QString& title, const QString& suffix)
{
    QString name = title.trimmed();
    for (QChar& c : name) {
        if (QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'-';
    }
    if (name.isEmpty())
        name = QStringLiteral("steps");
    // Cut after whole characters: a surrogate pair stays together.
    qsizetype end = 0;
    for (int n = 0; n < kMaxExportNameLength && end < name.size(); ++n) {
        const bool pair
            = end + 1 < name.size() && name.at(end).isHighSurrogate() && name.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    name.truncate(end);
    return name + QLatin1Char('.') + suffix;
}

QString exportSuffix(GuideFormat format)
{
    switch (format) {
    case GuideFormat::Html:
        return QStringLiteral("html");
    case GuideFormat::Pdf:
        return QStringLiteral("pdf");
    case GuideFormat::Markdown:
        return QStringLiteral("md");
    case GuideFormat::Docx:
        return QStringLiteral("docx");
    case GuideFormat::Pptx:
        return QStringLiteral("pptx");
    case GuideFormat::Scorm:
        return QStringLiteral("zip");
    case GuideFormat::Json:
        return QStringLiteral("json");
    }
    return QStringLiteral("html");
}

bool writeGuide(GuideFormat format, const QString& path, const QString& title, const QList<ExportItem>& items,
    const ExportOptions& options, QString* error)
{
    if (exportdetail::cancelled(options))
        return exportdetail::stopped(error);
    switch (format) {
    case GuideFormat::Html:
        return StepDocExporter::writeHtml(path, title, items, kHtmlExportImageWidth, error, options);
    case GuideFormat::Pdf:
        return StepDocExporter::writePdf(path, title, items, error, options);
    case GuideFormat::Markdown:
        return StepDocExporter::writeMarkdown(path, title, items, error, options);
    case GuideFormat::Docx:
        return StepDocExporter::writeDocx(path, title, items, error, options);
    case GuideFormat::Pptx:
        return StepDocExporter::writePptx(path, title, items, error, options);
    case GuideFormat::Scorm:
        return StepDocExporter::writeScorm(path, title, items, error, options);
    case GuideFormat::Json:
        return StepDocExporter::writeJson(path, title, items, error, options);
    }
    return exportdetail::stopped(error);
}

GuideExportResult runGuideExport(
    const GuideExportJob& job, const std::atomic<bool>* cancel, const ExportProgress& progress)
{
    GuideExportResult result;
    const auto isCancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    int total = 0;
    const QList<ExportItem> items = buildExportItems(job.doc, job.dir, {}, cancel, [&](int done, int count) {
        total = count;
        if (progress)
            progress(done, count + 1);
    });
    if (!isCancelled()) {
        ExportOptions options = job.options;
        options.cancel = cancel;
        result.ok = writeGuide(job.format, job.path, job.title, items, options, &result.error);
        if (result.ok && progress)
            progress(total + 1, total + 1);
    }
    result.cancelled = !result.ok && isCancelled();
    if (result.cancelled)
        result.error.clear();
    return result;
}

} // namespace kivrel::steps

// Step rendering, and the Markdown and JSON writers.

#include "steps/StepDocExporter.h"

#include "annotate/AnnotationManager.h"
#include "edit/EditDocument.h"
#include "edit/EditRenderer.h"
#include "history/SaveService.h"
#include "platform/KeptPictures.h"
#include "steps/RichText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace kivrel::steps {

namespace {

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

// Every number of the annotation JSON brought within `limit` of the image,
// so that a shape of absurd size costs no more than one the image can show.
QJsonValue clampNumbers(const QJsonValue& value, double limit)
{
    if (value.isDouble()) {
        const double number = value.toDouble();
        return std::isfinite(number) ? std::clamp(number, -limit, limit) : 0.0;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto it = array.begin(); it != array.end(); ++it)
            *it = clampNumbers(*it, limit);
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = clampNumbers(it.value(), limit);
        return object;
    }
    return value;
}

QString clampedAnnotations(const QString& json, const QSize& size)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray())
        return json; // the manager reports and ignores what does not parse
    const double limit = 4.0 * std::max(size.width(), size.height()) + 1000;
    return QString::fromUtf8(
        QJsonDocument(clampNumbers(document.array(), limit).toArray()).toJson(QJsonDocument::Compact));
}

// The folder "<complete base name>_images" beside a file, and the names
// of the step images in it (empty for items without one).
struct ImageFolder {
    ImageFolder(const QString& path, const QList<ExportItem>& items)
        : name(QFileInfo(path).completeBaseName() + QStringLiteral("_images"))
        , path(QFileInfo(path).absoluteDir().filePath(name))
        , files(exportdetail::uniqueImageFileNames(items))
    { }
    bool write(const QList<ExportItem>& items, const ExportOptions& options, QString* error);
    // After a failed export: the images written and the folder when this
    // export made it, so that a failed export leaves nothing behind; a
    // folder that was there before keeps what it holds.
    void undo() const;

    QString name;
    QString path;
    QList<QString> files;
    bool created = false;
    QStringList written;
};

// Writes the step images of `items` into the folder, creating it before
// the first; each thread holds one encoded file at a time.
bool ImageFolder::write(const QList<ExportItem>& items, const ExportOptions& options, QString* error)
{
    const QString& folder = path;
    const QList<QString>& names = files;
    QList<int> indexes;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (!names.at(i).isEmpty())
            indexes.append(int(i));
    }
    if (indexes.isEmpty())
        return true;
    created = !QFileInfo::exists(folder);
    if (!QDir().mkpath(folder)) {
        return fail(error,
            exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "无法创建图片目录：%1"))
                .arg(QDir(folder).absolutePath()));
    }
    // Each image is encoded and written on its own thread; the first
    // failure in list order is the one reported.
    enum : char { Untried, Written, Failed };
    QList<char> outcome(indexes.size(), Untried);
    QList<QString> reasons(indexes.size());
    std::atomic<bool> failed { false };
    exportdetail::parallelFor(int(indexes.size()), [&](int k) {
        if (failed || exportdetail::cancelled(options))
            return; // no use writing more once one failed or the export was cancelled
        const QByteArray bytes = exportdetail::pngBytes(items.at(indexes.at(k)).image, 0);
        const bool ok = !bytes.isEmpty()
            && SaveService::writeFile(
                folder + QLatin1Char('/') + names.at(indexes.at(k)), bytes, &reasons[k]);
        outcome[k] = ok ? Written : Failed;
        if (!ok)
            failed = true;
    });
    for (qsizetype k = 0; k < indexes.size(); ++k) {
        if (outcome.at(k) == Written)
            written.append(names.at(indexes.at(k)));
    }
    if (exportdetail::cancelled(options)) {
        undo();
        return exportdetail::stopped(error);
    }
    for (qsizetype k = 0; k < indexes.size(); ++k) {
        if (outcome.at(k) == Failed) {
            undo();
            // The writer's words name the file and why (a full disk).
            if (!reasons.at(k).isEmpty())
                return fail(error, reasons.at(k));
            return fail(error,
                exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "无法写入图片：%1"))
                    .arg(names.at(indexes.at(k))));
        }
    }
    return true;
}

void ImageFolder::undo() const
{
    if (!created)
        return;
    for (const QString& file : written)
        QFile::remove(path + QLatin1Char('/') + file);
    QDir().rmdir(path);
}

// A description as Markdown: the rich one when set, else the plain text
// made safe the same way.
QString markdownDescription(const ExportItem& item)
{
    if (!item.descRich.trimmed().isEmpty())
        return rich::toMarkdown(item.descRich).trimmed();
    return rich::toMarkdown(rich::fromPlain(item.desc.trimmed())).trimmed();
}

} // namespace

QImage StepDocExporter::renderStep(
    const QImage& image, const QString& annotationsJson, const QString& seqCounterJson)
{
    if (image.isNull())
        return {};
    edit::EditDocument document;
    document.base = image;
    AnnotationManager manager;
    if (!annotationsJson.isEmpty())
        manager.loadFromJson(clampedAnnotations(annotationsJson, image.size()), seqCounterJson, {}, 0);
    return edit::EditRenderer::render(document, edit::EditAssets(), &manager);
}

QImage StepDocExporter::renderStepCopied(
    const QImage& image, const QString& annotationsJson, const QString& seqCounterJson)
{
    if (image.isNull())
        return {};
    // Opaque RGB32 pixels are premultiplied ones already.
    const QImage picture
        = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    edit::EditDocument document;
    document.base = picture;
    const edit::EditLayout layout = edit::computeLayout(document);
    // A step has no background: its output is the picture itself.
    if (picture.isNull() || layout.outputTooLarge() || layout.outputSize() != picture.size())
        return {};
    QImage out = platform::newLargeImage(picture.size(), QImage::Format_ARGB32_Premultiplied);
    if (out.isNull())
        return {};
    const auto lineBytes = size_t(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(out.scanLine(y), picture.constScanLine(y), lineBytes);
    AnnotationManager manager;
    if (!annotationsJson.isEmpty())
        manager.loadFromJson(clampedAnnotations(annotationsJson, picture.size()), seqCounterJson, {}, 0);
    if (manager.shapes.empty())
        return out;
    // The shapes that sample the picture (mosaic, blur) read the unpainted one.
    QPainter painter(&out);
    painter.translate(-layout.canvasRect.topLeft());
    edit::EditRenderer::Options options;
    options.drawPictures = false;
    edit::EditRenderer::paint(painter, document, layout, edit::EditAssets(), &manager, options);
    painter.end();
    return out;
}

bool StepDocExporter::writeMarkdown(const QString& path, const QString& title, const QList<ExportItem>& items,
    QString* error, const ExportOptions& options)
{
    using namespace exportdetail;
    ImageFolder images(path, items);
    if (!images.write(items, options, error))
        return false;

    QString text = QStringLiteral("# ") + markdownText(title) + QStringLiteral("\n\n");
    if (options.cover) {
        const QString subtitle = options.subtitle.trimmed();
        if (!subtitle.isEmpty())
            text += QStringLiteral("**") + markdownText(subtitle) + QStringLiteral("**\n\n");
        const QString by = byLine(options);
        if (!by.isEmpty())
            text += markdownText(by) + QStringLiteral("\n\n");
    }
    text += exportdetail::translated(QT_TRANSLATE_NOOP("StepExport", "共 %1 步")).arg(stepCount(items))
        + QStringLiteral("\n\n");
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ExportItem& item = items.at(i);
        if (item.callout != Callout::Plain) {
            text += QStringLiteral("> **") + markdownText(calloutTitle(item)) + QStringLiteral("**");
            QString body = markdownDescription(item);
            if (!body.isEmpty())
                text += QStringLiteral("  \n> ") + body.replace(QLatin1Char('\n'), QStringLiteral("\n> "));
            text += QStringLiteral("\n\n");
            continue;
        }
        text += (item.sub < 1 ? QStringLiteral("## ") : QStringLiteral("### ")) + item.label()
            + QStringLiteral(". ") + markdownText(item.title) + QStringLiteral("\n\n");
        if (hasDescription(item)) {
            const QString body = markdownDescription(item);
            if (!body.isEmpty())
                text += body + QStringLiteral("\n\n");
        }
        if (!images.files.at(i).isEmpty()) {
            text += QStringLiteral("![") + markdownText(item.title) + QStringLiteral("](")
                + markdownLinkPath(images.name + QLatin1Char('/') + images.files.at(i))
                + QStringLiteral(")\n\n");
        }
    }
    if (exportdetail::cancelled(options)) {
        images.undo();
        return exportdetail::stopped(error);
    }
    if (SaveService::writeFile(path, text.toUtf8(), error))
        return true;
    images.undo();
    return false;
}

bool StepDocExporter::writeJson(const QString& path, const QString& title, const QList<ExportItem>& items,
    QString* error, const ExportOptions& options)
{
    using namespace exportdetail;
    ImageFolder images(path, items);
    if (!images.write(items, options, error))
        return false;

    QJsonObject root;
    root.insert(QStringLiteral("format"), QStringLiteral("kivrel-guide"));
    root.insert(QStringLiteral("version"), 1);
    root.insert(QStringLiteral("title"), title);
    if (options.cover) {
        root.insert(QStringLiteral("subtitle"), options.subtitle);
        root.insert(QStringLiteral("author"), options.author);
    }
    if (!options.dateText.isEmpty())
        root.insert(QStringLiteral("date"), options.dateText);
    root.insert(QStringLiteral("stepCount"), stepCount(items));
    QJsonArray array;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const ExportItem& item = items.at(i);
        QJsonObject object;
        if (item.callout != Callout::Plain) {
            object.insert(QStringLiteral("type"), QStringLiteral("callout"));
            object.insert(QStringLiteral("callout"), calloutCssClass(item.callout));
        } else {
            object.insert(QStringLiteral("type"), QStringLiteral("step"));
            object.insert(QStringLiteral("number"), item.number);
            object.insert(QStringLiteral("sub"), item.sub);
            object.insert(QStringLiteral("label"), item.label());
        }
        object.insert(QStringLiteral("title"), item.title);
        object.insert(QStringLiteral("description"), item.desc);
        if (!item.descRich.trimmed().isEmpty())
            object.insert(QStringLiteral("descriptionHtml"), rich::sanitize(item.descRich));
        if (!images.files.at(i).isEmpty()) {
            object.insert(
                QStringLiteral("image"), QString(images.name + QLatin1Char('/') + images.files.at(i)));
            object.insert(QStringLiteral("imageWidth"), item.image.width());
            object.insert(QStringLiteral("imageHeight"), item.image.height());
        }
        array.append(object);
    }
    root.insert(QStringLiteral("items"), array);
    if (exportdetail::cancelled(options)) {
        images.undo();
        return exportdetail::stopped(error);
    }
    if (SaveService::writeFile(path, QJsonDocument(root).toJson(QJsonDocument::Indented), error))
        return true;
    images.undo();
    return false;
}

} // namespace kivrel::steps

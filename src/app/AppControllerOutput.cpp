#include "app/AppController.h"
#include "app/ClipboardCopy.h"

#include "annotate/ExportService.h"
#include "config/AtomicFile.h"
#include "config/SettingsStore.h"
#include "ui/BusyCard.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/Theme.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

namespace {

constexpr qint64 kClipboardFileMaxAgeS = 86400;

QString withRetinaSuffix(QString name, const SettingsConfig& config, const QImage& image)
{
    if (config.retinaSuffix && image.devicePixelRatio() >= 1.5)
        name += QStringLiteral("@2x");
    return name;
}

// Files older than a day go; folders inside and failed deletions are left.
void sweepClipboardFolder(const QDir& dir, const QDateTime& now)
{
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        if (file.lastModified().secsTo(now) > kClipboardFileMaxAgeS)
            QFile::remove(file.absoluteFilePath());
    }
}

} // namespace

void AppController::copyImage(const QImage& image, const FilenameContext& context)
{
    if (image.isNull())
        return;
    deliverClipboardCopy(prepareClipboardCopy(image, store->config(), context));
}

OutputOptions outputOptionsOf(const SettingsConfig& config)
{
    return OutputOptions { config.scaleRetinaTo1x, config.addImageBorder };
}

QImage outputImageOf(const QImage& image, const SettingsConfig& config)
{
    return applyOutputOptions(image, outputOptionsOf(config));
}

ClipboardCopy prepareClipboardCopy(
    const QImage& image, const SettingsConfig& config, const FilenameContext& context)
{
    ClipboardCopy copy;
    copy.image = outputImageOf(image, config);
    if (config.clipboardFormat == QLatin1String("image"))
        return copy;
    copy.png = encodeImage(copy.image, "png");
    const QString dirPath
        = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/clipboard");
    // Screenshots are private to the user, as in the history: the folder is
    // 0700 (also when an older build made it open) and its files 0600.
    QDir().mkpath(dirPath);
    QFile::setPermissions(dirPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDateTime now = QDateTime::currentDateTime();
    sweepClipboardFolder(QDir(dirPath), now);
    FilenameContext named = context;
    named.useUtc = config.filenameUseUtc;
    named.index = config.filenameCounter + 1;
    const QString name = withRetinaSuffix(
        SaveService::expandFilenameTemplate(config.filenameFormat, now, named), config, copy.image);
    copy.filePath = copy.png.isEmpty()
        ? QString()
        : SaveService::writeNewFile(dirPath, name, QStringLiteral("png"), copy.png, 0600);
    if (copy.filePath.isEmpty())
        qCWarning(lcController).noquote() << "writing the clipboard file failed:" << dirPath;
    copy.withImage = config.clipboardFormat == QLatin1String("imageAndFile");
    return copy;
}

void deliverClipboardCopy(const ClipboardCopy& copy)
{
    if (copy.image.isNull())
        return;
    if (copy.filePath.isEmpty())
        ui::setClipboardImage(copy.image, copy.png);
    else
        ui::setClipboardFiles({ QUrl::fromLocalFile(copy.filePath) }, copy.withImage ? copy.image : QImage(),
            copy.withImage ? copy.png : QByteArray());
}

void AppController::saveImage(
    const QImage& image, const FilenameContext& context, bool saveAs, QWidget* parent)
{
    if (image.isNull())
        return;
    const SettingsConfig& config = store->config();
    const QImage out = applyOutputOptions(image, outputOptionsOf(config));
    SaveOptions options;
    options.directory = store->effectiveSaveDirectory();
    options.filenameTemplate = config.filenameFormat;
    options.format = config.imageFormat;
    options.jpegQuality = 92;
    options.context.windowTitle = context.windowTitle;
    options.context.appName = context.appName;
    options.context.index = config.filenameCounter + 1;
    options.context.useUtc = config.filenameUseUtc;
    options.retinaSuffix = config.retinaSuffix;
    const bool usesIndex = config.filenameFormat.contains(QLatin1String("{{index}}"));
    const QString uuid = lastHistoryUuid;

    if (config.saveToSpecifiedPath && !config.savePath.trimmed().isEmpty() && !saveAs) {
        QString error;
        const QString path = SaveService::saveImage(out, options, QDateTime::currentDateTime(), &error);
        if (path.isEmpty()) {
            ui::dialogs::message(nullptr, ui::Theme::fromMode(config.theme), ui::dialogs::Icon::Warning,
                tr("保存失败"), error, {}, this);
            return;
        }
        advanceCounter(usesIndex);
        recordSavedPath(uuid, path);
        showSavedNotice(path);
        return;
    }

    const QString name = withRetinaSuffix(SaveService::expandFilenameTemplate(config.filenameFormat,
                                              QDateTime::currentDateTime(), options.context),
        config, out);
    const QString suggested = SaveService::uniquePath(store->saveDialogDirectory(), name, config.imageFormat);
    QPointer<QWidget> owner(parent);
    const QString title = saveAs ? tr("另存为") : tr("保存截图");
    ui::dialogs::saveFile(
        parent, title, suggested, tr("图片 (*.png *.jpg)"),
        [this, out, usesIndex, uuid, owner](const QString& path) {
            if (!path.isEmpty()) {
                QString error;
                if (!SaveService::writeImage(path, out, &error)) {
                    ui::dialogs::message(owner.data(), ui::Theme::fromMode(store->config().theme),
                        ui::dialogs::Icon::Warning, tr("保存失败"), error, {}, this);
                } else {
                    advanceCounter(usesIndex);
                    recordSavedPath(uuid, path);
                    showSavedNotice(path);
                }
            }
            scheduleYieldToPreviousApp();
        },
        this);
}

void AppController::advanceCounter(bool usesIndex)
{
    if (!usesIndex)
        return;
    SettingsConfig config = store->config();
    config.filenameCounter += 1;
    store->update(config);
}

void AppController::recordSavedPath(const QString& uuid, const QString& path)
{
    updateHistoryAsync(uuid, [path](HistoryRecord& record) { record.savedPath = path; });
}

void AppController::showSavedNotice(const QString& path)
{
    qCInfo(lcController).noquote() << QStringLiteral("saved: ") + path;
    notify(tr("已保存"), QDir::toNativeSeparators(path), false);
    savedPath = path;
}

} // namespace kivrel

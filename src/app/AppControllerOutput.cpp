#include "app/AppController.h"

#include "config/SettingsStore.h"
#include "history/ExportService.h"
#include "ui/BusyCard.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/Theme.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>

namespace kivrel {

Q_DECLARE_LOGGING_CATEGORY(lcController)

namespace {

constexpr qint64 kClipboardFileMaxAgeS = 86400;

OutputOptions outputOptionsOf(const SettingsConfig& config)
{
    return OutputOptions{config.scaleRetinaTo1x, config.addImageBorder};
}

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

// Writes the image whole or not at all: a file the user chose to replace
// stays as it was when encoding or writing fails.
bool writeImageFile(const QImage& image, const QString& path, const char* format)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    if (!writer.write(image)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

void AppController::copyImage(const QImage& image, const FilenameContext& context)
{
    if (image.isNull())
        return;
    const SettingsConfig& config = store->config();
    const QImage out = applyOutputOptions(image, outputOptionsOf(config));
    if (config.clipboardFormat == QLatin1String("image")) {
        ui::setClipboardImage(out);
        return;
    }
    const QString dirPath =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/clipboard");
    // Screenshots are private to the user, as in the history: the folder is
    // 0700 (also when an older build made it open) and its files 0600.
    QDir().mkpath(dirPath);
    QFile::setPermissions(dirPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDateTime now = QDateTime::currentDateTime();
    sweepClipboardFolder(QDir(dirPath), now);
    FilenameContext named = context;
    named.useUtc = config.filenameUseUtc;
    named.index = config.filenameCounter + 1;
    const QString name =
        withRetinaSuffix(SaveService::expandFilenameTemplate(config.filenameFormat, now, named), config, out);
    QByteArray png;
    QBuffer buffer(&png);
    const QString path = buffer.open(QIODevice::WriteOnly) && out.save(&buffer, "PNG")
                             ? SaveService::writeNewFile(dirPath, name, QStringLiteral("png"), png, 0600)
                             : QString();
    if (path.isEmpty()) {
        qCWarning(lcController).noquote() << QStringLiteral("剪贴板文件写入失败：") + u' ' + dirPath;
        ui::setClipboardImage(out);
        return;
    }
    const bool withImage = config.clipboardFormat == QLatin1String("imageAndFile");
    ui::setClipboardFiles({QUrl::fromLocalFile(path)}, withImage ? out : QImage());
}

void AppController::saveImage(const QImage& image, const FilenameContext& context, bool saveAs, QWidget* parent)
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

    const QString name = withRetinaSuffix(
        SaveService::expandFilenameTemplate(config.filenameFormat, QDateTime::currentDateTime(), options.context),
        config, out);
    const QString suggested = SaveService::uniquePath(store->saveDialogDirectory(), name, config.imageFormat);
    QPointer<QWidget> owner(parent);
    const QString title = saveAs ? tr("另存为") : tr("保存截图");
    ui::dialogs::saveFile(
        parent, title, suggested, tr("图片 (*.png *.jpg)"),
        [this, out, usesIndex, uuid, owner](const QString& path) {
            if (!path.isEmpty()) {
                const QString suffix = QFileInfo(path).suffix().toLower();
                const char* format = (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) ? "JPEG" : "PNG";
                if (!writeImageFile(out, path, format)) {
                    ui::dialogs::message(owner.data(), ui::Theme::fromMode(store->config().theme),
                                         ui::dialogs::Icon::Warning, tr("保存失败"), tr("无法写入：%1").arg(path), {},
                                         this);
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
    qCInfo(lcController).noquote() << QStringLiteral("已保存：") + path;
    if (tray)
        tray->showMessage(tr("已保存"), path, QSystemTrayIcon::Information, 3000);
    ui::BusyCard* card = ensureCloudCard();
    card->setCancellable(false);
    card->setSettingsVisible(false);
    card->showNotice(tr("已保存"), QDir::toNativeSeparators(path));
    showFloatingCard(card);
    savedPath = path;
}

} // namespace kivrel

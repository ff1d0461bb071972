#include "edit/window/ImageFiles.h"

#include "edit/EditDocument.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QUrl>

namespace kivrel::ui {

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("kivrel::ui::ImageFiles", source);
}

} // namespace

void raiseImageReadLimit()
{
    QImageReader::setAllocationLimit(1024); // megabytes
}

QImage readEditableImage(const QString& path, QString* why)
{
    auto fail = [why](const QString& reason) {
        if (why)
            *why = reason;
        return QImage();
    };
    const QFileInfo info(path);
    if (!info.exists())
        return fail(text(QT_TRANSLATE_NOOP("kivrel::ui::ImageFiles", "文件不存在")));
    if (!info.isFile() || info.size() == 0)
        return fail(text(QT_TRANSLATE_NOOP("kivrel::ui::ImageFiles", "不是图片文件")));
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && !edit::outputSizeAllowed(size.width(), size.height()))
        return fail(text(QT_TRANSLATE_NOOP("kivrel::ui::ImageFiles", "图片太大，无法编辑")));
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return fail(text(QT_TRANSLATE_NOOP("kivrel::ui::ImageFiles", "无法读取图片，文件可能已损坏")));
    if (!edit::outputSizeAllowed(image.width(), image.height()))
        return fail(text(QT_TRANSLATE_NOOP("kivrel::ui::ImageFiles", "图片太大，无法编辑")));
    return image;
}

LoadedImages readEditableImages(const QStringList& paths)
{
    LoadedImages loaded;
    for (const QString& path : paths) {
        const QImage image = readEditableImage(path);
        if (image.isNull())
            ++loaded.skipped;
        else
            loaded.images.append(image);
    }
    return loaded;
}

LoadedImages imagesOfDrop(const QMimeData* data)
{
    if (!data)
        return {};
    if (data->hasUrls()) {
        QStringList paths;
        LoadedImages loaded;
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                paths.append(url.toLocalFile());
            else
                ++loaded.skipped;
        }
        LoadedImages files = readEditableImages(paths);
        files.skipped += loaded.skipped;
        return files;
    }
    if (data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull() && edit::outputSizeAllowed(image.width(), image.height()))
            return { { image }, 0 };
        return { {}, 1 };
    }
    return {};
}

QString editableImageFilter()
{
    return text(QT_TRANSLATE_NOOP("kivrel::ui::ImageFiles", "图片 (*.png *.jpg *.jpeg *.bmp *.webp *.gif)"));
}

QString skippedFilesText(int skipped)
{
    if (skipped <= 0)
        return {};
    return QCoreApplication::translate("kivrel::ui::ImageFiles", "有 %1 个文件不是可以编辑的图片，已跳过")
        .arg(skipped);
}

} // namespace kivrel::ui

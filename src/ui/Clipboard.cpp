#include "ui/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

namespace kivrel::ui {

bool setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    return true;
}

bool setClipboardImage(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image, QClipboard::Clipboard);
    return true;
}

bool setClipboardFiles(const QList<QUrl>& urls, const QImage& image)
{
    auto* data = new QMimeData;
    data->setUrls(urls);
    QByteArray copied("copy");
    for (const QUrl& url : urls)
        copied += '\n' + url.toEncoded();
    data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    if (!image.isNull())
        data->setImageData(QVariant(image));
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    return true;
}

} // namespace kivrel::ui

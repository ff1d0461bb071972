#include "ui/Clipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QThreadPool>
#include <QUrl>

#include <future>
#include <memory>

namespace kivrel::ui {

namespace {

const QString kPng = QStringLiteral("image/png");

// One worker of its own, so that a reader never waits behind long jobs of
// the global pool (a video export). An encoding still running when the
// application goes is waited for: image writing must not outlive Qt.
QThreadPool& encoderPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        qAddPostRoutine([] { encoderPool().waitForDone(); });
        return p;
    }();
    return *pool;
}

// An image on the clipboard with its PNG (the form other programs paste)
// either given or encoded on the worker from the moment the clipboard is
// set, instead of by Qt on the GUI thread when a reader asks. A reader that
// asks before the encoding is done waits for the rest of it.
class ImageMimeData : public QMimeData {
public:
    ImageMimeData(const QImage& image, const QByteArray& png)
    {
        setImageData(QVariant(image));
        if (!png.isEmpty()) {
            std::promise<QByteArray> given;
            given.set_value(png);
            m_png = given.get_future().share();
            return;
        }
        auto promise = std::make_shared<std::promise<QByteArray>>();
        m_png = promise->get_future().share();
        encoderPool().start([promise, image] {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
            promise->set_value(bytes);
        });
    }

    bool hasFormat(const QString& mimeType) const override
    {
        return mimeType == kPng || QMimeData::hasFormat(mimeType);
    }

    QStringList formats() const override
    {
        QStringList list = QMimeData::formats();
        if (!list.contains(kPng))
            list.append(kPng);
        return list;
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (mimeType == kPng)
            return m_png.get();
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    std::shared_future<QByteArray> m_png;
};

} // namespace

bool setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    return true;
}

bool setClipboardImage(const QImage& image, const QByteArray& png)
{
    QGuiApplication::clipboard()->setMimeData(new ImageMimeData(image, png), QClipboard::Clipboard);
    return true;
}

bool setClipboardFiles(const QList<QUrl>& urls, const QImage& image, const QByteArray& png)
{
    QMimeData* data = image.isNull() ? new QMimeData : new ImageMimeData(image, png);
    data->setUrls(urls);
    QByteArray copied("copy");
    for (const QUrl& url : urls)
        copied += '\n' + url.toEncoded();
    data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    return true;
}

} // namespace kivrel::ui

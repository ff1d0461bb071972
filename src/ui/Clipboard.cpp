#include "ui/Clipboard.h"

#include "platform/ThreadPlacement.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QThreadPool>
#include <QUrl>

#include <atomic>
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

// The encoding is background work: lowered for the worker's life (Linux
// keeps a nice value per thread), the GUI thread and the X server take a
// processor from it as soon as they wake. It starts the moment the GUI
// thread hands the content to the X server, and at their priority it would
// delay that exchange.
void lowerEncoderPriority()
{
    constexpr int kEncoderNiceSteps = 10;
    platform::lowerThisThreadPriorityOnce(kEncoderNiceSteps);
}

// Takes the encoder's bytes until the encoding is no longer wanted; the PNG
// writer then fails at its next write instead of finishing.
class EncodingBuffer : public QBuffer {
public:
    EncodingBuffer(QByteArray* bytes, std::shared_ptr<const std::atomic<bool>> dropped)
        : QBuffer(bytes)
        , m_dropped(std::move(dropped))
    { }

protected:
    qint64 writeData(const char* data, qint64 length) override
    {
        if (m_dropped->load(std::memory_order_relaxed))
            return -1;
        return QBuffer::writeData(data, length);
    }

private:
    std::shared_ptr<const std::atomic<bool>> m_dropped;
};

// An image on the clipboard with its PNG (the form other programs paste)
// either given or encoded on the worker, instead of by Qt on the GUI thread
// when a reader asks. The encoding starts once the clipboard has been handed
// the content (startEncoding): the exchange with the X server that makes
// this program the owner is what the user waits for, and the encoding's
// worker would take a processor from it on a small machine. A reader that
// asks before then starts it itself; one that asks before it is done waits
// for the rest of it. Content that leaves the clipboard stops its encoding:
// nobody can read it any more, and a 4K picture's encoding would take a
// processor from the next copy for several hundred milliseconds.
class ImageMimeData : public QMimeData {
public:
    ImageMimeData(const QImage& image, const QByteArray& png)
        : m_image(image)
    {
        setImageData(QVariant(image));
        if (!png.isEmpty()) {
            std::promise<QByteArray> given;
            given.set_value(png);
            m_png = given.get_future().share();
            return;
        }
        m_encoded = std::make_shared<std::promise<QByteArray>>();
        m_png = m_encoded->get_future().share();
    }

    ~ImageMimeData() override { m_dropped->store(true, std::memory_order_relaxed); }

    // Starts the encoding on the worker, once; nothing when the PNG was given.
    void startEncoding() const
    {
        if (!m_encoded || m_started.exchange(true))
            return;
        encoderPool().start([promise = m_encoded, image = m_image,
                                dropped = std::shared_ptr<const std::atomic<bool>>(m_dropped)] {
            lowerEncoderPriority();
            QByteArray bytes;
            if (!dropped->load(std::memory_order_relaxed)) {
                EncodingBuffer buffer(&bytes, dropped);
                buffer.open(QIODevice::WriteOnly);
                if (!image.save(&buffer, "PNG"))
                    bytes.clear();
            }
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
        if (mimeType == kPng) {
            startEncoding();
            return m_png.get();
        }
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    QImage m_image;
    std::shared_ptr<std::promise<QByteArray>> m_encoded; // null: the PNG was given
    mutable std::atomic<bool> m_started { false };
    std::shared_future<QByteArray> m_png;
    std::shared_ptr<std::atomic<bool>> m_dropped = std::make_shared<std::atomic<bool>>(false);
};

// Hands `data` to the clipboard, then starts its image's encoding if it
// still has it.
void setClipboardData(QMimeData* data, const ImageMimeData* image)
{
    const QPointer<QMimeData> held(data);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    if (image && held)
        image->startEncoding();
}

} // namespace

bool setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
    return true;
}

bool setClipboardImage(const QImage& image, const QByteArray& png)
{
    auto* data = new ImageMimeData(image, png);
    setClipboardData(data, data);
    return true;
}

bool setClipboardFiles(const QList<QUrl>& urls, const QImage& image, const QByteArray& png)
{
    ImageMimeData* withImage = image.isNull() ? nullptr : new ImageMimeData(image, png);
    QMimeData* data = withImage ? withImage : new QMimeData;
    data->setUrls(urls);
    QByteArray copied("copy");
    for (const QUrl& url : urls)
        copied += '\n' + url.toEncoded();
    data->setData(QStringLiteral("x-special/gnome-copied-files"), copied);
    setClipboardData(data, withImage);
    return true;
}

} // namespace kivrel::ui

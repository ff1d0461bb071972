#include "ocr/OcrService.h"

#include <QPointer>
#include <QThreadPool>

namespace kivrel::ocr {

namespace {

// The service's own single-thread pool, separate from the global one.
// Built on the first request and destroyed at process exit, after waiting for
// the request it is running.
class ServicePool : public QThreadPool
{
public:
    ServicePool()
    {
        setMaxThreadCount(1);
        setObjectName(QStringLiteral("kivrel-ocr"));
    }
};

QThreadPool& servicePool()
{
    static ServicePool pool;
    return pool;
}

} // namespace

OcrService::OcrService() = default;

OcrService* OcrService::instance()
{
    static OcrService service;
    return &service;
}

void OcrService::setModelRoot(const QString& root)
{
    std::lock_guard lock(m_stateMutex);
    m_modelRoot = root;
    m_loadAttempted = false;
}

OcrResult OcrService::run(const QImage& image)
{
    if (!m_engine.isLoaded()) {
        std::lock_guard lock(m_stateMutex);
        if (!m_engine.isLoaded()) {
            OcrResult failed;
            if (m_loadAttempted && !m_loadError.isEmpty()) {
                failed.error = m_loadError;
                return failed;
            }
            m_loadAttempted = true;
            const QString root = m_modelRoot.isEmpty() ? PpOcrEngine::findModelRoot() : m_modelRoot;
            QString text;
            if (root.isEmpty())
                text = tr("找不到 OCR 模型（运行 scripts/fetch_ocr_models.sh 下载到 models/ocr/）");
            else if (!m_engine.load(root, &text) && text.isEmpty())
                text = tr("加载 OCR 模型失败");
            if (!m_engine.isLoaded()) {
                m_loadError = text;
                failed.error = text;
                return failed;
            }
            m_loadError.clear();
        }
    }
    return m_engine.recognize(image);
}

void OcrService::recognize(const QImage& image, QObject* receiver, std::function<void(const OcrResult&)> callback)
{
    QThreadPool& pool = servicePool();
    const QPointer<QObject> guard(receiver);
    pool.start(
        [this, image, guard, callback = std::move(callback)]() {
            const OcrResult result = run(image);
            QMetaObject::invokeMethod(
                this,
                [guard, callback, result]() {
                    if (guard && callback)
                        callback(result);
                },
                Qt::QueuedConnection);
        },
        0);
}

} // namespace kivrel::ocr

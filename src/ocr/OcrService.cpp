#include "ocr/OcrService.h"

#include "ocr/PpOcrEngine.h"
#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace kivrel::ocr {

namespace {

// The service's own single-thread pool, separate from the global one.
// Built on the first request and destroyed at process exit, after waiting for
// the request it is running.
class ServicePool : public QThreadPool {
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

// Runs when the application object goes, before any static is destroyed:
// a recognition still running then would outlive the inference library's
// own statics (which were made after the pool) and abort the process. Its
// result has nobody left to go to, so it is ended rather than waited for.
void finishServicePool()
{
    OcrService::instance()->stop();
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

bool OcrService::modelLoadFailed() const
{
    std::lock_guard lock(m_stateMutex);
    return m_loadAttempted && !m_loadError.isEmpty() && !(m_engine && m_engine->isLoaded());
}

OcrResult OcrService::run(const QImage& image)
{
    OcrEngine* engine = nullptr;
    {
        std::lock_guard lock(m_stateMutex);
        if (!m_engine || !m_engine->isLoaded()) {
            OcrResult failed;
            if (m_loadAttempted && !m_loadError.isEmpty()) {
                failed.error = m_loadError;
                return failed;
            }
            if (m_stopped) {
                failed.error = tr("加载 OCR 模型失败");
                return failed;
            }
            m_loadAttempted = true;
            const QString root = m_modelRoot.isEmpty() ? PpOcrEngine::findModelRoot() : m_modelRoot;
            QString text;
            if (root.isEmpty()) {
                text = tr("找不到 OCR 模型（运行 scripts/fetch_ocr_models.sh 下载到 models/ocr/）");
            } else {
                QString reason;
                if (!m_engine) {
                    m_engine = createOcrEngine(&reason);
                    m_madeEngine = m_engine.get();
                }
                if (!m_engine)
                    text = tr("加载 OCR 模型失败：%1").arg(reason);
                else if (!m_engine->load(root, &text) && text.isEmpty())
                    text = tr("加载 OCR 模型失败");
            }
            if (!m_engine || !m_engine->isLoaded()) {
                m_loadError = text;
                failed.error = text;
                return failed;
            }
            m_loadError.clear();
        }
        engine = m_engine.get();
    }
    // The engine serialises its own recognitions; it is never replaced once made.
    return engine->recognize(image);
}

void OcrService::stop()
{
    servicePool().clear();
    if (OcrEngine* engine = m_madeEngine.load())
        engine->stop();
    {
        // Waits for a model load in progress; the engine it makes is
        // stopped before its first recognition.
        std::lock_guard lock(m_stateMutex);
        m_stopped = true;
        if (m_engine)
            m_engine->stop();
    }
    servicePool().waitForDone();
}

void OcrService::recognize(
    const QImage& image, QObject* receiver, std::function<void(const OcrResult&)> callback)
{
    QThreadPool& pool = servicePool();
    static const bool drainedAtExit = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine(finishServicePool);
        return true;
    }();
    Q_UNUSED(drainedAtExit)
    const QPointer<QObject> guard(receiver);
    pool.start(
        [this, image, guard, callback = std::move(callback)]() {
            const OcrResult result = run(image);
            platform::onGuiThread(guard, [callback, result](QObject*) {
                if (callback)
                    callback(result);
            });
        },
        0);
}

} // namespace kivrel::ocr

#pragma once

#include "ocr/OcrResult.h"
#include "ocr/OcrEngine.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace kivrel::ocr {

// The process-wide entry to text recognition. Loads the models on the first
// request, remembers a failed load (later requests fail at once with the same
// text until setModelRoot), and recognises synchronously (run) or one request
// after another on a worker thread of its own (recognize), delivering results
// on the GUI thread while their receiver still exists.
class OcrService : public QObject {
    Q_OBJECT

public:
    // Created on the first call.
    static OcrService* instance();

    // The model folder for the next load attempt (empty: look it up). Clears a
    // remembered failure; models already loaded stay in use.
    void setModelRoot(const QString& root);

    OcrResult run(const QImage& image);

    // Whether the models could not be loaded and no new attempt is due:
    // every request fails at once until setModelRoot.
    bool modelLoadFailed() const;

    // Recognises on the service's worker and calls callback(result) on the
    // GUI thread, unless receiver is null or gone by then.
    void recognize(const QImage& image, QObject* receiver, std::function<void(const OcrResult&)> callback);

    // For the end of the process, when no result is awaited any more: drops
    // the queued requests, ends the recognition in progress soon and waits
    // for the worker; later requests fail at once, with no model load.
    void stop();

private:
    OcrService();

    // Guards the engine pointer and the remembered state below; the worker
    // and the GUI thread both reach them. Held across a load, so setModelRoot
    // waits for one in progress.
    mutable std::mutex m_stateMutex;
    // Made on the first request (that opens the inference library).
    std::unique_ptr<OcrEngine> m_engine;
    QString m_modelRoot;
    QString m_loadError;
    bool m_loadAttempted = false;
    bool m_stopped = false;
    // The engine once made, for stop() to reach without the lock, which a
    // load in progress holds.
    std::atomic<OcrEngine*> m_madeEngine { nullptr };
};

} // namespace kivrel::ocr

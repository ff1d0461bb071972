#pragma once

#include "ocr/OcrResult.h"

#include <QImage>
#include <QString>

#include <memory>

namespace kivrel::ocr {

// A text-recognition engine as the OCR service drives it.
class OcrEngine {
public:
    virtual ~OcrEngine() = default;

    // Loads the models from root; a loaded engine stays loaded.
    virtual bool load(const QString& root, QString* error) = 0;
    virtual bool isLoaded() const = 0;
    virtual OcrResult recognize(const QImage& image) = 0;
    // Ends the recognition in progress soon, with an error, and fails every
    // later one at once; from any thread. For the end of the process, when
    // nobody waits for a result any more.
    virtual void stop() = 0;
};

// The PP-OCR engine from the shared library kivrel_ocr_engine (with ONNX
// Runtime), which is opened on the first call rather than at start. Null,
// with the reason in `error`, when the library cannot be opened.
std::unique_ptr<OcrEngine> createOcrEngine(QString* error);

} // namespace kivrel::ocr

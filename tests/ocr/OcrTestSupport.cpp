#include "OcrTestSupport.h"

#include <gtest/gtest.h>

namespace kivrel::ocr::testing {

PpOcrEngine& loadedEngine()
{
    static PpOcrEngine engine;
    QString error;
    if (!engine.load(sourceModelRoot(), &error))
        ADD_FAILURE() << "OCR models not loaded (run scripts/setup): " << error.toStdString();
    return engine;
}

} // namespace kivrel::ocr::testing

#include "ocr/PpOcrEngine.h"

// The entry createOcrEngine() resolves after opening this library.
extern "C" __attribute__((visibility("default"))) kivrel::ocr::OcrEngine* kivrelCreateOcrEngine()
{
    return new kivrel::ocr::PpOcrEngine;
}

#pragma once

#include "ocr/OcrService.h"
#include "support/TestEnv.h"

#include <QImage>
#include <QObject>

#include <gtest/gtest.h>

namespace kivrel::ocr::testing {

// Waits until the OCR service has answered every request made before.
inline void drainOcrService()
{
    bool done = false;
    QObject receiver;
    QImage blank(40, 40, QImage::Format_RGB32);
    blank.fill(Qt::white);
    OcrService::instance()->recognize(blank, &receiver, [&done](const OcrResult&) { done = true; });
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
}

} // namespace kivrel::ocr::testing

#pragma once

#include "ocr/PpOcrEngine.h"

#include <QString>

namespace kivrel::ocr::testing {

// The model folder that scripts/setup lays out in the source tree.
inline QString sourceModelRoot()
{
    return QStringLiteral(KIVREL_SOURCE_DIR "/models/ocr");
}

// One engine per test process, loaded from the source tree's models.
PpOcrEngine& loadedEngine();

} // namespace kivrel::ocr::testing

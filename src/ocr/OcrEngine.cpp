#include "ocr/OcrEngine.h"

#include "config/Modules.h"

namespace kivrel::ocr {

std::unique_ptr<OcrEngine> createOcrEngine(QString* error)
{
    using Entry = OcrEngine* (*)();
    const auto entry
        = reinterpret_cast<Entry>(moduleSymbol("kivrel_ocr_engine", "kivrelCreateOcrEngine", error));
    return std::unique_ptr<OcrEngine>(entry ? entry() : nullptr);
}

} // namespace kivrel::ocr

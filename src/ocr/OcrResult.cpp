#include "ocr/OcrResult.h"

#include <QStringList>

namespace kivrel::ocr {

QString OcrResult::text() const
{
    QStringList texts;
    texts.reserve(lines.size());
    for (const OcrLine& line : lines)
        texts << line.text;
    return texts.join(QLatin1Char('\n'));
}

} // namespace kivrel::ocr

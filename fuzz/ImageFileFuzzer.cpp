// Reads arbitrary bytes as a stored screenshot. The history's own PNG reader
// must never crash, and whatever both it and Qt's reader decode must be the
// same picture, in both of its output formats. (Each may refuse files the
// other reads: sizes beyond one library's limits, say.)

#include "history/ImageFileReader.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("in.png"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QImage reference(path);
    for (const bool premultiplied : { false, true }) {
        const QImage image = kivrel::readImageFile(path, premultiplied);
        if (!image.isNull() && !reference.isNull() && image != reference.convertToFormat(image.format()))
            std::abort();
    }
    return 0;
}

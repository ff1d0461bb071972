// Reads arbitrary bytes as a GIF whose preview stills are made. Decoding the
// images side by side must never crash and must give what giflib's
// whole-file reading gives: the same pictures at the same images, up to the
// same damaged image, one by one and on a few threads alike.

#include "../tests/net/GifSequential.h"
#include "net/cloud/GifStills.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir scratch;
    const QString path = scratch.filePath(QStringLiteral("in.gif"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(bytes);
    }
    // Pictures of up to 4 megapixels: the reference keeps the ones compared.
    QImageReader::setAllocationLimit(16);
    const QList<int> shown
        = kivrel::app::gifStillIndexes(kivrel::app::readGifStills(path, 1, 1).imageCount, 12);
    const kivrel::test::SequentialGif sequential
        = kivrel::test::readGifSequentially(bytes, [&](int index) { return shown.contains(index); });
    QList<int> expected;
    for (const int index : shown) {
        if (index < sequential.pictures.size())
            expected << index;
    }
    for (const int threads : { 1, 3 }) {
        QList<int> indexes;
        const kivrel::app::GifStillsRead read
            = kivrel::app::readGifStills(path, 12, threads, [&](int index, const QImage& picture) {
                  if (index >= sequential.pictures.size()
                      || !kivrel::test::sameBits(picture, sequential.pictures.at(index)))
                      std::abort();
                  indexes << index;
              });
        if (read.imageCount < sequential.pictures.size()
            || (!sequential.damaged && read.imageCount != sequential.pictures.size())
            || read.error.isEmpty() == sequential.damaged || indexes != expected)
            std::abort();
    }
    return 0;
}

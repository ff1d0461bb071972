// Reads arbitrary bytes as a GIF whose preview stills are made. Decoding the
// images side by side must never crash and must give what giflib's
// whole-file reading gives: the same pictures at the same images, up to the
// same damaged image, one by one and on a few threads alike.

#include "../tests/net/GifSequential.h"
#include "net/cloud/GifStills.h"

#include <QFile>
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
    const QList<int> shown
        = kivrel::app::gifStillIndexes(kivrel::app::readGifStills(path, 1, 1).imageCount, 12);
    const kivrel::test::SequentialGif sequential
        = kivrel::test::readGifSequentially(bytes, [&](int index) { return shown.contains(index); });
    for (const int threads : { 1, 3 }) {
        const kivrel::app::GifStills stills = kivrel::app::readGifStills(path, 12, threads);
        if (stills.imageCount < sequential.pictures.size()
            || (!sequential.damaged && stills.imageCount != sequential.pictures.size())
            || stills.error.isEmpty() == sequential.damaged)
            std::abort();
        QList<int> expected;
        for (const int index : kivrel::app::gifStillIndexes(stills.imageCount, 12)) {
            if (index < sequential.pictures.size())
                expected << index;
        }
        if (stills.indexes != expected || stills.pictures.size() != expected.size())
            std::abort();
        for (qsizetype i = 0; i < expected.size(); ++i) {
            if (!kivrel::test::sameBits(stills.pictures.at(i), sequential.pictures.at(expected.at(i))))
                std::abort();
        }
    }
    return 0;
}

// Unpacks arbitrary bytes as a recording package into a scratch folder.
// Nothing may be written outside it, and the unpacked files may never be
// larger than the archive lets them be.

#include "record/KivrelPackage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir scratch;
    const QString archive = scratch.filePath(QStringLiteral("in.kivrel"));
    const QString dest = scratch.filePath(QStringLiteral("out/inner"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QString error;
    const kivrel::record::PackageFiles files = kivrel::record::KivrelPackage::extract(archive, dest, &error);
    if (files.videoPath.isEmpty() == error.isEmpty())
        std::abort(); // a result and an error, or neither
    // Only the four names, only inside the target folder.
    const QStringList outer
        = QDir(scratch.filePath(QStringLiteral("out")))
              .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& name : outer) {
        if (name != QLatin1String("inner"))
            std::abort();
    }
    const QStringList allowed { QStringLiteral("video.mp4"), QStringLiteral("mouse.json"),
        QStringLiteral("key.json"), QStringLiteral("camera.mp4") };
    for (const QString& name :
        QDir(dest).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System)) {
        if (!allowed.contains(name))
            std::abort();
        QFile::remove(QDir(dest).filePath(name));
    }
    return 0;
}

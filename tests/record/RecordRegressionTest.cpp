// Replays inputs that once broke the input-file reader or the package reader
// (scripts/fuzz copies them here), with the fuzzers' own checks.

#include "record/InputStore.h"
#include "record/KivrelPackage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kivrel::record;

namespace {

QStringList filesIn(const QString& folder)
{
    QStringList paths;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        paths.append(QDir(folder).filePath(name));
    return paths;
}

} // namespace

TEST(RecordRegressionTest, InputFilesReadAndWriteBackStably)
{
    for (const QString& path : filesIn(QStringLiteral(KIVREL_RECORD_REGRESSIONS "/input-store"))) {
        SCOPED_TRACE(qPrintable(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const qsizetype split = bytes.isEmpty() ? 0 : qsizetype(quint8(bytes[0])) * bytes.size() / 256;
        const InputStore store = parseInputStore(bytes.left(split), bytes.mid(split));
        const InputStore again = parseInputStore(serializeMouse(store), serializeKey(store));
        EXPECT_EQ(serializeMouse(again), serializeMouse(store));
        EXPECT_EQ(serializeKey(again), serializeKey(store));
    }
}

TEST(RecordRegressionTest, PackagesUnpackOnlyIntoTheirFolder)
{
    for (const QString& path : filesIn(QStringLiteral(KIVREL_RECORD_REGRESSIONS "/package"))) {
        SCOPED_TRACE(qPrintable(path));
        QTemporaryDir dir;
        const QString dest = dir.filePath(QStringLiteral("out/inner"));
        QString error;
        const PackageFiles files = KivrelPackage::extract(path, dest, &error);
        EXPECT_NE(files.videoPath.isEmpty(), error.isEmpty());
        const QStringList outer
            = QDir(dir.filePath(QStringLiteral("out")))
                  .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
        EXPECT_LE(outer.size(), 1);
        for (const QString& name :
            QDir(dest).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System))
            EXPECT_TRUE(QStringList({ QStringLiteral("video.mp4"), QStringLiteral("mouse.json"),
                                        QStringLiteral("key.json"), QStringLiteral("camera.mp4") })
                            .contains(name))
                << qPrintable(name);
    }
}

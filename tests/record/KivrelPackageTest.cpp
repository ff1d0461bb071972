// The recording package: round trips, atomic re-saves, archives made by other
// tools, and hostile archives unpacked in a child with little memory.

#include "ZipFixtures.h"
#include "record/InputStore.h"
#include "record/KivrelPackage.h"
#include "record/ZipStoreWriter.h"
#include "support/FileSizeLimit.h"
#include "support/ZipEntrySize.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kivrel;
using namespace kivrel::record;
using namespace kivrel::test;

namespace {

struct Recording {
    QString video, mouse, key, camera;
};

Recording makeRecording(const QString& dir)
{
    QDir().mkpath(dir);
    Recording r { dir + QStringLiteral("/video.mp4"), dir + QStringLiteral("/mouse.json"),
        dir + QStringLiteral("/key.json"), dir + QStringLiteral("/camera.mp4") };
    writeAll(r.video, noise(3 * 1024 * 1024 + 5, 1));
    writeAll(
        r.mouse, "{\"h\":1,\"rh\":2,\"rw\":2,\"rx\":0,\"ry\":0}\n{\"e\":\"m\",\"t\":1,\"x\":1,\"y\":1}\n");
    writeAll(r.key, {});
    writeAll(r.camera, noise(200000, 2));
    return r;
}

int permissions(const QString& path)
{
    struct stat info { };
    ::stat(QFile::encodeName(path).constData(), &info);
    return int(info.st_mode & 07777);
}

} // namespace

TEST(KivrelPackageTest, PacksAndUnpacksByteForByte)
{
    QTemporaryDir dir;
    const Recording r = makeRecording(dir.filePath(QStringLiteral("rec")));
    const QString package = dir.filePath(QStringLiteral("recording.kivrel"));
    QString error;
    ASSERT_TRUE(KivrelPackage::package(r.video, r.mouse, r.key, r.camera, package, &error))
        << qPrintable(error);
    EXPECT_EQ(permissions(package), 0600);
    EXPECT_FALSE(QFile::exists(package + QStringLiteral(".tmp")));
    EXPECT_EQ(checkWithZipTools(package), QString());
    const ToolRun names
        = runPython(QStringLiteral("import sys, zipfile\n"
                                   "z = zipfile.ZipFile(sys.argv[1])\n"
                                   "print(' '.join(i.filename for i in z.infolist()))\n"
                                   "print(all(i.compress_type == 0 for i in z.infolist()))\n"),
            { package });
    EXPECT_EQ(names.output, QStringLiteral("video.mp4 mouse.json key.json camera.mp4\nTrue\n"));

    const QString out = dir.filePath(QStringLiteral("out/nested"));
    const PackageFiles files = KivrelPackage::extract(package, out, &error);
    ASSERT_FALSE(files.videoPath.isEmpty()) << qPrintable(error);
    const std::pair<QString, QString> pairs[] = { { files.videoPath, r.video }, { files.mousePath, r.mouse },
        { files.keyPath, r.key }, { files.cameraPath, r.camera } };
    for (const auto& [unpacked, original] : pairs) {
        EXPECT_EQ(QFileInfo(unpacked).dir().absolutePath(), QDir(out).absolutePath());
        EXPECT_EQ(QFileInfo(unpacked).fileName(), QFileInfo(original).fileName());
        EXPECT_EQ(readAll(unpacked), readAll(original)) << qPrintable(unpacked);
        EXPECT_EQ(permissions(unpacked), 0600);
    }
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 4); // no temporary left

    // Only the video: the other paths stay empty, without an error. Files
    // already there are replaced.
    const QString videoOnly = dir.filePath(QStringLiteral("video-only.kivrel"));
    ASSERT_TRUE(KivrelPackage::package(r.video, {}, {}, {}, videoOnly, &error));
    error.clear();
    const PackageFiles only = KivrelPackage::extract(videoOnly, out, &error);
    EXPECT_EQ(only.videoPath, files.videoPath);
    EXPECT_TRUE(only.mousePath.isEmpty() && only.keyPath.isEmpty() && only.cameraPath.isEmpty());
    EXPECT_TRUE(error.isEmpty());
}

// The editor's state travels as "edit.json" after the other entries; older
// packages without it unpack as before, and one too large to be a state is
// refused before anything is written.
TEST(KivrelPackageTest, CarriesTheEditorStateBoundedInSize)
{
    QTemporaryDir dir;
    const Recording r = makeRecording(dir.filePath(QStringLiteral("rec")));
    const QString state = dir.filePath(QStringLiteral("rec/edit.json"));
    writeAll(state, "{\"durationMs\":1000,\"segments\":[[0,400]]}");
    const QString package = dir.filePath(QStringLiteral("edited.kivrel"));
    QString error;
    ASSERT_TRUE(KivrelPackage::package(PackageFiles { r.video, r.mouse, r.key, {}, state }, package, &error))
        << qPrintable(error);
    const ToolRun names = runPython(QStringLiteral("import sys, zipfile\n"
                                                   "z = zipfile.ZipFile(sys.argv[1])\n"
                                                   "print(' '.join(i.filename for i in z.infolist()))\n"),
        { package });
    EXPECT_EQ(names.output, QStringLiteral("video.mp4 mouse.json key.json edit.json\n"));
    const PackageFiles files = KivrelPackage::extract(package, dir.filePath(QStringLiteral("out")), &error);
    ASSERT_FALSE(files.videoPath.isEmpty()) << qPrintable(error);
    EXPECT_EQ(QFileInfo(files.statePath).fileName(), QStringLiteral("edit.json"));
    EXPECT_EQ(readAll(files.statePath), readAll(state));
    EXPECT_TRUE(files.cameraPath.isEmpty());

    // The background photo travels after the state, byte for byte.
    const QString photo = dir.filePath(QStringLiteral("rec/beach.png"));
    writeAll(photo, QByteArrayLiteral("\x89PNG\r\n\x1a\n not decoded here"));
    const QString withPhoto = dir.filePath(QStringLiteral("photo.kivrel"));
    ASSERT_TRUE(
        KivrelPackage::package(PackageFiles { r.video, r.mouse, r.key, {}, state, photo }, withPhoto, &error))
        << qPrintable(error);
    EXPECT_EQ(runPython(QStringLiteral("import sys, zipfile\n"
                                       "z = zipfile.ZipFile(sys.argv[1])\n"
                                       "print(' '.join(i.filename for i in z.infolist()))\n"),
                  { withPhoto })
                  .output,
        QStringLiteral("video.mp4 mouse.json key.json edit.json background.png\n"));
    const PackageFiles photoFiles
        = KivrelPackage::extract(withPhoto, dir.filePath(QStringLiteral("photo-out")), &error);
    EXPECT_EQ(QFileInfo(photoFiles.backgroundPath).fileName(), QStringLiteral("background.png"));
    EXPECT_EQ(readAll(photoFiles.backgroundPath), readAll(photo));
    EXPECT_FALSE(photoFiles.backgroundTooLarge);
    EXPECT_TRUE(files.backgroundPath.isEmpty());

    // A photo listed above its bound stays packed: nothing of it is written
    // (nor counted against the free space), and the rest unpacks.
    ASSERT_TRUE(kivrel::test::restateZipEntrySize(
        withPhoto, "background.png", quint32(KivrelPackage::kMaxBackgroundBytes + 1)));
    const QString overOut = dir.filePath(QStringLiteral("over-out"));
    error.clear();
    const PackageFiles over = KivrelPackage::extract(withPhoto, overOut, &error);
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    EXPECT_TRUE(over.backgroundTooLarge);
    EXPECT_TRUE(over.backgroundPath.isEmpty());
    EXPECT_EQ(readAll(over.videoPath), readAll(r.video));
    EXPECT_EQ(readAll(over.statePath), readAll(state));
    EXPECT_EQ(QDir(overOut).entryList(QDir::Files | QDir::Hidden),
        QStringList({ QStringLiteral("edit.json"), QStringLiteral("key.json"), QStringLiteral("mouse.json"),
            QStringLiteral("video.mp4") }));

    // A package of before: no state, no error.
    const QString old = dir.filePath(QStringLiteral("old.kivrel"));
    ASSERT_TRUE(KivrelPackage::package(r.video, r.mouse, r.key, {}, old, &error));
    error.clear();
    const PackageFiles oldFiles = KivrelPackage::extract(old, dir.filePath(QStringLiteral("old")), &error);
    EXPECT_FALSE(oldFiles.videoPath.isEmpty());
    EXPECT_TRUE(oldFiles.statePath.isEmpty());
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);

    // At the bound it is taken; one byte more and the package is refused.
    struct Case {
        quint64 bytes;
        bool taken;
    };
    for (const Case c :
        { Case { KivrelPackage::kMaxStateBytes, true }, Case { KivrelPackage::kMaxStateBytes + 1, false } }) {
        writeAll(state, QByteArray(qsizetype(c.bytes), ' '));
        const QString big = dir.filePath(QStringLiteral("big.kivrel"));
        ASSERT_TRUE(KivrelPackage::package(PackageFiles { r.video, {}, {}, {}, state }, big, &error));
        const QString out = dir.filePath(QStringLiteral("big-%1").arg(c.bytes));
        error.clear();
        const PackageFiles got = KivrelPackage::extract(big, out, &error);
        EXPECT_EQ(!got.videoPath.isEmpty(), c.taken) << c.bytes;
        EXPECT_EQ(error, c.taken ? QString() : QStringLiteral("edit.json in .kivrel is too large"))
            << c.bytes;
        if (!c.taken) {
            EXPECT_TRUE(QDir(out).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing unpacked";
        }
    }
}

TEST(KivrelPackageTest, AFailedSaveKeepsTheOldPackage)
{
    QTemporaryDir dir;
    const Recording r = makeRecording(dir.filePath(QStringLiteral("rec")));
    const QString package = dir.filePath(QStringLiteral("recording.kivrel"));
    ASSERT_TRUE(KivrelPackage::package(r.video, r.mouse, r.key, {}, package));
    const QByteArray before = readAll(package);

    QString error;
    EXPECT_FALSE(KivrelPackage::package(
        r.video, r.mouse, r.key, dir.filePath(QStringLiteral("rec/no-camera.mp4")), package, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(package), before);
    EXPECT_FALSE(QFile::exists(package + QStringLiteral(".tmp")));

    // The disk fills up during the copy (a file-size limit stands in for
    // the full disk): the message names it, and the old package stays.
    {
        kivrel::test::FileSizeLimit full(QFileInfo(r.video).size() / 2);
        EXPECT_FALSE(KivrelPackage::package(r.video, r.mouse, r.key, {}, package, &error));
    }
    EXPECT_TRUE(error.contains(QString::fromUtf8("磁盘已满"))) << error.toStdString();
    EXPECT_EQ(readAll(package), before);
    EXPECT_FALSE(QFile::exists(package + QStringLiteral(".tmp")));

    // The camera file grows while it is copied.
    ZipStoreWriter::setBetweenPassesHookForTesting([](const QString& source) {
        if (!source.endsWith(QStringLiteral("camera.mp4")))
            return;
        QFile file(source);
        file.open(QIODevice::Append);
        file.write("more frames");
    });
    EXPECT_FALSE(KivrelPackage::package(r.video, r.mouse, r.key, r.camera, package, &error));
    ZipStoreWriter::setBetweenPassesHookForTesting({});
    EXPECT_EQ(error, QStringLiteral("source changed while writing"));
    EXPECT_EQ(readAll(package), before);
    EXPECT_FALSE(QFile::exists(package + QStringLiteral(".tmp")));

    // No package where there was none.
    const QString fresh = dir.filePath(QStringLiteral("fresh.kivrel"));
    EXPECT_FALSE(KivrelPackage::package(dir.filePath(QStringLiteral("none.mp4")), {}, {}, {}, fresh, &error));
    EXPECT_FALSE(QFile::exists(fresh));
}

TEST(KivrelPackageTest, UnpacksArchivesOfOtherTools)
{
    QTemporaryDir dir;
    const Recording r = makeRecording(dir.filePath(QStringLiteral("src/rec")));
    struct Case {
        const char* name;
        QString make; // run in dir/src; writes the archive at $1
    };
    const Case cases[] = {
        { "zip -0 in a folder", QStringLiteral("zip -q -0 -r \"$1\" rec") },
        { "zip -9 in a folder", QStringLiteral("zip -q -9 -r \"$1\" rec") },
        { "zip -9 flat",
            QStringLiteral("cd rec && zip -q -9 \"$1\" video.mp4 mouse.json key.json camera.mp4") },
        { "zipfile with ZIP64 records, deflated",
            QStringLiteral("python3 -c \"import sys, zipfile, os\n"
                           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                           "    for n in ['camera.mp4', 'key.json', 'mouse.json', 'video.mp4']:\n"
                           "        with z.open('a/b/' + n, 'w', force_zip64=True) as f:\n"
                           "            f.write(open(os.path.join('rec', n), 'rb').read())\n\" \"$1\"") },
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = dir.filePath(QStringLiteral("other%1.kivrel").arg(index++));
        const ToolRun made = runTool(QStringLiteral("bash"),
            { QStringLiteral("-c"), c.make, QStringLiteral("bash"), archive },
            dir.filePath(QStringLiteral("src")));
        ASSERT_TRUE(made.ok) << qPrintable(made.output);
        const QString out = dir.filePath(QStringLiteral("out%1").arg(index));
        QString error;
        const PackageFiles files = KivrelPackage::extract(archive, out, &error);
        ASSERT_FALSE(files.videoPath.isEmpty()) << qPrintable(error);
        EXPECT_EQ(files.videoPath, QDir(out).filePath(QStringLiteral("video.mp4")));
        EXPECT_EQ(readAll(files.videoPath), readAll(r.video));
        EXPECT_EQ(readAll(files.mousePath), readAll(r.mouse));
        EXPECT_EQ(readAll(files.keyPath), readAll(r.key));
        EXPECT_EQ(readAll(files.cameraPath), readAll(r.camera));
    }

    // A name that differs in case, and a file that is no archive.
    const QString wrongCase = dir.filePath(QStringLiteral("case.kivrel"));
    writeAll(wrongCase, rawArchive({ storedEntry("Video.mp4", "v") }));
    QString error;
    EXPECT_TRUE(
        KivrelPackage::extract(wrongCase, dir.filePath(QStringLiteral("c")), &error).videoPath.isEmpty());
    EXPECT_EQ(error, QStringLiteral("video.mp4 missing in .kivrel"));
    EXPECT_TRUE(
        KivrelPackage::extract(r.mouse, dir.filePath(QStringLiteral("d")), &error).videoPath.isEmpty());
    EXPECT_EQ(error, QStringLiteral("not a readable .kivrel (zip) file"));
}

namespace {

qint64 virtualMemoryBytes()
{
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return qint64(pages) * sysconf(_SC_PAGESIZE);
}

// Unpacks in this (child) process with room for 64 MiB more memory and
// exits 0 when the unpacking failed, printing its error for the parent.
[[noreturn]] void extractUnderMemoryLimit(const QString& archive, const QString& dest)
{
    rlimit limit {};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(virtualMemoryBytes() + 64 * 1024 * 1024);
    setrlimit(RLIMIT_AS, &limit);
    QString error;
    const PackageFiles files = KivrelPackage::extract(archive, dest, &error);
    std::fprintf(stderr, "error: %s\n", error.toUtf8().constData());
    std::_Exit(files.videoPath.isEmpty() && !error.isEmpty() ? 0 : 1);
}

} // namespace

TEST(KivrelPackageTest, RefusesHostileArchivesQuicklyAndSafely)
{
    QTemporaryDir dir;
    const QByteArray zeros(64 * 1024 * 1024, '\0');
    RawEntry honestBomb = deflatedEntry("video.mp4", zeros); // about 1000 to 1
    RawEntry lyingBomb = honestBomb;
    lyingBomb.uncompressedSize = 1024 * 1024; // inflates far past what it declares
    RawEntry lyingSize = storedEntry("video.mp4", "short");
    lyingSize.compressedSize = lyingSize.uncompressedSize = 10ULL << 30;
    RawEntry unevenStored = storedEntry("video.mp4", "short");
    unevenStored.uncompressedSize = 4;
    RawEntry badCrc = storedEntry("video.mp4", "bytes");
    badCrc.crc ^= 1;
    RawEntry link = storedEntry("video.mp4", "/etc/passwd");
    link.madeBy = 0x0314; // Unix
    link.externalAttributes = quint32(0120777) << 16;
    RawEntry encrypted = storedEntry("video.mp4", "xxxxxxxxxxxxxxxxxxxxxx");
    encrypted.flags |= 1;
    const QByteArray valid = rawArchive({ storedEntry("video.mp4", noise(5000, 4)) });
    const qsizetype cdStart = valid.size() - 22 - 46 - 9;

    struct Case {
        const char* name;
        QByteArray archive;
        const char* error;
    };
    QList<Case> cases {
        { "deflate bomb", rawArchive({ honestBomb }), "damaged entry video" },
        { "bomb lying about its size", rawArchive({ lyingBomb }), "damaged entry video" },
        { "declared size past the file", rawArchive({ lyingSize }), "damaged entry video" },
        { "stored sizes that differ", rawArchive({ unevenStored }), "damaged entry video" },
        { "wrong checksum", rawArchive({ badCrc }), "damaged entry video" },
        { "truncated directory", valid.left(cdStart + 20), "not a readable " },
        { "count beyond the directory", rawArchive({ storedEntry("video.mp4", "v") }, 60000),
            "not a readable " },
        { "parent folder name", rawArchive({ storedEntry("../video.mp4", "escape") }),
            "video.mp4 missing in " },
        { "absolute name", rawArchive({ storedEntry("/tmp/video.mp4", "escape") }), "video.mp4 missing in " },
        { "link entry", rawArchive({ link }), "video.mp4 missing in " },
        { "encrypted entry", rawArchive({ encrypted }), "video.mp4 missing in " },
        { "not an archive", QByteArray(100000, 'P'), "not a readable " },
    };
    // A pipe in place of the archive: refused, never waited on.
    const QString pipe = dir.filePath(QStringLiteral("pipe.kivrel"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QString pipeError;
    EXPECT_TRUE(
        KivrelPackage::extract(pipe, dir.filePath(QStringLiteral("p")), &pipeError).videoPath.isEmpty());
    EXPECT_EQ(pipeError, QStringLiteral("not a readable .kivrel (zip) file"));
    kivrel::record::InputStore store;
    EXPECT_FALSE(kivrel::record::readInputStore(pipe, {}, &store, &pipeError));
    {
        const QString many = dir.filePath(QStringLiteral("many.zip"));
        ZipStoreWriter writer(many);
        for (int i = 0; i < 70000; ++i)
            writer.addData(QStringLiteral("f%1").arg(i), {});
        ASSERT_TRUE(writer.finish());
        cases.append({ "70,000 entries", readAll(many), "too many entries" });
    }

    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString archive = dir.filePath(QStringLiteral("hostile%1.kivrel").arg(index));
        const QString dest = dir.filePath(QStringLiteral("dest%1/inner").arg(index++));
        writeAll(archive, c.archive);
        // A link planted where the video goes must be replaced, not followed.
        QDir().mkpath(dest);
        const QString outside = dir.filePath(QStringLiteral("outside.txt"));
        writeAll(outside, "untouched");
        QFile::link(outside, dest + QStringLiteral("/video.mp4"));
        EXPECT_EXIT(extractUnderMemoryLimit(archive, dest), testing::ExitedWithCode(0), c.error);
        EXPECT_EQ(readAll(outside), QByteArray("untouched"));
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("dest%1/video.mp4").arg(index - 1))));
        EXPECT_EQ(
            QDir(dest).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1); // the planted link
    }

    // A real archive unpacks over a planted link without following it.
    const QString archive = dir.filePath(QStringLiteral("valid.kivrel"));
    writeAll(archive, valid);
    const QString dest = dir.filePath(QStringLiteral("dest-valid"));
    QDir().mkpath(dest);
    const QString outside = dir.filePath(QStringLiteral("outside2.txt"));
    writeAll(outside, "untouched");
    QFile::link(outside, dest + QStringLiteral("/video.mp4"));
    QString error;
    const PackageFiles files = KivrelPackage::extract(archive, dest, &error);
    ASSERT_FALSE(files.videoPath.isEmpty()) << qPrintable(error);
    EXPECT_FALSE(QFileInfo(files.videoPath).isSymLink());
    EXPECT_EQ(readAll(files.videoPath), noise(5000, 4));
    EXPECT_EQ(readAll(outside), QByteArray("untouched"));
}

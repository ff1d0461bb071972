#include "HistoryTestSupport.h"
#include "history/HistoryStorage.h"
#include "support/NoiseImage.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

using namespace kivrel;
using kivrel::test::filledImage;
using kivrel::test::readFile;
using kivrel::test::writeFile;

namespace {

using HistoryIndex = kivrel::test::HistoryFolder;
using HistoryAdding = kivrel::test::HistoryFolder;
using HistorySideFiles = kivrel::test::HistoryFolder;
using HistoryUpkeep = kivrel::test::HistoryFolder;
using HistorySafety = kivrel::test::HistoryFolder;

int modeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

quint64 inodeOf(const QString& path)
{
    struct stat st { };
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

HistoryRecord plainRecord(qint64 id, qint64 createdMs = 1000)
{
    HistoryRecord r;
    r.id = id;
    r.createdAt = QDateTime::fromMSecsSinceEpoch(createdMs);
    r.uuid = QStringLiteral("uuid-%1").arg(id);
    r.modifiedAt = createdMs;
    return r;
}

// Bytes of every file under `folder`.
qint64 bytesUnder(const QString& folder)
{
    qint64 total = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        total += it.fileInfo().size();
    }
    return total;
}

QStringList pictureFiles(const QString& root)
{
    return QDir(root).entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
}

QStringList quarantined(const QString& root)
{
    return QDir(root).entryList({ QStringLiteral("index.json.broken-*") }, QDir::Files);
}

} // namespace

// --- Index file, cache and lock ---------------------------------------------

TEST_F(HistoryIndex, EmptyFolderReadsEmptyAndCreatesNothing)
{
    EXPECT_TRUE(history().loadAll().isEmpty());
    EXPECT_TRUE(history().readIndex().isEmpty());
    EXPECT_EQ(history().count(), 0);
    EXPECT_FALSE(QFileInfo::exists(root()));
}

TEST_F(HistoryIndex, EmptyArrayIsNotRewritten)
{
    ASSERT_TRUE(writeFile(file(QStringLiteral("index.json")), "[]"));
    const quint64 inode = inodeOf(file(QStringLiteral("index.json")));
    EXPECT_TRUE(history().readIndex().isEmpty());
    EXPECT_EQ(inodeOf(file(QStringLiteral("index.json"))), inode);
}

TEST_F(HistoryIndex, LegacyRecordsGetUuidAndModifiedTimeOnce)
{
    ASSERT_TRUE(writeFile(
        file(QStringLiteral("index.json")), R"([{"id":1,"createdAt":5000},{"id":2,"createdAt":6000}])"));
    const QList<HistoryRecord> first = history().readIndex();
    ASSERT_EQ(first.size(), 2);
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    EXPECT_TRUE(uuid.match(first.at(0).uuid).hasMatch()) << first.at(0).uuid.toStdString();
    EXPECT_EQ(first.at(0).modifiedAt, 5000);
    EXPECT_EQ(first.at(1).modifiedAt, 6000);
    const quint64 inode = inodeOf(file(QStringLiteral("index.json")));
    const QList<HistoryRecord> second = CaptureHistory(root() + QStringLiteral("/")).readIndex();
    EXPECT_EQ(second.at(0).uuid, first.at(0).uuid);
    EXPECT_EQ(second.at(1).uuid, first.at(1).uuid);
    EXPECT_EQ(inodeOf(file(QStringLiteral("index.json"))), inode); // written back once only
    EXPECT_TRUE(readFile(file(QStringLiteral("index.json"))).contains(first.at(1).uuid.toUtf8()));
}

TEST_F(HistoryIndex, AnyTextQtReadsAsJsonIsReadTheSame)
{
    // An integer beyond 64 bits, a non-object element, keys out of order.
    const QByteArray text = "[{\"uuid\":\"u1\",\"modifiedAt\":5,\"id\":123456789012345678901234567890,"
                            "\"note\":\"a\\u00e9\"},7,{\"zz\":1,\"id\":4,\"uuid\":\"u2\",\"modifiedAt\":5,"
                            "\"tags\":[\"b\",\"a\"],\"dpr\":2}]";
    ASSERT_TRUE(writeFile(file(QStringLiteral("index.json")), text));
    const QList<HistoryRecord> records = history().readIndex();
    ASSERT_EQ(records.size(), 3);
    EXPECT_TRUE(quarantined(root()).isEmpty());
    EXPECT_EQ(records.at(0).id, std::numeric_limits<qint64>::max());
    EXPECT_EQ(records.at(0).note, QStringLiteral("a\u00e9"));
    EXPECT_EQ(records.at(1).action, QStringLiteral("copy")); // the element 7 reads as an empty object
    EXPECT_EQ(records.at(2).id, 4);
    EXPECT_EQ(records.at(2).dpr, 2.0);
    EXPECT_EQ(records.at(2).tags, (QStringList { QStringLiteral("b"), QStringLiteral("a") }));

    // The same records through both readers.
    const QByteArray plain = "[{\"id\":9,\"uuid\":\"u\",\"modifiedAt\":1,\"rectX\":1.5,\"undoIndex\":2.5,"
                             "\"uploads\":[{\"objectId\":\"o\",\"size\":3},5],\"kind\":\"gif\"}]";
    ASSERT_TRUE(writeFile(file(QStringLiteral("index.json")), plain));
    const HistoryRecord fast = history().readIndex().first();
    const HistoryRecord viaQt
        = HistoryRecord::fromJson(QJsonDocument::fromJson(plain).array().first().toObject());
    EXPECT_EQ(QJsonDocument(fast.toJson()).toJson(), QJsonDocument(viaQt.toJson()).toJson());
    EXPECT_EQ(fast.undoIndex, 0);
    EXPECT_EQ(fast.uploads.size(), 1);
}

TEST_F(HistoryIndex, IndexIsCompactJsonInInsertionOrder)
{
    const qint64 a = addScreenshot().id;
    const qint64 b = addScreenshot().id;
    const QByteArray text = readFile(file(QStringLiteral("index.json")));
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_FALSE(text.contains(": "));
    const QJsonArray array = QJsonDocument::fromJson(text).array();
    ASSERT_EQ(array.size(), 2);
    EXPECT_EQ(qint64(array.at(0).toObject().value(QStringLiteral("id")).toDouble()), a);
    EXPECT_EQ(qint64(array.at(1).toObject().value(QStringLiteral("id")).toDouble()), b);
}

TEST_F(HistoryIndex, LoadAllPutsNewestActivityFirst)
{
    HistoryRecord old = plainRecord(1, 1000);
    old.editedAt = 9000; // created long ago, edited a moment ago
    QList<HistoryRecord> records = { old, plainRecord(2, 5000), plainRecord(3, 5000), plainRecord(4, 7000) };
    ASSERT_TRUE(history().writeIndex(records));
    QList<qint64> ids;
    for (const HistoryRecord& r : history().loadAll())
        ids.append(r.id);
    EXPECT_EQ(ids, (QList<qint64> { 1, 4, 3, 2 }));
}

TEST_F(HistoryIndex, RewriteByAnotherProcessIsSeenEvenWithSameSizeAndTime)
{
    ASSERT_TRUE(history().writeIndex({ plainRecord(1) }));
    ASSERT_EQ(history().readIndex().first().id, 1);
    const QString path = file(QStringLiteral("index.json"));
    struct stat before { };
    ::stat(QFile::encodeName(path).constData(), &before);
    // Same size, same modification time, different content, new file.
    QByteArray text = readFile(path);
    text.replace("\"id\":1,", "\"id\":7,");
    const QString other = path + QStringLiteral(".other");
    ASSERT_TRUE(writeFile(other, text));
    struct timespec times[2] = { before.st_atim, before.st_mtim };
    ::utimensat(AT_FDCWD, QFile::encodeName(other).constData(), times, 0);
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(history().readIndex().first().id, 7);
}

// A file read again takes the local times worked out for the same creation
// times before; records whose time changed, or that are new, get their own.
TEST_F(HistoryIndex, IndexReadAgainKeepsEveryCreationTime)
{
    const auto indexOf = [](const QList<std::pair<qint64, qint64>>& idsAndTimes) {
        QJsonArray array;
        for (const auto& [id, createdMs] : idsAndTimes)
            array.append(plainRecord(id, createdMs).toJson());
        return QJsonDocument(array).toJson(QJsonDocument::Compact);
    };
    const qint64 summer = 1751371200000; // 2025-07-01 12:00 UTC
    const qint64 winter = 1735732800000; // 2025-01-01 12:00 UTC
    const QList<QList<std::pair<qint64, qint64>>> writes = {
        { { 1, summer }, { 2, winter } },
        { { 1, summer }, { 2, summer + 1 }, { 3, winter } },
        { { 3, winter + 7 }, { 1, summer } },
        { { 4, 0 }, { 5, -5000 } },
    };
    const QString path = file(QStringLiteral("index.json"));
    for (const auto& write : writes) {
        QFile::remove(path); // another process's write: a new file
        ASSERT_TRUE(writeFile(path, indexOf(write)));
        const QList<HistoryRecord> records = history().readIndex();
        ASSERT_EQ(records.size(), write.size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            const QDateTime want = QDateTime::fromMSecsSinceEpoch(write.at(i).second);
            EXPECT_EQ(records.at(i).id, write.at(i).first);
            EXPECT_EQ(records.at(i).createdAt.toMSecsSinceEpoch(), write.at(i).second);
            EXPECT_EQ(records.at(i).createdAt.timeSpec(), want.timeSpec());
            EXPECT_EQ(records.at(i).createdAt.time(), want.time()) << write.at(i).second;
        }
    }
}

TEST_F(HistoryIndex, TruncatedIndexIsQuarantinedAndRestoredFromBackup)
{
    addScreenshot();
    addScreenshot();
    const HistoryRecord third = addScreenshot();
    const QString path = file(QStringLiteral("index.json"));
    QByteArray text = readFile(path);
    text.truncate(text.size() / 2);
    ASSERT_TRUE(writeFile(path, text));

    const QList<HistoryRecord> restored = history().readIndex();
    EXPECT_EQ(restored.size(), 2); // the last good index before the last write
    const QStringList broken = quarantined(root());
    ASSERT_EQ(broken.size(), 1);
    EXPECT_EQ(readFile(file(broken.first())), text);
    const HistoryRecovery recovery = history().takeRecovery();
    EXPECT_TRUE(recovery.restoredFromBackup);
    EXPECT_EQ(recovery.restoredRecords, 2);
    EXPECT_EQ(recovery.quarantinedPath, file(broken.first()));
    EXPECT_TRUE(history().takeRecovery().isNull());

    // The history goes on from there, and the restored index is good.
    EXPECT_NE(addScreenshot().id, 0);
    EXPECT_EQ(history().count(), 3);
    EXPECT_TRUE(QJsonDocument::fromJson(readFile(path)).isArray());
    Q_UNUSED(third);
}

TEST_F(HistoryIndex, BrokenTextInOneNoteKeepsEveryRecord)
{
    for (int i = 0; i < 3; ++i) {
        const HistoryRecord added = addScreenshot();
        ASSERT_TRUE(history().update(
            added.id, [i](HistoryRecord& r) { r.note = QStringLiteral("note%1 ok").arg(i); }));
    }
    // No backup to fall back on: only the damaged index itself.
    QFile::remove(history().backupPath());
    const QString path = file(QStringLiteral("index.json"));
    QByteArray damaged = readFile(path);
    ASSERT_TRUE(damaged.contains("note1 ok"));
    damaged.replace("note1 ok", "note1 \xFF\xC3k");
    ASSERT_TRUE(writeFile(path, damaged));

    const QList<HistoryRecord> records = history().loadAll();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records.at(0).note, QStringLiteral("note2 ok"));
    EXPECT_TRUE(records.at(1).note.startsWith(QStringLiteral("note1 \uFFFD")))
        << records.at(1).note.toStdString();
    EXPECT_EQ(records.at(2).note, QStringLiteral("note0 ok"));
    // Reported once, with the original kept aside; nothing is quarantined.
    const HistoryRecovery recovery = history().takeRecovery();
    ASSERT_FALSE(recovery.isNull());
    EXPECT_TRUE(recovery.repairedText);
    EXPECT_EQ(recovery.restoredRecords, 3);
    EXPECT_EQ(readFile(recovery.quarantinedPath), damaged);
    EXPECT_TRUE(quarantined(root()).isEmpty());
    EXPECT_EQ(history().readIndex().size(), 3);
    EXPECT_TRUE(history().takeRecovery().isNull());
    EXPECT_EQ(history().sweepOrphans(), 0);
    for (const HistoryRecord& record : records)
        EXPECT_TRUE(QFileInfo::exists(file(record.imageFile)));
}

TEST_F(HistoryIndex, UnreadableIndexWithoutBackupIsKeptAsideNotOverwritten)
{
    ASSERT_TRUE(writeFile(file(QStringLiteral("index.json")), R"({"not":"an array"})"));
    EXPECT_TRUE(history().readIndex().isEmpty());
    const HistoryRecovery recovery = history().takeRecovery();
    EXPECT_FALSE(recovery.isNull());
    EXPECT_FALSE(recovery.restoredFromBackup);
    const HistoryRecord added = addScreenshot();
    ASSERT_NE(added.id, 0);
    const QList<HistoryRecord> records = history().readIndex();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().id, added.id);
    const QStringList broken = quarantined(root());
    ASSERT_EQ(broken.size(), 1);
    EXPECT_EQ(readFile(file(broken.first())), QByteArray(R"({"not":"an array"})"));
}

TEST_F(HistoryIndex, EmptyIndexFileCountsAsBroken)
{
    ASSERT_TRUE(writeFile(file(QStringLiteral("index.json")), ""));
    EXPECT_TRUE(history().readIndex().isEmpty());
    EXPECT_EQ(quarantined(root()).size(), 1);
}

TEST_F(HistoryIndex, FolderAndFilesArePrivate)
{
    addScreenshot(filledImage(20, 20), filledImage(10, 10));
    history().saveAppIcon(QStringLiteral("app"), filledImage(4, 4));
    EXPECT_EQ(modeOf(root()), 0700);
    EXPECT_EQ(modeOf(file(QStringLiteral("thumbs"))), 0700);
    EXPECT_EQ(modeOf(file(QStringLiteral("appicons"))), 0700);
    QDirIterator it(root(), QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_EQ(modeOf(path), 0600) << path.toStdString();
        ++files;
    }
    EXPECT_GE(files, 4);
}

TEST_F(HistoryIndex, ExistingFolderIsMadePrivateOnWrite)
{
    QDir().mkpath(root());
    ::chmod(QFile::encodeName(root()).constData(), 0755);
    addScreenshot();
    EXPECT_EQ(modeOf(root()), 0700);
}

// Index texts of different sizes and kinds, read one after another and from
// several threads at once (the parser's memory is reused between loads):
// each load gives exactly what Qt's own reader makes of its text.
TEST(HistoryIndexText, LoadsOneAfterAnotherAndAtOnceReadTheirOwnText)
{
    const auto indexOf = [](int count, const QString& note) {
        QJsonArray array;
        for (int i = 0; i < count; ++i) {
            HistoryRecord r = plainRecord(1000 + i, 5000 + i);
            r.note = note.arg(i);
            r.ocrText = QString(200 + i % 50, QChar(u'字'));
            r.tags = { QStringLiteral("t%1").arg(i % 3) };
            array.append(r.toJson());
        }
        return QJsonDocument(array).toJson(QJsonDocument::Compact);
    };
    QByteArray brokenText = indexOf(3, QStringLiteral("note %1 ok"));
    brokenText.replace("note 1 ok", "note 1 \xFF\xC3k");
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        { "large", indexOf(1500, QStringLiteral("first %1")) },
        { "small", indexOf(2, QStringLiteral("second %1")) },
        { "broken UTF-8", brokenText },
        { "beyond 64 bits", "[{\"id\":123456789012345678901234567890,\"uuid\":\"u\",\"modifiedAt\":1}]" },
        { "larger again", indexOf(2500, QStringLiteral("third %1 \\ \" /")) },
        { "not an array", "{\"id\":1}" },
        { "empty array", "[]" },
    };
    // What Qt's reader makes of each text, record by record.
    const auto expected = [](const QByteArray& text, bool* ok) {
        QStringList records;
        const QJsonDocument document = QJsonDocument::fromJson(QString::fromUtf8(text).toUtf8());
        *ok = document.isArray();
        for (const QJsonValue& value : document.array())
            records << QString::fromUtf8(QJsonDocument(HistoryRecord::fromJson(value.toObject()).toJson())
                                             .toJson(QJsonDocument::Compact));
        return records;
    };
    const auto loaded = [](const QByteArray& text, bool* ok) {
        QList<HistoryRecord> records;
        *ok = history::parseIndex(text, &records);
        QStringList texts;
        for (const HistoryRecord& record : records)
            texts << QString::fromUtf8(QJsonDocument(record.toJson()).toJson(QJsonDocument::Compact));
        return texts;
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            bool expectedOk = false;
            bool loadedOk = false;
            const QStringList want = expected(c.text, &expectedOk);
            EXPECT_EQ(loaded(c.text, &loadedOk), want) << c.name;
            EXPECT_EQ(loadedOk, expectedOk) << c.name;
        }
    }
    std::atomic<int> mismatches { 0 };
    QList<QThread*> threads;
    for (const auto& c : cases) {
        threads.append(QThread::create([&c, &expected, &loaded, &mismatches] {
            bool ok = false;
            const QStringList want = expected(c.text, &ok);
            for (int i = 0; i < 6; ++i) {
                if (loaded(c.text, &ok) != want)
                    ++mismatches;
            }
        }));
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(mismatches.load(), 0);
}

// The store's readers tell a missing file (an empty history, an empty
// trash) from one that is there and cannot be opened (left alone).
TEST(HistoryFileOpening, MissingIsToldFromUnopenable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("index.json"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::WriteOnly) && written.write("[]") == 2);
    written.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.json")));
    const struct {
        const char* name;
        QString path;
        bool opens;
        bool missing;
    } cases[] = {
        { "a file", file, true, false },
        { "no file", dir.filePath(QStringLiteral("trash.json")), false, true },
        { "in a missing folder", dir.filePath(QStringLiteral("gone/index.json")), false, true },
        { "a folder", dir.filePath(QStringLiteral("folder.json")), false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile opened(c.path);
        bool missing = !c.missing;
        EXPECT_EQ(history::openForReading(opened, &missing), c.opens);
        EXPECT_EQ(missing, c.missing);
        EXPECT_EQ(opened.isOpen(), c.opens);
    }
}

// Threads read the index while another process replaces the file again and
// again: no thread sees an index older than one it saw before, and once the
// writes stop every read gives the last file.
TEST_F(HistoryIndex, ReadsOnThreadsFollowAFileReplacedElsewhere)
{
    constexpr int kWrites = 60;
    const QString path = file(QStringLiteral("index.json"));
    const auto writeElsewhere = [&](int count) {
        QJsonArray array;
        for (int i = 1; i <= count; ++i)
            array.append(plainRecord(i).toJson());
        const QString other = path + QStringLiteral(".other");
        return writeFile(other, QJsonDocument(array).toJson(QJsonDocument::Compact))
            && ::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0;
    };
    ASSERT_TRUE(writeElsewhere(1));
    std::atomic<bool> writing { true };
    std::atomic<int> backwards { 0 };
    QList<QThread*> threads;
    for (int t = 0; t < 3; ++t) {
        threads.append(QThread::create([this, &writing, &backwards] {
            qsizetype seen = 0;
            while (writing) {
                const qsizetype now = history().readIndex().size();
                if (now < seen)
                    ++backwards;
                seen = now;
            }
        }));
        threads.last()->start();
    }
    for (int count = 2; count <= kWrites; ++count) {
        ASSERT_TRUE(writeElsewhere(count));
        QThread::usleep(500);
    }
    writing = false;
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(backwards.load(), 0);
    EXPECT_EQ(history().readIndex().size(), kWrites);
    EXPECT_EQ(history().loadAll().size(), kWrites);
}

TEST_F(HistoryIndex, ThreadsAddingAtOnceLoseNothing)
{
    // No caller lock here: the store's own lock must keep every record.
    constexpr int kPerThread = 40;
    QList<QThread*> threads;
    for (int t = 0; t < 4; ++t) {
        threads.append(QThread::create([this] {
            for (int i = 0; i < kPerThread; ++i)
                EXPECT_NE(addScreenshot(filledImage(8, 8)).id, 0);
        }));
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    const QList<HistoryRecord> records = history().readIndex();
    EXPECT_EQ(records.size(), 4 * kPerThread);
    QSet<qint64> ids;
    for (const HistoryRecord& r : records)
        ids.insert(r.id);
    EXPECT_EQ(ids.size(), records.size());
}

// --- Adding and updating ----------------------------------------------------

TEST_F(HistoryAdding, IdsFollowTimeAndStayUnique)
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const qint64 first = addScreenshot().id;
    const qint64 second = addScreenshot().id;
    EXPECT_GE(first, before);
    EXPECT_GT(second, first);

    const qint64 future = QDateTime::currentMSecsSinceEpoch() + 10000000;
    QList<HistoryRecord> records = history().readIndex();
    records.append(plainRecord(future));
    ASSERT_TRUE(history().writeIndex(records));
    EXPECT_EQ(addScreenshot().id, future + 1);
}

TEST_F(HistoryAdding, AddStoresImageAndFields)
{
    HistoryRecord record;
    record.createdAt = QDateTime::currentDateTime().addYears(-1);
    record.rect = QRectF(0, 0, 100.3, 50.5);
    record.uuid = QStringLiteral("fixed-uuid");
    const QImage image = filledImage(400, 300, Qt::blue, 2.0);
    const HistoryRecord stored = history().add(record, image, QImage());
    ASSERT_NE(stored.id, 0);
    EXPECT_GT(stored.createdAt, QDateTime::currentDateTime().addSecs(-60));
    EXPECT_EQ(stored.modifiedAt, stored.createdAt.toMSecsSinceEpoch());
    EXPECT_EQ(stored.uuid, QStringLiteral("fixed-uuid"));
    EXPECT_EQ(stored.outW, 201);
    EXPECT_EQ(stored.outH, 101);
    EXPECT_EQ(stored.imageFile, QStringLiteral("%1.png").arg(stored.id));
    EXPECT_EQ(stored.sourceW, 400);
    EXPECT_EQ(stored.sourceH, 300);
    EXPECT_EQ(stored.dpr, 2.0);
    EXPECT_FALSE(QFileInfo::exists(history().thumbnailPath(stored))); // no output, no thumbnail yet
    const QImage loaded = history().loadImage(stored);
    EXPECT_EQ(loaded.size(), QSize(400, 300));
    EXPECT_EQ(loaded.devicePixelRatio(), 2.0);

    record.outW = 640;
    record.outH = 480;
    const HistoryRecord preset = history().add(record, image, QImage());
    EXPECT_EQ(preset.outW, 640);
    EXPECT_EQ(preset.outH, 480);
    const HistoryRecord withOutput = history().add(record, image, filledImage(300, 200));
    EXPECT_EQ(withOutput.outW, 300);
    EXPECT_EQ(withOutput.outH, 200);
    EXPECT_EQ(QImage(history().thumbnailPath(withOutput)).size(), QSize(300, 200));
}

TEST_F(HistoryAdding, NullImageWritesNothing)
{
    EXPECT_EQ(history().add(HistoryRecord(), QImage(), QImage()).id, 0);
    EXPECT_FALSE(QFileInfo::exists(root()));
}

TEST_F(HistoryAdding, AddMedia)
{
    HistoryRecord image;
    image.kind = QStringLiteral("image");
    image.mediaPath = QStringLiteral("/x.mp4");
    EXPECT_EQ(history().addMedia(image, QImage()).id, 0);
    HistoryRecord noPath;
    noPath.kind = QStringLiteral("video");
    EXPECT_EQ(history().addMedia(noPath, QImage()).id, 0);
    EXPECT_FALSE(QFileInfo::exists(root()));

    HistoryRecord video;
    video.kind = QStringLiteral("video");
    video.mediaPath = QStringLiteral("/rec/a.mp4");
    video.imageFile = QStringLiteral("stale.png");
    video.rect = QRectF(1, 2, 3, 4);
    video.createdAt = QDateTime::fromMSecsSinceEpoch(1600000000000);
    video.sourceW = 1920;
    video.sourceH = 1080;
    const HistoryRecord stored = history().addMedia(video, filledImage(100, 50));
    ASSERT_NE(stored.id, 0);
    EXPECT_TRUE(stored.imageFile.isEmpty());
    EXPECT_EQ(stored.rect, QRectF(0, 0, 0, 0));
    EXPECT_EQ(stored.createdAt.toMSecsSinceEpoch(), 1600000000000);
    EXPECT_EQ(stored.outW, 1920);
    EXPECT_TRUE(QFileInfo::exists(history().thumbnailPath(stored)));

    video.createdAt = QDateTime();
    EXPECT_GT(history().addMedia(video, QImage()).createdAt, QDateTime::currentDateTime().addSecs(-60));

    EXPECT_TRUE(history().hasMedia(QStringLiteral("/rec/a.mp4")));
    EXPECT_FALSE(history().hasMedia(QString()));
    HistoryRecord shot;
    shot.mediaPath = QStringLiteral("/rec/b.mp4");
    history().add(shot, filledImage(4, 4), QImage());
    EXPECT_FALSE(history().hasMedia(QStringLiteral("/rec/b.mp4")));
}

TEST_F(HistoryAdding, UpdateManyWritesOnceAndOnlyWhenSomethingMatched)
{
    const qint64 a = addScreenshot().id;
    const qint64 b = addScreenshot().id;
    const quint64 inode = inodeOf(file(QStringLiteral("index.json")));
    EXPECT_EQ(history().updateMany({ 1, 2 }, [](HistoryRecord& r) { r.note = QStringLiteral("x"); }), 0);
    EXPECT_EQ(inodeOf(file(QStringLiteral("index.json"))), inode);
    EXPECT_EQ(history().updateMany({ a, b, a }, [](HistoryRecord& r) { r.note += QStringLiteral("x"); }), 2);
    for (const HistoryRecord& r : history().readIndex())
        EXPECT_EQ(r.note, QStringLiteral("x")); // each visited once
}

TEST_F(HistoryAdding, EveryUpdateRaisesModifiedTime)
{
    const HistoryRecord added = addScreenshot();
    ASSERT_TRUE(history().update(added.id, [](HistoryRecord&) {}));
    const qint64 first = history().readIndex().first().modifiedAt;
    ASSERT_TRUE(history().update(added.id, [](HistoryRecord&) {}));
    ASSERT_TRUE(history().update(added.id, [](HistoryRecord&) {}));
    EXPECT_GE(history().readIndex().first().modifiedAt, first + 2);
}

TEST_F(HistoryAdding, UploadChangesKeepTheSummaryInStep)
{
    const HistoryRecord added = addScreenshot();
    ASSERT_TRUE(history().updateByUuid(added.uuid, [](HistoryRecord& r) {
        HistoryUpload u;
        u.objectId = QStringLiteral("obj");
        u.shareUrl = QStringLiteral("https://s/1");
        r.uploads.append(u);
    }));
    EXPECT_EQ(history().readIndex().first().cloudObjectId, QStringLiteral("obj"));
    ASSERT_TRUE(history().update(added.id, [](HistoryRecord& r) {
        r.note = QStringLiteral("n");
        r.cloudObjectId = QStringLiteral("untouched");
    }));
    EXPECT_EQ(history().readIndex().first().cloudObjectId, QStringLiteral("untouched"));
    EXPECT_FALSE(history().updateByUuid(QString(), [](HistoryRecord&) {}));
    EXPECT_FALSE(history().updateByUuid(QStringLiteral("nope"), [](HistoryRecord&) {}));
}

TEST_F(HistoryAdding, EditedOutputsAndEditTimes)
{
    const HistoryRecord added = addScreenshot();
    EXPECT_FALSE(history().saveEditedByUuid(QStringLiteral("nope"), filledImage(5, 5)));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("%1_out.png").arg(added.id))));

    EXPECT_FALSE(history().saveEdited(123, filledImage(5, 5)));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("123_out.png"))));

    ASSERT_TRUE(history().saveEditedByUuid(added.uuid, filledImage(50, 40, Qt::green, 2.0)));
    HistoryRecord stored = history().readIndex().first();
    EXPECT_EQ(stored.renderedFile, QStringLiteral("%1_out.png").arg(added.id));
    EXPECT_EQ(stored.outW, 50);
    EXPECT_GT(stored.editedAt, 0);
    EXPECT_EQ(history().loadRendered(stored).size(), QSize(50, 40));
    EXPECT_EQ(history().loadRendered(stored).devicePixelRatio(), 1.0);

    QFile::remove(history().thumbnailPath(stored));
    ASSERT_TRUE(history().touchEdited(added.uuid, QImage()));
    EXPECT_FALSE(QFileInfo::exists(history().thumbnailPath(stored)));
    const HistoryRecord touched = history().readIndex().first();
    EXPECT_GE(touched.editedAt, stored.editedAt);
    EXPECT_EQ(touched.renderedFile, stored.renderedFile);

    ASSERT_TRUE(history().updateAnnotations(added.id, QStringLiteral("[{}]"), QStringLiteral("{\"a\":1}"),
        { QStringLiteral("[]") }, 1, QStringLiteral("save"), filledImage(30, 20)));
    const HistoryRecord annotated = history().readIndex().first();
    EXPECT_EQ(annotated.annotations, QStringLiteral("[{}]"));
    EXPECT_EQ(annotated.action, QStringLiteral("save"));
    EXPECT_EQ(annotated.outW, 30);
    EXPECT_TRUE(QFileInfo::exists(history().thumbnailPath(annotated)));
}

// A recording keeps its capture time when the editor marks it edited: it
// does not move above what was captured since.
TEST_F(HistoryAdding, AnEditedRecordingKeepsItsCaptureTime)
{
    HistoryRecord recording;
    recording.kind = QStringLiteral("video");
    recording.mediaPath = file(QStringLiteral("video.mp4"));
    recording.createdAt = QDateTime::currentDateTime().addSecs(-3600);
    const HistoryRecord video = history().addMedia(recording, filledImage(64, 36));
    ASSERT_NE(video.id, 0);
    const HistoryRecord later = addScreenshot();
    ASSERT_NE(later.id, 0);

    ASSERT_TRUE(history().touchEdited(video.uuid, filledImage(64, 36, Qt::green)));
    const QList<HistoryRecord> all = history().loadAll();
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).uuid, later.uuid) << "the screenshot taken since stays on top";
    EXPECT_GT(all.at(1).editedAt, 0) << "still marked edited (its thumbnail is new)";
    EXPECT_EQ(all.at(1).activityMs(), recording.createdAt.toMSecsSinceEpoch());

    // A screenshot edited later still comes first by its edit.
    ASSERT_TRUE(history().saveEditedByUuid(later.uuid, filledImage(5, 5)));
    const HistoryRecord edited = history().loadAll().at(0);
    EXPECT_EQ(edited.uuid, later.uuid);
    EXPECT_EQ(edited.activityMs(), edited.editedAt) << "a screenshot is ordered by its edit";
}

// Newest activity first, ties by the larger id, records alike in both in
// the order of the file.
TEST_F(HistoryAdding, LoadAllOrdersByActivityThenIdThenFileOrder)
{
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    const auto make = [&](const QString& uuid, qint64 id, int createdS, int editedS, const QString& kind) {
        HistoryRecord r;
        r.uuid = uuid;
        r.id = id;
        r.kind = kind;
        r.createdAt = base.addSecs(createdS);
        r.editedAt = editedS ? base.addSecs(editedS).toMSecsSinceEpoch() : 0;
        r.modifiedAt = base.toMSecsSinceEpoch();
        return r;
    };
    const QList<HistoryRecord> inFile {
        make(QStringLiteral("a"), 1, 10, 0, {}),
        make(QStringLiteral("c"), 3, 5, 30, QStringLiteral("video")), // a recording by its capture
        make(QStringLiteral("d"), 5, 10, 0, {}),
        make(QStringLiteral("b"), 2, 0, 20, {}), // a screenshot by its edit
        make(QStringLiteral("e"), 5, 10, 0, {}),
    };
    ASSERT_TRUE(history().writeIndex(inFile));
    QStringList order;
    for (const HistoryRecord& r : history().loadAll())
        order.append(r.uuid);
    EXPECT_EQ(order,
        (QStringList { QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("e"), QStringLiteral("a"),
            QStringLiteral("c") }));
}

// --- Side files ---------------------------------------------------------------

TEST_F(HistorySideFiles, ThumbnailSizes)
{
    const struct {
        QSize image, thumb;
    } cases[] = {
        { { 2880, 1800 }, { 360, 225 } },
        { { 200, 100 }, { 200, 100 } },
        { { 360, 400 }, { 324, 360 } },
        // Taller than the grid's narrowest tile: the top in that tile's shape.
        { { 965, 9737 }, { 162, 360 } },
        { { 100, 300 }, { 100, 222 } },
        // A strip far wider than high keeps one row (it used to round to
        // none and paint on a null thumbnail).
        { { 4000, 10 }, { 360, 1 } },
        { { 1, 1 }, { 1, 1 } },
    };
    for (const auto& c : cases) {
        const QImage thumb = history().makeThumbnail(
            HistoryRecord(), filledImage(c.image.width(), c.image.height(), Qt::red, 2.0));
        EXPECT_EQ(thumb.size(), c.thumb);
        EXPECT_EQ(thumb.format(), QImage::Format_RGB32);
    }
    EXPECT_TRUE(history().makeThumbnail(HistoryRecord(), QImage()).isNull());
    const QImage clear = history().makeThumbnail(HistoryRecord(), filledImage(10, 10, Qt::transparent));
    EXPECT_EQ(clear.pixel(5, 5), qRgb(255, 255, 255));
}

TEST_F(HistorySideFiles, ATallPagesThumbnailIsItsTop)
{
    QImage page = filledImage(600, 6000, Qt::blue);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 600; ++x)
            page.setPixel(x, y, qRgb(255, 0, 0));
    const QImage thumb = history().makeThumbnail(HistoryRecord(), page);
    EXPECT_NEAR(double(thumb.width()) / thumb.height(), CaptureHistory::kThumbnailMinAspect, 0.01);
    EXPECT_EQ(thumb.pixelColor(thumb.width() / 2, 5).red(), 255) << "the page's first rows at the top";
    EXPECT_GT(thumb.pixelColor(thumb.width() / 2, thumb.height() - 5).blue(), 240);
}

TEST_F(HistorySideFiles, MissingThumbnailIsRebuiltFromTheSelection)
{
    QImage image = filledImage(400, 300, Qt::white, 2.0);
    for (int y = 20; y < 120; ++y)
        for (int x = 20; x < 220; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    HistoryRecord record;
    record.rect = QRectF(10, 10, 100, 50);
    const HistoryRecord stored = history().add(record, image, QImage());
    const QImage thumb = history().loadThumbnail(stored);
    EXPECT_EQ(thumb.size(), QSize(200, 100));
    const QColor centre = thumb.pixelColor(100, 50);
    EXPECT_LT(centre.red(), 30);
    EXPECT_GT(centre.blue(), 220);
    EXPECT_TRUE(QFileInfo::exists(history().thumbnailPath(stored)));

    record.rect = QRectF(5000, 5000, 10, 10); // wholly outside: the whole image
    const HistoryRecord outside = history().add(record, image, QImage());
    EXPECT_EQ(history().loadThumbnail(outside).size(), QSize(360, 270));
}

// Pictures far beyond a screen: one the reader refuses whole under its
// default memory limit and one beyond Qt's 256 MB image allocation limit.
// Their thumbnails are made from the picture in memory and rebuilt from the
// stored file, which is then read scaled down; the top left quarter is red,
// the rest blue.
TEST_F(HistorySideFiles, HugePicturesGetThumbnailsInMemoryAndFromTheirFiles)
{
    const struct {
        QSize image, thumb;
    } cases[] = {
        { { 8000, 6000 }, { 360, 270 } },
        { { 12000, 9000 }, { 360, 270 } },
    };
    const auto isRed = [](const QColor& c) { return c.red() > 220 && c.blue() < 40; };
    const auto isBlue = [](const QColor& c) { return c.blue() > 220 && c.red() < 40; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image.width());
        QImage image(c.image, QImage::Format_RGB32);
        ASSERT_FALSE(image.isNull());
        image.fill(Qt::blue);
        {
            QPainter painter(&image);
            painter.fillRect(0, 0, c.image.width() / 2, c.image.height() / 2, Qt::red);
        }
        const QImage made = history().makeThumbnail(HistoryRecord(), image);
        ASSERT_EQ(made.size(), c.thumb);
        EXPECT_TRUE(isRed(made.pixelColor(c.thumb.width() / 4, c.thumb.height() / 4)));
        EXPECT_TRUE(isBlue(made.pixelColor(c.thumb.width() * 3 / 4, c.thumb.height() * 3 / 4)));

        HistoryRecord record;
        record.rect = QRectF(QPointF(0, 0), c.image);
        const HistoryRecord whole = history().add(record, image, QImage());
        // Only the top left quarter selected: a thumbnail all red.
        record.rect = QRectF(0, 0, c.image.width() / 2.0, c.image.height() / 2.0);
        const HistoryRecord quarter = history().add(record, image, QImage());
        image = QImage();
        ASSERT_GT(whole.id, 0);
        ASSERT_GT(quarter.id, 0);
        QFile::remove(history().thumbnailPath(whole));
        QFile::remove(history().thumbnailPath(quarter));

        const QImage rebuilt = history().loadThumbnail(whole);
        ASSERT_EQ(rebuilt.size(), c.thumb);
        EXPECT_TRUE(isRed(rebuilt.pixelColor(c.thumb.width() / 4, c.thumb.height() / 4)));
        EXPECT_TRUE(isBlue(rebuilt.pixelColor(c.thumb.width() * 3 / 4, c.thumb.height() * 3 / 4)));
        EXPECT_TRUE(QFileInfo::exists(history().thumbnailPath(whole)));
        const QImage part = history().loadThumbnail(quarter);
        ASSERT_EQ(part.size(), c.thumb);
        EXPECT_TRUE(isRed(part.pixelColor(c.thumb.width() - 3, c.thumb.height() - 3)));
        ASSERT_TRUE(history().removeMany({ whole.id, quarter.id }) == 2);
    }
}

// A picture file that cannot be read at all, whole or scaled down, gives
// no thumbnail and writes none.
TEST_F(HistorySideFiles, UnreadablePictureGetsNoThumbnail)
{
    const HistoryRecord stored = addScreenshot(filledImage(400, 300));
    ASSERT_GT(stored.id, 0);
    QFile::remove(history().thumbnailPath(stored));
    ASSERT_TRUE(writeFile(history().imagePath(stored), QByteArrayLiteral("\x89PNG\r\n\x1a\nbroken")));
    EXPECT_TRUE(history().loadThumbnail(stored).isNull());
    EXPECT_FALSE(QFileInfo::exists(history().thumbnailPath(stored)));
}

TEST_F(HistorySideFiles, MediaThumbnailsAreNotRebuilt)
{
    HistoryRecord video;
    video.kind = QStringLiteral("video");
    video.mediaPath = QStringLiteral("/r/v.mp4");
    const HistoryRecord stored = history().addMedia(video, filledImage(64, 36));
    ASSERT_TRUE(QFile::remove(history().thumbnailPath(stored)));
    EXPECT_TRUE(history().loadThumbnail(stored).isNull());
    EXPECT_FALSE(QFileInfo::exists(history().thumbnailPath(stored)));
}

TEST_F(HistorySideFiles, ImagesCarryTheirRatio)
{
    HistoryRecord stored = addScreenshot(filledImage(40, 20, Qt::red, 2.0));
    EXPECT_EQ(history().loadImage(stored).devicePixelRatio(), 2.0);
    stored.dpr = 0;
    EXPECT_EQ(history().loadImage(stored).devicePixelRatio(), 1.0);
    EXPECT_TRUE(history().loadRendered(stored).isNull());
    EXPECT_EQ(history().imagePath(stored), file(stored.imageFile));
}

TEST_F(HistorySideFiles, AppIcons)
{
    const QString lower = history().appIconPath(QStringLiteral("org.app"));
    EXPECT_NE(lower, history().appIconPath(QStringLiteral("Org.App")));
    EXPECT_EQ(lower, CaptureHistory(root()).appIconPath(QStringLiteral("org.app")));
    // First 20 hex digits of SHA-1("org.app").
    const QString expected
        = QString::fromLatin1(QCryptographicHash::hash("org.app", QCryptographicHash::Sha1).toHex().left(20));
    EXPECT_EQ(QFileInfo(lower).fileName(), expected + QStringLiteral(".png"));
    EXPECT_FALSE(history().hasAppIcon(QStringLiteral("org.app")));
    history().saveAppIcon(QStringLiteral("org.app"), filledImage(16, 16));
    EXPECT_TRUE(history().hasAppIcon(QStringLiteral("org.app")));
    EXPECT_EQ(history().loadAppIcon(QStringLiteral("org.app")).size(), QSize(16, 16));
    history().saveAppIcon(QString(), filledImage(16, 16));
    EXPECT_FALSE(history().hasAppIcon(QString()));
    EXPECT_TRUE(history().loadAppIcon(QString()).isNull());
}

// --- Upkeep --------------------------------------------------------------------

TEST_F(HistoryUpkeep, RemoveManyWritesIndexFirstThenDeletesFiles)
{
    const HistoryRecord a = addScreenshot(filledImage(20, 20), filledImage(10, 10));
    const HistoryRecord b = addScreenshot(filledImage(20, 20), filledImage(10, 10));
    const HistoryRecord c = addScreenshot();
    const HistoryRecord keep = addScreenshot(filledImage(40, 30, QColor(10, 20, 30)));
    ASSERT_TRUE(history().saveEdited(b.id, filledImage(5, 5)));
    const quint64 inode = inodeOf(file(QStringLiteral("index.json")));
    EXPECT_EQ(history().removeMany({ 42 }), 0);
    EXPECT_EQ(inodeOf(file(QStringLiteral("index.json"))), inode);

    EXPECT_EQ(history().removeMany({ a.id, b.id, c.id }), 3);
    for (const QString& name : { a.imageFile, b.imageFile, c.imageFile,
             QStringLiteral("%1_out.png").arg(b.id), QStringLiteral("thumbs/%1.jpg").arg(a.id) })
        EXPECT_FALSE(QFileInfo::exists(file(name))) << name.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file(keep.imageFile)));
    EXPECT_EQ(history().count(), 1);
    EXPECT_TRUE(history().remove(keep.id));
    EXPECT_FALSE(history().remove(keep.id));
}

TEST_F(HistoryUpkeep, MediaRecordsTakeTheirFolderAndEditorState)
{
    const QString owned = QDir(base()).filePath(QStringLiteral("records/20260101_120000"));
    ASSERT_TRUE(writeFile(owned + QStringLiteral("/video.mp4"), "mp4"));
    HistoryRecord video;
    video.kind = QStringLiteral("video");
    video.mediaPath = owned + QStringLiteral("/video.mp4");
    video.ownedDir = owned;
    const HistoryRecord stored = history().addMedia(video, QImage());
    const HistoryRecord shot = addScreenshot();
    ASSERT_TRUE(writeFile(file(QStringLiteral("edits/%1.json").arg(stored.uuid)), "{}"));
    ASSERT_TRUE(writeFile(file(QStringLiteral("edits/%1.json").arg(shot.uuid)), "{}"));
    // The editor's copy of the background photo goes with its state.
    const QString photo = CaptureHistory::keptPhotoPath(history().editsPath(stored.uuid));
    EXPECT_EQ(photo, file(QStringLiteral("edits/%1.photo").arg(stored.uuid)));
    ASSERT_TRUE(writeFile(photo, "png"));

    EXPECT_TRUE(history().remove(shot.id));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("edits/%1.json").arg(shot.uuid))));
    EXPECT_TRUE(QFileInfo::exists(photo));
    EXPECT_TRUE(history().remove(stored.id));
    EXPECT_FALSE(QFileInfo::exists(owned));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("edits/%1.json").arg(stored.uuid))));
    EXPECT_FALSE(QFileInfo::exists(photo));
}

TEST_F(HistoryUpkeep, ClearRemovesRecordFilesButKeepsEditorStates)
{
    const QString owned = QDir(base()).filePath(QStringLiteral("steps/guide1"));
    ASSERT_TRUE(writeFile(owned + QStringLiteral("/doc.json"), "{}"));
    HistoryRecord guide;
    guide.kind = QStringLiteral("steps");
    guide.mediaPath = owned;
    guide.ownedDir = owned;
    const HistoryRecord stored = history().addMedia(guide, QImage());
    const HistoryRecord shot = addScreenshot();
    ASSERT_TRUE(writeFile(file(QStringLiteral("edits/%1.json").arg(stored.uuid)), "{}"));
    EXPECT_TRUE(history().clear());
    EXPECT_FALSE(QFileInfo::exists(owned));
    EXPECT_FALSE(QFileInfo::exists(file(shot.imageFile)));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("edits/%1.json").arg(stored.uuid))));
    EXPECT_EQ(readFile(file(QStringLiteral("index.json"))), QByteArray("[]"));
}

TEST_F(HistoryUpkeep, RenameTag)
{
    struct Case {
        QStringList tags;
        const char* from;
        const char* to;
        QStringList result;
    };
    const Case cases[] = {
        { { "a", "B", "c" }, "a", "b", { "b", "c" } },
        { { "A", "x", "a" }, "a", "b", { "b", "x" } },
        { { "Work", "x" }, "work", "  ", { "x" } },
        { { "work" }, "work", "Work", { "Work" } },
        { { "x" }, "work", "y", { "x" } },
    };
    for (const Case& c : cases) {
        HistoryRecord r = plainRecord(1);
        r.tags = c.tags;
        ASSERT_TRUE(history().writeIndex({ r }));
        const int changed = history().renameTag(QString::fromLatin1(c.from), QString::fromLatin1(c.to));
        EXPECT_EQ(changed, c.result == c.tags ? 0 : 1) << c.from;
        EXPECT_EQ(history().readIndex().first().tags, c.result) << c.from << " -> " << c.to;
    }
}

TEST_F(HistoryUpkeep, TagCounts)
{
    QList<HistoryRecord> records;
    const QList<QStringList> tagLists
        = { { "b", "a" }, { "b", "a" }, { "b", "a", "c" }, { "Work" }, { "work" } };
    for (int i = 0; i < tagLists.size(); ++i) {
        records.append(plainRecord(i + 1));
        records.last().tags = tagLists.at(i);
    }
    ASSERT_TRUE(history().writeIndex(records));
    const QList<QPair<QString, int>> counts = history().tagCounts();
    ASSERT_EQ(counts.size(), 5);
    EXPECT_EQ(counts.at(0), qMakePair(QStringLiteral("a"), 3));
    EXPECT_EQ(counts.at(1), qMakePair(QStringLiteral("b"), 3));
    EXPECT_EQ(counts.at(2).second, 1);
}

TEST_F(HistoryUpkeep, PruneByAge)
{
    const QDateTime old = QDateTime::currentDateTime().addDays(-31);
    HistoryRecord plain = plainRecord(1, old.toMSecsSinceEpoch());
    HistoryRecord tagged = plainRecord(2, old.toMSecsSinceEpoch());
    tagged.tags = { QStringLiteral("keep") };
    HistoryRecord favourite = plainRecord(3, old.toMSecsSinceEpoch());
    favourite.favorite = true;
    HistoryRecord gif = plainRecord(4, old.toMSecsSinceEpoch());
    gif.kind = QStringLiteral("gif");
    HistoryRecord recent = plainRecord(5, QDateTime::currentMSecsSinceEpoch());
    ASSERT_TRUE(history().writeIndex({ plain, tagged, favourite, gif, recent }));
    QList<qint64> removed;
    EXPECT_EQ(history().prune({ 30, 0 }, &removed), 1);
    EXPECT_EQ(removed, QList<qint64> { 1 });
    EXPECT_EQ(history().count(), 4);
}

TEST_F(HistoryUpkeep, PruneBySizeOldestFirstAndSkipsFavourites)
{
    QList<HistoryRecord> records;
    for (int id = 1; id <= 3; ++id) {
        HistoryRecord r = plainRecord(id);
        r.imageFile = QStringLiteral("%1.png").arg(id);
        ASSERT_TRUE(writeFile(file(r.imageFile), QByteArray(600, 'x')));
        records.append(r);
    }
    ASSERT_TRUE(history().writeIndex(records));
    EXPECT_EQ(history().diskUsage(), bytesUnder(root())); // the pictures' 1,800 bytes and the index
    QList<qint64> removed;
    EXPECT_EQ(history().prune({ 0, 1000 }, &removed), 2);
    EXPECT_EQ(removed, (QList<qint64> { 1, 2 }));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("3.png"))));

    // A limit below what the favourites use: every prunable record goes.
    HistoryRecord fav = plainRecord(10);
    fav.favorite = true;
    fav.imageFile = QStringLiteral("10.png");
    ASSERT_TRUE(writeFile(file(fav.imageFile), QByteArray(5000, 'x')));
    records = history().readIndex();
    records.append(fav);
    ASSERT_TRUE(history().writeIndex(records));
    EXPECT_EQ(history().prune({ 0, 100 }), 1);
    ASSERT_EQ(history().count(), 1);
    EXPECT_EQ(history().readIndex().first().id, 10);
}

// Records that share a picture count it once: pruning the first of them
// frees nothing, so the size limit takes the next one too.
TEST_F(HistoryUpkeep, PruneBySizeCountsASharedPictureOnce)
{
    QList<HistoryRecord> records;
    for (int id = 1; id <= 3; ++id) {
        HistoryRecord r = plainRecord(id);
        r.imageFile = QStringLiteral("%1.png").arg(id == 2 ? 1 : id);
        records.append(r);
    }
    ASSERT_TRUE(writeFile(file(QStringLiteral("1.png")), QByteArray(600, 'x')));
    ASSERT_TRUE(writeFile(file(QStringLiteral("3.png")), QByteArray(600, 'x')));
    ASSERT_TRUE(history().writeIndex(records));
    QList<qint64> removed;
    EXPECT_EQ(history().prune({ 0, 700 }, &removed), 2);
    EXPECT_EQ(removed, (QList<qint64> { 1, 2 }));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("1.png"))));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("3.png"))));
}

TEST_F(HistoryUpkeep, PruneWithoutLimitsReadsNothing)
{
    ASSERT_TRUE(writeFile(file(QStringLiteral("index.json")), "garbage"));
    EXPECT_EQ(history().prune({ 0, 0 }), 0);
    EXPECT_TRUE(quarantined(root()).isEmpty());
}

TEST_F(HistoryUpkeep, DiskUsageCountsEveryFileOfTheFolder)
{
    const HistoryRecord a = addScreenshot(filledImage(50, 50), filledImage(20, 20));
    const qint64 withThumb = history().diskUsage();
    const qint64 thumbSize = QFileInfo(history().thumbnailPath(a)).size();
    ASSERT_GT(thumbSize, 0);
    QFile::remove(history().thumbnailPath(a));
    EXPECT_EQ(history().diskUsage(), withThumb - thumbSize);
    EXPECT_EQ(history().diskUsage(), bytesUnder(root()));
    EXPECT_GT(history().diskUsage(), QFileInfo(file(a.imageFile)).size());
}

// What a recording keeps (its folder with the video, input, camera video
// and edit, its editor state in the history, and the copies of a
// background photo the video editor keeps beside either state) is counted,
// once; a file in the user's own folders that a record points at is not
// the history's.
TEST_F(HistoryUpkeep, DiskUsageCountsARecordingsFiles)
{
    const qint64 empty = history().diskUsage();
    EXPECT_EQ(empty, 0);
    const QString owned = QDir(base()).filePath(QStringLiteral("records/20260101_120000"));
    const struct {
        const char* name;
        int bytes;
    } files[] = { { "video.mp4", 70000 }, { "mouse.json", 3000 }, { "key.json", 200 }, { "camera.mp4", 9000 },
        { "edit.json", 500 }, { "edit.photo", 6000 } };
    qint64 recording = 0;
    for (const auto& f : files) {
        ASSERT_TRUE(writeFile(owned + u'/' + QString::fromLatin1(f.name), QByteArray(f.bytes, 'v')));
        recording += f.bytes;
    }
    HistoryRecord video;
    video.kind = QStringLiteral("video");
    video.mediaPath = owned + QStringLiteral("/video.mp4");
    video.ownedDir = owned;
    const HistoryRecord stored = history().addMedia(video, filledImage(64, 36));
    ASSERT_NE(stored.id, 0);
    // The editor's state of a recording kept in the history and the byte
    // copy of its background photo beside it.
    const qint64 withoutState = history().diskUsage();
    const QString state = history().editsPath(stored.uuid);
    ASSERT_TRUE(writeFile(state, QByteArray(400, 'e')));
    ASSERT_TRUE(writeFile(CaptureHistory::keptPhotoPath(state), QByteArray(8000, 'p')));
    EXPECT_EQ(history().diskUsage(), withoutState + 400 + 8000);

    // An exported file in the user's folder, and an old recording whose
    // package lies beside its video.
    const QString exported = QDir(base()).filePath(QStringLiteral("Videos/export.mp4"));
    ASSERT_TRUE(writeFile(exported, QByteArray(50000, 'x')));
    HistoryRecord export_;
    export_.kind = QStringLiteral("video");
    export_.mediaPath = exported;
    ASSERT_NE(history().addMedia(export_, QImage()).id, 0);
    const QString old = QDir(base()).filePath(QStringLiteral("records/20250101_090000"));
    ASSERT_TRUE(writeFile(old + QStringLiteral("/video.mp4"), QByteArray(1000, 'o')));
    ASSERT_TRUE(writeFile(old + QStringLiteral("/recording.kivrel"), QByteArray(1200, 'k')));
    HistoryRecord older;
    older.kind = QStringLiteral("video");
    older.mediaPath = old + QStringLiteral("/video.mp4");
    older.projectPath = old + QStringLiteral("/recording.kivrel");
    ASSERT_NE(history().addMedia(older, QImage()).id, 0);

    const qint64 usage = history().diskUsage();
    EXPECT_EQ(usage, bytesUnder(root()) + recording + 2200);
    EXPECT_GT(usage, 1 << 16) << "a recording of 70 KB reads as less";
}

TEST_F(HistoryUpkeep, SweepDeletesOrphansAndOldLeftoversOnly)
{
    const HistoryRecord kept = addScreenshot(filledImage(20, 20), filledImage(10, 10));
    ASSERT_TRUE(writeFile(file(QStringLiteral("99.png")), "orphan"));
    ASSERT_TRUE(writeFile(file(QStringLiteral("99_out.png")), "orphan"));
    ASSERT_TRUE(writeFile(file(QStringLiteral("thumbs/99.jpg")), "orphan"));
    ASSERT_TRUE(writeFile(file(QStringLiteral("index.json.AbC123")), "old leftover"));
    ASSERT_TRUE(writeFile(file(QStringLiteral("thumbs/5.jpg.Zz9Zz9")), "young leftover"));
    ASSERT_TRUE(writeFile(file(QStringLiteral("notes.txt")), "not ours"));
    const QByteArray old = QFile::encodeName(file(QStringLiteral("index.json.AbC123")));
    struct utimbuf times {
        1000, 1000
    };
    ::utime(old.constData(), &times);

    EXPECT_EQ(history().sweepOrphans(), 4);
    EXPECT_TRUE(QFileInfo::exists(file(kept.imageFile)));
    EXPECT_TRUE(QFileInfo::exists(history().thumbnailPath(kept)));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("thumbs/5.jpg.Zz9Zz9"))));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("notes.txt"))));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("99.png"))));
}

TEST_F(HistoryUpkeep, SweepKeepsRecordFilesWhenTheIndexIsInDoubt)
{
    const HistoryRecord added = addScreenshot();
    // Without an index every image would look orphaned: keep them.
    ASSERT_TRUE(QFile::rename(file(QStringLiteral("index.json")), file(QStringLiteral("moved.json"))));
    EXPECT_EQ(history().sweepOrphans(), 0);
    EXPECT_TRUE(QFileInfo::exists(file(added.imageFile)));
    // A quarantined index may still name them.
    ASSERT_TRUE(writeFile(file(QStringLiteral("index.json")), "[tor"));
    QFile::remove(history().backupPath());
    EXPECT_EQ(history().sweepOrphans(), 0);
    EXPECT_EQ(quarantined(root()).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(file(added.imageFile)));
}

// --- Identical pictures ---------------------------------------------------------

// Ten captures of the same screen are one file; each record keeps its own
// selection, ratio and thumbnail.
TEST_F(HistoryAdding, IdenticalPicturesShareOneFile)
{
    const QImage screen = kivrel::test::noiseImage(300, 200, 1, 7);
    QList<HistoryRecord> added;
    for (int i = 0; i < 10; ++i) {
        QImage copy = screen.copy(); // equal pixels, not the same buffer
        copy.setDevicePixelRatio(i == 9 ? 2.0 : 1.0);
        HistoryRecord record;
        record.rect = QRectF(i, i, 50, 40);
        added.append(history().add(record, copy, filledImage(20, 10)));
        ASSERT_NE(added.last().id, 0);
    }
    const HistoryRecord other = addScreenshot(kivrel::test::noiseImage(300, 200, 1, 8));
    EXPECT_EQ(pictureFiles(root()), (QStringList { added.first().imageFile, other.imageFile }));
    for (const HistoryRecord& record : std::as_const(added)) {
        EXPECT_EQ(record.imageFile, added.first().imageFile);
        EXPECT_EQ(record.imageHash, added.first().imageHash);
        EXPECT_TRUE(QFileInfo::exists(history().thumbnailPath(record)));
    }
    EXPECT_NE(other.imageHash, added.first().imageHash);
    const QList<HistoryRecord> stored = history().readIndex();
    EXPECT_EQ(stored.at(9).imageFile, added.first().imageFile);
    EXPECT_EQ(stored.at(9).rect, QRectF(9, 9, 50, 40));
    const QImage back = history().loadImage(stored.at(9));
    EXPECT_EQ(back.devicePixelRatio(), 2.0);
    EXPECT_EQ(back.convertToFormat(screen.format()), screen);
    // The same pixels in another size or format are another picture.
    EXPECT_NE(
        addScreenshot(screen.convertToFormat(QImage::Format_RGB888)).imageFile, added.first().imageFile);
    EXPECT_NE(addScreenshot(screen.copy(0, 0, 300, 199)).imageFile, added.first().imageFile);
}

// However a record goes, a picture that another record shares stays; the
// last one to go takes it.
TEST_F(HistoryUpkeep, DeletingOneRecordKeepsTheOthersPicture)
{
    const struct {
        const char* name;
        std::function<void(const CaptureHistory&, qint64 id)> drop;
    } cases[] = {
        { "remove", [](const CaptureHistory& h, qint64 id) { EXPECT_TRUE(h.remove(id)); } },
        { "removeMany",
            [](const CaptureHistory& h, qint64 id) {
                EXPECT_EQ(h.removeMany({ id, 424242 }), 1);
            } },
        { "prune by age",
            [](const CaptureHistory& h, qint64 id) {
                // The first record is made old; the other stays young.
                ASSERT_TRUE(h.update(id, [](HistoryRecord& r) { r.createdAt = r.createdAt.addDays(-40); }));
                EXPECT_EQ(h.prune({ 30, 0 }), 1);
            } },
        { "prune by size",
            [](const CaptureHistory& h, qint64 id) {
                Q_UNUSED(id) // the oldest goes first
                EXPECT_EQ(h.prune({ 0, 1 }), 2);
            } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root()).removeRecursively();
        const QImage screen = kivrel::test::noiseImage(120, 90, 1, 3);
        const HistoryRecord first = addScreenshot(screen, filledImage(10, 10));
        const HistoryRecord second = addScreenshot(screen, filledImage(10, 10));
        ASSERT_EQ(first.imageFile, second.imageFile);
        HistoryRecord favourite;
        favourite.favorite = true;
        const HistoryRecord kept = history().add(favourite, screen, QImage());
        ASSERT_EQ(kept.imageFile, first.imageFile);
        c.drop(history(), first.id);
        EXPECT_FALSE(QFileInfo::exists(history().thumbnailPath(first)));
        EXPECT_TRUE(QFileInfo::exists(file(first.imageFile)));
        EXPECT_EQ(history().sweepOrphans(), 0);
        const QList<HistoryRecord> left = history().readIndex();
        ASSERT_FALSE(left.isEmpty());
        EXPECT_EQ(history().loadImage(left.last()).convertToFormat(screen.format()), screen);
        EXPECT_EQ(history().removeMany({ second.id, kept.id }), int(left.size()));
        EXPECT_FALSE(QFileInfo::exists(file(first.imageFile)));
    }
}

// An index written before pictures were shared (no hashes) loads as it
// was; its pictures stay each record's own, and a new capture of the same
// screen is stored once from then on.
TEST_F(HistoryIndex, AnOlderIndexStillLoads)
{
    const QImage screen = kivrel::test::noiseImage(80, 60, 1, 5);
    QDir().mkpath(root());
    for (const char* name : { "1000.png", "2000.png" })
        ASSERT_TRUE(screen.save(file(QString::fromLatin1(name)), "PNG"));
    ASSERT_TRUE(writeFile(file(QStringLiteral("index.json")),
        R"([{"id":1000,"createdAt":1000,"imageFile":"1000.png","sourceW":80,"sourceH":60,"dpr":1,)"
        R"("rectX":0,"rectY":0,"rectW":80,"rectH":60,"uuid":"u1","modifiedAt":1000},)"
        R"({"id":2000,"createdAt":2000,"imageFile":"2000.png","sourceW":80,"sourceH":60,"dpr":1,)"
        R"("rectX":0,"rectY":0,"rectW":80,"rectH":60,"uuid":"u2","modifiedAt":2000}])"));
    const QList<HistoryRecord> old = history().readIndex();
    ASSERT_EQ(old.size(), 2);
    EXPECT_TRUE(old.at(0).imageHash.isEmpty());
    EXPECT_EQ(history().loadImage(old.at(0)).convertToFormat(screen.format()), screen);
    EXPECT_FALSE(history().loadThumbnail(old.at(1)).isNull());

    const HistoryRecord a = addScreenshot(screen);
    const HistoryRecord b = addScreenshot(screen);
    EXPECT_EQ(a.imageFile, QStringLiteral("%1.png").arg(a.id));
    EXPECT_EQ(b.imageFile, a.imageFile);
    EXPECT_TRUE(history().remove(1000));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("1000.png"))));
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("2000.png"))));
    EXPECT_EQ(history().sweepOrphans(), 0);
    EXPECT_TRUE(readFile(file(QStringLiteral("index.json"))).contains(a.imageHash.toLatin1()));
}

// --- Paths from the index ------------------------------------------------------

TEST_F(HistorySafety, TamperedFileNamesCannotReachOutside)
{
    const QString outside = QDir(base()).filePath(QStringLiteral("precious.png"));
    ASSERT_TRUE(filledImage(10, 10).save(outside));
    const QString outsideDir = QDir(base()).filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(writeFile(outsideDir + QStringLiteral("/thesis.txt"), "years of work"));
    ASSERT_TRUE(writeFile(QDir(base()).filePath(QStringLiteral("x.json")), "{}"));

    HistoryRecord relative = plainRecord(1);
    relative.imageFile = QStringLiteral("../precious.png");
    relative.renderedFile = QStringLiteral("../precious.png");
    HistoryRecord absolute = plainRecord(2);
    absolute.imageFile = outside;
    HistoryRecord media = plainRecord(3);
    media.kind = QStringLiteral("video");
    media.mediaPath = outsideDir + QStringLiteral("/thesis.txt");
    media.ownedDir = outsideDir;
    media.uuid = QStringLiteral("../../x");
    HistoryRecord rootItself = plainRecord(4);
    rootItself.kind = QStringLiteral("gif");
    rootItself.ownedDir = QDir(base()).filePath(QStringLiteral("records"));
    QDir().mkpath(rootItself.ownedDir);
    ASSERT_TRUE(history().writeIndex({ relative, absolute, media, rootItself }));

    EXPECT_TRUE(history().loadImage(relative).isNull());
    EXPECT_TRUE(history().loadRendered(relative).isNull());
    EXPECT_TRUE(history().loadImage(absolute).isNull());
    EXPECT_TRUE(history().imagePath(relative).isEmpty());
    EXPECT_FALSE(history().isTrustedMediaPath(media.mediaPath));
    EXPECT_TRUE(history().isTrustedMediaPath(QDir(base()).filePath(QStringLiteral("records/a/video.mp4"))));

    EXPECT_EQ(history().removeMany({ 1, 2, 3, 4 }), 4);
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(outsideDir + QStringLiteral("/thesis.txt")));
    EXPECT_TRUE(QFileInfo::exists(QDir(base()).filePath(QStringLiteral("x.json"))));
    EXPECT_TRUE(QFileInfo::exists(rootItself.ownedDir));
}

TEST_F(HistorySafety, LinksInsideTheFolderAreNotFollowedOutward)
{
    const QString outside = QDir(base()).filePath(QStringLiteral("secret.png"));
    ASSERT_TRUE(filledImage(10, 10).save(outside));
    const HistoryRecord added = addScreenshot();
    ASSERT_TRUE(QFile::link(outside, file(QStringLiteral("linked.png"))));
    HistoryRecord record = added;
    record.imageFile = QStringLiteral("linked.png");
    EXPECT_TRUE(history().loadImage(record).isNull());

    const QString linkedDir = QDir(base()).filePath(QStringLiteral("records/link"));
    QDir().mkpath(QDir(base()).filePath(QStringLiteral("records")));
    QDir().mkpath(QDir(base()).filePath(QStringLiteral("elsewhere")));
    ASSERT_TRUE(writeFile(QDir(base()).filePath(QStringLiteral("elsewhere/keep.txt")), "keep"));
    ASSERT_TRUE(QFile::link(QDir(base()).filePath(QStringLiteral("elsewhere")), linkedDir));
    EXPECT_FALSE(history().isTrustedMediaPath(linkedDir));
    HistoryRecord media = plainRecord(5);
    media.kind = QStringLiteral("video");
    media.ownedDir = linkedDir;
    QList<HistoryRecord> records = history().readIndex();
    records.append(media);
    ASSERT_TRUE(history().writeIndex(records));
    EXPECT_TRUE(history().remove(5));
    EXPECT_TRUE(QFileInfo::exists(QDir(base()).filePath(QStringLiteral("elsewhere/keep.txt"))));
}

TEST_F(HistorySafety, DeletingRecordsReachesNothingThroughLinks)
{
    // Each case plants links in the history or a media folder and a record
    // that names a path through them; removing, clearing or sweeping then
    // must leave every file outside as it was.
    struct Case {
        const char* name;
        std::function<HistoryRecord(const QString& outside)> plant;
        const char* keptInside = nullptr; // a file of the history the removal must keep
    };
    const auto link = [](const QString& target, const QString& at) {
        QDir().mkpath(QFileInfo(at).path());
        EXPECT_TRUE(QFile::link(target, at)) << at.toStdString();
    };
    const auto media = [](qint64 id, const QString& ownedDir) {
        HistoryRecord record = plainRecord(id);
        record.kind = QStringLiteral("video");
        record.ownedDir = ownedDir;
        return record;
    };
    const Case cases[] = {
        { "image through a linked folder",
            [&](const QString& outside) {
                link(outside, file(QStringLiteral("lnk")));
                HistoryRecord record = plainRecord(1);
                record.imageFile = QStringLiteral("lnk/victim.png");
                return record;
            } },
        { "rendered image through a linked folder",
            [&](const QString& outside) {
                link(outside, file(QStringLiteral("lnk")));
                HistoryRecord record = plainRecord(1);
                record.renderedFile = QStringLiteral("lnk/victim.png");
                return record;
            } },
        { "thumbnail folder linked outside",
            [&](const QString& outside) {
                link(outside, file(QStringLiteral("thumbs")));
                return plainRecord(7); // its thumbnail name is 7.jpg
            } },
        { "image that is itself a link",
            [&](const QString& outside) {
                link(outside + QStringLiteral("/victim.png"), file(QStringLiteral("1.png")));
                HistoryRecord record = plainRecord(1);
                record.imageFile = QStringLiteral("1.png");
                return record;
            } },
        { "owned folder is the thumbnail folder",
            [&](const QString& outside) {
                Q_UNUSED(outside);
                EXPECT_TRUE(writeFile(file(QStringLiteral("thumbs/3.jpg")), "thumb of another record"));
                return media(1, file(QStringLiteral("thumbs")));
            },
            "thumbs/3.jpg" },
        { "owned folder inside the history",
            [&](const QString& outside) {
                Q_UNUSED(outside);
                EXPECT_TRUE(writeFile(file(QStringLiteral("edits/keep.json")), "{}"));
                return media(1, file(QStringLiteral("edits")));
            },
            "edits/keep.json" },
        { "owned folder through a linked media folder",
            [&](const QString& outside) {
                link(outside, QDir(base()).filePath(QStringLiteral("records/lnk")));
                return media(1, QDir(base()).filePath(QStringLiteral("records/lnk/sub")));
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(root()).removeRecursively();
        QDir(QDir(base()).filePath(QStringLiteral("records"))).removeRecursively();
        const QString outside = QDir(base()).filePath(QStringLiteral("outside"));
        QDir(outside).removeRecursively();
        ASSERT_TRUE(writeFile(outside + QStringLiteral("/victim.png"), "victim"));
        ASSERT_TRUE(writeFile(outside + QStringLiteral("/7.jpg"), "someone's picture"));
        ASSERT_TRUE(writeFile(outside + QStringLiteral("/sub/work.txt"), "work"));
        ASSERT_TRUE(writeFile(outside + QStringLiteral("/12.jpg"), "someone's picture"));
        QDir().mkpath(root());
        const QList<HistoryRecord> before = { c.plant(outside) };
        // A screenshot added now must not write its thumbnail outside either.
        ASSERT_TRUE(history().writeIndex(before));
        const HistoryRecord shot = addScreenshot();
        const QStringList outsideBefore = QDir(outside).entryList(QDir::Files);
        EXPECT_TRUE(history().remove(before.first().id));
        if (c.keptInside) {
            EXPECT_TRUE(QFileInfo::exists(file(QString::fromLatin1(c.keptInside))));
        }
        EXPECT_TRUE(history().clear());
        history().sweepOrphans();

        EXPECT_EQ(QDir(outside).entryList(QDir::Files), outsideBefore);
        EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("/%1.jpg").arg(shot.id)));
        EXPECT_EQ(readFile(outside + QStringLiteral("/victim.png")), QByteArray("victim"));
        EXPECT_EQ(readFile(outside + QStringLiteral("/7.jpg")), QByteArray("someone's picture"));
        EXPECT_EQ(readFile(outside + QStringLiteral("/12.jpg")), QByteArray("someone's picture"));
        EXPECT_EQ(readFile(outside + QStringLiteral("/sub/work.txt")), QByteArray("work"));
    }
}

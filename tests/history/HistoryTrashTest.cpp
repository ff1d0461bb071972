// The history's trash: deleted records wait with their files for a while,
// come back whole, and lose their files only once the trash is emptied of
// them; a kill between its two writes loses nothing.

#include "HistoryTestSupport.h"

#include <QFileInfo>

using namespace kivrel;
using kivrel::test::filledImage;
using kivrel::test::readFile;
using kivrel::test::writeFile;

namespace {

class HistoryTrash : public kivrel::test::HistoryFolder {
protected:
    HistoryRecord addTagged(const QImage& image, const QString& tag)
    {
        HistoryRecord record;
        record.rect = QRectF(0, 0, 10, 10);
        record.tags = QStringList { tag };
        record.ocrText = QStringLiteral("text of ") + tag;
        return history().add(record, image, filledImage(12, 12, Qt::blue));
    }
    QStringList filesOf(const HistoryRecord& record) const
    {
        QStringList files { file(record.imageFile), history().thumbnailPath(record) };
        if (!record.renderedFile.isEmpty())
            files.append(file(record.renderedFile));
        return files;
    }
    bool allExist(const HistoryRecord& record) const
    {
        const QStringList files = filesOf(record);
        return std::all_of(
            files.cbegin(), files.cend(), [](const QString& f) { return QFileInfo::exists(f); });
    }
    bool noneExist(const HistoryRecord& record) const
    {
        const QStringList files = filesOf(record);
        return std::none_of(
            files.cbegin(), files.cend(), [](const QString& f) { return QFileInfo::exists(f); });
    }
    QList<qint64> indexIds() const
    {
        QList<qint64> ids;
        for (const HistoryRecord& r : history().readIndex())
            ids.append(r.id);
        return ids;
    }
    QList<qint64> trashIds() const
    {
        QList<qint64> ids;
        for (const TrashedRecord& t : history().trashed())
            ids.append(t.record.id);
        return ids;
    }
};

} // namespace

TEST_F(HistoryTrash, DeletedRecordsComeBackWholeNewestMoveFirst)
{
    const HistoryRecord a = addTagged(filledImage(30, 20, Qt::red), QStringLiteral("a"));
    const HistoryRecord b = addTagged(filledImage(30, 20, Qt::green), QStringLiteral("b"));
    const HistoryRecord c = addTagged(filledImage(30, 20, Qt::yellow), QStringLiteral("c"));

    EXPECT_EQ(history().moveToTrash({ a.id, 424242 }, 1000), 1);
    EXPECT_EQ(history().moveToTrash({ b.id, c.id }, 2000), 2);
    EXPECT_EQ(history().moveToTrash({ b.id }, 3000), 0); // already gone
    EXPECT_TRUE(indexIds().isEmpty());
    EXPECT_EQ(trashIds(), (QList<qint64> { a.id, b.id, c.id }));
    EXPECT_TRUE(allExist(a) && allExist(b) && allExist(c));

    // A new capture never takes a trashed record's id (and with it its
    // picture's file name).
    const HistoryRecord d = addTagged(filledImage(30, 20, Qt::cyan), QStringLiteral("d"));
    EXPECT_GT(d.id, c.id);

    // Undo puts back the latest move, fields and all, then the one before.
    QList<qint64> back = history().restoreLastTrashed();
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, (QList<qint64> { b.id, c.id }));
    EXPECT_EQ(trashIds(), (QList<qint64> { a.id }));
    EXPECT_EQ(history().restoreLastTrashed(), (QList<qint64> { a.id }));
    EXPECT_TRUE(history().restoreLastTrashed().isEmpty());
    EXPECT_EQ(indexIds().size(), 4);
    for (const HistoryRecord& r : history().readIndex()) {
        if (r.id == b.id) {
            EXPECT_EQ(r.tags, QStringList { QStringLiteral("b") });
            EXPECT_EQ(r.ocrText, QStringLiteral("text of b"));
            EXPECT_EQ(r.imageFile, b.imageFile);
            EXPECT_EQ(history().loadImage(r).pixel(3, 3), QColor(Qt::green).rgb());
        }
    }
}

TEST_F(HistoryTrash, EmptyingDeletesOnlyExpiredFilesAndNeverSharedOnes)
{
    const HistoryRecord old = addTagged(filledImage(30, 20, Qt::red), QStringLiteral("old"));
    const HistoryRecord young = addTagged(filledImage(30, 20, Qt::green), QStringLiteral("young"));
    // Two records of one picture: the kept one keeps the file.
    const HistoryRecord twin = addTagged(filledImage(30, 20, Qt::red), QStringLiteral("twin"));
    ASSERT_EQ(twin.imageFile, old.imageFile);
    ASSERT_EQ(history().moveToTrash({ old.id }, 1000), 1);
    ASSERT_EQ(history().moveToTrash({ young.id }, 5000), 1);

    EXPECT_EQ(history().emptyTrash(1000), 0); // kept exactly that long: stays
    EXPECT_EQ(history().emptyTrash(1001), 1);
    EXPECT_EQ(trashIds(), (QList<qint64> { young.id }));
    EXPECT_TRUE(QFileInfo::exists(file(old.imageFile))); // the twin's picture
    EXPECT_FALSE(QFileInfo::exists(history().thumbnailPath(old)));
    EXPECT_TRUE(allExist(young));

    // The picture a trashed record needs outlives its twin's removal.
    ASSERT_EQ(history().moveToTrash({ twin.id }, 6000), 1);
    ASSERT_EQ(history().restoreFromTrash({ twin.id }), (QList<qint64> { twin.id }));
    ASSERT_EQ(history().moveToTrash({ young.id, twin.id }, 7000), 1);
    EXPECT_EQ(history().sweepOrphans(), 0);
    EXPECT_TRUE(allExist(young) && allExist(twin));

    EXPECT_EQ(history().emptyTrash(std::numeric_limits<qint64>::max()), 2);
    EXPECT_TRUE(noneExist(young) && noneExist(twin));
    EXPECT_TRUE(history().trashed().isEmpty());
}

// A kill between the trash's write and the index's leaves a record in
// both: it counts as not deleted, and emptying the trash spares its files.
TEST_F(HistoryTrash, ARecordInBothTheIndexAndTheTrashStaysInTheIndex)
{
    const HistoryRecord a = addTagged(filledImage(30, 20, Qt::red), QStringLiteral("a"));
    const QByteArray index = readFile(history().indexPath());
    ASSERT_EQ(history().moveToTrash({ a.id }, 1000), 1);
    ASSERT_TRUE(writeFile(history().indexPath(), index)); // as if killed before the index write
    EXPECT_EQ(indexIds(), (QList<qint64> { a.id }));
    EXPECT_TRUE(history().trashed().isEmpty());
    EXPECT_EQ(history().emptyTrash(std::numeric_limits<qint64>::max()), 0);
    EXPECT_TRUE(allExist(a));
    EXPECT_TRUE(history().restoreLastTrashed().isEmpty());
    EXPECT_EQ(indexIds(), (QList<qint64> { a.id }));
}

// A trash file that does not parse is set aside for the user; while it is
// there no record file is swept, as it may name any of them.
TEST_F(HistoryTrash, AnUnreadableTrashIsSetAsideAndItsFilesKept)
{
    const HistoryRecord a = addTagged(filledImage(30, 20, Qt::red), QStringLiteral("a"));
    const HistoryRecord b = addTagged(filledImage(30, 20, Qt::green), QStringLiteral("b"));
    ASSERT_EQ(history().moveToTrash({ a.id }, 1000), 1);
    ASSERT_TRUE(writeFile(history().trashPath(), "{\"records\": [tor"));
    EXPECT_EQ(history().sweepOrphans(), 0);
    EXPECT_TRUE(allExist(a));
    EXPECT_EQ(history().moveToTrash({ b.id }, 2000), 1);
    EXPECT_EQ(trashIds(), (QList<qint64> { b.id }));
    EXPECT_EQ(QDir(root()).entryList({ QStringLiteral("trash.json.broken-*") }).size(), 1);
    EXPECT_EQ(history().sweepOrphans(), 0);
    EXPECT_TRUE(allExist(a) && allExist(b));
}

// The editor's start page on the test desktop with a real history folder.

#include "EditWindowTestSupport.h"

#include "edit/window/EditHomeWindow.h"
#include "history/CaptureHistory.h"
#include "history/browser/HistoryTrashCard.h"
#include "ui/ActionButton.h"
#include "ui/DialogCard.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"
#include "support/ClippedTexts.h"
#include "support/InLanguage.h"
#include "support/LockHeldElsewhere.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using kivrel::ui::EditHomeWindow;

namespace kivrel::test {

namespace {

class EditHomeTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { home.reset(); }

    QString historyDir() const { return m_dir.filePath(QStringLiteral("history")); }

    HistoryRecord addRecord(int index)
    {
        HistoryRecord record;
        record.action = QStringLiteral("copy");
        const QImage image = testPicture(160 + index, 100);
        record.rect = QRectF(0, 0, image.width(), image.height());
        return CaptureHistory(historyDir()).add(record, image, image);
    }

    void showHome()
    {
        home = std::make_unique<EditHomeWindow>(historyDir(), ui::Theme::light());
        home->move(80, 60);
        home->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(home.get(), kHangGuardMs));
        activate(home.get());
        pumpEvents(100);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<EditHomeWindow> home;
};

} // namespace

// The start page in every language: its header, the empty page's words and
// the list's entries (a time; a time and that the picture is missing) show
// whole, the entries measured in their cells by the clipped-text scan.
TEST_F(EditHomeTest, TextsFitInEveryLanguage)
{
    for (int i = 0; i < 13; ++i)
        addRecord(i);
    const HistoryRecord lost = addRecord(13);
    const CaptureHistory history(historyDir());
    QFile::remove(history.imagePath(lost));
    QFile::remove(history.thumbnailPath(lost));
    for (const QString& code : interfaceLanguages()) {
        SCOPED_TRACE(code.toStdString());
        const InLanguage language(code);
        ASSERT_NO_FATAL_FAILURE(showHome());
        home->reloadHistory();
        pumpEvents(60);
        ASSERT_EQ(home->historyCount(), 12);
        ASSERT_TRUE(home->list()->item(0)->icon().isNull()) << "the missing picture's entry first";
        pumpEvents(60);
        EXPECT_TRUE(textsFit(home.get()));
        saveShot(*home, code + QStringLiteral("-home"));
        home.reset();
    }
}

TEST_F(EditHomeTest, EmptyHistoryThenTheTwelveLatest)
{
    showHome();
    EXPECT_FALSE(home->list()->isVisible());
    EXPECT_TRUE(home->emptyLabel()->isVisible());
    EXPECT_EQ(home->emptyLabel()->text(), QStringLiteral("还没有截图历史。截一张图，它就会出现在这里。"));
    EXPECT_EQ(home->showAllButton()->text(), QStringLiteral("查看全部"));
    saveShot(*home, QStringLiteral("home-empty"));

    QList<HistoryRecord> records;
    for (int i = 0; i < 12; ++i)
        records.append(addRecord(i));
    home->reloadHistory();
    EXPECT_EQ(home->historyCount(), 12);
    EXPECT_EQ(home->showAllButton()->text(), QStringLiteral("查看全部"));
    records.append(addRecord(12));
    home->reloadHistory();
    EXPECT_EQ(home->historyCount(), 12);
    EXPECT_EQ(home->showAllButton()->text(), QStringLiteral("查看全部（13）"));
    EXPECT_TRUE(home->list()->isVisible());
    EXPECT_FALSE(home->emptyLabel()->isVisible());

    // An entry edited later shows its edit time; one whose picture is gone
    // says so and has no icon.
    const CaptureHistory history(historyDir());
    const QList<HistoryRecord> stored = history.loadAll();
    const HistoryRecord edited = stored.at(0);
    const qint64 later = edited.createdAt.toMSecsSinceEpoch() + qint64(3) * 24 * 3600 * 1000;
    ASSERT_TRUE(history.update(edited.id, [later](HistoryRecord& r) { r.editedAt = later; }));
    const HistoryRecord lost = stored.at(1);
    QFile::remove(history.imagePath(lost));
    QFile::remove(history.thumbnailPath(lost));
    home->reloadHistory();
    const auto itemOf = [&](qint64 id) -> QListWidgetItem* {
        for (int i = 0; i < home->list()->count(); ++i) {
            if (home->list()->item(i)->data(Qt::UserRole).toLongLong() == id)
                return home->list()->item(i);
        }
        return nullptr;
    };
    QListWidgetItem* editedItem = itemOf(edited.id);
    ASSERT_NE(editedItem, nullptr);
    EXPECT_EQ(
        editedItem->text(), QDateTime::fromMSecsSinceEpoch(later).toString(QStringLiteral("MM-dd HH:mm:ss")));
    EXPECT_FALSE(editedItem->icon().isNull());
    QListWidgetItem* lostItem = itemOf(lost.id);
    ASSERT_NE(lostItem, nullptr);
    EXPECT_TRUE(lostItem->text().endsWith(QStringLiteral("（图像缺失）")));
    EXPECT_TRUE(lostItem->icon().isNull());
    pumpEvents(200);
    saveShot(*home, QStringLiteral("home-full"));

    // Opening it still hands the record on.
    QSignalSpy chosen(home.get(), &EditHomeWindow::historyChosen);
    home->openItem(lostItem);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().first().value<HistoryRecord>().id, lost.id);
}

// Deleting from the page moves the record to the history's trash at once,
// as the history window does; the card's Undo and Ctrl+Z put the record
// back with its files.
TEST_F(EditHomeTest, DoubleClickOpensOnceAndDeletingGoesToTheTrash)
{
    for (int i = 0; i < 3; ++i)
        addRecord(i);
    showHome();
    QListWidget* list = home->list();
    ASSERT_EQ(list->count(), 3);
    QSignalSpy chosen(home.get(), &EditHomeWindow::historyChosen);
    const QPoint first = list->visualItemRect(list->item(0)).center();
    ASSERT_TRUE(hover(list->viewport(), first));
    // Both clicks reach the server in one go: a busy test machine must not
    // stretch them into two single clicks.
    m_input.doubleClick(1);
    ASSERT_TRUE(waitFor([&] { return chosen.size() >= 1; }));
    pumpEvents(300);
    EXPECT_EQ(chosen.size(), 1);

    // A right-click beside the items opens no menu.
    const QPoint beside(list->viewport()->width() - 10, list->viewport()->height() - 10);
    ASSERT_EQ(list->itemAt(beside), nullptr);
    ASSERT_TRUE(clickOn(list->viewport(), beside, 3));
    pumpEvents(200);
    EXPECT_TRUE(!home->menu() || !home->menu()->isVisible());

    const CaptureHistory store(historyDir());
    const auto filesOf = [&](const HistoryRecord& record) {
        return QStringList { store.imagePath(record), store.thumbnailPath(record) };
    };
    const auto find = [&](qint64 id) {
        for (const HistoryRecord& record : store.readIndex()) {
            if (record.id == id)
                return record;
        }
        return HistoryRecord();
    };
    const auto allThere = [](const QStringList& files) {
        return std::all_of(
            files.cbegin(), files.cend(), [](const QString& f) { return QFileInfo::exists(f); });
    };
    QSignalSpy deleted(home.get(), &EditHomeWindow::historyDeleted);
    QSignalSpy restored(home.get(), &EditHomeWindow::historyRestored);
    auto* card = home->findChild<QWidget*>(QStringLiteral("historyTrashCard"));
    ASSERT_NE(card, nullptr);
    // Once the card's Undo, once Ctrl+Z.
    for (const bool byKey : { false, true }) {
        SCOPED_TRACE(byKey ? "Ctrl+Z" : "Undo");
        const qint64 id = list->item(0)->data(Qt::UserRole).toLongLong();
        const HistoryRecord before = find(id);
        ASSERT_EQ(before.id, id);
        ASSERT_TRUE(allThere(filesOf(before)));
        ASSERT_TRUE(clickOn(list->viewport(), list->visualItemRect(list->item(0)).center(), 3));
        ASSERT_TRUE(waitFor([&] { return home->menu() && home->menu()->isVisible(); }));
        ASSERT_EQ(home->menu()->items().size(), 1);
        EXPECT_EQ(home->menu()->items().first().text, QStringLiteral("删除这条历史"));
        {
            // A running history job holds the lock (another thread here):
            // the page keeps answering while the move waits for it.
            kivrel::test::LockHeldElsewhere job(kivrel::historyMutex());
            home->menu()->items().first().action();
            home->menu()->dismiss();
            pumpEvents(100);
            const int listedWhileHeld = list->count();
            job.release();
            EXPECT_FALSE(job.outwaited()) << "the page waited for the history lock";
            EXPECT_EQ(listedWhileHeld, 3);
        }
        // No question: the record is in the trash, its files kept.
        EXPECT_EQ(ui::dialogs::openDialogCount(), 0);
        ASSERT_TRUE(waitFor([&] { return list->count() == 2 && card->isVisible(); }));
        EXPECT_EQ(deleted.last().first().toLongLong(), id);
        EXPECT_EQ(store.count(), 2);
        ASSERT_EQ(store.trashed().size(), 1);
        EXPECT_EQ(store.trashed().first().record.id, id);
        EXPECT_TRUE(allThere(filesOf(before)));
        EXPECT_EQ(home->findChild<QLabel*>(QStringLiteral("historyTrashText"))->text(),
            QStringLiteral("已将 1 条记录移到废纸篓"));
        EXPECT_TRUE(home->rect().contains(card->geometry()));

        if (byKey) {
            activate(home.get());
            tap(QStringLiteral("z"), { QStringLiteral("Control_L") });
        } else {
            ASSERT_TRUE(
                clickOn(home->trashCard()->undoButton(), home->trashCard()->undoButton()->rect().center()));
        }
        ASSERT_TRUE(waitFor([&] { return list->count() == 3; }));
        EXPECT_FALSE(card->isVisible());
        ASSERT_EQ(restored.size(), byKey ? 2 : 1);
        EXPECT_EQ(restored.last().first().value<QList<qint64>>(), QList<qint64> { id });
        EXPECT_EQ(store.count(), 3);
        EXPECT_TRUE(store.trashed().isEmpty());
        EXPECT_EQ(find(id).imageFile, before.imageFile);
        EXPECT_TRUE(allThere(filesOf(before)));
    }
}

TEST_F(EditHomeTest, DropsFilesAndClipboardChooseAnImage)
{
    showHome();
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("a.txt"));
    const QString picture = dir.filePath(QStringLiteral("b.png"));
    const QString other = dir.filePath(QStringLiteral("c.png"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("words");
    }
    ASSERT_TRUE(testPicture(70, 40).save(picture));
    ASSERT_TRUE(testPicture(30, 30).save(other));
    QSignalSpy chosen(home.get(), &EditHomeWindow::imageChosen);
    const auto drop = [&](QMimeData* data) { return dropOn(home.get(), data, QPoint(200, 200)); };
    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(text), QUrl::fromLocalFile(picture), QUrl::fromLocalFile(other) });
    EXPECT_TRUE(drop(&files));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().first().value<QImage>().size(), QSize(70, 40));
    QMimeData nothing;
    nothing.setUrls({ QUrl::fromLocalFile(text), QUrl::fromLocalFile(dir.path()) });
    EXPECT_FALSE(drop(&nothing));
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_TRUE(home->statusLabel()->isVisible());

    // The clipboard: nothing without a picture, the picture with one.
    QApplication::clipboard()->setText(QStringLiteral("no picture"));
    ASSERT_TRUE(waitFor([] { return QApplication::clipboard()->image().isNull(); }));
    home->useClipboard();
    EXPECT_EQ(chosen.size(), 1);
    EXPECT_EQ(home->statusLabel()->text(), QStringLiteral("剪贴板里没有图片"));
    QApplication::clipboard()->setImage(testPicture(33, 22));
    ASSERT_TRUE(waitFor([] { return !QApplication::clipboard()->image().isNull(); }));
    home->useClipboard();
    ASSERT_EQ(chosen.size(), 2);
    EXPECT_EQ(chosen.last().first().value<QImage>().size(), QSize(33, 22));

    // The file panel, answered for the test: a damaged file is reported.
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    {
        QFile source(picture);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source.readAll().left(60));
    }
    for (const QString& path : { broken, other }) {
        ui::dialogs::setFileResponder([path](const platform::FileDialogRequest&) {
            return std::optional<QList<QString>>(QList<QString> { path });
        });
        home->chooseFile();
        pumpEvents(100);
        if (path == broken) {
            EXPECT_TRUE(home->statusLabel()->text().contains(QStringLiteral("broken.png")));
        }
    }
    ui::dialogs::setFileResponder({});
    ASSERT_EQ(chosen.size(), 3);
    EXPECT_EQ(chosen.last().first().value<QImage>().size(), QSize(30, 30));
}

} // namespace kivrel::test

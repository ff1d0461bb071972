#include "history/CaptureHistory.h"
#include "history/browser/HistoryDelegate.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryTexts.h"
#include "history/browser/HistoryWidgets.h"
#include "history/browser/HistoryWindow.h"
#include "history/browser/TimelineRail.h"
#include "PoolHold.h"
#include "net/ui/AccountTexts.h"
#include "ui/ActionButton.h"
#include "ui/DialogCard.h"
#include "ui/DialogTestSupport.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"
#include "ui/ModernSlider.h"
#include "support/TestImages.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>

using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using namespace kivrel::ui;

namespace {

QImage picture(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

struct Seed {
    QString kind;
    bool favorite = false;
    QStringList tags;
    int daysAgo = 0;
    int minutes = 0; // earlier within the day
    QString cloudObjectId;
    QString app;
};

class HistoryWindowTest : public kivrel::test::DesktopTest {
protected:
    QString root() const { return m_dir.filePath(QStringLiteral("history")); }
    CaptureHistory store() const { return CaptureHistory(root()); }

    // Adds records in order; returns their ids.
    QList<qint64> add(const QList<Seed>& seeds)
    {
        QList<qint64> ids;
        int n = 0;
        for (const Seed& s : seeds) {
            HistoryRecord base;
            base.rect = QRectF(0, 0, 160, 100);
            const QColor colour = QColor::fromHsv((n++ * 47) % 360, 160, 220);
            const HistoryRecord added = store().add(base, picture(160, 100, colour), QImage());
            const QDateTime when
                = QDateTime(QDate::currentDate().addDays(-s.daysAgo), QTime(12, 0)).addSecs(-60 * s.minutes);
            store().update(added.id, [&](HistoryRecord& r) {
                r.kind = s.kind;
                r.favorite = s.favorite;
                r.tags = s.tags;
                r.createdAt = when;
                r.cloudObjectId = s.cloudObjectId;
                r.sourceApp = s.app;
                r.outW = 160;
                r.outH = 100;
                if (r.isMedia())
                    r.durationMs = 12400;
            });
            ids << added.id;
        }
        return ids;
    }

    std::unique_ptr<HistoryWindow> open(bool show = true)
    {
        auto window = std::make_unique<HistoryWindow>(root(), Theme::light());
        if (show) {
            window->move(40, 40);
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), kivrel::test::kHangGuardMs));
            activate(window.get());
        }
        return window;
    }

    static QList<qint64> shownIds(const HistoryWindow& window)
    {
        QList<qint64> ids;
        for (const HistoryRecord& r : window.model()->records)
            ids << r.id;
        return ids;
    }

    static QString labelText(const HistoryWindow& window, const char* name)
    {
        auto* label = window.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<missing>");
    }

    template <class T> static T* child(const HistoryWindow& window, const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(HistoryWindowTest, ScopesSearchOrderAndCounts)
{
    const QList<qint64> ids = add({
        { QString(), true, { QStringLiteral("work") } }, // 0
        { QStringLiteral("image"), true, {}, 0, 1 }, // 1
        { QStringLiteral("video"), false, { QStringLiteral("work") }, 0, 2 }, // 2
        { QStringLiteral("gif"), true, {}, 0, 3 }, // 3
        { QStringLiteral("steps"), false, {}, 0, 4 }, // 4
        { QString(), false, { QStringLiteral("work") }, 0, 5 }, // 5
    });
    auto window = open(false);
    EXPECT_EQ(labelText(*window, "historyCount"), QStringLiteral("6 张"));

    const struct {
        qint32 scope;
        const char* search;
        QList<qint64> expected;
    } cases[] = {
        { HistoryWindow::ScopeAll, "", ids },
        { HistoryWindow::ScopeVideos, "is:gif", { ids[2], ids[3] } },
        { HistoryWindow::ScopeFavorites, "#work", { ids[0] } },
        { HistoryWindow::ScopeImages, "", { ids[0], ids[1], ids[5] } },
        { HistoryWindow::ScopeGuides, "", { ids[4] } },
        { HistoryWindow::ScopeToday, "", ids },
        { HistoryWindow::ScopeAll, "#WORK app:nothing", {} },
    };
    for (const auto& c : cases) {
        window->selectScope(c.scope);
        window->setSearchText(QString::fromLatin1(c.search));
        EXPECT_EQ(shownIds(*window), c.expected) << c.scope << " " << c.search;
    }
    EXPECT_EQ(labelText(*window, "historyCount"), QStringLiteral("0 / 6 张"));
    EXPECT_EQ(labelText(*window, "historyEmpty"), QStringLiteral("没有符合条件的记录。"));
    EXPECT_FALSE(window->grid()->isVisibleTo(window.get()));

    // The sort button reverses the order, equal times included.
    window->setSearchText(QString());
    window->selectScope(HistoryWindow::ScopeAll);
    store().updateMany(
        ids, [](HistoryRecord& r) { r.createdAt = QDateTime(QDate::currentDate(), QTime(9, 0)); });
    window->reload();
    const QList<qint64> newest = shownIds(*window);
    child<ActionButton>(*window, "historySort")->click();
    QList<qint64> reversed = newest;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(shownIds(*window), reversed);
    EXPECT_EQ(child<ActionButton>(*window, "historySort")->text(), QStringLiteral("最早在前"));

    // Sidebar counts cover the whole store.
    const struct {
        qint32 scope;
        int count;
    } counts[]
        = { { 0, 6 }, { 1, 3 }, { 2, 0 }, { 3, 6 }, { 13, 3 }, { 14, 1 }, { 15, 1 }, { 16, 1 }, { 4, 6 } };
    for (const auto& c : counts) {
        const auto it = std::find_if(window->sideItems().cbegin(), window->sideItems().cend(),
            [&](SideItem* item) { return item->property("scope").toInt() == c.scope; });
        ASSERT_NE(it, window->sideItems().cend()) << c.scope;
        EXPECT_EQ((*it)->count, c.count) << c.scope;
    }
}

TEST_F(HistoryWindowTest, EmptyStoreAndUsageThreshold)
{
    {
        auto window = open(false);
        EXPECT_EQ(labelText(*window, "historyCount"), QStringLiteral("0 张"));
        EXPECT_TRUE(labelText(*window, "historyEmpty").contains(QLatin1Char('\n')));
        EXPECT_EQ(labelText(*window, "historyUsage"), QStringLiteral("占用 不到 1 MB"));
        for (SideItem* item : window->sideItems())
            EXPECT_EQ(item->count, 0);
        EXPECT_FALSE(std::any_of(window->sideItems().cbegin(), window->sideItems().cend(),
            [](SideItem* item) { return item->property("scope").toInt() == HistoryWindow::ScopeTag; }));
    }
    const qint64 id = add({ {} }).first();
    const HistoryRecord record = store().loadAll().first();
    const QString image = store().imagePath(record);
    const struct {
        qint64 total;
        const char* text;
    } cases[] = { { 1048575, "占用 不到 1 MB" }, { 1048576, "占用 1 MB" } };
    for (const auto& c : cases) {
        // Every file of the history counts, the index too, which the
        // previous case changed.
        const qint64 others = store().diskUsage() - QFileInfo(image).size();
        QFile file(image);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(c.total - others));
        file.close();
        ASSERT_EQ(store().diskUsage(), c.total);
        auto window = open(false);
        EXPECT_EQ(labelText(*window, "historyUsage"), QString::fromUtf8(c.text)) << c.total;
        // The text index line shows only while indexing is on.
        store().update(id, [](HistoryRecord& r) { r.ocrState = QStringLiteral("done"); });
        window->setOcrIndexEnabled(true);
        EXPECT_TRUE(labelText(*window, "historyUsage").endsWith(QStringLiteral("\n文字索引 1 / 1")));
    }
}

// After the first load the size is summed again on a worker after each
// change; writes that come while a sum runs are summed once more, so the
// line ends at the newest size.
TEST_F(HistoryWindowTest, UsageFollowsStoreWrites)
{
    add({ {} });
    auto window = open(false);
    EXPECT_EQ(labelText(*window, "historyUsage"), QStringLiteral("占用 不到 1 MB"));
    for (const quint32 seed : { 1u, 2u, 3u }) {
        // Noise does not compress: each picture adds about 2.5 MB.
        store().add(HistoryRecord(), kivrel::test::noiseImage(800, 800, 1, seed), QImage());
        window->reload();
    }
    const QString expected = QStringLiteral("占用 ") + formatBytes(store().diskUsage());
    EXPECT_TRUE(kivrel::test::waitUntil([&] { return labelText(*window, "historyUsage") == expected; }))
        << labelText(*window, "historyUsage").toStdString() << " instead of " << expected.toStdString();
}

TEST_F(HistoryWindowTest, SelectionKeptThroughFilterAndBatchBar)
{
    const QList<qint64> ids = add({ { QString(), false, { QStringLiteral("keep") } },
        { QString(), true, { QStringLiteral("keep") }, 0, 1 }, { QString(), false, {}, 0, 2 },
        { QString(), false, {}, 0, 3 } });
    auto window = open();
    auto* batch = child<BatchPill>(*window, "historyBatchBar");
    EXPECT_FALSE(batch->isVisible());
    auto* selection = window->grid()->selectionModel();
    for (int i = 0; i < 3; ++i)
        selection->select(
            window->model()->index(window->model()->rowOfId(ids[i])), QItemSelectionModel::Select);
    EXPECT_TRUE(batch->isVisible());
    EXPECT_EQ(labelText(*window, "historyBatchCount"), QStringLiteral("已选 3 项"));
    EXPECT_EQ(child<ActionButton>(*window, "historyBatchFavorite")->text(), QStringLiteral("收藏"));

    window->setSearchText(QStringLiteral("#keep"));
    QList<qint64> kept = window->selectedIds();
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (QList<qint64> { ids[0], ids[1] }));

    // Favouring a mixed selection favours all; then the button unfavours.
    child<ActionButton>(*window, "historyBatchFavorite")->click();
    ASSERT_TRUE(waitFor([&] {
        return child<ActionButton>(*window, "historyBatchFavorite")->text() == QStringLiteral("取消收藏");
    }));
    for (const HistoryRecord& r : window->recordsOf(kept))
        EXPECT_TRUE(r.favorite);
    // The bar reads the store as it is now, also before the window reloads.
    store().update(kept[0], [](HistoryRecord& r) { r.favorite = false; });
    window->updateBatchBar();
    EXPECT_EQ(child<ActionButton>(*window, "historyBatchFavorite")->text(), QStringLiteral("收藏"));
    store().update(kept[0], [](HistoryRecord& r) { r.favorite = true; });
    window->updateBatchBar();
    EXPECT_EQ(child<ActionButton>(*window, "historyBatchFavorite")->text(), QStringLiteral("取消收藏"));
    child<ActionButton>(*window, "historyBatchClear")->click();
    EXPECT_FALSE(batch->isVisible());
    child<ActionButton>(*window, "historyBatchAll")->click();
    EXPECT_EQ(window->selectedIds().size(), 2);

    // Tags from the batch bar are cleaned and bounded.
    window->addTag(kept, QStringLiteral("  # needs review "));
    window->addTag(kept, QString(33, QLatin1Char('x')));
    // Written on a worker in the order asked: once a tag asked last is
    // there, the two before it are done.
    window->addTag({ kept.first() }, QStringLiteral("last"));
    ASSERT_TRUE(waitFor(
        [&] { return window->recordsOf({ kept.first() }).first().tags.contains(QStringLiteral("last")); }));
    window->removeTag({ kept.first() }, QStringLiteral("last"));
    ASSERT_TRUE(waitFor(
        [&] { return !window->recordsOf({ kept.first() }).first().tags.contains(QStringLiteral("last")); }));
    for (const HistoryRecord& r : window->recordsOf(kept))
        EXPECT_EQ(r.tags, (QStringList { QStringLiteral("keep"), QStringLiteral("needs-review") }));
}

TEST_F(HistoryWindowTest, StoreWritesReloadOnceAndNotWhileHidden)
{
    const QList<qint64> ids = add({ {}, { QString(), false, {}, 0, 1 } });
    auto window = open();
    ASSERT_TRUE(waitFor([&] { return window->reloadCount() >= 2; })); // construction and show
    kivrel::test::pumpEvents(500);
    const int before = window->reloadCount();
    for (int i = 0; i < 20; ++i)
        store().update(ids[i % 2], [i](HistoryRecord& r) { r.note = QString::number(i); });
    ASSERT_TRUE(waitFor([&] { return window->reloadCount() > before; }));
    kivrel::test::pumpEvents(900);
    EXPECT_EQ(window->reloadCount(), before + 1);
    EXPECT_EQ(window->recordsOf({ ids[1] }).first().note, QStringLiteral("19"));

    // Reloading an unchanged store keeps model and sidebar.
    const int builds = window->sidebarBuildCount();
    window->reload();
    EXPECT_EQ(window->sidebarBuildCount(), builds);

    window->hide();
    const int hidden = window->reloadCount();
    for (int i = 0; i < 20; ++i)
        store().update(ids[0], [i](HistoryRecord& r) { r.note = QStringLiteral("hidden %1").arg(i); });
    kivrel::test::pumpEvents(900);
    EXPECT_EQ(window->reloadCount(), hidden);
    window->show();
    ASSERT_TRUE(waitFor([&] { return window->reloadCount() == hidden + 1; }));
    EXPECT_EQ(window->model()->records.at(window->model()->recordIndexOfId(ids[0])).note,
        QStringLiteral("hidden 19"));
}

// While requests are being served, a change of the store (new records and
// deletions alike) waits to be shown; it shows when the first of them
// ends, even while another is still running, so no change waits for more
// than one request.
TEST_F(HistoryWindowTest, ChangesDuringRequestsShowWhenOneEnds)
{
    const QList<qint64> ids = add({ {}, {}, {} });
    auto window = open();
    ASSERT_TRUE(waitFor([&] { return shownIds(*window).size() == 3; }));
    const struct {
        const char* name;
        int requests;
        bool removes;
    } cases[] = {
        { "new record, one request", 1, false },
        { "new record, two requests", 2, false },
        { "deletion, two requests", 2, true },
    };
    qsizetype kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.requests; ++i)
            window->holdReloads();
        const QList<qint64> before = shownIds(*window);
        if (c.removes)
            ASSERT_TRUE(store().remove(ids.at(kept++)));
        else
            add({ {} });
        ASSERT_TRUE(waitFor([&] { return window->reloadHeld(); }));
        EXPECT_EQ(shownIds(*window), before);
        window->releaseReloads();
        const QList<qint64> stored = [&] {
            QList<qint64> all;
            for (const HistoryRecord& r : store().readIndex())
                all << r.id;
            std::sort(all.begin(), all.end());
            return all;
        }();
        ASSERT_TRUE(waitFor([&] {
            QList<qint64> shown = shownIds(*window);
            std::sort(shown.begin(), shown.end());
            return shown == stored;
        }));
        for (int i = 1; i < c.requests; ++i)
            window->releaseReloads();
        EXPECT_FALSE(window->reloadHeld());
    }
}

// A reload that changes counts only keeps the sidebar's rows and shows the
// new counts on them; a new tag makes the rows again.
TEST_F(HistoryWindowTest, SidebarCountsFollowReloadsInPlace)
{
    const QList<qint64> ids = add({ {}, { QString(), false, { QStringLiteral("alpha") }, 0, 1 } });
    auto window = open();
    const auto countOf = [&](qint32 scope, const QString& tag = {}) {
        for (SideItem* item : window->sideItems()) {
            if (item->property("scope").toInt() == scope && item->property("tag").toString() == tag)
                return item->count;
        }
        return -1;
    };
    ASSERT_EQ(countOf(HistoryWindow::ScopeFavorites), 0);
    const QList<SideItem*> items = window->sideItems();
    const int builds = window->sidebarBuildCount();

    add({ { QString(), true } });
    store().update(ids[0], [](HistoryRecord& r) { r.tags = { QStringLiteral("alpha") }; });
    ASSERT_TRUE(window->reload());
    EXPECT_EQ(window->sideItems(), items);
    EXPECT_EQ(window->sidebarBuildCount(), builds);
    EXPECT_EQ(countOf(HistoryWindow::ScopeAll), 3);
    EXPECT_EQ(countOf(HistoryWindow::ScopeFavorites), 1);
    EXPECT_EQ(countOf(HistoryWindow::ScopeLocal), 3);
    EXPECT_EQ(countOf(HistoryWindow::ScopeToday), 3);
    EXPECT_EQ(countOf(HistoryWindow::ScopeTag, QStringLiteral("alpha")), 2);

    store().update(ids[1], [](HistoryRecord& r) {
        r.tags = { QStringLiteral("alpha"), QStringLiteral("beta") };
    });
    ASSERT_TRUE(window->reload());
    EXPECT_EQ(window->sidebarBuildCount(), builds + 1);
    EXPECT_EQ(countOf(HistoryWindow::ScopeTag, QStringLiteral("beta")), 1);
    EXPECT_EQ(countOf(HistoryWindow::ScopeTag, QStringLiteral("alpha")), 2);
    EXPECT_EQ(countOf(HistoryWindow::ScopeFavorites), 1);
}

TEST_F(HistoryWindowTest, TagRenameMergeAndRemoval)
{
    add({ { QString(), false, { QStringLiteral("alpha") } },
        { QString(), false, { QStringLiteral("beta") }, 0, 1 } });
    auto window = open();
    const auto tagRows = [&] {
        QStringList tags;
        for (SideItem* item : window->sideItems()) {
            if (item->property("scope").toInt() == HistoryWindow::ScopeTag)
                tags << QStringLiteral("%1=%2").arg(item->text()).arg(item->count);
        }
        return tags;
    };
    ASSERT_EQ(tagRows(), (QStringList { QStringLiteral("alpha=1"), QStringLiteral("beta=1") }));

    // Rename through the tag menu and its question.
    window->selectScope(HistoryWindow::ScopeTag, QStringLiteral("alpha"));
    window->tagMenu(QStringLiteral("alpha"), window->mapToGlobal(QPoint(100, 200)));
    MenuPanel* menu = nullptr;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (auto* panel = dynamic_cast<MenuPanel*>(widget))
            menu = panel;
    }
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items().size(), 2);
    EXPECT_EQ(menu->items().at(0).id, QStringLiteral("tagRename"));
    EXPECT_TRUE(menu->items().at(1).danger);
    menu->items().at(0).action();
    auto* card = dialogs::activeCard(window.get());
    ASSERT_TRUE(card);
    auto* field = card->findChild<QLineEdit*>(QStringLiteral("dlgInput"));
    ASSERT_TRUE(field);
    field->setText(QStringLiteral(" #my tag "));
    ASSERT_TRUE(card->click(1));
    ASSERT_TRUE(waitFor([&] { return tagRows().contains(QStringLiteral("my-tag=1")); }));
    EXPECT_EQ(window->scopeTag(), QStringLiteral("my-tag"));
    EXPECT_EQ(labelText(*window, "historyScopeTitle"), QStringLiteral("my-tag"));
    EXPECT_EQ(window->model()->records.size(), 1);

    // A rename to an existing tag merges the two.
    window->renameTag(QStringLiteral("my-tag"), QStringLiteral("beta"));
    ASSERT_TRUE(waitFor([&] { return tagRows() == QStringList { QStringLiteral("beta=2") }; }));
    EXPECT_EQ(window->model()->records.size(), 2);

    // Removing the tag that is shown returns to everything.
    window->removeTag(QStringLiteral("beta"));
    ASSERT_TRUE(waitFor([&] { return tagRows().isEmpty(); }));
    EXPECT_EQ(window->scope(), HistoryWindow::ScopeAll);
    EXPECT_EQ(labelText(*window, "historyScopeTitle"), QStringLiteral("全部"));
    EXPECT_TRUE(window->sideItems().first()->isChecked());
}

TEST_F(HistoryWindowTest, RailNeedsTwoDays)
{
    const QList<qint64> ids = add({ {}, { QString(), false, {}, 0, 3 } });
    auto window = open();
    window->refreshRail();
    EXPECT_FALSE(window->rail()->isVisible());
    store().update(ids[1], [](HistoryRecord& r) { r.createdAt = r.createdAt.addDays(-1); });
    window->reload();
    window->refreshRail();
    EXPECT_TRUE(window->rail()->isVisible());
    ASSERT_EQ(window->rail()->entries.size(), 2);
    EXPECT_EQ(window->rail()->entries.at(0).label, QStringLiteral("今天 · 1 张"));
    EXPECT_EQ(window->rail()->entries.at(1).label, QStringLiteral("昨天 · 1 张"));
    // Each mark sits where its day's first tile is, under its header.
    EXPECT_GT(window->rail()->entries.at(0).pos, 0.0);
    EXPECT_GT(window->rail()->entries.at(1).pos, window->rail()->entries.at(0).pos);
    EXPECT_EQ(window->railPositions().size(), 2);
    EXPECT_LE(window->rail()->geometry().right(), window->rail()->parentWidget()->width() - 7);
}

// A day is the rail's current one once its header has reached the top of
// the view, that is once its first tile is 40 px below the top.
TEST_F(HistoryWindowTest, RailCurrentDayFollowsTheHeaderAtTheTop)
{
    QList<Seed> seeds;
    for (int i = 0; i < 40; ++i)
        seeds << Seed { QString(), false, {}, i < 12 ? 0 : 1, i };
    add(seeds);
    auto window = open();
    window->resize(900, 520);
    kivrel::test::pumpEvents(200);
    window->refreshRail();
    ASSERT_EQ(window->railPositions().size(), 2);
    QScrollBar* bar = window->grid()->verticalScrollBar();
    const int second = int(window->railPositions().at(1));
    ASSERT_GE(bar->maximum(), second);
    const QList<std::pair<int, int>> cases { { 0, 0 }, { second - 41, 0 }, { second - 40, 1 }, { second, 1 },
        { second - 41, 0 } };
    for (const auto& [value, current] : cases) {
        bar->setValue(value);
        EXPECT_EQ(window->rail()->current, current) << value;
    }
}

// Pictures load on worker threads, so a tile could scroll in before its
// picture is read and show an empty card (a scrolling capture would keep
// that card). The grid reads the pictures of the tiles one view below and
// above ahead: scrolled by a whole view while no read can finish, every
// tile in view shows its own picture.
TEST_F(HistoryWindowTest, TilesAboutToScrollInHaveTheirPicturesReadAhead)
{
    QList<Seed> seeds;
    for (int i = 0; i < 60; ++i)
        seeds << Seed { QString(), false, {}, 0, i };
    const QList<qint64> ids = add(seeds);
    // Shown at its size from the start: a larger first view would have
    // read the pictures below.
    auto window = open(false);
    window->resize(900, 520);
    window->move(40, 40);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), kivrel::test::kHangGuardMs));
    HistoryGrid* grid = window->grid();
    HistoryModel* model = window->model();
    QThreadPool* pool = HistoryModel::thumbnailPool();
    // Every read asked for by the view at rest has finished.
    const auto settle = [&] {
        return kivrel::test::waitUntil([&] {
            kivrel::test::pumpEvents(20);
            pool->waitForDone();
            return model->pendingThumbs.isEmpty();
        });
    };
    ASSERT_TRUE(settle());
    QScrollBar* bar = grid->verticalScrollBar();
    const int h = grid->viewport()->height();
    ASSERT_GT(bar->maximum(), 2 * h);
    const QList<int> below = grid->rowsInBand(h, 2 * h);
    ASSERT_FALSE(below.isEmpty());
    for (const int row : below) {
        if (const HistoryRecord* record = model->recordAtRow(row)) {
            EXPECT_FALSE(model->loadedThumbnail(record->id).isNull()) << row;
        }
    }

    // Down a view while no picture can load; two views further at once,
    // and the reads settle; back up a view while none can load.
    ASSERT_GT(bar->maximum(), 3 * h);
    struct Move {
        const char* name;
        int by;
        bool held;
    };
    for (const Move& move : { Move { "down a view", h, true }, Move { "further down", 2 * h, false },
             Move { "back up", -h, true } }) {
        SCOPED_TRACE(move.name);
        if (!move.held) {
            bar->setValue(bar->value() + move.by);
            ASSERT_TRUE(settle());
            continue;
        }
        kivrel::test::PoolHold hold(pool); // no picture can load from here on
        bar->setValue(bar->value() + move.by);
        kivrel::test::pumpEvents(100);
        const QImage shot = grid->viewport()->grab().toImage();
        int tiles = 0;
        for (const int row : grid->rowsInBand(0, h)) {
            const HistoryRecord* record = model->recordAtRow(row);
            const QRect cell = grid->visualRect(model->index(row));
            if (!record || cell.top() < 0 || cell.bottom() >= h)
                continue;
            const QPoint centre = grid->delegate->geometry(cell).thumb.center();
            const QColor seen = shot.pixelColor(centre * shot.devicePixelRatio());
            const QColor want = QColor::fromHsv(int(ids.indexOf(record->id) * 47 % 360), 160, 220);
            EXPECT_LE(std::abs(seen.red() - want.red()) + std::abs(seen.green() - want.green())
                    + std::abs(seen.blue() - want.blue()),
                24)
                << "row " << row << " shows " << seen.name().toStdString() << ", its picture is "
                << want.name().toStdString();
            ++tiles;
        }
        EXPECT_GT(tiles, 0);
        hold.let();
        ASSERT_TRUE(settle());
    }
}

TEST_F(HistoryWindowTest, ViewerEndsKeysAndEdit)
{
    const QList<qint64> ids
        = add({ {}, { QString(), false, {}, 0, 1 }, { QStringLiteral("gif"), false, {}, 0, 2 } });
    auto window = open();
    auto* pages = window->findChild<QStackedWidget*>(QString(), Qt::FindChildrenRecursively);
    ASSERT_TRUE(pages);
    QSignalSpy edits(window.get(), &HistoryWindow::editRequested);

    window->openViewer(ids[0]);
    EXPECT_EQ(labelText(*window, "historyCounter"), QStringLiteral("1 / 3"));
    EXPECT_TRUE(child<QWidget>(*window, "historyViewer")->isVisible());
    child<ActionButton>(*window, "historyPrev")->click(); // first: nothing
    EXPECT_EQ(window->viewedId(), ids[0]);
    child<ActionButton>(*window, "historyEdit")->click();
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits.at(0).at(0).value<HistoryRecord>().id, ids[0]);

    child<ActionButton>(*window, "historyNext")->click();
    child<ActionButton>(*window, "historyNext")->click();
    EXPECT_EQ(window->viewedId(), ids[2]);
    EXPECT_FALSE(child<ActionButton>(*window, "historyEdit")->isVisibleTo(window.get())); // a GIF
    EXPECT_FALSE(child<ActionButton>(*window, "historyPin")->isVisibleTo(window.get()));
    child<ActionButton>(*window, "historyNext")->click(); // last: nothing
    EXPECT_EQ(window->viewedId(), ids[2]);

    // Escape returns to the grid; a second close does nothing.
    activate(window.get());
    tap(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor([&] { return window->viewedId() == 0; }));
    EXPECT_TRUE(window->grid()->isVisible());
    window->closeViewer();

    // Ctrl+F from the viewer returns to the grid with the search selected.
    auto* search = child<QLineEdit>(*window, "historySearch");
    search->setText(QStringLiteral("abc"));
    window->openViewer(ids[1]);
    activate(window.get());
    tap(QStringLiteral("f"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitFor([&] { return search->hasFocus(); }));
    EXPECT_EQ(window->viewedId(), 0);
    EXPECT_EQ(search->selectedText(), QStringLiteral("abc"));

    // A record deleted elsewhere closes the viewer at the next fill.
    window->setSearchText(QString());
    window->openViewer(ids[1]);
    {
        QMutexLocker lock(&kivrel::historyMutex());
        store().remove(ids[1]);
    }
    window->reload();
    EXPECT_EQ(window->viewedId(), 0);
}

TEST_F(HistoryWindowTest, StarClickOnHoveredTile)
{
    const QList<qint64> ids = add({ {} });
    auto window = open();
    HistoryGrid* grid = window->grid();
    const QModelIndex index = window->model()->index(window->model()->rowOfId(ids[0]));
    ASSERT_TRUE(waitFor([&] { return grid->visualRect(index).isValid(); }));
    const HistoryDelegate::Geo geo = window->delegate()->geometry(grid->visualRect(index));
    QSignalSpy stars(window->delegate(), &HistoryDelegate::favoriteClicked);

    // Over the tile first so that it is hovered, then on the star.
    ASSERT_TRUE(hover(grid->viewport(), geo.thumb.center()));
    ASSERT_TRUE(clickOn(grid->viewport(), geo.favoriteButton.center()));
    ASSERT_TRUE(waitFor([&] { return stars.size() >= 1; }));
    kivrel::test::pumpEvents(200);
    EXPECT_EQ(stars.size(), 1);
    EXPECT_EQ(stars.at(0).at(0).toLongLong(), ids[0]);
    EXPECT_TRUE(window->selectedIds().isEmpty());
    EXPECT_TRUE(window->recordsOf(ids).first().favorite);

    // A plain click on the picture opens the tile.
    ASSERT_TRUE(clickOn(grid->viewport(), geo.thumb.center() + QPoint(-30, -20)));
    ASSERT_TRUE(waitFor([&] { return window->viewedId() == ids[0]; }));
    EXPECT_TRUE(window->selectedIds().isEmpty());
    EXPECT_EQ(stars.size(), 1);
}

TEST_F(HistoryWindowTest, SourceLinksOnlyForTheWeb)
{
    const struct {
        const char* url;
        bool open;
    } cases[] = { { "https://example.org/a", true }, { "http://example.org", true },
        { "example.org/page", true }, { "file:///etc/passwd", false }, { "javascript:alert(1)", false },
        { "smb://host/share", false }, { "", false }, { "/home/user/file", false } };
    for (const auto& c : cases)
        EXPECT_EQ(HistoryWindow::isOpenableLink(QString::fromLatin1(c.url)), c.open) << c.url;
}

// 60 mixed records in each layout and theme, with hover, selection,
// badges, the rail and the batch bar, then the viewer: kept as PNG files
// under build/test-output/history-browser for people to look at. The
// checks are on what the pictures must show.
TEST_F(HistoryWindowTest, SavedScreenshots)
{
    QList<Seed> seeds;
    const QString kinds[] = { QString(), QStringLiteral("video"), QStringLiteral("gif"),
        QStringLiteral("steps"), QStringLiteral("image") };
    for (int i = 0; i < 60; ++i) {
        Seed s;
        s.kind = kinds[i % 5];
        s.favorite = i % 4 == 0;
        if (i % 3 == 0)
            s.tags = { QStringLiteral("work"), QStringLiteral("报告"), QStringLiteral("q3") };
        s.daysAgo = (i / 6) * 2;
        s.minutes = i;
        s.cloudObjectId = i % 5 == 1 ? QStringLiteral("obj") : QString();
        s.app = i % 2 ? QStringLiteral("Firefox") : QString();
        seeds << s;
    }
    const QList<qint64> ids = add(seeds);
    const QString folder = QStringLiteral(KIVREL_BINARY_DIR "/test-output/history-browser");
    ASSERT_TRUE(QDir().mkpath(folder));
    auto window = open();
    window->resize(1200, 760);
    for (const bool dark : { false, true }) {
        window->applyTheme(dark ? Theme::darkTheme() : Theme::light());
        for (const qint32 layout : { 0, 1, 2 }) {
            window->setLayoutMode(layout);
            window->grid()->clearSelection();
            for (int i : { 1, 2, 6 })
                window->grid()->selectionModel()->select(
                    window->model()->index(window->model()->rowOfId(ids[i])), QItemSelectionModel::Select);
            const QModelIndex hovered = window->model()->index(window->model()->rowOfId(ids[4]));
            ASSERT_TRUE(waitFor([&] { return window->grid()->visualRect(hovered).isValid(); }));
            ASSERT_TRUE(hover(window->grid()->viewport(), window->grid()->visualRect(hovered).center()));
            // Thumbnails arrive from the pool; the visible ones are awaited.
            ASSERT_TRUE(waitFor([&] { return window->model()->thumbs.size() >= 10; }));
            window->refreshRail();
            kivrel::test::pumpEvents(150);
            const QImage shot = window->grab().toImage();
            const QString name = QStringLiteral("%1/%2-%3.png")
                                     .arg(folder, dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                     .arg(QStringList { QStringLiteral("grid"), QStringLiteral("justified"),
                                         QStringLiteral("list") }
                                              .at(layout));
            EXPECT_TRUE(shot.save(name)) << name.toStdString();
            EXPECT_TRUE(window->rail()->isVisible());
            EXPECT_TRUE(child<BatchPill>(*window, "historyBatchBar")->isVisible());
            EXPECT_EQ(child<ModernSlider>(*window, "historySizeSlider")->isEnabled(), layout != 2) << layout;
        }
        window->openViewer(ids[0]);
        kivrel::test::pumpEvents(150);
        EXPECT_TRUE(window->grab().toImage().save(
            QStringLiteral("%1/%2-viewer.png")
                .arg(folder, dark ? QStringLiteral("dark") : QStringLiteral("light"))));
        window->closeViewer();
    }
}

// The window's keys work wherever the focus is, except in its text fields:
// on the grid page they act on the selection, on the viewer page on the
// record shown.
TEST_F(HistoryWindowTest, KeysOfTheGridAndTheViewer)
{
    const QList<qint64> ids = add({ {}, { QString(), false, {}, 0, 1 }, { QString(), false, {}, 0, 2 } });
    auto window = open();
    QSignalSpy edits(window.get(), &HistoryWindow::editRequested);
    auto* selection = window->grid()->selectionModel();
    const auto selectOnly = [&](qint64 id) {
        selection->select(
            window->model()->index(window->model()->rowOfId(id)), QItemSelectionModel::ClearAndSelect);
    };
    // The focus away from the grid, on the window itself.
    const auto focusAway = [&] {
        activate(window.get());
        window->setFocus();
        ASSERT_TRUE(waitFor([&] { return window->hasFocus(); }));
    };

    // Delete sends the selected records, or the record viewed, to the
    // trash without a question; Ctrl+Z brings them back.
    struct DeleteCase {
        const char* name;
        bool viewer;
    };
    for (const DeleteCase& c : { DeleteCase { "grid", false }, DeleteCase { "viewer", true } }) {
        SCOPED_TRACE(c.name);
        selectOnly(ids[1]);
        if (c.viewer)
            window->openViewer(ids[2]);
        focusAway();
        tap(QStringLiteral("Delete"));
        const qint64 gone = c.viewer ? ids[2] : ids[1];
        ASSERT_TRUE(waitFor([&] { return store().count() == 2 && window->model()->rowOfId(gone) < 0; }));
        EXPECT_EQ(dialogs::activeCard(window.get()), nullptr);
        window->closeViewer();
        focusAway();
        tap(QStringLiteral("z"), { QStringLiteral("Control_L") });
        ASSERT_TRUE(waitFor([&] { return store().count() == 3 && window->model()->rowOfId(gone) >= 0; }));
    }

    // Return edits the one selected record, Space views it.
    selectOnly(ids[0]);
    focusAway();
    tap(QStringLiteral("Return"));
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits.at(0).at(0).value<HistoryRecord>().id, ids[0]);
    tap(QStringLiteral("space"));
    EXPECT_EQ(window->viewedId(), ids[0]);
    tap(QStringLiteral("Return"));
    ASSERT_EQ(edits.size(), 2);
    tap(QStringLiteral("space")); // a screenshot: back to the grid
    EXPECT_EQ(window->viewedId(), 0);

    // Ctrl+A selects all; Esc clears the selection, then closes the window.
    focusAway();
    tap(QStringLiteral("a"), { QStringLiteral("Control_L") });
    EXPECT_EQ(window->selectedIds().size(), 3);
    tap(QStringLiteral("Escape"));
    EXPECT_TRUE(window->selectedIds().isEmpty());
    EXPECT_TRUE(window->isVisible());

    // In the search field Esc clears the text and gives the keys back.
    auto* search = child<QLineEdit>(*window, "historySearch");
    search->setFocus();
    ASSERT_TRUE(waitFor([&] { return search->hasFocus(); }));
    type(QStringLiteral("zz"));
    tap(QStringLiteral("Escape"));
    EXPECT_TRUE(search->text().isEmpty());
    EXPECT_FALSE(search->hasFocus());
    EXPECT_TRUE(window->isVisible());
    tap(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([&] { return !window->isVisible(); }));
}

// The sidebar opens as the user left it.
TEST_F(HistoryWindowTest, SidebarOpensAsLeft)
{
    add({ {} });
    for (const bool shown : { false, true }) {
        SCOPED_TRACE(shown);
        {
            auto first = open();
            first->setSidebarVisible(shown);
        }
        auto window = open();
        EXPECT_EQ(child<ActionButton>(*window, "historyExpandSidebar")->isVisibleTo(window.get()), !shown);
    }
}

// Saving a video elsewhere copies its file where the user answers; a file
// there is replaced only by a whole copy, and a failure says so and keeps
// it.
TEST_F(HistoryWindowTest, SaveMediaAsCopiesTheFile)
{
    const QString video = m_dir.filePath(QStringLiteral("clip.mp4"));
    {
        QFile file(video);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300000, 'v'));
    }
    const QString target = m_dir.filePath(QStringLiteral("target.mp4"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    const qint64 id = add({ { QStringLiteral("video") } }).first();
    store().update(id, [&](HistoryRecord& r) { r.mediaPath = video; });
    auto window = open();
    const HistoryRecord record = window->recordsOf({ id }).value(0);
    ASSERT_EQ(record.mediaPath, video);
    QSignalSpy downloaded(window.get(), &HistoryWindow::downloaded);

    kivrel::platform::FileDialogRequest asked;
    bool removeSource = true;
    dialogs::setFileResponder([&](const kivrel::platform::FileDialogRequest& request) {
        asked = request;
        if (removeSource)
            QFile::rename(video, video + QStringLiteral(".away")); // gone before the copy
        return std::optional<QList<QString>>(QList<QString> { target });
    });
    window->saveMediaAs(record);
    EXPECT_EQ(asked.title, QStringLiteral("另存为"));
    EXPECT_EQ(QFileInfo(asked.directory).fileName(), QStringLiteral("clip.mp4"));
    EXPECT_EQ(asked.filter, QStringLiteral("*.mp4 (*.mp4)"));
    ASSERT_TRUE(waitFor([&] { return dialogs::activeCard(window.get()) != nullptr; }));
    EXPECT_TRUE(downloaded.isEmpty());
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    kept.close();
    dialogs::activeCard(window.get())->done(0);
    ASSERT_TRUE(waitFor([&] { return dialogs::activeCard(window.get()) == nullptr; }));

    QFile::rename(video + QStringLiteral(".away"), video);
    removeSource = false;
    window->saveMediaAs(record);
    ASSERT_EQ(downloaded.size(), 1);
    EXPECT_EQ(downloaded.first().first().toString(), target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(300000, 'v'));
    dialogs::setFileResponder({});
}

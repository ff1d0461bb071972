// The history window's input: clicks on the grid, keys, records dragged out
// to another window as files, images dropped in, and the handlers of its
// header and viewer controls. Real windows, real X11 input through XTest,
// a real history folder and a file manager on the session bus.
#include "MediaFixtures.h"

#include "history/CaptureHistory.h"
#include "history/browser/HistoryDelegate.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryWidgets.h"
#include "history/browser/HistoryWindow.h"
#include "history/browser/MediaPreview.h"
#include "history/browser/ZoomView.h"
#include "ui/ActionButton.h"
#include "support/HugePng.h"
#include "ui/DialogCard.h"
#include "ui/DialogTestSupport.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"
#include "ui/ModernSlider.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDataStream>
#include <QDrag>
#include <QBuffer>
#include <QDir>
#include <QPointer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QBackingStore>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using namespace kivrel::ui;

namespace {

// A top-level window that takes file drops, as a file manager or a chat
// window would.
class DropWindow : public QWidget {
public:
    QList<QUrl> urls;
    int drops = 0;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        if (event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent* event) override
    {
        urls = event->mimeData()->urls();
        ++drops;
        event->acceptProposedAction();
    }
};

// A window that drags files out when pressed, as a file manager would.
class DragSource : public QWidget {
public:
    QList<QUrl> urls;

protected:
    void mousePressEvent(QMouseEvent*) override
    {
        auto* mime = new QMimeData;
        mime->setUrls(urls);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        drag->exec(Qt::CopyAction);
    }
};

// Stands in for the desktop's file manager on the session bus: it remembers
// what it was asked to show.
class FileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList shown;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId);
        shown << uris;
    }
};

// The stand-in file manager, on a bus connection of its own for as long as
// it lives.
class FileManagerOnBus {
public:
    FileManagerOnBus()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("file-manager")))
    {
        m_ok = m_bus.isConnected()
            && m_bus.registerObject(
                QStringLiteral("/org/freedesktop/FileManager1"), &manager, QDBusConnection::ExportAllSlots)
            && m_bus.registerService(QStringLiteral("org.freedesktop.FileManager1"));
    }
    ~FileManagerOnBus()
    {
        m_bus.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    }
    bool ok() const { return m_ok; }

    FileManager manager;

private:
    QDBusConnection m_bus;
    bool m_ok = false;
};

// CRC-32 of PNG chunks (ISO 3309).
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG header for `width` x `height` RGBA pixels, and next to no data.
QByteArray pngBomb(quint32 width, quint32 height)
{
    const auto chunk = [](const char* type, const QByteArray& data) {
        QByteArray out;
        QDataStream s(&out, QIODevice::WriteOnly);
        s << quint32(data.size());
        const QByteArray body = QByteArray(type, 4) + data;
        s.writeRawData(body.constData(), int(body.size()));
        s << crc32(body);
        return out;
    };
    QByteArray header;
    QDataStream s(&header, QIODevice::WriteOnly);
    s << width << height << quint8(8) << quint8(6) << quint8(0) << quint8(0) << quint8(0);
    return QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header)
        + chunk("IDAT", QByteArray::fromHex("789c63000000010001")) + chunk("IEND", {});
}

class HistoryWindowInputTest : public kivrel::test::DesktopTest {
protected:
    QString root() const { return m_dir.filePath(QStringLiteral("history")); }
    CaptureHistory store() const { return CaptureHistory(root()); }

    // Screenshots of 160 x 100, one per entry, `daysAgo` before today noon.
    QList<qint64> addShots(const QList<int>& daysAgo)
    {
        QList<qint64> ids;
        int n = 0;
        for (const int days : daysAgo) {
            HistoryRecord base;
            base.rect = QRectF(0, 0, 160, 100);
            QImage image(160, 100, QImage::Format_ARGB32);
            image.fill(QColor::fromHsv((n * 47) % 360, 160, 220));
            const HistoryRecord added = store().add(base, image, QImage());
            const QDateTime when
                = QDateTime(QDate::currentDate().addDays(-days), QTime(12, 0)).addSecs(-60 * n);
            store().update(added.id, [&](HistoryRecord& r) { r.createdAt = when; });
            ids << added.id;
            ++n;
        }
        return ids;
    }

    qint64 addMedia(const QString& kind, const QString& path)
    {
        HistoryRecord record;
        record.kind = kind;
        record.mediaPath = path;
        record.sourceW = 320;
        record.sourceH = 180;
        record.durationMs = 3000;
        QImage poster(320, 180, QImage::Format_RGB32);
        poster.fill(Qt::darkCyan);
        return store().addMedia(record, poster).id;
    }

    QString writeVideo(const QString& name)
    {
        const QString path = QDir(root()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        kivrel::test::FixtureVideo spec;
        spec.frames = 40;
        QString error;
        EXPECT_TRUE(kivrel::test::writeFixtureVideo(path, spec, &error)) << error.toStdString();
        return path;
    }

    std::unique_ptr<HistoryWindow> open()
    {
        auto window = std::make_unique<HistoryWindow>(root(), Theme::light());
        window->move(40, 40);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), kivrel::test::kHangGuardMs));
        activate(window.get());
        return window;
    }

    template <class T> static T* child(const HistoryWindow& window, const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The first child of class T (the widgets here have no meta-objects of
    // their own, so findChild<T*> cannot tell them apart).
    template <class T> static T* firstOf(const QWidget& parent)
    {
        for (QWidget* w : parent.findChildren<QWidget*>()) {
            if (auto* found = dynamic_cast<T*>(w))
                return found;
        }
        return nullptr;
    }

    static QModelIndex tileOf(const HistoryWindow& window, qint64 id)
    {
        return window.model()->index(window.model()->rowOfId(id));
    }

    // The tile's picture, away from its buttons and check box.
    static QPoint pictureOf(const HistoryWindow& window, qint64 id)
    {
        const QRect cell = window.grid()->visualRect(tileOf(window, id));
        return window.delegate()->geometry(cell).thumb.center() + QPoint(-20, 10);
    }

    // Drops `mime` on the window the way Qt hands over a finished drop.
    static bool drop(HistoryWindow& window, QMimeData* mime)
    {
        const QPointF at(300, 300);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &dropped);
        return dropped.isAccepted();
    }

    bool dragTo(DropWindow& target)
    {
        const int drops = target.drops;
        return dragTo(target, [&] { return target.drops == drops + 1; });
    }

    // Presses where the pointer rests and carries the press to the middle
    // of `target`, as a hand would; true once `dropped` holds. The drag runs
    // its own event loop, so the pointer moves on from a timer.
    bool dragTo(QWidget& target, const std::function<bool()>& dropped)
    {
        const QPoint from = m_input.pointerPosition();
        const QPoint to = target.mapToGlobal(target.rect().center());
        int step = 0;
        QTimer mover;
        mover.setInterval(40);
        QObject::connect(&mover, &QTimer::timeout, [&] {
            ++step;
            if (step <= 20)
                m_input.moveTo(from + (to - from) * step / 20);
            else if (step <= 26)
                m_input.moveTo(to + QPoint(step % 2, 0));
            else if (step == 27)
                m_input.releaseButton();
            else
                mover.stop();
        });
        m_input.pressButton();
        mover.start();
        const bool finished = waitFor([&] { return !mover.isActive(); });
        kivrel::test::pumpEvents(100);
        return finished && dropped();
    }

    // Opens the tile's context menu with a right click on its picture.
    MenuPanel* rightClickTile(HistoryWindow& window, qint64 id)
    {
        // A press while the menu is still open only closes it.
        if (!waitFor([&] { return !window.tileMenuPanel() || !window.tileMenuPanel()->isVisible(); })) {
            ADD_FAILURE() << "menu stays open";
            return nullptr;
        }
        if (!clickOn(window.grid()->viewport(), pictureOf(window, id), 3)) {
            ADD_FAILURE() << "right click not delivered";
            return nullptr;
        }
        if (!waitFor([&] { return window.tileMenuPanel() && window.tileMenuPanel()->isVisible(); })) {
            ADD_FAILURE() << "no menu";
            return nullptr;
        }
        return window.tileMenuPanel();
    }

    // Clicks the row of the open menu with this id; false when it has none.
    bool clickMenuRow(MenuPanel& menu, const QString& id)
    {
        const QList<MenuPanel::Item>& items = menu.items();
        for (int i = 0; i < items.size(); ++i) {
            if (items.at(i).id == id)
                return clickOn(&menu, menu.rowRect(i).center());
        }
        return false;
    }

    HistoryRecord stored(qint64 id) const
    {
        for (const HistoryRecord& r : store().readIndex()) {
            if (r.id == id)
                return r;
        }
        return {};
    }

    bool filesThere(const HistoryRecord& record) const
    {
        return QFileInfo::exists(store().imagePath(record))
            && QFileInfo::exists(store().thumbnailPath(record));
    }

    QTemporaryDir m_dir;
};

} // namespace

// Without a selection a plain click opens the tile; a click with a modifier,
// on the check box or once something is selected toggles tiles; the tile
// buttons keep the selection as it is.
TEST_F(HistoryWindowInputTest, GridClicksOpenToggleAndKeepSelection)
{
    const QList<qint64> ids = addShots({ 0, 0, 0, 2 });
    auto window = open();
    HistoryGrid* grid = window->grid();
    QWidget* viewport = grid->viewport();
    ASSERT_TRUE(waitFor([&] { return grid->visualRect(tileOf(*window, ids[3])).isValid(); }));
    const auto selected = [&] {
        QList<qint64> list = window->selectedIds();
        std::sort(list.begin(), list.end());
        return list;
    };

    // A plain click opens the viewer and leaves no selection behind.
    ASSERT_TRUE(clickOn(viewport, pictureOf(*window, ids[1])));
    ASSERT_TRUE(waitFor([&] { return window->viewedId() == ids[1]; }));
    EXPECT_TRUE(window->selectedIds().isEmpty());
    window->closeViewer();

    // With Control held the click only selects.
    m_input.pressKey(QStringLiteral("Control_L"));
    ASSERT_TRUE(clickOn(viewport, pictureOf(*window, ids[0])));
    m_input.releaseKey(QStringLiteral("Control_L"));
    ASSERT_TRUE(waitFor([&] { return selected() == QList<qint64> { ids[0] }; }));
    EXPECT_EQ(window->viewedId(), 0);

    // Once something is selected, plain clicks toggle tiles in and out.
    ASSERT_TRUE(clickOn(viewport, pictureOf(*window, ids[2])));
    ASSERT_TRUE(waitFor([&] { return selected() == (QList<qint64> { ids[0], ids[2] }); }));
    ASSERT_TRUE(clickOn(viewport, pictureOf(*window, ids[0])));
    ASSERT_TRUE(waitFor([&] { return selected() == QList<qint64> { ids[2] }; }));
    EXPECT_EQ(window->viewedId(), 0);

    // The star of a tile favourites it and keeps the selection.
    const QRect cell = grid->visualRect(tileOf(*window, ids[1]));
    ASSERT_TRUE(hover(viewport, window->delegate()->geometry(cell).thumb.center()));
    ASSERT_TRUE(clickOn(viewport, window->delegate()->geometry(cell).favoriteButton.center()));
    ASSERT_TRUE(waitFor([&] { return window->recordsOf({ ids[1] }).value(0).favorite; }));
    EXPECT_EQ(selected(), QList<qint64> { ids[2] });

    // A press on the star released over another tile runs nothing and is
    // consumed: neither tile changes its selection.
    const QRect starCell = grid->visualRect(tileOf(*window, ids[1]));
    ASSERT_TRUE(hover(viewport, window->delegate()->geometry(starCell).thumb.center()));
    ASSERT_TRUE(hover(viewport, window->delegate()->geometry(starCell).favoriteButton.center()));
    m_input.pressButton();
    ASSERT_TRUE(hover(viewport, pictureOf(*window, ids[0])));
    m_input.releaseButton();
    kivrel::test::pumpEvents(200);
    EXPECT_TRUE(window->recordsOf({ ids[1] }).value(0).favorite);
    EXPECT_EQ(selected(), QList<qint64> { ids[2] });
    grid->clearSelection();

    // Around the check box (within its 5-px margin) a click toggles and
    // never opens, also with nothing selected.
    const QRect check = window->delegate()->geometry(grid->visualRect(tileOf(*window, ids[3]))).check;
    for (const QPoint& at : { check.center(), QPoint(check.right() + 4, check.center().y()) }) {
        ASSERT_TRUE(clickOn(viewport, at));
        ASSERT_TRUE(waitFor([&] { return selected() == QList<qint64> { ids[3] }; }));
        EXPECT_EQ(window->viewedId(), 0);
        grid->clearSelection();
    }

    // Press on one tile and release on another: nothing opens.
    ASSERT_TRUE(hover(viewport, pictureOf(*window, ids[0])));
    m_input.pressButton();
    ASSERT_TRUE(hover(viewport, pictureOf(*window, ids[1]) + QPoint(2, 0)));
    m_input.releaseButton();
    kivrel::test::pumpEvents(200);
    EXPECT_EQ(window->viewedId(), 0);
    grid->clearSelection();

    // A click on a day header opens nothing.
    int header = -1;
    for (int row = 0; row < window->model()->rowCount() && header < 0; ++row) {
        if (!window->model()->recordAtRow(row))
            header = row;
    }
    ASSERT_GE(header, 0);
    const QRect headerRect = grid->visualRect(window->model()->index(header));
    ASSERT_TRUE(clickOn(viewport, headerRect.center()));
    kivrel::test::pumpEvents(200);
    EXPECT_EQ(window->viewedId(), 0);
}

namespace {

// Eats the tool tip requests of a widget: a tip that opens over it while
// the pointer rests (a busy machine takes longer than the tip's delay) is
// a window of its own on screen, which a grab of the widget never holds.
class NoToolTips : public QObject {
public:
    explicit NoToolTips(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::ToolTip; }
};

} // namespace

// Tiles lit as the pointer crosses them are settled with the X server a
// moment after their paint, and the settling draws nothing: what is on
// screen is what the grid painted.
TEST_F(HistoryWindowInputTest, TilesLitByThePointerStayOnScreenAsPainted)
{
    const QList<qint64> ids = addShots({ 0, 0, 0, 2 });
    auto window = open();
    HistoryGrid* grid = window->grid();
    QWidget* viewport = grid->viewport();
    ASSERT_TRUE(waitFor([&] { return grid->visualRect(tileOf(*window, ids[3])).isValid(); }));
    // Every picture in first: one arriving between the screen's grab and the
    // grid's own (a busy machine) would tell them apart.
    ASSERT_TRUE(waitFor([&] {
        return std::all_of(ids.begin(), ids.end(),
            [&](qint64 id) { return !window->model()->loadedThumbnail(id).isNull(); });
    }));
    new NoToolTips(viewport);
    auto* settle = grid->findChild<QTimer*>(QStringLiteral("gridSettle"));
    ASSERT_NE(settle, nullptr);
    for (const qint64 id : ids) {
        ASSERT_TRUE(hover(viewport, pictureOf(*window, id)));
        viewport->repaint();
        EXPECT_TRUE(settle->isActive());
        ASSERT_TRUE(waitFor([&] { return !settle->isActive(); }));
        window->backingStore()->flush(QRegion(window->rect()));
        const QRect area(viewport->mapTo(window.get(), QPoint()), viewport->size());
        const QImage onScreen = window->screen()
                                    ->grabWindow(window->winId())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32)
                                    .copy(area);
        const QImage painted = window->grab().toImage().convertToFormat(QImage::Format_RGB32).copy(area);
        ASSERT_EQ(onScreen.size(), painted.size());
        int different = 0;
        for (int y = 0; y < painted.height(); ++y)
            for (int x = 0; x < painted.width(); ++x)
                different += onScreen.pixel(x, y) != painted.pixel(x, y);
        EXPECT_EQ(different, 0) << "pointer on " << id;
    }
}

// Typing into the search field filters once, when the typing pauses, and
// again after the next key.
TEST_F(HistoryWindowInputTest, SearchFiltersOnceTypingPauses)
{
    const QList<qint64> ids = addShots({ 0, 0, 0 });
    store().update(ids[0], [](HistoryRecord& r) { r.note = QStringLiteral("teapot"); });
    store().update(ids[1], [](HistoryRecord& r) { r.note = QStringLiteral("teal"); });
    auto window = open();
    auto* search = child<QLineEdit>(*window, "historySearch");
    m_input.click(search->mapToGlobal(search->rect().center()));
    ASSERT_TRUE(waitFor([&] { return search->hasFocus(); }));
    QSignalSpy filtered(window->model(), &QAbstractItemModel::modelReset);
    const auto shown = [&] {
        QList<qint64> out;
        for (const HistoryRecord& r : window->model()->records)
            out << r.id;
        std::sort(out.begin(), out.end());
        return out;
    };

    // The keys of a quick typist reach the window together.
    for (const char* key : { "t", "e", "a", "p" })
        ASSERT_TRUE(m_input.tapKey(QString::fromLatin1(key)));
    ASSERT_TRUE(waitFor([&] { return search->text() == QLatin1String("teap"); }));
    ASSERT_TRUE(waitFor([&] { return filtered.count() >= 1; }));
    kivrel::test::pumpEvents(400);
    EXPECT_EQ(filtered.count(), 1);
    EXPECT_EQ(shown(), QList<qint64> { ids[0] });

    ASSERT_TRUE(m_input.tapKey(QStringLiteral("BackSpace")));
    ASSERT_TRUE(waitFor([&] { return filtered.count() >= 2; }));
    kivrel::test::pumpEvents(400);
    EXPECT_EQ(filtered.count(), 2);
    QList<qint64> both { ids[0], ids[1] };
    std::sort(both.begin(), both.end());
    EXPECT_EQ(shown(), both);
}

// A jump of the date rail scrolls to the day and lights exactly its tiles,
// then fades out; bad day numbers do nothing.
TEST_F(HistoryWindowInputTest, DayFlashRangeAndWidth)
{
    addShots({ 0, 0, 3, 3, 3, 9 });
    auto window = open();
    HistoryGrid* grid = window->grid();
    const HistoryModel& model = *window->model();
    ASSERT_EQ(model.days.size(), 3);

    for (const int bad : { -1, 3, 100 }) {
        window->flashDay(bad);
        EXPECT_EQ(grid->flashFirst(), -1) << bad;
    }
    for (int day = 0; day < 3; ++day) {
        window->flashDay(day);
        const HistoryModel::Day& d = model.days.at(day);
        EXPECT_EQ(grid->flashFirst(), d.firstRow) << day;
        EXPECT_EQ(grid->flashLast(), d.firstRow + d.count - 1) << day;
        for (int row = d.firstRow; row <= grid->flashLast(); ++row)
            EXPECT_TRUE(model.recordAtRow(row)) << row;
        EXPECT_DOUBLE_EQ(grid->flashStrength(), 1.0);
    }
    // Painting a range that runs past the last row stops there.
    grid->flashRows(model.rowCount() - 1, model.rowCount() + 50, Qt::red);
    grid->repaint();
    ASSERT_TRUE(waitFor([&] { return grid->flashFirst() == -1; }));
    EXPECT_DOUBLE_EQ(grid->flashStrength(), 0.0);

    // However narrow the view, the tiles get at least 204 px.
    window->setMinimumSize(0, 0);
    grid->setFixedWidth(120);
    ASSERT_TRUE(waitFor([&] { return grid->viewport()->width() < 208; }));
    EXPECT_EQ(window->delegate()->viewWidth, 204);
}

// The key table on both pages, with real key presses.
TEST_F(HistoryWindowInputTest, KeysOfFieldsViewerAndGrid)
{
    const QList<qint64> shots = addShots({ 0, 0 });
    const qint64 video = addMedia(QStringLiteral("video"), writeVideo(QStringLiteral("media/clip.mp4")));
    const QString guideFolder = QDir(root()).filePath(QStringLiteral("steps/guide"));
    QDir().mkpath(guideFolder);
    const qint64 guide = addMedia(QStringLiteral("steps"), guideFolder);
    auto window = open();
    QSignalSpy edits(window.get(), &HistoryWindow::editRequested);
    const auto focusWindow = [&] {
        activate(window.get());
        window->setFocus();
        ASSERT_TRUE(waitFor([&] { return window->hasFocus(); }));
    };

    // Esc leaves the note field, closes the viewer, then the window is next.
    window->openViewer(shots[0]);
    auto* note = child<QLineEdit>(*window, "historyNote");
    activate(window.get());
    note->setFocus();
    ASSERT_TRUE(waitFor([&] { return note->hasFocus(); }));
    tap(QStringLiteral("Escape"));
    EXPECT_FALSE(note->hasFocus());
    EXPECT_EQ(window->viewedId(), shots[0]);
    tap(QStringLiteral("Escape"));
    EXPECT_EQ(window->viewedId(), 0);

    // Control with = zooms in like +, - out, 0 actual size, 9 fit.
    window->openViewer(shots[0]);
    focusWindow();
    auto* zoom = dynamic_cast<ZoomView*>(window->findChild<QWidget*>(QStringLiteral("historyPreview")));
    ASSERT_TRUE(zoom);
    ASSERT_TRUE(waitFor([&] { return !zoom->image().isNull(); }));
    const double fitted = zoom->percent();
    const struct {
        const char* key;
        bool shift; // Shift with "equal" types "+"
        double factor; // of the zoom before; 0: `absolute`
        double absolute;
    } zooms[] = { { "equal", false, 1.25, 0 }, { "equal", true, 1.25, 0 }, { "minus", false, 0.8, 0 },
        { "0", false, 0, 1.0 }, { "9", false, 0, fitted } };
    for (const auto& z : zooms) {
        const double before = zoom->percent();
        QStringList modifiers { QStringLiteral("Control_L") };
        if (z.shift)
            modifiers << QStringLiteral("Shift_L");
        tap(QString::fromLatin1(z.key), modifiers);
        EXPECT_NEAR(zoom->percent(), z.factor > 0 ? before * z.factor : z.absolute, 1e-6) << z.key << z.shift;
    }
    EXPECT_EQ(window->viewedId(), shots[0]);

    // Space plays and pauses a video, and closes a guide.
    window->openViewer(video);
    MediaPreview* media = window->findChild<MediaPreview*>();
    ASSERT_TRUE(media);
    ASSERT_TRUE(waitFor([&] { return media->isReady(); }));
    focusWindow();
    const bool playing = media->isPlaying();
    tap(QStringLiteral("space"));
    EXPECT_NE(media->isPlaying(), playing);
    EXPECT_EQ(window->viewedId(), video);
    window->openViewer(guide);
    focusWindow();
    tap(QStringLiteral("space"));
    EXPECT_EQ(window->viewedId(), 0);

    // Return with two records selected does nothing; with one it edits.
    auto* selection = window->grid()->selectionModel();
    selection->select(tileOf(*window, shots[0]), QItemSelectionModel::Select);
    selection->select(tileOf(*window, shots[1]), QItemSelectionModel::Select);
    focusWindow();
    tap(QStringLiteral("Return"));
    tap(QStringLiteral("space"));
    EXPECT_TRUE(edits.isEmpty());
    EXPECT_EQ(window->viewedId(), 0);
    selection->select(tileOf(*window, shots[0]), QItemSelectionModel::Deselect);
    tap(QStringLiteral("Return"));
    ASSERT_EQ(edits.size(), 1);
    EXPECT_EQ(edits.at(0).at(0).value<HistoryRecord>().id, shots[1]);
}

// Selected tiles dragged onto another window arrive there as files: a
// screenshot as a private PNG of its output, a video as its own file.
TEST_F(HistoryWindowInputTest, DragOutToAnotherWindow)
{
    const qint64 shot = addShots({ 0 }).first();
    const QString clip = writeVideo(QStringLiteral("media/clip.mp4"));
    const qint64 video = addMedia(QStringLiteral("video"), clip);
    auto window = open();
    DropWindow target;
    target.setWindowTitle(QStringLiteral("drop here"));
    target.resize(320, 320);
    target.move(1400, 200);
    target.setAcceptDrops(true);
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target, kivrel::test::kHangGuardMs));
    activate(window.get());

    HistoryGrid* grid = window->grid();
    grid->selectionModel()->select(tileOf(*window, shot), QItemSelectionModel::Select);
    grid->selectionModel()->select(tileOf(*window, video), QItemSelectionModel::Select);
    ASSERT_TRUE(waitFor([&] { return grid->visualRect(tileOf(*window, shot)).isValid(); }));
    ASSERT_TRUE(hover(grid->viewport(), pictureOf(*window, shot)));

    ASSERT_TRUE(dragTo(target));
    ASSERT_EQ(target.drops, 1);
    ASSERT_EQ(target.urls.size(), 2);

    const QString png = target.urls.at(0).toLocalFile();
    EXPECT_EQ(QFileInfo(png).absolutePath(), QFileInfo(HistoryWindow::dragFolder()).absoluteFilePath());
    const HistoryRecord record = window->recordsOf({ shot }).first();
    EXPECT_EQ(QFileInfo(png).fileName(),
        QStringLiteral("Kivrel %1.png")
            .arg(record.createdAt.toString(QStringLiteral("yyyy-MM-dd HH.mm.ss.zzz"))));
    QImageReader reader(png);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.read().size(), QSize(160, 100));
    struct stat file { };
    ASSERT_EQ(::stat(QFile::encodeName(png).constData(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    struct stat folder { };
    ASSERT_EQ(::stat(QFile::encodeName(HistoryWindow::dragFolder()).constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(target.urls.at(1).toLocalFile(), clip);

    // A drag begun with a plain press on an unselected view drags that
    // tile and leaves no selection behind.
    grid->clearSelection();
    ASSERT_TRUE(hover(grid->viewport(), pictureOf(*window, video)));
    ASSERT_TRUE(dragTo(target));
    EXPECT_EQ(target.drops, 2);
    EXPECT_EQ(target.urls, QList<QUrl> { QUrl::fromLocalFile(clip) });
    EXPECT_TRUE(window->selectedIds().isEmpty());
    EXPECT_EQ(window->viewedId(), 0);

    // The viewer's drag pill drags the record viewed.
    window->openViewer(shot);
    QWidget* pill = window->findChild<QWidget*>(QStringLiteral("historyDrag"));
    ASSERT_TRUE(pill);
    ASSERT_TRUE(hover(pill, pill->rect().center()));
    ASSERT_TRUE(dragTo(target));
    EXPECT_EQ(target.drops, 3);
    EXPECT_EQ(target.urls, QList<QUrl> { QUrl::fromLocalFile(png) });
}

// What each export hands out, and how old drag files go.
TEST_F(HistoryWindowInputTest, ExportForDragFilesAndExpiry)
{
    const qint64 shot = addShots({ 0 }).first();
    const qint64 video = addMedia(QStringLiteral("video"), writeVideo(QStringLiteral("media/a.mp4")));
    const qint64 gone
        = addMedia(QStringLiteral("gif"), QDir(root()).filePath(QStringLiteral("media/gone.gif")));
    const QString guideFolder = QDir(root()).filePath(QStringLiteral("steps/g"));
    QDir().mkpath(guideFolder);
    const qint64 guide = addMedia(QStringLiteral("steps"), guideFolder);
    auto window = open();

    // Record order is kept; guides and missing media are left out.
    const QStringList files = window->exportForDrag({ video, guide, gone, shot, 999999 });
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files.at(0), window->recordsOf({ video }).first().mediaPath);
    EXPECT_TRUE(files.at(1).endsWith(QStringLiteral(".png")));
    // The same screenshot again: the same name, written whole again.
    QFile::resize(files.at(1), 10);
    EXPECT_EQ(window->exportForDrag({ shot }), QStringList { files.at(1) });
    EXPECT_FALSE(QImage(files.at(1)).isNull());
    // No temporary files are left beside it.
    EXPECT_EQ(QDir(HistoryWindow::dragFolder()).entryList(QDir::Files | QDir::Hidden).size(), 1);

    // A drag file an hour old stays; a second older goes. Links and
    // folders in there are not touched.
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = HistoryWindow::dragFolder();
    const struct {
        const char* name;
        qint64 ageS;
        bool kept;
    } cases[] = { { "fresh.png", 0, true }, { "hour.png", 3600, true },
        { "hour-and-a-second.png", 3601, false }, { "week.png", 7 * 86400, false } };
    for (const auto& c : cases) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        ASSERT_TRUE(file.setFileTime(now.addSecs(-c.ageS), QFileDevice::FileModificationTime));
    }
    const QString outside = m_dir.filePath(QStringLiteral("outside.png"));
    QFile(outside).open(QIODevice::WriteOnly);
    QFile::link(outside, QDir(folder).filePath(QStringLiteral("link.png")));
    QDir(folder).mkdir(QStringLiteral("sub"));
    HistoryWindow::removeExpiredDragFiles(folder, now);
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(c.name))), c.kept) << c.name;
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(QDir(folder).filePath(QStringLiteral("sub"))).isDir());
}

// Dropped images become "import" records with one reload; whatever is not a
// whole image within the reader's limits is skipped and nothing is lost.
TEST_F(HistoryWindowInputTest, DropImportsImagesAndSkipsTheRest)
{
    addShots({ 0 });
    auto window = open();
    const QDir dir(m_dir.path());
    const auto writePng = [&](const QString& name, QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(dir.filePath(name), "PNG"));
        return dir.filePath(name);
    };
    const QString red = writePng(QStringLiteral("red.png"), QSize(40, 30), Qt::red);
    const QString blue = writePng(QStringLiteral("blue.jpg.png"), QSize(30, 40), Qt::blue);
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    QFile(text).open(QIODevice::WriteOnly);
    {
        QFile t(text);
        t.open(QIODevice::WriteOnly);
        t.write("not an image");
    }
    // The first half of a PNG.
    const QString whole = writePng(QStringLiteral("whole.png"), QSize(400, 300), Qt::green);
    QFile w(whole);
    w.open(QIODevice::ReadOnly);
    const QByteArray bytes = w.readAll();
    const QString truncated = dir.filePath(QStringLiteral("truncated.png"));
    {
        QFile t(truncated);
        t.open(QIODevice::WriteOnly);
        t.write(bytes.left(bytes.size() / 2));
    }
    // A PNG header that claims 20000 x 20000 pixels (1.6 GB): beyond the
    // reader's allocation limit.
    const QString bombPath = dir.filePath(QStringLiteral("bomb.png"));
    {
        QFile t(bombPath);
        t.open(QIODevice::WriteOnly);
        t.write(pngBomb(20000, 20000));
    }
    ASSERT_EQ(QImageReader(bombPath).size(), QSize(20000, 20000)); // a real header
    const QString fifo = dir.filePath(QStringLiteral("pipe.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const auto urls = [](const QStringList& paths) {
        QList<QUrl> list;
        for (const QString& p : paths)
            list << QUrl::fromLocalFile(p);
        return list;
    };
    const struct {
        const char* name;
        QStringList paths;
        int imported;
    } cases[] = {
        { "two images and a text file", { red, text, blue }, 2 },
        { "truncated, bomb, pipe, folder, missing",
            { truncated, bombPath, fifo, dir.path(), dir.filePath(QStringLiteral("nothing.png")) }, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = store().count();
        const int reloads = window->reloadCount();
        auto* mime = new QMimeData;
        mime->setUrls(urls(c.paths) << QUrl(QStringLiteral("https://example.org/x.png")));
        EXPECT_TRUE(drop(*window, mime));
        delete mime;
        // Imports are written by the window's store worker, in order: once
        // a later drop of image data shows, this one is done.
        QMimeData later;
        QImage marker(5, 5, QImage::Format_ARGB32);
        marker.fill(Qt::magenta);
        later.setImageData(marker);
        EXPECT_TRUE(drop(*window, &later));
        ASSERT_TRUE(waitFor([&] { return window->reloadCount() >= reloads + 1 + (c.imported > 0 ? 1 : 0); }));
        EXPECT_EQ(store().count(), before + c.imported + 1);
        // One reload for the files and one for the marker.
        EXPECT_EQ(window->reloadCount(), reloads + 1 + (c.imported > 0 ? 1 : 0));
        for (const QString& p : c.paths)
            EXPECT_EQ(QFileInfo::exists(p), !p.endsWith(QStringLiteral("nothing.png"))) << p.toStdString();
    }
    const QList<HistoryRecord> all = store().loadAll();
    QList<QSize> importedSizes;
    for (const HistoryRecord& r : all) {
        if (r.action != QLatin1String("import"))
            continue;
        EXPECT_EQ(r.uuid.size(), 36);
        EXPECT_EQ(r.rect, QRectF(0, 0, r.outW, r.outH));
        importedSizes << QSize(r.outW, r.outH);
    }
    std::sort(
        importedSizes.begin(), importedSizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    EXPECT_EQ(importedSizes, (QList<QSize> { QSize(5, 5), QSize(5, 5), QSize(30, 40), QSize(40, 30) }));

    // The same from another window through the X server: two images and a
    // text file, two records shown. (Counting reloads is left to the cases
    // above: the folder watcher may add one of its own here.)
    {
        DragSource source;
        source.urls = urls({ red, text, blue });
        source.resize(200, 200);
        source.move(1500, 600);
        source.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&source, kivrel::test::kHangGuardMs));
        const int before = store().count();
        ASSERT_TRUE(hover(&source, source.rect().center()));
        ASSERT_TRUE(dragTo(*window, [&] { return store().count() == before + 2; }));
        EXPECT_EQ(window->model()->records.size(), before + 2);
    }

    // Image data without files: one record.
    {
        QMimeData mime;
        QImage image(25, 25, QImage::Format_ARGB32);
        image.fill(Qt::yellow);
        mime.setImageData(image);
        const int before = store().count();
        EXPECT_TRUE(drop(*window, &mime));
        EXPECT_TRUE(waitFor([&] { return store().count() == before + 1; }));
    }
    // Text alone is not taken.
    {
        QMimeData mime;
        mime.setText(QStringLiteral("hello"));
        EXPECT_FALSE(drop(*window, &mime));
    }
    // Hundreds at once: every one imported, one reload.
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << writePng(
            QStringLiteral("many-%1.png").arg(i), QSize(8 + i % 5, 8), QColor::fromHsv(i, 200, 200));
    const int before = store().count();
    const int reloads = window->reloadCount();
    window->importFiles(many);
    window->importFiles({});
    window->importFiles({ text });
    // In order on the store worker: once the count and a reload show, all
    // three are done. The folder watcher may add a reload of its own.
    ASSERT_TRUE(waitFor([&] { return store().count() == before + 200 && window->reloadCount() > reloads; }));
    QCoreApplication::processEvents();
    EXPECT_LE(window->reloadCount(), reloads + 2);
}

// Dropped pictures beyond the picture bounds (by their header) and a JPEG
// cut short are not imported, and the window says which and why; the
// whole picture beside them is imported.
TEST_F(HistoryWindowInputTest, ImportRefusesHugeAndCutPicturesAndSaysWhy)
{
    addShots({ 0 });
    auto window = open();
    const QDir dir(m_dir.path());
    const auto put = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return dir.filePath(name);
    };
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QByteArray jpeg;
    {
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(photo.save(&buffer, "JPEG"));
    }
    const QString huge = put(QStringLiteral("huge.png"), kivrel::test::blackPng(16000, 16000));
    const QString tall = put(QStringLiteral("tall.png"), kivrel::test::blackPng(1400, 190000));
    const QString cut = put(QStringLiteral("cut.jpg"), jpeg.left(jpeg.size() / 2));
    const QString whole = put(QStringLiteral("whole.jpg"), jpeg);
    const int before = store().count();
    window->importFiles({ huge, tall, cut, whole });
    ASSERT_TRUE(waitFor([&] { return dialogs::activeCard(window.get()) != nullptr; }));
    const QString said = dialogs::activeCard(window.get())->messageText();
    EXPECT_TRUE(said.contains(QStringLiteral("huge.png")) && said.contains(QStringLiteral("16000 × 16000")))
        << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("tall.png"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("cut.jpg"))) << said.toStdString();
    EXPECT_FALSE(said.contains(QStringLiteral("whole.jpg"))) << said.toStdString();
    EXPECT_EQ(store().count(), before + 1);
    dialogs::activeCard(window.get())->done(0);
}

// The header's size slider, sort and layout controls and the viewer's info
// toggle, as the user works them.
TEST_F(HistoryWindowInputTest, HeaderAndViewerControls)
{
    const QList<qint64> ids = addShots({ 0, 1 });
    auto window = open();

    // The slider's value is stored as given; the tiles take it within
    // 140..360.
    auto* slider = child<ModernSlider>(*window, "historySizeSlider");
    for (const int value : { 150, 320, 233 }) {
        slider->setValue(value);
        EXPECT_EQ(QSettings().value(QStringLiteral("history/tileWidth")).toInt(), value);
        EXPECT_EQ(window->delegate()->tileWidth, value);
    }
    // A stored width outside the range starts the slider at its nearer end,
    // storing nothing.
    for (const int stored : { 40, 999 }) {
        QSettings().setValue(QStringLiteral("history/tileWidth"), stored);
        auto other = std::make_unique<HistoryWindow>(root(), Theme::light());
        const int expected = stored < 150 ? 150 : 320;
        EXPECT_EQ(other->findChild<ModernSlider*>(QStringLiteral("historySizeSlider"))->value(), expected);
        EXPECT_EQ(other->delegate()->tileWidth, expected);
        EXPECT_EQ(QSettings().value(QStringLiteral("history/tileWidth")).toInt(), stored);
    }

    // The sort button names the order in force.
    auto* sort = child<ActionButton>(*window, "historySort");
    const QList<qint64> newest = { window->model()->records.at(0).id, window->model()->records.at(1).id };
    EXPECT_EQ(newest, ids);
    for (const char* expected : { "最早在前", "最新在前" }) {
        ASSERT_TRUE(clickInView(sort));
        EXPECT_EQ(sort->text(), QString::fromUtf8(expected));
        EXPECT_EQ(sort->toolTip(), QString::fromUtf8(expected));
    }

    // The layout button opens its menu; a second click closes it.
    auto* layout = child<ActionButton>(*window, "historyLayout");
    ASSERT_TRUE(clickInView(layout));
    MenuPanel* menu = firstOf<MenuPanel>(*window);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(waitFor([&] { return menu->isVisible(); }));
    ASSERT_TRUE(clickInView(layout));
    ASSERT_TRUE(waitFor([&] { return !menu->isVisible(); }));

    // The info toggle hides the panel and remembers it.
    window->openViewer(ids[0]);
    auto* toggle = child<ActionButton>(*window, "historyInfoToggle");
    for (const bool shown : { false, true }) {
        ASSERT_TRUE(clickInView(toggle));
        EXPECT_EQ(QSettings().value(QStringLiteral("history/infoPanel")).toBool(), shown);
        EXPECT_EQ(toggle->icon.name, shown ? QStringLiteral("ed_sidebar") : QStringLiteral("ed_sidebarOff"));
    }

    // The zoom button reads the view's percentage, rounded.
    auto* zoom = dynamic_cast<ZoomView*>(window->findChild<QWidget*>(QStringLiteral("historyPreview")));
    ASSERT_TRUE(zoom);
    ASSERT_TRUE(waitFor([&] { return !zoom->image().isNull(); }));
    const struct {
        double percent;
        const char* text;
    } zooms[] = { { 2.5, "250%" }, { 1.0 / 3.0, "33%" }, { 1.0, "100%" } };
    for (const auto& z : zooms) {
        zoom->setPercent(z.percent, QPointF(zoom->rect().center()));
        EXPECT_EQ(child<ActionButton>(*window, "historyZoom")->text(), QString::fromLatin1(z.text)) << z.text;
    }
}

// "Save as" of a video: the file itself as the target leaves it alone, a
// copy that fails midway keeps the file that was there.
TEST_F(HistoryWindowInputTest, SaveMediaAsKeepsFilesOnFailure)
{
    const QString clip = writeVideo(QStringLiteral("media/clip.mp4"));
    const qint64 id = addMedia(QStringLiteral("video"), clip);
    auto window = open();
    const HistoryRecord record = window->recordsOf({ id }).first();
    QSignalSpy downloaded(window.get(), &HistoryWindow::downloaded);
    QFile source(clip);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray original = source.readAll();
    source.close();
    ASSERT_GT(original.size(), 4096);

    QString answer;
    dialogs::setFileResponder([&](const kivrel::platform::FileDialogRequest& request) {
        EXPECT_TRUE(
            request.directory.startsWith(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)));
        return std::optional<QList<QString>>(QList<QString> { answer });
    });

    // The media file itself, also by another name for the same file.
    QDir().mkpath(m_dir.filePath(QStringLiteral("alias")));
    QFile::link(QFileInfo(clip).absolutePath(), m_dir.filePath(QStringLiteral("alias/media")));
    for (const QString& same : { clip, m_dir.filePath(QStringLiteral("alias/media/clip.mp4")) }) {
        answer = same;
        window->saveMediaAs(record);
        kivrel::test::pumpEvents(50);
        EXPECT_TRUE(downloaded.isEmpty());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        EXPECT_EQ(source.readAll(), original);
        source.close();
    }

    // A copy cut short by the file-size limit of the process (as a full
    // disk would): the old file stays, no temporary is left.
    const QString target = m_dir.filePath(QStringLiteral("kept.mp4"));
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    answer = target;
    rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = rlim_t(original.size() / 2);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    window->saveMediaAs(record);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    ASSERT_TRUE(waitFor([&] { return dialogs::activeCard(window.get()) != nullptr; }));
    dialogs::activeCard(window.get())->done(0);
    EXPECT_TRUE(downloaded.isEmpty());
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    EXPECT_EQ(
        QDir(m_dir.path()).entryList({ QStringLiteral("kept.mp4*") }, QDir::Files | QDir::Hidden).size(), 1);

    // Without a limit the copy arrives whole.
    window->saveMediaAs(record);
    ASSERT_EQ(downloaded.size(), 1);
    kept.close();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), original);
    dialogs::setFileResponder({});
}

// The location row of the viewer reveals the file through the file
// manager on the session bus.
TEST_F(HistoryWindowInputTest, LocationRowRevealsTheFile)
{
    FileManagerOnBus fileManager;
    ASSERT_TRUE(fileManager.ok());
    FileManager& manager = fileManager.manager;

    const qint64 shot = addShots({ 0 }).first();
    const QString clip = writeVideo(QStringLiteral("media/my clip #1.mp4"));
    const qint64 video = addMedia(QStringLiteral("video"), clip);
    auto window = open();

    const struct {
        qint64 id;
        QString path;
    } cases[] = { { shot, store().imagePath(window->recordsOf({ shot }).first()) }, { video, clip } };
    for (const auto& c : cases) {
        manager.shown.clear();
        window->openViewer(c.id);
        ElidedLabel* location = nullptr;
        ASSERT_TRUE(waitFor([&] {
            // The location is the one value of the information card that
            // acts on a click. The card is built again when the store
            // changes (the text recognised on opening is stored): a label
            // that outlives a quiet spell is the current one.
            ElidedLabel* found = nullptr;
            for (auto* value : window->findChildren<ElidedLabel*>(QStringLiteral("historyInfoValue")))
                if (value->clickable && value->isVisible())
                    found = value;
            if (!found)
                return false;
            const QPointer<ElidedLabel> guard(found);
            kivrel::test::pumpEvents(400);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            location = guard.data();
            return location != nullptr;
        }));
        // Clicked where it is on screen: a card built again meanwhile has
        // its location row at the same place.
        m_input.click(location->mapToGlobal(location->rect().center()));
        ASSERT_TRUE(waitFor([&] { return !manager.shown.isEmpty(); }));
        EXPECT_EQ(manager.shown, QStringList { QUrl::fromLocalFile(c.path).toString(QUrl::FullyEncoded) });
    }
    // A file that is gone reveals nothing.
    EXPECT_FALSE(HistoryWindow::revealInFileManager(m_dir.filePath(QStringLiteral("gone.png"))));
}

// A right click on a tile opens its menu; every row acts on the tile's
// record: the output requests name it, the favourite, tag and delete change
// the store and its files, and the folder row shows its file.
TEST_F(HistoryWindowInputTest, TileMenuActsOnTheRecord)
{
    FileManagerOnBus fileManager;
    ASSERT_TRUE(fileManager.ok());
    const QList<qint64> ids = addShots({ 0, 0, 0 });
    auto window = open();
    ASSERT_TRUE(waitFor([&] { return window->grid()->visualRect(tileOf(*window, ids[2])).isValid(); }));
    QSignalSpy copies(window.get(), &HistoryWindow::copyRequested);
    QSignalSpy saves(window.get(), &HistoryWindow::saveRequested);
    QSignalSpy pins(window.get(), &HistoryWindow::pinRequested);
    QSignalSpy edits(window.get(), &HistoryWindow::editRequested);
    const qint64 id = ids[1];

    MenuPanel* menu = rightClickTile(*window, id);
    ASSERT_TRUE(menu);
    QStringList rows;
    for (const MenuPanel::Item& item : menu->items())
        rows << item.id;
    EXPECT_EQ(rows,
        (QStringList { "tileCopy", "tileSave", "tilePin", "tileEdit", "tileTag", "tileFavorite", "tileReveal",
            "tileDelete" }));
    // The menu opened over a tile neither opens nor selects it.
    EXPECT_EQ(window->viewedId(), 0);
    EXPECT_TRUE(window->selectedIds().isEmpty());
    menu->dismiss();

    const struct {
        const char* row;
        QSignalSpy* spy;
    } requests[]
        = { { "tileCopy", &copies }, { "tileSave", &saves }, { "tilePin", &pins }, { "tileEdit", &edits } };
    for (const auto& r : requests) {
        ASSERT_TRUE((menu = rightClickTile(*window, id)));
        ASSERT_TRUE(clickMenuRow(*menu, QString::fromLatin1(r.row)));
        ASSERT_TRUE(waitFor([&] { return r.spy->size() == 1; })) << r.row;
        EXPECT_EQ(r.spy->at(0).at(0).value<HistoryRecord>().id, id) << r.row;
    }

    ASSERT_TRUE((menu = rightClickTile(*window, id)));
    ASSERT_TRUE(clickMenuRow(*menu, QStringLiteral("tileFavorite")));
    ASSERT_TRUE(waitFor([&] { return stored(id).favorite; }));

    ASSERT_TRUE((menu = rightClickTile(*window, id)));
    ASSERT_TRUE(clickMenuRow(*menu, QStringLiteral("tileTag")));
    ASSERT_TRUE(waitFor([&] { return dialogs::activeCard(window.get()) != nullptr; }));
    type(QStringLiteral("invoices"));
    tap(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return stored(id).tags == QStringList { QStringLiteral("invoices") }; }));

    ASSERT_TRUE((menu = rightClickTile(*window, id)));
    ASSERT_TRUE(clickMenuRow(*menu, QStringLiteral("tileReveal")));
    ASSERT_TRUE(waitFor([&] { return !fileManager.manager.shown.isEmpty(); }));
    EXPECT_EQ(fileManager.manager.shown,
        QStringList { QUrl::fromLocalFile(store().imagePath(stored(id))).toString(QUrl::FullyEncoded) });

    // Delete: to the trash, files kept, and the card's Undo brings it back.
    const HistoryRecord before = stored(id);
    ASSERT_TRUE((menu = rightClickTile(*window, id)));
    ASSERT_TRUE(clickMenuRow(*menu, QStringLiteral("tileDelete")));
    ASSERT_TRUE(waitFor([&] { return stored(id).id == 0 && window->model()->rowOfId(id) < 0; }));
    EXPECT_EQ(store().trashed().size(), 1);
    EXPECT_TRUE(filesThere(before));
    auto* undo = child<QWidget>(*window, "historyTrashUndo");
    ASSERT_TRUE(waitFor([&] { return undo->isVisible(); }));
    ASSERT_TRUE(clickInView(undo));
    ASSERT_TRUE(waitFor([&] { return window->model()->rowOfId(id) >= 0; }));
    EXPECT_EQ(stored(id).tags, before.tags);
    EXPECT_TRUE(stored(id).favorite);
    EXPECT_TRUE(store().trashed().isEmpty());
    EXPECT_FALSE(undo->isVisible());

    // A tile of a larger selection acts for all of it.
    window->selectIds({ ids[0], ids[2] });
    ASSERT_TRUE((menu = rightClickTile(*window, ids[2])));
    ASSERT_TRUE(clickMenuRow(*menu, QStringLiteral("tileDelete")));
    ASSERT_TRUE(waitFor([&] { return store().readIndex().size() == 1; }));
    EXPECT_EQ(store().readIndex().first().id, id);
    auto* card = child<QWidget>(*window, "historyTrashCard");
    ASSERT_TRUE(waitFor([&] { return card->isVisible(); }));
    EXPECT_EQ(child<QLabel>(*window, "historyTrashText")->text(), QStringLiteral("已将 2 条记录移到废纸篓"));
    EXPECT_TRUE(window->rect().contains(card->geometry()));
}

// The arrow keys bring a ring of focus onto the tiles and move it; Return
// opens the tile with the focus, Delete sends it to the trash and Ctrl+Z
// brings it back, also after the window was closed and opened again.
TEST_F(HistoryWindowInputTest, KeyboardFocusOpenDeleteAndUndo)
{
    const QList<qint64> ids = addShots({ 0, 0, 0 }); // newest first on screen
    auto window = open();
    HistoryGrid* grid = window->grid();
    ASSERT_TRUE(waitFor([&] { return grid->visualRect(tileOf(*window, ids[2])).isValid(); }));
    activate(window.get());
    window->setFocus();
    ASSERT_TRUE(waitFor([&] { return window->hasFocus(); }));
    EXPECT_EQ(window->focusedTileId(), 0);

    // The ring: the accent colour just outside the focused tile's card,
    // where the tile without focus shows the page.
    const auto ringShown = [&](qint64 id) {
        const QRect card = window->delegate()->geometry(grid->visualRect(tileOf(*window, id))).card;
        const QImage pixels = grid->viewport()->grab().toImage();
        const QPoint at(card.center().x(), card.top() - 2);
        const QColor seen = pixels.pixelColor(at * pixels.devicePixelRatio());
        const QColor accent = Theme::light().accent;
        return std::abs(seen.red() - accent.red()) + std::abs(seen.green() - accent.green())
            + std::abs(seen.blue() - accent.blue())
            < 60;
    };
    EXPECT_FALSE(ringShown(ids[0]));
    tap(QStringLiteral("Down"));
    ASSERT_TRUE(waitFor([&] { return window->focusedTileId() == ids[0]; }));
    EXPECT_TRUE(ringShown(ids[0]));
    tap(QStringLiteral("Right"));
    ASSERT_TRUE(waitFor([&] { return window->focusedTileId() == ids[1]; }));
    EXPECT_TRUE(ringShown(ids[1]));
    EXPECT_FALSE(ringShown(ids[0]));
    EXPECT_TRUE(window->selectedIds().isEmpty()); // focus is not selection
    // Left from the first tile stays on the tiles, never on the day header.
    tap(QStringLiteral("Left"));
    tap(QStringLiteral("Left"));
    tap(QStringLiteral("Up"));
    EXPECT_EQ(window->focusedTileId(), ids[0]);
    tap(QStringLiteral("Right"));
    ASSERT_TRUE(waitFor([&] { return window->focusedTileId() == ids[1]; }));

    tap(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return window->viewedId() == ids[1]; }));
    tap(QStringLiteral("Escape"));
    ASSERT_TRUE(waitFor([&] { return window->viewedId() == 0; }));

    // Delete on the focused tile, then Ctrl+Z.
    grid->setFocus();
    grid->setCurrentIndex(tileOf(*window, ids[2]));
    ASSERT_TRUE(waitFor([&] { return window->focusedTileId() == ids[2]; }));
    grid->clearSelection();
    const HistoryRecord gone = stored(ids[2]);
    tap(QStringLiteral("Delete"));
    ASSERT_TRUE(waitFor([&] { return window->model()->rowOfId(ids[2]) < 0; }));
    EXPECT_TRUE(filesThere(gone));
    tap(QStringLiteral("z"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitFor([&] { return window->model()->rowOfId(ids[2]) >= 0; }));

    // Deleted, the window closed and opened again: Ctrl+Z still restores.
    window->performDelete({ ids[0], ids[1] });
    ASSERT_TRUE(waitFor([&] { return store().readIndex().size() == 1; }));
    window.reset();
    EXPECT_EQ(store().trashed().size(), 2);
    window = open();
    window->setFocus();
    ASSERT_TRUE(waitFor([&] { return window->hasFocus(); }));
    tap(QStringLiteral("z"), { QStringLiteral("Control_L") });
    ASSERT_TRUE(waitFor([&] { return window->model()->records.size() == 3; }));
    EXPECT_TRUE(filesThere(stored(ids[0])) && filesThere(stored(ids[1])));
    EXPECT_TRUE(store().trashed().isEmpty());
}

#include "HistoryWindowInputTest.moc"

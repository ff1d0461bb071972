// The history window's viewer page, its uploads card and the operations on
// selected records, on a real history folder with screenshots, a video, a
// GIF and a guide, driven through the real window on the test desktop.
#include "MediaFixtures.h"

#include "history/CaptureHistory.h"
#include "history/HistoryOutput.h"
#include "net/ui/CloudErrorText.h"
#include "history/browser/HistoryGrid.h"
#include "history/browser/HistoryModel.h"
#include "history/browser/HistoryUploadsCard.h"
#include "history/browser/HistoryWidgets.h"
#include "history/browser/HistoryWindow.h"
#include "history/browser/MediaPreview.h"
#include "history/browser/ZoomView.h"
#include "ocr/OcrService.h"
#include "steps/StepDocStore.h"
#include "steps/StepDocument.h"
#include "support/LockHeldElsewhere.h"
#include "ui/ActionButton.h"
#include "ui/DialogCard.h"
#include "ui/DialogTestSupport.h"
#include "ui/Dialogs.h"
#include "ui/MenuPanel.h"
#include "ui/PanelStyle.h"
#include "FixtureGif.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <iterator>

using kivrel::CaptureHistory;
using kivrel::HistoryRecord;
using kivrel::HistoryUpload;
using kivrel::ui::dialogs::DialogCard;
using namespace kivrel::ui;

namespace {

class HistoryViewerTest : public kivrel::test::DesktopTest {
protected:
    QString root() const { return m_dir.filePath(QStringLiteral("history")); }
    CaptureHistory store() const { return CaptureHistory(root()); }

    // A screenshot record of `size` in one colour, `minutes` older than
    // the one before; `edit` sets the rest.
    qint64 addShot(
        const QSize& size, const QColor& colour, const std::function<void(HistoryRecord&)>& edit = {})
    {
        HistoryRecord base;
        base.rect = QRectF(QPointF(0, 0), QSizeF(size));
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const HistoryRecord added = store().add(base, image, QImage());
        store().update(added.id, [&](HistoryRecord& r) {
            r.createdAt = QDateTime(QDate::currentDate(), QTime(12, 0)).addSecs(-60 * m_added++);
            r.outW = size.width();
            r.outH = size.height();
            r.ocrState = QStringLiteral("done"); // no recognition unless a case asks
            if (edit)
                edit(r);
        });
        return added.id;
    }

    qint64 addMedia(
        const QString& kind, const QString& mediaPath, const std::function<void(HistoryRecord&)>& edit = {})
    {
        HistoryRecord base;
        base.kind = kind;
        base.mediaPath = mediaPath;
        QImage poster(320, 180, QImage::Format_ARGB32);
        poster.fill(QColor(40, 90, 160));
        const HistoryRecord added = store().addMedia(base, poster);
        store().update(added.id, [&](HistoryRecord& r) {
            r.createdAt = QDateTime(QDate::currentDate(), QTime(12, 0)).addSecs(-60 * m_added++);
            r.outW = 320;
            r.outH = 180;
            if (edit)
                edit(r);
        });
        return added.id;
    }

    QString fixtureVideo()
    {
        const QString path = m_dir.filePath(QStringLiteral("clip.mp4"));
        kivrel::test::FixtureVideo spec;
        spec.frames = 40;
        QString error;
        EXPECT_TRUE(kivrel::test::writeFixtureVideo(path, spec, &error)) << error.toStdString();
        return path;
    }

    QString fixtureGif()
    {
        const QString path = m_dir.filePath(QStringLiteral("loop.gif"));
        QList<QImage> images;
        for (int i = 0; i < 6; ++i) {
            QImage image(96, 64, QImage::Format_RGBA8888);
            image.fill(QColor(30 * i, 120, 200 - 20 * i));
            images.append(image);
        }
        std::string error;
        EXPECT_TRUE(kivrel::test::writeFixtureGif(path, images, &error)) << error;
        return path;
    }

    QString fixtureGuide(const QString& folder)
    {
        EXPECT_TRUE(QDir().mkpath(folder));
        QImage shot(400, 260, QImage::Format_ARGB32);
        shot.fill(QColor(230, 236, 244));
        EXPECT_TRUE(kivrel::steps::StepDocStore::writeImage(folder, QStringLiteral("s1.png"), shot));
        kivrel::steps::StepDocument doc;
        doc.title = QStringLiteral("Guide");
        kivrel::steps::Step step;
        step.title = QStringLiteral("Open the settings");
        step.image = QStringLiteral("s1.png");
        doc.steps = { step };
        EXPECT_TRUE(kivrel::steps::StepDocStore::save(doc, folder));
        return folder;
    }

    std::unique_ptr<HistoryWindow> open(const Theme& theme = Theme::light())
    {
        auto window = std::make_unique<HistoryWindow>(root(), theme);
        window->resize(1200, 760);
        window->move(40, 40);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get(), kivrel::test::kHangGuardMs));
        activate(window.get());
        return window;
    }

    template <class T> static T* child(const QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }

    // The information rows as "label=value", deleted rows left out.
    static QStringList infoRows(const HistoryWindow& window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList rows;
        auto* card = child<QWidget>(window, "historyInfoCard");
        for (QWidget* row : card->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* label = row->findChild<ElidedLabel*>(QString(), Qt::FindDirectChildrenOnly);
            auto* value = row->findChild<QLabel*>(QStringLiteral("historyInfoValue"));
            if (label && value)
                rows << label->text() + QLatin1Char('=') + value->text();
        }
        return rows;
    }

    static QList<QWidget*> uploadRows(const HistoryWindow& window)
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return child<QWidget>(window, "historyUploadsCard")
            ->findChildren<QWidget*>(QStringLiteral("historyUploadItem"));
    }

    QTemporaryDir m_dir;
    int m_added = 0;
};

HistoryUpload upload(
    const QString& id, qint64 createdAt, const std::function<void(HistoryUpload&)>& edit = {})
{
    HistoryUpload u;
    u.objectId = id;
    u.shareUrl = QStringLiteral("https://share.example.org/s/") + id;
    u.createdAt = createdAt;
    u.size = 1536;
    u.name = id + QStringLiteral(".png");
    if (edit)
        edit(u);
    return u;
}

// The desktop's file manager as the viewer's location row reaches it.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QList<QStringList> shown;

public Q_SLOTS:
    void ShowItems(const QStringList& uris, const QString& startup)
    {
        Q_UNUSED(startup);
        shown << uris;
    }
};

} // namespace

TEST(CloudErrorText, CodesFallThroughToLongerTexts)
{
    const struct {
        const char* function;
        const char* code;
        int seconds;
        const char* text;
    } cases[] = {
        { "brief", "network", 0, "网络连接失败" },
        { "brief", "session_expired", 0, "未登录或登录已过期" },
        { "text", "session_expired", 0, "登录已失效，请重新登录。" },
        { "brief", "quota_exceeded", 0, "云空间容量已满" },
        { "brief", "busy", 0, "正在上传另一个文件，请稍后再试。" },
        { "brief", "rate_limited", 0, "请求太频繁，请稍后再试。" },
        { "account", "rate_limited", 30, "请求太频繁，请 30 秒后再试。" },
        { "account", "http_502", 0, "操作失败（http_502）。" },
        { "account", "", 0, "操作失败（）。" },
        { "text", "Busy", 0, "操作失败（Busy）。" },
        { "brief", "NETWORK", 0, "操作失败（NETWORK）。" },
    };
    for (const auto& c : cases) {
        const QString code = QString::fromUtf8(c.code);
        const QString f = QString::fromLatin1(c.function);
        const QString got = f == QLatin1String("brief") ? cloudErrorBrief(code)
            : f == QLatin1String("text")                ? cloudErrorText(code, c.seconds)
                                                        : accountErrorText(code, c.seconds);
        EXPECT_EQ(got, QString::fromUtf8(c.text)) << c.function << " " << c.code;
    }
    // The blocked-content sentence ends with the support address.
    EXPECT_TRUE(cloudErrorText(QStringLiteral("content_blocked"), 0).endsWith(QStringLiteral("。")));
    EXPECT_TRUE(cloudErrorText(QStringLiteral("content_blocked"), 0).contains(QLatin1Char('@')));
}

// Titles, information rows, counter and steps for each kind of record,
// one fixture history.
TEST_F(HistoryViewerTest, TitlesRowsCounterAndLocation)
{
    const QString home = QDir::homePath();
    const qint64 t0 = QDateTime::currentMSecsSinceEpoch() - 100000;
    const qint64 plain = addShot({ 320, 200 }, Qt::red);
    const qint64 sameTitle = addShot({ 320, 200 }, Qt::green, [](HistoryRecord& r) {
        r.sourceApp = QStringLiteral("Firefox");
        r.sourceTitle = QStringLiteral("Firefox");
        r.outW = 0;
    });
    const qint64 windowed = addShot({ 320, 200 }, Qt::blue, [&](HistoryRecord& r) {
        r.sourceApp = QStringLiteral("Editor");
        r.sourceTitle = QStringLiteral("notes.txt - Editor");
        r.uploadError = QStringLiteral("quota_exceeded");
        r.uploadErrorAt = t0;
        r.uploads = { upload(QStringLiteral("a"), t0) };
    });
    const qint64 staleError = addShot({ 320, 200 }, Qt::cyan, [&](HistoryRecord& r) {
        r.uploadError = QStringLiteral("network");
        r.uploadErrorAt = t0 - 1;
        r.uploads = { upload(QStringLiteral("b"), t0) };
    });
    const qint64 video = addMedia(QStringLiteral("video"), home + QStringLiteral("/Videos/clip.mp4"),
        [](HistoryRecord& r) { r.durationMs = 12400; });
    const qint64 gif = addMedia(QStringLiteral("gif"), QStringLiteral("/srv/media/loop.gif"));
    const qint64 guide
        = addMedia(QStringLiteral("steps"), home + QStringLiteral("2/guides/g1"), [](HistoryRecord& r) {
              r.stepCount = 4;
              r.sourceTitle = QStringLiteral("Set up mail");
          });
    auto window = open();
    ASSERT_EQ(window->visibleCount(), 7);
    const CaptureHistory history = store();
    const QString plainFile
        = QDir::toNativeSeparators(history.imagePath(window->recordsOf({ plain }).first()));

    const struct {
        qint64 id;
        const char* title;
        const char* counter;
        QStringList rows;
        bool prev;
        bool next;
    } cases[] = {
        { plain, "截图", "1 / 7", { QStringLiteral("尺寸=320 × 200"), QStringLiteral("位置=") + plainFile },
            false, true },
        { sameTitle, "Firefox", "2 / 7", { QStringLiteral("位置=*") }, true, true },
        { windowed, "Editor", "3 / 7",
            { QStringLiteral("窗口=notes.txt - Editor"), QStringLiteral("尺寸=320 × 200"),
                QStringLiteral("失败=云空间容量已满"), QStringLiteral("位置=*") },
            true, true },
        { staleError, "截图", "4 / 7", { QStringLiteral("尺寸=320 × 200"), QStringLiteral("位置=*") }, true,
            true },
        { video, "视频", "5 / 7",
            { QStringLiteral("类型=视频"), QStringLiteral("时长=0:12"), QStringLiteral("尺寸=320 × 180"),
                QStringLiteral("位置=~/Videos/clip.mp4") },
            true, true },
        { gif, "GIF", "6 / 7",
            { QStringLiteral("类型=GIF"), QStringLiteral("尺寸=320 × 180"),
                QStringLiteral("位置=/srv/media/loop.gif") },
            true, true },
        { guide, "Set up mail", "7 / 7",
            { QStringLiteral("类型=指南"), QStringLiteral("步骤=4 步"), QStringLiteral("尺寸=320 × 180"),
                QStringLiteral("位置=") + QDir::toNativeSeparators(home + QStringLiteral("2/guides/g1")) },
            true, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        window->openViewer(c.id);
        EXPECT_EQ(child<ElidedLabel>(*window, "historyTitle")->text(), QString::fromUtf8(c.title));
        EXPECT_EQ(child<QLabel>(*window, "historyCounter")->text(), QString::fromLatin1(c.counter));
        EXPECT_EQ(child<QWidget>(*window, "historyPrev")->isEnabled(), c.prev);
        EXPECT_EQ(child<QWidget>(*window, "historyNext")->isEnabled(), c.next);
        QStringList rows = infoRows(*window);
        ASSERT_EQ(rows.size(), c.rows.size()) << rows.join(QLatin1Char('|')).toStdString();
        for (int i = 0; i < rows.size(); ++i) {
            if (c.rows.at(i).endsWith(QLatin1Char('*')))
                EXPECT_TRUE(rows.at(i).startsWith(c.rows.at(i).chopped(1))) << rows.at(i).toStdString();
            else
                EXPECT_EQ(rows.at(i), c.rows.at(i));
        }
        // Only the location acts on a click, also where its line showed
        // another row for the record before.
        for (QWidget* row : child<QWidget>(*window, "historyInfoCard")
                                ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            auto* label = row->findChild<ElidedLabel*>(QString(), Qt::FindDirectChildrenOnly);
            auto* value
                = dynamic_cast<ElidedLabel*>(row->findChild<QLabel*>(QStringLiteral("historyInfoValue")));
            if (!label || !value)
                continue;
            const bool location = label->text() == QStringLiteral("位置");
            EXPECT_EQ(value->clickable, location) << label->text().toStdString();
            EXPECT_EQ(value->cursor().shape(), location ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    // Row labels share one width, wide enough for the widest.
    window->openViewer(video);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QSet<int> widths;
    for (QWidget* row : child<QWidget>(*window, "historyInfoCard")
                            ->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (auto* label = row->findChild<ElidedLabel*>(QString(), Qt::FindDirectChildrenOnly))
            widths << label->width();
    EXPECT_EQ(widths.size(), 1);

    // Buttons by kind.
    const struct {
        qint64 id;
        bool edit, save, drag, pin;
    } kinds[] = { { plain, true, true, true, true }, { gif, false, true, true, false },
        { guide, true, false, false, false }, { video, true, true, true, false } };
    for (const auto& k : kinds) {
        window->openViewer(k.id);
        EXPECT_EQ(child<QWidget>(*window, "historyEdit")->isVisibleTo(window.get()), k.edit) << k.id;
        EXPECT_EQ(child<QWidget>(*window, "historySave")->isVisibleTo(window.get()), k.save) << k.id;
        EXPECT_EQ(child<QWidget>(*window, "historyDrag")->isVisibleTo(window.get()), k.drag) << k.id;
        EXPECT_EQ(child<QWidget>(*window, "historyPin")->isVisibleTo(window.get()), k.pin) << k.id;
    }

    // A record outside the filter: position 0, no steps; Right opens the first.
    window->setSearchText(QStringLiteral("app:Editor"));
    ASSERT_EQ(window->visibleCount(), 1);
    window->openViewer(plain);
    EXPECT_EQ(child<QLabel>(*window, "historyCounter")->text(), QStringLiteral("0 / 1"));
    EXPECT_FALSE(child<QWidget>(*window, "historyPrev")->isEnabled());
    EXPECT_FALSE(child<QWidget>(*window, "historyNext")->isEnabled());
    window->stepViewer(1);
    EXPECT_EQ(window->viewedId(), windowed);
}

// The thumbnail shows at once and the full render replaces it in place;
// of two quick opens only the second render lands.
TEST_F(HistoryViewerTest, ThumbnailFirstAndOnlyTheNewestRender)
{
    const qint64 big = addShot({ 2400, 1500 }, QColor(200, 40, 40));
    const qint64 other = addShot({ 1800, 1200 }, QColor(40, 160, 60));
    auto window = open();
    auto* zoom = child<ZoomView>(*window, "historyPreview");

    // The page laid out once, so that only the picture can move.
    window->openViewer(other);
    kivrel::test::pumpEvents(300);
    window->openViewer(big);
    EXPECT_LT(window->viewerImage().width(), 2400); // the thumbnail
    const double fitted = zoom->percent();
    ASSERT_TRUE(waitFor([&] { return window->viewerImage().width() == 2400; }));
    EXPECT_NEAR(zoom->percent(), fitted, 1e-9); // no jump
    EXPECT_TRUE(zoom->fitMode());

    // A zoomed view keeps its zoom when a reload renders again.
    zoom->zoomBy(2.0);
    const double zoomed = zoom->percent();
    window->updateViewer();
    EXPECT_EQ(window->viewerImage().width(), 2400); // the full image stays up
    kivrel::test::pumpEvents(300);
    EXPECT_NEAR(zoom->percent(), zoomed, 1e-9);

    for (int round = 0; round < 3; ++round) {
        window->openViewer(big);
        window->openViewer(other);
        ASSERT_TRUE(waitFor([&] { return window->viewerImage().width() == 1800; }));
        kivrel::test::pumpEvents(400);
        EXPECT_EQ(window->viewerImage().size(), QSize(1800, 1200));
        EXPECT_EQ(QColor(window->viewerImage().pixel(900, 600)), QColor(40, 160, 60));
        EXPECT_EQ(zoom->image().width(), 1800);
    }

    // No thumbnail and no image: the empty text.
    const qint64 lost = addShot({ 200, 100 }, Qt::gray);
    window->reload();
    const HistoryRecord record = window->recordsOf({ lost }).first();
    QFile::remove(store().imagePath(record));
    QFile::remove(store().thumbnailPath(record));
    window->openViewer(lost);
    kivrel::test::pumpEvents(300);
    EXPECT_TRUE(zoom->image().isNull());
}

// The hidden viewer page is filled with the first screenshot shown and drawn
// once before any record is opened; the record opened afterwards shows its
// own details and picture only, whatever the prepared one had.
TEST_F(HistoryViewerTest, PreparedPageShowsOnlyTheOpenedRecord)
{
    const qint64 t0 = QDateTime::currentMSecsSinceEpoch() - 100000;
    addShot({ 640, 400 }, Qt::blue, [&](HistoryRecord& r) {
        r.sourceApp = QStringLiteral("Editor");
        r.sourceTitle = QStringLiteral("notes.txt - Editor");
        r.sourceUrl = QStringLiteral("https://example.org/page");
        r.note = QStringLiteral("remember this");
        r.tags = { QStringLiteral("alpha"), QStringLiteral("beta") };
        r.uploads = { upload(QStringLiteral("obj1"), t0) };
        r.ocrText = QStringLiteral("季度 report");
    });
    const qint64 plain = addShot({ 1600, 1000 }, Qt::red);
    auto window = open();
    m_input.moveTo(QPoint(1700, 1000)); // no tile under the pointer is rendered ahead
    ASSERT_TRUE(waitFor([&] { return window->viewerPagePrepared(); }));
    // Prepared with the newest screenshot, nothing viewed.
    EXPECT_EQ(child<ElidedLabel>(*window, "historyTitle")->text(), QStringLiteral("Editor"));
    EXPECT_EQ(window->viewedId(), 0);
    EXPECT_TRUE(window->viewedPath().isEmpty());

    window->openViewer(plain);
    auto* zoom = child<ZoomView>(*window, "historyPreview");
    ASSERT_TRUE(waitFor([&] { return zoom->image().width() == 1600; }));
    kivrel::test::pumpEvents(200);
    EXPECT_EQ(child<ElidedLabel>(*window, "historyTitle")->text(), QStringLiteral("截图"));
    EXPECT_EQ(child<QLabel>(*window, "historyCounter")->text(), QStringLiteral("2 / 2"));
    const QStringList rows = infoRows(*window);
    ASSERT_EQ(rows.size(), 2) << rows.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(rows.at(0), QStringLiteral("尺寸=1600 × 1000"));
    EXPECT_EQ(window->viewedPath(), store().imagePath(window->recordsOf({ plain }).first()));
    EXPECT_FALSE(child<QWidget>(*window, "historyUrl")->isVisibleTo(window.get()));
    EXPECT_TRUE(child<QLineEdit>(*window, "historyNote")->text().isEmpty());
    EXPECT_TRUE(child<QWidget>(*window, "historyTagChips")->findChildren<TagChip*>().isEmpty());
    EXPECT_FALSE(child<QWidget>(*window, "historyUploadsCard")->isVisibleTo(window.get()));
    EXPECT_TRUE(child<QPlainTextEdit>(*window, "historyOcrText")->toPlainText().isEmpty());
    // What is on screen is the opened record's picture.
    const QImage shown = zoom->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), QColor(Qt::red));
}

// The information panel opens at the width the user last dragged it to,
// also after the window is made again.
TEST_F(HistoryViewerTest, InfoPanelKeepsTheWidthLeft)
{
    QSettings().setValue(QStringLiteral("history/infoWidth"), 300);
    const qint64 id = addShot({ 800, 500 }, Qt::gray);
    const auto panelOf
        = [](const HistoryWindow& window) { return child<QWidget>(window, "historyInfoPanel"); };
    int dragged = 0;
    {
        auto window = open();
        window->openViewer(id);
        kivrel::test::pumpEvents(200);
        QWidget* panel = panelOf(*window);
        // Within the splitter's rounding.
        EXPECT_NEAR(panel->width(), 300, 2);
        // The splitter's handle is just left of the panel.
        const QPoint handle = panel->mapToGlobal(QPoint(-3, panel->height() / 2));
        m_input.drag(handle, handle - QPoint(60, 0));
        ASSERT_TRUE(waitFor([&] { return panel->width() > 320; }));
        dragged = panel->width();
        window->closeViewer();
        window->openViewer(id);
        kivrel::test::pumpEvents(200);
        EXPECT_NEAR(panel->width(), dragged, 2);
    }
    EXPECT_NEAR(QSettings().value(QStringLiteral("history/infoWidth")).toInt(), dragged, 2);
    auto again = open();
    again->openViewer(id);
    kivrel::test::pumpEvents(200);
    EXPECT_NEAR(panelOf(*again)->width(), dragged, 2);
}

// A full render starts once the thumbnail is painted and only while its
// record is still wanted: records left before their first paint are never
// rendered, and a window that paints nothing still gets its render.
TEST_F(HistoryViewerTest, RendersStartOnlyForTheRecordStillViewed)
{
    QList<qint64> ids;
    for (const QColor colour : { QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue) })
        ids << addShot({ 1600, 1000 }, colour);
    auto window = open();
    m_input.moveTo(QPoint(1700, 1000)); // no tile under the pointer is rendered ahead
    auto* zoom = child<ZoomView>(*window, "historyPreview");
    const auto fullOf = [&](qint64 id) {
        return [&window, zoom, id] { return window->viewedId() == id && zoom->image().width() == 1600; };
    };

    // Closed again before the first paint: nothing rendered.
    window->openViewer(ids[0]);
    window->closeViewer();
    kivrel::test::pumpEvents(400);
    EXPECT_EQ(window->keptRenderCount(), 0);

    // Three records in one turn of the event loop: only the last rendered,
    // and what is painted is its render.
    window->openViewer(ids[0]);
    window->openViewer(ids[1]);
    window->openViewer(ids[2]);
    ASSERT_TRUE(waitFor(fullOf(ids[2])));
    kivrel::test::pumpEvents(400);
    EXPECT_EQ(window->keptRenderCount(), 1);
    EXPECT_TRUE(window->hasKeptRender(ids[2]));
    const QImage expected = kivrel::renderHistoryOutput(store(), window->recordsOf({ ids[2] }).first());
    const QImage shown = zoom->grab().toImage();
    EXPECT_EQ(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)),
        QColor(expected.pixel(expected.width() / 2, expected.height() / 2)));

    // A window never shown paints nothing: its render starts all the same.
    HistoryWindow hidden(root(), Theme::light());
    auto* hiddenZoom = child<ZoomView>(hidden, "historyPreview");
    hidden.openViewer(ids[1]);
    ASSERT_TRUE(waitFor([&] { return hiddenZoom->image().width() == 1600; }));
    EXPECT_EQ(QColor(hidden.viewerImage().pixel(800, 500)), QColor(Qt::green));
}

// Stepping reads the thumbnails of the next records ahead, in the direction
// of the step; each quick step still shows its own record's picture.
TEST_F(HistoryViewerTest, SteppingReadsTheNextThumbnailsAhead)
{
    QHash<qint64, QColor> colourOf;
    for (const QColor colour : { QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow),
             QColor(Qt::cyan), QColor(Qt::magenta), QColor(Qt::black) })
        colourOf.insert(addShot({ 1600, 1000 }, colour), colour);
    auto window = open();
    m_input.moveTo(QPoint(1700, 1000)); // no tile under the pointer is rendered ahead
    auto* zoom = child<ZoomView>(*window, "historyPreview");
    HistoryModel* model = window->model();
    const QList<HistoryRecord> records = model->records;
    ASSERT_EQ(records.size(), colourOf.size());
    const int last = int(records.size()) - 1;
    const auto near = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 12 && std::abs(a.green() - b.green()) <= 12
            && std::abs(a.blue() - b.blue()) <= 12;
    };

    struct Case {
        int from;
        int delta;
    };
    for (const Case& c : { Case { 0, 1 }, Case { last, -1 } }) {
        window->openViewer(records.at(c.from).id);
        // The grid's copies forgotten: only reads ahead bring them back.
        HistoryModel::thumbnailPool()->waitForDone();
        kivrel::test::pumpEvents(50);
        model->thumbs.clear();
        for (int at = c.from + c.delta; at >= 0 && at <= last; at += c.delta) {
            window->stepViewer(c.delta);
            const HistoryRecord& record = records.at(at);
            ASSERT_EQ(window->viewedId(), record.id);
            ASSERT_FALSE(zoom->image().isNull()) << at;
            const QImage shown = zoom->image();
            EXPECT_TRUE(
                near(QColor(shown.pixel(shown.width() / 2, shown.height() / 2)), colourOf.value(record.id)))
                << "step onto " << at;
            for (int ahead = 1; ahead <= HistoryWindow::kThumbnailsAhead; ++ahead) {
                const int next = at + ahead * c.delta;
                if (next < 0 || next > last)
                    break;
                const qint64 id = records.at(next).id;
                ASSERT_TRUE(waitFor([&] { return !model->loadedThumbnail(id).isNull(); }))
                    << at << " ahead " << next;
                const QImage thumb = model->loadedThumbnail(id);
                EXPECT_TRUE(
                    near(QColor(thumb.pixel(thumb.width() / 2, thumb.height() / 2)), colourOf.value(id)));
            }
        }
        // Nothing is read behind the direction of the steps.
        if (c.delta > 0) {
            EXPECT_TRUE(model->loadedThumbnail(records.at(c.from).id).isNull());
        }
        // The last record's full image is its own.
        const HistoryRecord& end = records.at(c.delta > 0 ? last : 0);
        ASSERT_TRUE(waitFor([&] { return zoom->image().width() == 1600; }));
        EXPECT_EQ(QColor(zoom->image().pixel(800, 500)), colourOf.value(end.id));
        window->closeViewer();
    }
}

// A quick run of steps may leave the information panel and the full render
// until the keys pause: once they do, everything shown is the last record's
// own, as an open of it shows it, and a click that comes in the meantime
// acts on what that record has.
TEST_F(HistoryViewerTest, ARunOfStepsEndsOnTheLastRecordWhole)
{
    const QColor colours[]
        = { QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow), QColor(Qt::cyan) };
    QList<qint64> ids;
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        ids << addShot({ 1600, 1000 }, colours[i], [&](HistoryRecord& r) {
            r.sourceApp = QStringLiteral("App ") + n;
            r.note = QStringLiteral("note ") + n;
            r.ocrText = QStringLiteral("recognised ") + n;
            r.tags = { QStringLiteral("tag") + n };
            r.favorite = i % 2 == 0;
        });
    }
    auto window = open();
    m_input.moveTo(QPoint(1700, 1000)); // no tile under the pointer is rendered ahead
    auto* zoom = child<ZoomView>(*window, "historyPreview");
    const QList<HistoryRecord> records = window->model()->records;
    ASSERT_EQ(records.size(), ids.size());
    const HistoryRecord& last = records.last();

    // What an open of the last record shows, taken first.
    window->openViewer(last.id);
    ASSERT_TRUE(waitFor([&] { return zoom->image().width() == 1600; }));
    const QStringList rowsOfLast = infoRows(*window);
    const QString favouriteOfLast = child<QWidget>(*window, "historyFavorite")->toolTip();
    window->closeViewer();

    window->openViewer(records.first().id);
    ASSERT_TRUE(waitFor([&] { return zoom->image().width() == 1600; }));
    auto* copyText = child<QWidget>(*window, "historyCopyText");
    ASSERT_TRUE(hover(copyText, copyText->rect().center()));
    QGuiApplication::clipboard()->clear();
    // The steps in one go, and a click on the panel's copy button at once.
    for (int step = 1; step < records.size(); ++step)
        window->stepViewer(1);
    m_input.pressButton();
    m_input.releaseButton();
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::clipboard()->text() == last.ocrText; }))
        << QGuiApplication::clipboard()->text().toStdString();

    ASSERT_TRUE(waitFor([&] { return zoom->image().width() == 1600; }));
    ASSERT_EQ(window->viewedId(), last.id);
    const QImage expected = kivrel::renderHistoryOutput(store(), last);
    EXPECT_EQ(zoom->image().pixel(800, 500), expected.pixel(800, 500));
    EXPECT_EQ(QColor(zoom->image().pixel(800, 500)), colours[4]);
    ASSERT_TRUE(
        waitFor([&] { return child<ElidedLabel>(*window, "historyTitle")->text() == last.sourceApp; }));
    EXPECT_EQ(child<QLabel>(*window, "historyCounter")->text(), QStringLiteral("5 / 5"));
    EXPECT_EQ(child<QLineEdit>(*window, "historyNote")->text(), last.note);
    EXPECT_EQ(child<QPlainTextEdit>(*window, "historyOcrText")->toPlainText(), last.ocrText);
    EXPECT_EQ(child<QWidget>(*window, "historyFavorite")->toolTip(), favouriteOfLast);
    EXPECT_EQ(infoRows(*window), rowsOfLast);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<TagChip*> chips = child<QWidget>(*window, "historyTagChips")->findChildren<TagChip*>();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_EQ(chips.first()->tag, last.tags.first());
    EXPECT_FALSE(child<QWidget>(*window, "historyNext")->isEnabled());
    EXPECT_TRUE(child<QWidget>(*window, "historyPrev")->isEnabled());

    // Once the run pauses the panel is filled a part a turn of the event
    // loop; a click between two turns finds the rest of it filled first.
    // The click is sent straight to the button, as no input from the X
    // server can be made to arrive between two given turns.
    window->openViewer(records.first().id);
    ASSERT_TRUE(waitFor([&] { return zoom->image().width() == 1600; }));
    QGuiApplication::clipboard()->clear();
    for (int step = 1; step < records.size(); ++step)
        window->stepViewer(1);
    const auto partway = [&] {
        const int left = window->viewerPanelPartsLeft();
        return left > 0 && left < HistoryWindow::kViewerPanelParts;
    };
    QElapsedTimer guard;
    guard.start();
    while (!partway() && guard.elapsed() < kivrel::test::kHangGuardMs)
        QCoreApplication::processEvents();
    ASSERT_TRUE(partway());
    EXPECT_EQ(child<ElidedLabel>(*window, "historyTitle")->text(), last.sourceApp);
    EXPECT_NE(child<QPlainTextEdit>(*window, "historyOcrText")->toPlainText(), last.ocrText);
    const QPoint centre = copyText->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, copyText->mapToGlobal(centre), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, copyText->mapToGlobal(centre), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(copyText, &press);
    QApplication::sendEvent(copyText, &release);
    EXPECT_EQ(window->viewerPanelPartsLeft(), 0);
    ASSERT_TRUE(waitFor([&] { return QGuiApplication::clipboard()->text() == last.ocrText; }))
        << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(infoRows(*window), rowsOfLast);
    window->closeViewer();

    // Closed in the middle of a run: nothing of it is left to fill or render.
    window->openViewer(records.first().id);
    window->stepViewer(1);
    window->stepViewer(1);
    window->closeViewer();
    kivrel::test::pumpEvents(300);
    EXPECT_EQ(window->viewedId(), 0);
    EXPECT_TRUE(zoom->image().isNull());
    EXPECT_FALSE(window->hasKeptRender(records.at(2).id));
}

// The last full renders are kept: opening one of them again shows the full
// image at once, a record changed since is rendered anew, and a tile the
// pointer rests on is rendered before it is opened.
TEST_F(HistoryViewerTest, KeptRendersAndTheTileUnderThePointer)
{
    QList<qint64> ids;
    for (const QColor colour :
        { QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::yellow), QColor(Qt::magenta) })
        ids << addShot({ 2400, 1500 }, colour);
    auto window = open();
    auto* zoom = child<ZoomView>(*window, "historyPreview");
    const auto full = [&] { return window->viewerImage().width() == 2400 && zoom->image().width() == 2400; };
    for (int i = 0; i < 4; ++i) {
        window->openViewer(ids[i]);
        ASSERT_TRUE(waitFor(full)) << i;
    }
    EXPECT_EQ(window->keptRenderCount(), HistoryWindow::kKeptRenders);
    window->openViewer(ids[2]);
    EXPECT_TRUE(full()); // kept: no thumbnail first
    EXPECT_EQ(QColor(window->viewerImage().pixel(1200, 750)), QColor(Qt::blue));
    window->openViewer(ids[0]); // the oldest, no longer kept
    EXPECT_FALSE(full());
    ASSERT_TRUE(waitFor(full));
    EXPECT_EQ(QColor(window->viewerImage().pixel(1200, 750)), QColor(Qt::red));
    EXPECT_EQ(window->keptRenderCount(), HistoryWindow::kKeptRenders);

    // A box drawn on the blue record since: rendered again, with the box.
    store().update(ids[2], [](HistoryRecord& r) {
        r.annotations = QStringLiteral(
            R"([{"type":"rect","x":100,"y":100,"w":600,"h":400,"color":"#000000","width":24}])");
    });
    window->reload();
    window->openViewer(ids[2]);
    EXPECT_FALSE(full());
    ASSERT_TRUE(waitFor(full));
    EXPECT_EQ(QColor(window->viewerImage().pixel(100, 300)).value(), 0);
    EXPECT_EQ(QColor(window->viewerImage().pixel(1200, 750)), QColor(Qt::blue));

    // The pointer resting on a tile renders it; the click shows it whole.
    window->closeViewer();
    const QModelIndex tile = window->model()->index(window->model()->rowOfId(ids[4]));
    window->grid()->scrollTo(tile);
    kivrel::test::pumpEvents(100);
    const QPoint at = window->grid()->viewport()->mapToGlobal(window->grid()->visualRect(tile).center());
    m_input.moveTo(at - QPoint(4, 0));
    m_input.moveTo(at);
    ASSERT_TRUE(waitFor([&] { return window->hasKeptRender(ids[4]); }));
    window->grid()->openIndex(tile);
    EXPECT_EQ(window->viewedId(), ids[4]);
    EXPECT_TRUE(full());
    EXPECT_EQ(QColor(window->viewerImage().pixel(1200, 750)), QColor(Qt::magenta));
}

// A screenshot never recognised is recognised once while viewed, and its
// text shown and stored (without the GUI thread waiting for a running
// history job); the hint follows the stored state.
TEST_F(HistoryViewerTest, TextRecognisedOnceAndHintPerState)
{
    kivrel::ocr::OcrService::instance()->setModelRoot(QStringLiteral(KIVREL_SOURCE_DIR "/models/ocr"));
    QImage text(900, 240, QImage::Format_ARGB32);
    text.fill(Qt::white);
    {
        QPainter p(&text);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(64);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 900, 240), Qt::AlignCenter, QStringLiteral("Kivrel 2026"));
    }
    HistoryRecord base;
    base.rect = QRectF(0, 0, 900, 240);
    const qint64 fresh = store().add(base, text, QImage()).id;
    const qint64 failed
        = addShot({ 300, 200 }, Qt::white, [](HistoryRecord& r) { r.ocrState = QStringLiteral("failed"); });
    const qint64 empty = addShot({ 300, 200 }, Qt::white, [](HistoryRecord& r) { r.ocrText.clear(); });
    const qint64 done
        = addShot({ 300, 200 }, Qt::white, [](HistoryRecord& r) { r.ocrText = QStringLiteral("abc 字"); });
    auto window = open();
    auto* hint = child<QLabel>(*window, "historyOcrHint");
    auto* field = child<QPlainTextEdit>(*window, "historyOcrText");

    const struct {
        qint64 id;
        const char* hint; // empty: hidden
        const char* text;
    } cases[] = { { failed, "识别失败", "" }, { empty, "", "" }, { done, "5 个字符", "abc 字" } };
    for (const auto& c : cases) {
        window->openViewer(c.id);
        EXPECT_EQ(hint->isVisibleTo(window.get()), *c.hint != 0) << c.hint;
        if (*c.hint) {
            EXPECT_EQ(hint->text(), QString::fromUtf8(c.hint));
        }
        EXPECT_EQ(field->toPlainText(), QString::fromUtf8(c.text));
    }

    // A history job holds the lock while the text comes back: the viewer
    // shows the text and goes on turning; the store gets it after the job.
    constexpr int kRecognitionGuardMs = 120000;
    kivrel::test::LockHeldElsewhere job(
        kivrel::historyMutex(), {}, kRecognitionGuardMs + kivrel::test::kHangGuardMs);
    window->openViewer(fresh);
    EXPECT_EQ(hint->text(), QStringLiteral("正在识别…"));
    const auto stored = [&] { return window->recordsOf({ fresh }).first(); };
    const bool shown
        = waitFor([&] { return field->toPlainText().contains(QStringLiteral("2026")); }, kRecognitionGuardMs);
    EXPECT_TRUE(stored().ocrState.isEmpty());
    job.release();
    ASSERT_TRUE(shown) << field->toPlainText().toStdString();
    EXPECT_FALSE(job.outwaited());
    ASSERT_TRUE(waitFor([&] { return stored().ocrState == QLatin1String("done"); }));
    EXPECT_TRUE(stored().ocrText.contains(QStringLiteral("2026"))) << stored().ocrText.toStdString();
    ASSERT_TRUE(waitFor([&] { return field->toPlainText() == stored().ocrText; }));
    EXPECT_TRUE(hint->text().endsWith(QStringLiteral("个字符")));

    // Viewed again and reloaded: never recognised again.
    const qint64 stamp = stored().modifiedAt;
    window->closeViewer();
    window->openViewer(fresh);
    window->reload();
    kivrel::test::pumpEvents(1500);
    EXPECT_EQ(stored().modifiedAt, stamp);
}

// The uploads card: rows newest first, collapse, states with their marks
// and menus, rename answers and the link on the clipboard.
TEST_F(HistoryViewerTest, UploadsCardStatesMenusAndActions)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 four = addShot({ 320, 200 }, Qt::red, [&](HistoryRecord& r) {
        for (int i = 0; i < 4; ++i)
            r.uploads << upload(QStringLiteral("u%1").arg(i), now - 4000 + i);
    });
    const qint64 three = addShot({ 320, 200 }, Qt::blue, [&](HistoryRecord& r) {
        for (int i = 0; i < 3; ++i)
            r.uploads << upload(QStringLiteral("t%1").arg(i), now - 3000 + i);
    });
    const qint64 states = addShot({ 320, 200 }, Qt::green, [&](HistoryRecord& r) {
        r.uploads = {
            upload(QStringLiteral("review"), now - 60,
                [](HistoryUpload& u) { u.block = QStringLiteral("review"); }),
            upload(QStringLiteral("deleted"), now - 50,
                [](HistoryUpload& u) { u.state = QStringLiteral("deleted"); }),
            upload(QStringLiteral("blocked0"), now - 40,
                [](HistoryUpload& u) { u.block = QStringLiteral("removed"); }),
            upload(QStringLiteral("blocked2"), now - 30,
                [](HistoryUpload& u) {
                    u.block = QStringLiteral("removed");
                    u.blockReasons = { QStringLiteral("色情"), QStringLiteral("暴力") };
                }),
            upload(QStringLiteral("revoked"), now - 20,
                [](HistoryUpload& u) {
                    u.state = QStringLiteral("revoked");
                    u.hasPassword = true;
                    u.shareExpiresAt = u.createdAt + 86400000;
                }),
            upload(
                QStringLiteral("expired"), now - 10, [&](HistoryUpload& u) { u.shareExpiresAt = now - 5; }),
            upload(QStringLiteral("live"), now,
                [&](HistoryUpload& u) {
                    u.hasPassword = true;
                    u.shareExpiresAt = now + 7 * 86400000LL;
                }),
        };
    });
    const qint64 none = addShot({ 320, 200 }, Qt::gray);
    auto window = open();
    auto* section = child<QWidget>(*window, "historyUploads");

    window->openViewer(none);
    EXPECT_FALSE(section->isVisibleTo(window.get()));

    window->openViewer(three);
    EXPECT_TRUE(section->isVisibleTo(window.get()));
    EXPECT_EQ(uploadRows(*window).size(), 3);
    EXPECT_EQ(uploadRows(*window).first()->property("objectId").toString(), QStringLiteral("t2"));
    EXPECT_FALSE(window->findChild<QToolButton*>(QStringLiteral("uploadsToggle")));

    window->openViewer(four);
    EXPECT_EQ(child<QLabel>(*window, "historyUploadsTitle")->text(), QStringLiteral("分享记录 · 4"));
    EXPECT_EQ(uploadRows(*window).size(), 3);
    auto* toggle = child<QToolButton>(*window, "uploadsToggle");
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->text(), QStringLiteral("显示更早的 1 条"));
    ASSERT_TRUE(clickInView(toggle));
    ASSERT_TRUE(waitFor([&] { return uploadRows(*window).size() == 4; }));
    EXPECT_EQ(child<QToolButton>(*window, "uploadsToggle")->text(), QStringLiteral("收起更早的记录"));
    window->openViewer(three);
    window->openViewer(four);
    EXPECT_EQ(uploadRows(*window).size(), 3); // collapsed again

    // States, marks and menus, newest first.
    window->openViewer(states);
    child<QToolButton>(*window, "uploadsToggle")->click();
    ASSERT_TRUE(waitFor([&] { return uploadRows(*window).size() == 7; }));
    const QString expiredDay = QDateTime::fromMSecsSinceEpoch(now - 5).toString(QStringLiteral("MM-dd"));
    const QString liveDay
        = QDateTime::fromMSecsSinceEpoch(now + 7 * 86400000LL).toString(QStringLiteral("MM-dd"));
    const struct {
        const char* id;
        const char* status;
        QColor colour;
        QStringList metaEnd; // the last meta parts after time and size
        bool copy;
        bool rename;
        QStringList menu;
    } cases[] = {
        { "live", "有效", QColor(0x30, 0xD1, 0x58),
            { liveDay + QStringLiteral(" 到期"), QStringLiteral("有密码") }, true, true,
            { QStringLiteral("uploadSettings"), QStringLiteral("uploadRevoke"),
                QStringLiteral("uploadDelete") } },
        { "expired", "已过期", QColor(0xFF, 0x9F, 0x0A), { expiredDay + QStringLiteral(" 过期") }, true, true,
            { QStringLiteral("uploadSettings"), QStringLiteral("uploadRevoke"),
                QStringLiteral("uploadDelete") } },
        { "revoked", "已作废", *Theme::light().colorAt(31), {}, false, true,
            { QStringLiteral("uploadDelete"), QStringLiteral("uploadForget") } },
        { "blocked2", "已封禁", QColor(0xFF, 0x45, 0x3A), { QStringLiteral("色情、暴力") }, false, true,
            { QStringLiteral("uploadDelete"), QStringLiteral("uploadForget") } },
        { "blocked0", "已封禁", QColor(0xFF, 0x45, 0x3A), { QStringLiteral("被举报") }, false, true,
            { QStringLiteral("uploadDelete"), QStringLiteral("uploadForget") } },
        { "deleted", "已从云端删除", *Theme::light().colorAt(31), {}, false, false,
            { QStringLiteral("uploadForget") } },
        { "review", "复核中", QColor(0xFF, 0x9F, 0x0A), { QStringLiteral("被举报") }, false, true,
            { QStringLiteral("uploadForget") } },
    };
    const QList<QWidget*> rows = uploadRows(*window);
    for (int i = 0; i < 7; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.id);
        QWidget* row = rows.at(i);
        ASSERT_EQ(row->property("objectId").toString(), QString::fromLatin1(c.id));
        auto* status = row->findChild<QLabel*>(QStringLiteral("historyUploadStatus"));
        EXPECT_EQ(status->text(), QString::fromUtf8(c.status));
        EXPECT_TRUE(status->styleSheet().contains(cssRgba(c.colour))) << status->styleSheet().toStdString();
        QStringList meta = row->findChild<ElidedLabel*>(QStringLiteral("historyUploadMeta"))
                               ->text()
                               .split(QStringLiteral(" · "));
        ASSERT_GE(meta.size(), 2);
        EXPECT_EQ(meta.at(1), QStringLiteral("1.5 KB"));
        EXPECT_EQ(meta.mid(2), c.metaEnd);
        EXPECT_EQ(row->findChild<QToolButton*>(QStringLiteral("uploadCopy")) != nullptr, c.copy);
        EXPECT_EQ(row->findChild<QToolButton*>(QStringLiteral("uploadRename")) != nullptr, c.rename);
        window->uploadsCard()->openMenu(QString::fromLatin1(c.id));
        MenuPanel* menu = window->uploadsCard()->menu();
        ASSERT_TRUE(menu);
        QStringList ids;
        for (const MenuPanel::Item& item : menu->items())
            ids << item.id;
        EXPECT_EQ(ids, c.menu);
        menu->dismiss();
    }

    // Rename: trimmed; blanks, the same name and cancelling say nothing.
    QSignalSpy renames(window.get(), &HistoryWindow::uploadRenameRequested);
    const struct {
        const char* answer; // null: cancelled
        const char* emitted;
    } answers[] = { { "  live.png ", nullptr }, { "   ", nullptr }, { nullptr, nullptr },
        { " report final.png ", "report final.png" } };
    for (const auto& a : answers) {
        child<QWidget>(*window, "historyUploads"); // still there
        window->uploadsCard()->rename(QStringLiteral("live"));
        DialogCard* card = dialogs::activeCard(window.get());
        ASSERT_TRUE(card);
        EXPECT_EQ(
            card->findChild<QLineEdit*>(QStringLiteral("dlgInput"))->text(), QStringLiteral("live.png"));
        if (a.answer) {
            card->findChild<QLineEdit*>(QStringLiteral("dlgInput"))->setText(QString::fromUtf8(a.answer));
            ASSERT_TRUE(card->click(1));
        } else {
            card->done(card->cancelResult());
        }
        ASSERT_TRUE(waitFor([&] { return dialogs::activeCard(window.get()) == nullptr; }));
    }
    ASSERT_EQ(renames.size(), 1);
    EXPECT_EQ(renames.at(0).at(1).toString(), QStringLiteral("live"));
    EXPECT_EQ(renames.at(0).at(2).toString(), QStringLiteral("report final.png"));
    EXPECT_EQ(renames.at(0).at(0).value<HistoryRecord>().id, states);

    // Revoke asks (cancel not default) and emits only when confirmed;
    // forget emits at once.
    QSignalSpy revokes(window.get(), &HistoryWindow::uploadRevokeRequested);
    QSignalSpy forgets(window.get(), &HistoryWindow::uploadForgetRequested);
    for (const bool confirm : { false, true }) {
        window->uploadsCard()->openMenu(QStringLiteral("live"));
        window->uploadsCard()->menu()->items().at(1).action();
        DialogCard* card = dialogs::activeCard(window.get());
        ASSERT_TRUE(card);
        EXPECT_EQ(card->titleText(), QStringLiteral("作废链接"));
        for (auto* b : card->buttonWidgets())
            if (b->button().text == QStringLiteral("作废")) {
                EXPECT_FALSE(b->button().isDefault);
            }
        if (confirm)
            ASSERT_TRUE(card->click(1));
        else
            card->done(card->cancelResult());
        ASSERT_TRUE(waitFor([&] { return dialogs::activeCard(window.get()) == nullptr; }));
    }
    ASSERT_EQ(revokes.size(), 1);
    EXPECT_EQ(revokes.at(0).at(1).toString(), QStringLiteral("live"));
    window->uploadsCard()->openMenu(QStringLiteral("revoked"));
    window->uploadsCard()->menu()->items().last().action();
    ASSERT_EQ(forgets.size(), 1);
    EXPECT_EQ(forgets.at(0).at(1).toString(), QStringLiteral("revoked"));

    // The link shows without its scheme; a click puts the whole link on the
    // clipboard and says so for a moment.
    auto* link = uploadRows(*window).first()->findChild<ElidedLabel*>(QStringLiteral("historyUploadLink"));
    EXPECT_EQ(link->text(), QStringLiteral("share.example.org/s/live"));
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(clickInView(link));
    ASSERT_TRUE(waitFor([&] {
        return QGuiApplication::clipboard()->text() == QStringLiteral("https://share.example.org/s/live");
    }));
    EXPECT_EQ(link->text(), QStringLiteral("已复制 ✓"));
    ASSERT_TRUE(waitFor([&] { return link->text() == QStringLiteral("share.example.org/s/live"); }));
}

// Every block word the cloud or a takedown notice leaves on an entry shows
// as such; an unknown word reads as live.
TEST_F(HistoryViewerTest, UploadsCardBlockStatuses)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const struct {
        const char* block;
        const char* status;
        bool copy;
    } cases[] = {
        { "removed", "已封禁", false },
        { "blocked", "已封禁", false },
        { "taken_down", "已封禁", false },
        { "review", "复核中", false },
        { "unknown", "有效", true },
    };
    const qint64 id = addShot({ 320, 200 }, Qt::cyan, [&](HistoryRecord& r) {
        int i = 0;
        for (const auto& c : cases) {
            r.uploads << upload(QString::fromLatin1(c.block), now - 100 + i++,
                [&](HistoryUpload& u) { u.block = QString::fromLatin1(c.block); });
        }
    });
    auto window = open();
    window->openViewer(id);
    if (auto* toggle = window->findChild<QToolButton*>(QStringLiteral("uploadsToggle")))
        toggle->click();
    ASSERT_TRUE(waitFor([&] { return uploadRows(*window).size() == int(std::size(cases)); }));
    for (QWidget* row : uploadRows(*window)) {
        const QString block = row->property("objectId").toString();
        SCOPED_TRACE(block.toStdString());
        const auto* c = std::find_if(std::begin(cases), std::end(cases),
            [&](const auto& c) { return block == QLatin1String(c.block); });
        ASSERT_NE(c, std::end(cases));
        EXPECT_EQ(row->findChild<QLabel*>(QStringLiteral("historyUploadStatus"))->text(),
            QString::fromUtf8(c->status));
        EXPECT_EQ(row->findChild<QToolButton*>(QStringLiteral("uploadCopy")) != nullptr, c->copy);
    }
}

// Favourites, tags and deletion on the viewed record and on a selection.
TEST_F(HistoryViewerTest, FavouritesTagsAndDeletion)
{
    const qint64 a = addShot({ 200, 120 }, Qt::red, [](HistoryRecord& r) { r.favorite = true; });
    const qint64 b
        = addShot({ 200, 120 }, Qt::green, [](HistoryRecord& r) { r.tags = { QStringLiteral("Work") }; });
    const qint64 c = addShot({ 200, 120 }, Qt::blue);
    auto window = open();
    const auto fav = [&](qint64 id) { return window->recordsOf({ id }).first().favorite; };
    const auto tags = [&](qint64 id) { return window->recordsOf({ id }).first().tags; };

    // Asked while a history job holds the lock: the window does not wait
    // for it, and each toggle sees the one before it once written. A tag
    // asked last shows when all are written.
    const auto marked = [&](qint64 id) { return tags(id).contains(QStringLiteral("marked")); };
    {
        kivrel::test::LockHeldElsewhere job(kivrel::historyMutex());
        window->toggleFavorite({ a, b }); // mixed: all favourites
        window->toggleFavorite({ a, b }); // all: none
        window->addTag({ a }, QStringLiteral("marked"));
        job.release();
        EXPECT_FALSE(job.outwaited());
    }
    ASSERT_TRUE(waitFor([&] { return marked(a); }));
    EXPECT_FALSE(fav(a) || fav(b));
    window->removeTag({ a }, QStringLiteral("marked"));
    ASSERT_TRUE(waitFor([&] { return !marked(a); }));

    const struct {
        const char* text;
        QStringList expected;
    } tagCases[] = {
        { "  # needs review ", { QStringLiteral("Work"), QStringLiteral("needs-review") } },
        { "#", { QStringLiteral("Work"), QStringLiteral("needs-review") } },
        { "WORK", { QStringLiteral("Work"), QStringLiteral("needs-review") } },
        { "abcdefghijklmnopqrstuvwxyz0123456", { QStringLiteral("Work"), QStringLiteral("needs-review") } },
        { "abcdefghijklmnopqrstuvwxyz012345",
            { QStringLiteral("Work"), QStringLiteral("needs-review"),
                QStringLiteral("abcdefghijklmnopqrstuvwxyz012345") } },
    };
    for (const auto& t : tagCases) {
        window->addTag({ b }, QString::fromUtf8(t.text));
        window->addTag({ c }, QStringLiteral("marked"));
        ASSERT_TRUE(waitFor([&] { return marked(c); }));
        EXPECT_EQ(tags(b), t.expected) << t.text;
        window->removeTag({ c }, QStringLiteral("marked"));
        ASSERT_TRUE(waitFor([&] { return !marked(c); }));
    }
    window->removeTag({ b }, QStringLiteral("WORK"));
    ASSERT_TRUE(waitFor([&] { return tags(b).first() == QStringLiteral("needs-review"); }));

    // In the viewer: the star button, a tag typed and a chip clicked away.
    window->openViewer(b);
    auto* star = child<ActionButton>(*window, "historyFavorite");
    ASSERT_TRUE(clickInView(star));
    ASSERT_TRUE(waitFor([&] { return fav(b); }));
    // The store is written on the history's worker; the viewer hears of it
    // when the change comes back to the GUI thread, a turn or more later.
    EXPECT_TRUE(waitFor([&] { return star->text() == QStringLiteral("取消收藏"); }))
        << qPrintable(star->text());
    auto* input = child<QLineEdit>(*window, "historyTagInput");
    ASSERT_TRUE(clickInView(input));
    type(QStringLiteral("q3"));
    tap(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor([&] { return tags(b).contains(QStringLiteral("q3")); }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QList<TagChip*> chips = child<QWidget>(*window, "historyTagChips")->findChildren<TagChip*>();
    ASSERT_EQ(chips.size(), 3);
    EXPECT_EQ(chips.last()->tag, QStringLiteral("q3"));
    ASSERT_TRUE(clickInView(chips.first()));
    ASSERT_TRUE(waitFor([&] { return !tags(b).contains(QStringLiteral("needs-review")); }));

    // The batch bar stays hidden while a record is viewed.
    window->selectIds({ a, c });
    EXPECT_FALSE(child<QWidget>(*window, "historyBatchBar")->isVisible());
    window->closeViewer();
    window->selectIds({ a, c });
    EXPECT_TRUE(child<QWidget>(*window, "historyBatchBar")->isVisible());

    // Deleting the last record viewed opens the new last; the only one
    // closes the viewer.
    window->openViewer(c);
    window->performDelete({ c });
    ASSERT_TRUE(waitFor([&] { return window->viewedId() != c; }));
    EXPECT_EQ(window->viewedId(), b);
    window->performDelete({ a, b });
    ASSERT_TRUE(waitFor([&] { return window->viewedId() == 0; }));
    EXPECT_TRUE(window->grid()->isVisible() || window->visibleCount() == 0);
    EXPECT_EQ(store().count(), 0);
}

// Deleting sends records to the trash at once, without a question; a
// guide's own folder stays until the trash is emptied of it, and a record
// whose folder lies outside the records and guides folders never takes that
// folder with it.
TEST_F(HistoryViewerTest, DeleteTrashesAndOwnedFolders)
{
    const QString stepsRoot = QFileInfo(root()).absolutePath() + QStringLiteral("/steps");
    const QString inside = fixtureGuide(stepsRoot + QStringLiteral("/g1"));
    const QString outside = fixtureGuide(m_dir.filePath(QStringLiteral("Documents/mine")));
    addShot({ 200, 120 }, Qt::red);
    addMedia(QStringLiteral("video"), m_dir.filePath(QStringLiteral("v.mp4")));
    const qint64 owned
        = addMedia(QStringLiteral("steps"), inside, [&](HistoryRecord& r) { r.ownedDir = inside; });
    const qint64 tampered
        = addMedia(QStringLiteral("steps"), outside, [&](HistoryRecord& r) { r.ownedDir = outside; });
    auto window = open();

    // Nothing to delete: nothing happens.
    window->deleteIds({});
    window->deleteIds({ 0 });
    kivrel::test::pumpEvents(100);
    EXPECT_EQ(dialogs::activeCard(window.get()), nullptr);
    EXPECT_EQ(store().count(), 4);

    // From the viewer's button: the guide goes to the trash with its folder.
    QSignalSpy deleted(window.get(), &HistoryWindow::recordsDeleted);
    window->openViewer(owned);
    ASSERT_TRUE(clickInView(child<QWidget>(*window, "historyDelete")));
    ASSERT_TRUE(waitFor([&] { return deleted.size() == 1; }));
    EXPECT_EQ(dialogs::activeCard(window.get()), nullptr);
    EXPECT_TRUE(QFileInfo::exists(inside));
    EXPECT_NE(window->viewedId(), owned);

    // A tampered index pointing at the user's own folder.
    window->performDelete({ tampered });
    ASSERT_TRUE(waitFor([&] { return deleted.size() == 2; }));
    EXPECT_TRUE(window->recordsOf({ tampered }).isEmpty());
    EXPECT_EQ(store().trashed().size(), 2);

    // Emptied: the guide's folder goes, the user's own folder stays.
    EXPECT_EQ(store().emptyTrash(std::numeric_limits<qint64>::max()), 2);
    EXPECT_FALSE(QFileInfo::exists(inside));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/doc.json")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/s1.png")));
}

// Esc from the note field leaves the field, then closes the viewer, then
// the window; Ctrl+= zooms; Space plays a video and closes a guide.
TEST_F(HistoryViewerTest, ViewerKeys)
{
    const qint64 shot = addShot({ 1600, 1000 }, Qt::darkCyan);
    const qint64 video = addMedia(QStringLiteral("video"), fixtureVideo());
    const qint64 guide
        = addMedia(QStringLiteral("steps"), fixtureGuide(m_dir.filePath(QStringLiteral("guide"))));
    auto window = open();

    window->openViewer(shot);
    auto* note = child<QLineEdit>(*window, "historyNote");
    ASSERT_TRUE(clickInView(note));
    ASSERT_TRUE(waitFor([&] { return note->hasFocus(); }));
    type(QStringLiteral("hi"));
    tap(QStringLiteral("Escape"));
    EXPECT_FALSE(note->hasFocus());
    EXPECT_EQ(window->viewedId(), shot);
    ASSERT_TRUE(waitFor([&] { return window->recordsOf({ shot }).first().note == QStringLiteral("hi"); }));

    auto* zoom = child<ZoomView>(*window, "historyPreview");
    const double before = zoom->percent();
    tap(QStringLiteral("equal"), { QStringLiteral("Control_L") });
    EXPECT_NEAR(zoom->percent(), before * 1.25, 1e-6);
    tap(QStringLiteral("9"), { QStringLiteral("Control_L") });
    EXPECT_NEAR(zoom->percent(), before, 1e-6);

    tap(QStringLiteral("Escape"));
    EXPECT_EQ(window->viewedId(), 0);
    EXPECT_TRUE(window->isVisible());

    window->openViewer(video);
    auto* media = child<MediaPreview>(*window, "historyMedia");
    ASSERT_TRUE(waitFor([&] { return media->isReady(); }));
    activate(window.get());
    window->setFocus();
    const bool playing = media->isPlaying();
    tap(QStringLiteral("space"));
    ASSERT_TRUE(waitFor([&] { return media->isPlaying() != playing; }));
    EXPECT_EQ(window->viewedId(), video);
    window->openViewer(guide);
    window->setFocus();
    tap(QStringLiteral("space"));
    EXPECT_EQ(window->viewedId(), 0);

    // Return with two selected does nothing.
    QSignalSpy edits(window.get(), &HistoryWindow::editRequested);
    window->selectIds({ shot, video });
    window->setFocus();
    tap(QStringLiteral("Return"));
    EXPECT_TRUE(edits.isEmpty());
    window->grid()->clearSelection();
    tap(QStringLiteral("Escape"));
    EXPECT_TRUE(waitFor([&] { return !window->isVisible(); }));
}

// The viewer of each kind, the batch bar and the uploads card in both
// themes, kept as PNG files under build/test-output/history-viewer for
// people to look at.
TEST_F(HistoryViewerTest, SavedScreenshots)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 shot = addShot({ 1400, 900 }, QColor(90, 140, 220), [&](HistoryRecord& r) {
        r.sourceApp = QStringLiteral("Firefox");
        r.sourceTitle = QStringLiteral("Release notes — Mozilla Firefox");
        r.sourceUrl = QStringLiteral("https://www.example.org/releases/notes");
        r.note = QStringLiteral("for the weekly report");
        r.tags = { QStringLiteral("work"), QStringLiteral("报告") };
        r.ocrText = QStringLiteral("Release notes\nVersion 2026.12");
        r.uploadError = QStringLiteral("quota_exceeded");
        r.uploadErrorAt = now;
        r.uploads = { upload(QStringLiteral("old"), now - 90000000,
                          [](HistoryUpload& u) { u.state = QStringLiteral("revoked"); }),
            upload(QStringLiteral("blk"), now - 5000000,
                [](HistoryUpload& u) {
                    u.block = QStringLiteral("removed");
                    u.blockReasons = { QStringLiteral("spam") };
                }),
            upload(QStringLiteral("exp"), now - 3000000,
                [&](HistoryUpload& u) { u.shareExpiresAt = now - 1000; }),
            upload(QStringLiteral("live"), now - 1000, [&](HistoryUpload& u) {
                u.hasPassword = true;
                u.shareExpiresAt = now + 3 * 86400000LL;
            }) };
    });
    const qint64 video
        = addMedia(QStringLiteral("video"), fixtureVideo(), [](HistoryRecord& r) { r.durationMs = 4000; });
    const qint64 gif = addMedia(QStringLiteral("gif"), fixtureGif());
    const qint64 guide = addMedia(QStringLiteral("steps"),
        fixtureGuide(m_dir.filePath(QStringLiteral("guide"))), [](HistoryRecord& r) { r.stepCount = 1; });
    const QString folder = QStringLiteral(KIVREL_BINARY_DIR "/test-output/history-viewer");
    ASSERT_TRUE(QDir().mkpath(folder));
    auto window = open();
    for (const bool dark : { false, true }) {
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        window->applyTheme(dark ? Theme::darkTheme() : Theme::light());
        const struct {
            qint64 id;
            const char* name;
        } pages[] = { { shot, "screenshot" }, { video, "video" }, { gif, "gif" }, { guide, "guide" } };
        for (const auto& p : pages) {
            window->openViewer(p.id);
            if (p.id == shot) {
                ASSERT_TRUE(waitFor([&] { return window->viewerImage().width() == 1400; }));
                EXPECT_EQ(uploadRows(*window).size(), 3);
            } else {
                auto* media = child<MediaPreview>(*window, "historyMedia");
                ASSERT_TRUE(
                    waitFor([&] { return p.id == guide ? !media->stepRenderPending() : media->isReady(); }));
            }
            kivrel::test::pumpEvents(200);
            const QImage image = window->grab().toImage();
            EXPECT_TRUE(image.save(
                QStringLiteral("%1/%2-viewer-%3.png").arg(folder, theme, QString::fromLatin1(p.name))));
        }
        window->openViewer(shot);
        kivrel::test::pumpEvents(150);
        auto* uploads = child<QWidget>(*window, "historyUploads");
        EXPECT_TRUE(uploads->grab().save(QStringLiteral("%1/%2-uploads-card.png").arg(folder, theme)));
        window->closeViewer();
        window->selectIds({ shot, gif });
        kivrel::test::pumpEvents(150);
        auto* bar = child<QWidget>(*window, "historyBatchBar");
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(window->grab().toImage().save(QStringLiteral("%1/%2-batch-bar.png").arg(folder, theme)));
        window->grid()->clearSelection();
    }
}

// Saving a video onto its own file (or a link to it) leaves the file whole
// and reports no download.
TEST_F(HistoryViewerTest, SaveMediaOntoItselfKeepsIt)
{
    const QString clip = fixtureVideo();
    const QString link = m_dir.filePath(QStringLiteral("link.mp4"));
    ASSERT_TRUE(QFile::link(clip, link));
    const QByteArray bytes = [&] {
        QFile f(clip);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_FALSE(bytes.isEmpty());
    const qint64 id = addMedia(QStringLiteral("video"), clip);
    auto window = open();
    QSignalSpy downloaded(window.get(), &HistoryWindow::downloaded);
    for (const QString& answer : { clip, link }) {
        dialogs::setFileResponder([&](const kivrel::platform::FileDialogRequest&) {
            return std::optional<QList<QString>>(QList<QString> { answer });
        });
        window->saveMediaAs(window->recordsOf({ id }).first());
        kivrel::test::pumpEvents(200);
    }
    dialogs::setFileResponder({});
    EXPECT_TRUE(downloaded.isEmpty());
    EXPECT_EQ(dialogs::activeCard(window.get()), nullptr);
    QFile f(clip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
}

// Fields of a damaged or tampered index: the viewer shows what it can,
// reveals and deletes nothing outside the history's folders, and keeps
// every record.
TEST_F(HistoryViewerTest, TamperedFieldsShowSafely)
{
    const QString outsideFile = m_dir.filePath(QStringLiteral("precious.png"));
    {
        QFile f(outsideFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const qint64 id = addShot({ 320, 200 }, Qt::magenta, [&](HistoryRecord& r) {
        r.imageFile = QStringLiteral("../precious.png");
        r.renderedFile = QStringLiteral("../../etc/passwd");
        r.savedPath = QStringLiteral("/nonexistent/folder/shot.png");
        r.outW = -7;
        r.note = QString(5000, QLatin1Char('n'));
        for (int i = 0; i < 120; ++i)
            r.tags << QStringLiteral("tag%1").arg(i);
        r.uploadError = QStringLiteral("<b>bold</b>");
        r.uploadErrorAt = 1;
        r.uploads = { upload(QString(), -5, [](HistoryUpload& u) {
            u.shareUrl = QStringLiteral("javascript:alert(1)");
            u.size = std::numeric_limits<qint64>::max();
            u.block = QStringLiteral("unknown");
            u.shareExpiresAt = -1;
        }) };
    });
    auto window = open();
    window->openViewer(id);
    EXPECT_EQ(window->viewedId(), id);
    // The screenshot file is unknown: the location is empty and reveals nothing.
    EXPECT_TRUE(window->viewedPath().isEmpty());
    window->revealViewedPath();
    // A long note is shown whole and survives a visit of its field.
    auto* note = child<QLineEdit>(*window, "historyNote");
    EXPECT_EQ(note->text().size(), 5000);
    ASSERT_TRUE(clickInView(note));
    ASSERT_TRUE(waitFor([&] { return note->hasFocus(); }));
    tap(QStringLiteral("Tab"));
    ASSERT_TRUE(waitFor([&] { return !note->hasFocus(); }));
    kivrel::test::pumpEvents(200);
    EXPECT_EQ(window->recordsOf({ id }).first().note.size(), 5000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(child<QWidget>(*window, "historyTagChips")->findChildren<TagChip*>().size(), 120);
    // The error text is shown as text, and its code named.
    auto* problem = child<QWidget>(*window, "historyInfoProblem");
    auto* value = problem->findChild<QLabel*>(QStringLiteral("historyInfoValue"));
    EXPECT_EQ(value->textFormat(), Qt::PlainText);
    EXPECT_TRUE(value->text().contains(QStringLiteral("<b>bold</b>")));
    // An upload of an unknown block reads as live, but without an object
    // id it offers no rename; its meta line survives the huge size.
    const QList<QWidget*> rows = uploadRows(*window);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->findChild<QLabel*>(QStringLiteral("historyUploadStatus"))->text(),
        QStringLiteral("有效"));
    EXPECT_FALSE(rows.first()->findChild<QToolButton*>(QStringLiteral("uploadRename")));
    EXPECT_TRUE(rows.first()
                    ->findChild<ElidedLabel*>(QStringLiteral("historyUploadMeta"))
                    ->text()
                    .contains(QStringLiteral("永久")));

    QSignalSpy deleted(window.get(), &HistoryWindow::recordsDeleted);
    window->performDelete({ id });
    ASSERT_TRUE(waitFor([&] { return deleted.size() == 1; }));
    EXPECT_EQ(store().count(), 0);
    QFile kept(outsideFile);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("keep me"));
}

// A click on the location reveals the viewed file through the desktop's
// file manager; a file that is gone is not revealed.
TEST_F(HistoryViewerTest, LocationRevealsTheFile)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        GTEST_SKIP() << "needs the test desktop's session bus";
    QDBusConnection service
        = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fakeFileManager"));
    ASSERT_TRUE(service.isConnected());
    FakeFileManager manager;
    ASSERT_TRUE(service.registerObject(
        QStringLiteral("/org/freedesktop/FileManager1"), &manager, QDBusConnection::ExportAllSlots));
    if (!service.registerService(QStringLiteral("org.freedesktop.FileManager1")))
        GTEST_SKIP() << "a file manager already owns the name on this bus";
    struct Unregister {
        QDBusConnection& c;
        ~Unregister()
        {
            c.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
            c.unregisterObject(QStringLiteral("/org/freedesktop/FileManager1"));
        }
    } unregister { service };

    const QString saved = m_dir.filePath(QStringLiteral("saved shot #1.png"));
    QImage picture(64, 40, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(saved));
    const qint64 id = addShot({ 320, 200 }, Qt::red, [&](HistoryRecord& r) { r.savedPath = saved; });
    auto window = open();
    window->openViewer(id);
    EXPECT_EQ(window->viewedPath(), saved);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ElidedLabel* location = nullptr;
    for (auto* value : child<QWidget>(*window, "historyInfoCard")
                           ->findChildren<ElidedLabel*>(QStringLiteral("historyInfoValue")))
        if (value->clickable)
            location = value;
    ASSERT_TRUE(location);
    ASSERT_TRUE(clickInView(location, QPoint(8, location->height() / 2)));
    ASSERT_TRUE(waitFor([&] { return !manager.shown.isEmpty(); }));
    EXPECT_EQ(manager.shown.first(), QStringList { QUrl::fromLocalFile(saved).toString(QUrl::FullyEncoded) });

    // Gone: the viewer falls back to the stored screenshot, and a file that
    // no longer exists at all is not revealed.
    QFile::remove(saved);
    window->updateViewer();
    EXPECT_EQ(window->viewedPath(), store().imagePath(window->recordsOf({ id }).first()));
    QFile::remove(window->viewedPath());
    window->revealViewedPath();
    kivrel::test::pumpEvents(500);
    EXPECT_EQ(manager.shown.size(), 1);
}

#include "HistoryViewerTest.moc"

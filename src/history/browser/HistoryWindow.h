#pragma once

#include "history/HistoryQuery.h"
#include "history/HistoryRecord.h"
#include "platform/KeptPictures.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QLabel;
class QSpacerItem;
class QThreadPool;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QVBoxLayout;
class QHBoxLayout;

namespace kivrel::ui {

class ActionButton;
class BatchPill;
class DragPill;
class ElidedLabel;
class FlatPanel;
class HistoryDelegate;
class HistoryTrashCard;
class HistoryUploadsCard;
class HistoryGrid;
class HistoryModel;
class InsetCard;
class MediaPreview;
class MenuPanel;
class ModernSlider;
class OcrTextEdit;
class ShellBar;
class SideItem;
class TimelineRail;
class WindowChrome;
class ZoomView;

// The capture-history browser: every record of the history store as a
// grid, justified rows or a list under age headers, with a sidebar of
// scopes and tags, search, a batch bar, a date rail and a viewer page.
class HistoryWindow : public QWidget, public ThemeTarget {
    Q_OBJECT
public:
    enum Scope : qint32 {
        ScopeAll = 0,
        ScopeFavorites = 1,
        ScopeUploaded = 2,
        ScopeLocal = 3,
        ScopeToday = 4,
        ScopeWeek = 5,
        ScopeMonth = 6,
        ScopeCopied = 7,
        ScopeSaved = 8,
        ScopePinned = 9,
        ScopeEdited = 10,
        ScopeImported = 11,
        ScopeTag = 12,
        ScopeImages = 13,
        ScopeVideos = 14,
        ScopeGifs = 15,
        ScopeGuides = 16,
    };

    HistoryWindow(const QString& historyDir, const Theme& theme, QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // --- Loading, scopes and filter
    // Reads the index again; false when no record shown has changed (and
    // nothing was refreshed).
    bool reload();
    HistoryQuery currentQuery() const;
    void applyFilter();
    void setLayoutMode(qint32 mode);
    QList<qint64> selectedIds() const;
    void selectScope(qint32 scope, const QString& tag = {});
    void setSearchText(const QString& text);
    void focusSearch();

    // --- Theme and platform
    void applyTheme(const Theme& theme);
    void setTheme(const Theme& theme) override { applyTheme(theme); }
    void restyle();
    QColor contentColor() const;
    QColor sidebarColor() const;
    void setOcrIndexEnabled(bool on);
    void setSystemShareSupported(bool on);

    // --- Requests being served
    // While a request of the window (a copy, save or pin) is rendered, the
    // reload after a change of the store waits: its layout, painting and
    // thumbnail loading would take processors from the render (a
    // screenshot's history write is followed by one 300 ms later). Each
    // hold is released once; a held reload then runs on the next turn.
    void holdReloads();
    void releaseReloads();
    // Whether a change of the store waits for a request to end.
    bool reloadHeld() const { return m_reloadHeld; }

    // --- Sidebar, tags, rail, batch bar
    void rebuildSidebar();
    void tagMenu(const QString& tag, const QPoint& globalPos);
    void renameTag(const QString& from, const QString& answer);
    void removeTag(const QString& tag);
    void setSidebarVisible(bool visible);
    void refreshRail();
    void updateRail();
    void updateRailActive();
    void updateBatchBar();

    // --- Records
    QList<kivrel::HistoryRecord> recordsOf(const QList<qint64>& ids) const;
    kivrel::HistoryRecord viewedRecord() const;
    void mutate(const QList<qint64>& ids, const std::function<void(kivrel::HistoryRecord&)>& fn);
    // Runs `change` on the store of this window's folder on a worker with
    // the history lock held (a running history job holds it for as long as
    // its write takes), then `then` on the GUI thread while the window
    // exists. Changes are made in the order asked.
    void changeStore(std::function<void(const QString& dir)> change, std::function<void()> then);
    // The same without the lock: `work` takes it where it writes.
    void runOnStoreWorker(std::function<void(const QString& dir)> work, std::function<void()> then);
    void toggleFavorite(const QList<qint64>& ids);
    void addTag(const QList<qint64>& ids, const QString& text);
    void deleteIds(const QList<qint64>& ids);
    QStringList exportForDrag(const QList<qint64>& ids) const;
    // Copies a video or GIF to a file the user picks; emits downloaded().
    void saveMediaAs(const kivrel::HistoryRecord& record);

    // --- Viewer
    void openViewer(qint64 id);
    void updateViewer();
    void closeViewer();
    void applyViewerSplit();
    void applyViewerKind(const kivrel::HistoryRecord& record);
    // Shows `record`, the one viewed, in the zoom view or the media preview.
    void renderViewerImage(const kivrel::HistoryRecord& record);
    void dragViewedOut();
    qint64 viewedId() const { return m_viewedId; }

    // --- Viewer page: details, uploads and recognised text
    // Opens the record `delta` places away in the grid's order; from a
    // record that is not there, the first one.
    void stepViewer(int delta);
    void fitViewerPixmap();
    void updateTagChips(const kivrel::HistoryRecord& record);
    void runViewerOcr(const kivrel::HistoryRecord& record);
    // Starts the full render of a record the pointer rests on in the grid,
    // so that opening it shows the full image at once.
    void prefetchRender(qint64 id);
    // How many full renders are kept for opening their records again.
    static constexpr int kKeptRenders = 3;
    // How many records past the viewed one, in the direction of the last
    // step, have their thumbnails read ahead.
    static constexpr int kThumbnailsAhead = 3;
    // The information panel is filled in this many parts.
    static constexpr int kViewerPanelParts = 5;
    // Parts of the panel left to fill after a run of steps (0 when it is the
    // viewed record's whole).
    int viewerPanelPartsLeft() const;
    int keptRenderCount() const { return int(m_renders.size()); }
    // Whether a full render of the record of `id` is kept (any version).
    bool hasKeptRender(qint64 id) const;
    // The output of `record` from a kept full render of it as it is now, at
    // the pixel ratio of the output in `ratio`; null when none is kept.
    QImage keptOutput(const kivrel::HistoryRecord& record, double* ratio) const;
    // The uploads card of the viewed record again, after the upload states
    // changed in the store.
    void refreshCloudUploads();
    void refreshUploads(const kivrel::HistoryRecord& record);
    // Shows the viewed file in the file manager; nothing when it is gone.
    void revealViewedPath();
    QString viewedPath() const { return m_viewedPath; }
    const QImage& viewerImage() const { return m_viewerImage; }
    quint64 renderGeneration() const { return m_viewerGeneration; }
    qint64 lastRenderedId() const { return m_lastRenderedId; }
    HistoryUploadsCard* uploadsCard() const { return m_uploads; }

    // --- Tiles by menu and keyboard
    // The context menu of a tile: copy, save, pin, edit, tag, favourite,
    // show in folder and delete.
    void tileMenu(qint64 id, const QPoint& globalPos);
    MenuPanel* tileMenuPanel() const;
    // The file that stands for a record in the file manager.
    QString recordFilePath(const kivrel::HistoryRecord& record) const;
    // The record of the tile with the keyboard focus; 0 when none has it.
    qint64 focusedTileId() const;
    // Gives the grid the keyboard focus on a tile; false when it had it.
    bool focusGrid();

    // --- Selection, tags and deletion
    void selectIds(const QList<qint64>& ids);
    int visibleCount() const;
    // Removes `tag` (any letter case) from the records.
    void removeTag(const QList<qint64>& ids, const QString& tag);
    // Moves the records to the trash; a viewed record deleted opens its
    // follower. A card then offers to undo it.
    void performDelete(const QList<qint64>& ids);
    // Puts back the records of the latest delete, also one made before the
    // window (or the application) was last closed.
    void undoDelete();
    // --- Drag out, drop, import and the grid's day flash
    // Where dragged screenshots are written: private, and emptied of files
    // older than kDragFileLifetimeS by every export.
    static QString dragFolder();
    static constexpr qint64 kDragFileLifetimeS = 3601;
    static void removeExpiredDragFiles(const QString& folder, const QDateTime& now);
    // Adds the image as a new "import" record on the store worker, then
    // reloads; nothing for a null image.
    void importImage(const QImage& image);
    // Imports every readable image file on the store worker (each read
    // before the history lock is taken for its write), then reloads once
    // when any was imported.
    void importFiles(const QStringList& paths);
    // Scrolls to day group `day` of the model and lights its tiles.
    void flashDay(int day);
    // Shows the file selected in the desktop's file manager; false when it
    // does not exist.
    static bool revealInFileManager(const QString& path);

    // The tag a rename answer stands for: trimmed, without a leading "#",
    // spaces as "-", at most kMaxTagLength characters; empty when nothing
    // usable is left.
    static QString cleanTag(const QString& answer);
    static constexpr int kMaxTagLength = 32;
    // Only web links are opened from a record's source link.
    static bool isOpenableLink(const QString& url);

    // For tests and previews.
    HistoryModel* model() const { return m_model; }
    HistoryDelegate* delegate() const { return m_delegate; }
    HistoryGrid* grid() const { return m_grid; }
    TimelineRail* rail() const { return m_rail; }
    const QList<SideItem*>& sideItems() const { return m_sideItems; }
    const QList<kivrel::HistoryRecord>& allRecords() const { return m_records; }
    qint32 scope() const { return m_scope; }
    QString scopeTag() const { return m_scopeTag; }
    int reloadCount() const { return m_reloadCount; }
    int sidebarBuildCount() const { return m_sidebarBuilds; }
    // Whether the hidden viewer page was prepared since the window showed.
    bool viewerPagePrepared() const { return m_viewerPageReady; }
    QList<double> railPositions() const { return m_railPositions; }

Q_SIGNALS:
    void editRequested(const kivrel::HistoryRecord& record);
    void pinRequested(const kivrel::HistoryRecord& record);
    void copyRequested(const kivrel::HistoryRecord& record);
    void saveRequested(const kivrel::HistoryRecord& record);
    void downloaded(const QString& path);
    void shareRequested(const QList<kivrel::HistoryRecord>& records);
    void systemShareRequested(const kivrel::HistoryRecord& record, const QRect& anchor);
    void recordsDeleted(const QList<qint64>& ids);
    void recordsRestored(const QList<qint64>& ids);
    void cloudStatusWanted();
    // Requests of the uploads card about one cloud upload of a record.
    void uploadSettingsRequested(const kivrel::HistoryRecord& record, const QString& objectId);
    void uploadRevokeRequested(const kivrel::HistoryRecord& record, const QString& objectId);
    void uploadDeleteRequested(const kivrel::HistoryRecord& record, const QString& objectId);
    void uploadForgetRequested(const kivrel::HistoryRecord& record, const QString& objectId);
    void uploadRenameRequested(
        const kivrel::HistoryRecord& record, const QString& objectId, const QString& name);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void build();
    QWidget* buildCenter();
    QWidget* buildSidebar();
    QWidget* buildViewer();
    // Polishes, fills with the first screenshot shown, lays out and draws
    // the hidden viewer page once, off screen, so the first record opened
    // does not pay for it; `step` counts the steps done, one per turn of the
    // event loop.
    void prepareViewerPage(int step = 0);
    // Draws band `band` of the parts, counted from the first part's top, into
    // the scratch picture; false past the last one.
    bool prepareBand(const QList<QWidget*>& parts, int band);
    // The viewer page's texts, rows, tags and buttons for `record`.
    void fillViewerDetails(const kivrel::HistoryRecord& record);
    // The header row's part of it: position, steps and the buttons of the
    // record's kind.
    void fillViewerHeader(const kivrel::HistoryRecord& record);
    // The information panel's part: titles, rows, uploads, note, recognised
    // text, favourite and tags.
    void fillViewerPanel(const kivrel::HistoryRecord& record);
    // One part of the panel, top first: 0 titles, link, note and favourite,
    // 1 the information card, 2 the uploads card, 3 tags, 4 recognised text.
    void fillViewerPanelPart(const kivrel::HistoryRecord& record, int part);
    // The panel of the record stepped to last, when its filling waits for a
    // run of steps to pause or is under way: what is left of it, now.
    void fillPendingViewerPanel();
    // The next part of the panel a paused run of steps fills, one part a
    // turn of the event loop.
    void fillNextViewerPanelPart();
    // No panel waits any more: its timers stopped and the filter removed.
    void endViewerPanelWait();
    // While the panel waits, a press of a mouse button or a key fills it
    // before the press reaches a widget, so nothing acts on a panel of the
    // record stepped past.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void buildBatchBar(QWidget* parent);
    void buildTrashCard();
    // The records a tile's menu acts on: the selection when the tile is in
    // it, else the tile's record.
    QList<qint64> tileTargets(qint64 id) const;
    // One row of the sidebar: a scope with its count, or a section title.
    struct SideRow {
        QString text;
        qint32 scope = 0;
        int count = 0;
        QString tag;
        QString icon;
    };
    static constexpr qint32 kSectionRow = -1;
    void showSideRows(const QList<SideRow>& rows);
    // The sidebar at least as wide as its rows' names and counts need (the
    // scroll area around them does not pass their widths on).
    void fitSidebarToRows();
    void addSideRow(const QString& text, qint32 scope, int count, const QString& tag, const QString& icon);
    void addSideSection(const QString& text);
    void onDirectoryChanged();
    // The reload a change of the folder asks for, 300 ms after the last one;
    // `waited`: held for a request already.
    void reloadAfterChange(bool waited);
    // The status line under the sidebar: the history's size on disk (at
    // once on the first load, then worked out again on a worker after each
    // change) and the text index's progress.
    void fillUsage();
    void measureUsage();
    void showUsage();
    void relayoutGrid();
    void fillInfoCard(const kivrel::HistoryRecord& record);
    void fillOcrSection(const kivrel::HistoryRecord& record);
    // A full render and the same picture scaled to the viewer's fitted size.
    struct ViewerRender {
        QString key;
        QImage full; // at pixel ratio 1
        QImage preview;
        double outputRatio = 1.0; // the pixel ratio the store's output has
    };
    const ViewerRender* keptRender(const QString& key) const;
    void startRender(const kivrel::HistoryRecord& record, const QString& key, const QSize& previewPixels);
    // Starts the render waiting for the viewed record's first paint, when
    // it is the one of `key` and still wanted.
    // Starts the render a run of steps held back.
    void releaseHeldRender();
    void startPendingRender(const QString& key);
    void takeRender(const kivrel::HistoryRecord& record, quint64 serial, const ViewerRender& render);
    void showRender(const kivrel::HistoryRecord& record, const ViewerRender& render);
    // On the render thread: frees `dropped`, then readies the memory the
    // next render takes: the reading of a picture file of `fileBytes` (0:
    // ready already) and a picture of `picturePixels` (see LargeBlockReuse).
    void readyRenderMemory(const QSize& picturePixels, qint64 fileBytes, QList<ViewerRender> dropped = {});
    ActionButton* headerButton(const QString& text, const QString& icon, const QString& name, int size);

    QString m_dir;
    Theme m_theme;
    WindowChrome* m_chrome = nullptr;
    QList<kivrel::HistoryRecord> m_records;
    // Effective time of each record in ms, worked out once per load: local
    // time conversions are too slow to repeat in every sort and count.
    QList<qint64> m_activityMs;
    qint32 m_scope = ScopeAll;
    QString m_scopeTag;
    bool m_newestFirst = true;

    QStackedWidget* m_headerStack = nullptr;
    ShellBar* m_headerBar = nullptr;
    ShellBar* m_viewerHeader = nullptr;
    FlatPanel* m_sidebar = nullptr;
    ShellBar* m_sidebarHead = nullptr;
    ActionButton* m_expandSidebar = nullptr;
    ActionButton* m_viewerExpandSidebar = nullptr;
    QLabel* m_scopeTitle = nullptr;
    QLabel* m_counter = nullptr;
    QWidget* m_prevButton = nullptr;
    QWidget* m_nextButton = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_count = nullptr;
    ActionButton* m_sortButton = nullptr;
    ActionButton* m_layoutButton = nullptr;
    qint32 m_layoutMode = 0;
    ModernSlider* m_sizeSlider = nullptr;
    QStackedWidget* m_pages = nullptr;
    QSplitter* m_splitter = nullptr;

    HistoryGrid* m_grid = nullptr;
    HistoryModel* m_model = nullptr;
    HistoryDelegate* m_delegate = nullptr;
    QLabel* m_empty = nullptr;

    QList<double> m_railPositions;
    QTimer m_railTimer;
    TimelineRail* m_rail = nullptr;
    QWidget* m_sidebarContent = nullptr;
    QVBoxLayout* m_sidebarLayout = nullptr;
    QList<SideItem*> m_sideItems;
    // The rows the sidebar shows, and its tag names (the tag field's
    // completions).
    QList<SideRow> m_sideRows;
    QStringList m_sidebarTags;
    QLabel* m_usage = nullptr;
    // Bytes of the history's files; -1 until first measured. Summing them
    // stats three files per record, too slow for the GUI thread on every
    // store write: after the first load it runs on a worker, once at a time.
    qint64 m_usageBytes = -1;
    bool m_usageRunning = false;
    bool m_usageAgain = false;
    BatchPill* m_batchBar = nullptr;
    QLabel* m_batchCount = nullptr;
    ActionButton* m_batchFavorite = nullptr;
    HistoryTrashCard* m_trashCard = nullptr;

    // Viewer page.
    QSplitter* m_viewerSplit = nullptr;
    ZoomView* m_zoom = nullptr;
    MediaPreview* m_media = nullptr;
    ActionButton* m_zoomButton = nullptr;
    DragPill* m_dragPill = nullptr;
    ActionButton* m_saveButton = nullptr;
    ActionButton* m_editButton = nullptr;
    ActionButton* m_pinButton = nullptr;
    ActionButton* m_copyButton = nullptr;
    ActionButton* m_systemShareButton = nullptr;
    ActionButton* m_cloudButton = nullptr;
    ActionButton* m_infoToggle = nullptr;
    ActionButton* m_favoriteButton = nullptr;
    FlatPanel* m_infoPanel = nullptr;
    QLabel* m_appIcon = nullptr;
    ElidedLabel* m_title = nullptr;
    ElidedLabel* m_subtitle = nullptr;
    ElidedLabel* m_url = nullptr;
    QLineEdit* m_note = nullptr;
    QWidget* m_tagChips = nullptr;
    QLineEdit* m_tagInput = nullptr;
    InsetCard* m_infoCard = nullptr;
    QWidget* m_ocrBlock = nullptr;
    OcrTextEdit* m_ocrText = nullptr;
    bool m_infoPanelVisible = true;
    // The information panel's width as the user left it, kept here too:
    // read from the settings on every open, it checked four files each time.
    int m_infoWidth = 272;

    qint64 m_viewedId = 0;
    QImage m_viewerImage;
    quint64 m_viewerGeneration = 0;
    QString m_viewedPath;
    // The render generation as the pool's jobs read it: a job whose turn
    // comes after a newer request skips its render.
    std::shared_ptr<std::atomic<quint64>> m_renderWanted = std::make_shared<std::atomic<quint64>>(0);
    // One full render at a time: a held arrow key must not start a render
    // per record on every core.
    QThreadPool* m_renderPool = nullptr;
    // The window's own changes of the store, one at a time in the order
    // asked (see changeStore).
    QThreadPool* m_storePool = nullptr;
    // Every render job's number; the atomic above holds the one wanted.
    quint64 m_renderSerial = 0;
    // The render the viewer waits for, and the one the pool works on.
    QString m_wantedRenderKey;
    QString m_runningRenderKey;
    quint64 m_runningSerial = 0;
    // The render of the viewed record waiting for its thumbnail's paint.
    struct PendingRender {
        kivrel::HistoryRecord record;
        QString key;
    };
    PendingRender m_pendingRender;
    // Within a run of steps the full render waits for the run to pause: each
    // record's render outlasted its key, and the renders of records already
    // left took the processor the next keys' paints wanted.
    QTimer m_runPauseTimer;
    bool m_rendersHeld = false;
    // The last few full renders, newest first.
    QList<ViewerRender> m_renders;
    // The memory of renders let go is kept for the next ones: a render into
    // fresh memory spends as long on page faults as on its own work.
    platform::LargeBlockReuse m_renderMemory;
    // The tile the pointer rests on, rendered ahead when it stays.
    QTimer m_prefetchTimer;
    // A step soon after another leaves the information panel to this timer:
    // while the keys come, only the picture and the header follow them.
    QTimer m_viewerPanelTimer;
    // Once the run pauses the panel is filled a part a turn: all of it at
    // once held the GUI thread for a frame on a busy machine.
    QTimer m_viewerPanelPartTimer;
    // The next part the paused run fills; kViewerPanelParts when none.
    int m_nextViewerPanelPart = kViewerPanelParts;
    QElapsedTimer m_sinceStep;
    bool m_panelFilter = false;
    qint64 m_prefetchId = 0;
    qint64 m_lastRenderedId = 0;
    qint64 m_ocrPendingId = 0;
    HistoryUploadsCard* m_uploads = nullptr;
    QSpacerItem* m_panelSpacer = nullptr;

    QPointer<MenuPanel> m_layoutMenu;
    QPointer<MenuPanel> m_tagMenu;
    QPointer<MenuPanel> m_tileMenu;
    QFileSystemWatcher m_watcher;
    QTimer m_reloadTimer;
    QTimer m_filterTimer;
    bool m_fillingViewer = false;
    bool m_viewerPrepared = false;
    bool m_viewerPageReady = false;
    // What the viewer page's preparation draws into, while it runs.
    QImage m_prepareScratch;
    bool m_ocrIndexEnabled = false;
    bool m_systemShareSupported = false;

    // A change of the folder while hidden: the window reloads when shown.
    bool m_stale = false;
    // Requests being rendered, and whether a change waits for them.
    int m_reloadHolds = 0;
    bool m_reloadHeld = false;
    int m_reloadCount = 0;
    int m_sidebarBuilds = 0;
};

} // namespace kivrel::ui

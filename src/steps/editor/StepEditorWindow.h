#pragma once

#include "annotate/AnnotationTypes.h"
#include "config/SettingsConfig.h"
#include "steps/GuideExport.h"
#include "steps/StepDocument.h"
#include "steps/editor/StepImageCache.h"
#include "steps/editor/StepSnapshotWriter.h"
#include "steps/editor/StepUndoStack.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QFuture>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTextCharFormat;
class QTextEdit;
class QThreadPool;
class QToolButton;
class QVBoxLayout;

namespace kivrel::ui {

class ActionButton;
class AttributeBar;
class MenuPanel;
class StepFormatBar;
class BusyCard;
class ExposePaintTurn;
class EditCanvas;
class GroupCard;
class PanelResizeHandle;
class ShellBar;
class ShellPanel;
class StepListView;
class StepNotePreview;
class StepThumbnailer;
class StudioCard;
class ToolTile;
class WindowChrome;

// The step-guide editor: one guide folder at a time, its steps in a list on
// the left, the current step's screenshot on the annotation canvas (or a
// hint for a step without one), its title and description in a panel
// under it and the annotation tools on the right. Every change reaches the
// guide's doc.json 600 ms after the last one and when the window closes.
class StepCoverPreview;
class StepImportDialog;
class StepPreviewWindow;
class ToggleSwitch;

class StepEditorWindow : public QWidget, public ThemeTarget {
    Q_OBJECT

public:
    enum ExportFormat : int { Html = 0, Pdf = 1, Markdown = 2, Docx = 3, Pptx = 4, Scorm = 5, Json = 6 };

    static constexpr int kSaveDelayMs = 600;
    static constexpr int kThumbRefreshMs = 250;
    // How long a picture waits at most for a window shown but not painted yet.
    static constexpr int kHeldImageMs = 100;
    static constexpr int kStatusMs = 4000;
    static constexpr int kCollapsedPanelHeight = 46;
    static constexpr int kDefaultPanelHeight = 200;
    static constexpr int kMinPanelHeight = 172;
    static constexpr int kMaxStoredPanelHeight = 420;

    explicit StepEditorWindow(const SettingsConfig& config, QWidget* parent = nullptr);
    ~StepEditorWindow() override;

    bool openDocument(const QString& dir, QString* error);
    // Opens a guide read from `dir` before, as openDocument does.
    void openLoaded(const QString& dir, steps::StepDocument document);
    // For a window not shown yet: makes its native window and the buffer it
    // is painted into, so that its first paint finds them there.
    void prepareSurface();
    void applyConfig(const SettingsConfig& config);
    void setTheme(const Theme& theme) override;
    void loadStep(int index);
    void commitCurrentStep();
    void selectStep(int index);
    void scheduleSave();
    // Writes doc.json now; false with the store's error (also shown on
    // the status pill) when it could not be written.
    bool flushSave(QString* error = nullptr);
    void rebuildList(const QString& selectId);
    void syncActions();
    steps::Step* stepAt(int index);
    int indexOfId(const QString& id) const;
    QImage imageFor(const QString& name);
    void setStatusText(const QString& text);
    QString statusText() const;

    // Structural undo: snapshots of the whole guide before each change.
    QByteArray snapshotOf() const;
    void pushUndo(const QString& label);
    bool undoStructure();
    bool redoStructure();
    void restoreFrom(const QByteArray& snapshot);
    void syncUndoButtons();
    QWidget* textUndoTarget() const;
    void doUndo();
    void doRedo();
    void syncTopUndoButtons();
    StepUndoStack& undoHistory() { return undoStack; }

    // Texts of a step and of the guide.
    void onStepTextEdited();
    void setStepText(int index, const QString& title, const QString& desc);
    void setDocumentTitle(const QString& title);

    // Step operations (the list, the add menu and the tools ask for them).
    void deleteStep(const QString& id);
    void moveStep(int from, int to);
    void insertNoteAfter(int index, steps::Callout callout);
    void setStepCallout(const QString& id, steps::Callout callout);
    void duplicateStep(int index);
    void setStepHidden(const QString& id, bool hidden);
    void setStepSub(const QString& id, bool sub);
    QString newImageFileName();
    // False, with the reason on the status pill, when no step was added.
    bool addImageStep(const QImage& image, const QString& title);
    void pasteImageStep();
    void chooseImageStep();
    void addImageFileStep(const QString& path);
    void startCropForCurrent();
    void confirmCropForCurrent();
    void onCanvasImageChanged();
    void resetClickMarker();
    int applyBlurToAllSteps(int* stepsChanged);
    MenuPanel* addMenuPanel() const { return addMenu; }
    // Image files this window saw named or wrote for the open guide.
    const QSet<QString>& knownImageFiles() const { return seenImages; }
    // The removal of unused pictures started after the last save of a guide.
    QFuture<QStringList> imageSweep() const { return lastSweep; }

    // Rich description formatting.
    void applyCharFormat(const QTextCharFormat& format);
    void toggleBold();
    void toggleItalic();
    void toggleStrike();
    void toggleList(bool numbered);
    void insertLink();
    void applyLinkAnswer(const QString& stepId, const QString& answer);
    void clearFormatting();
    void pickTextColor();
    void pickBackgroundColor();
    void applyColorAnswer(const QString& stepId, int kind, const QString& answer);
    void syncFormatButtons();
    StepFormatBar* formatBar() const { return m_formatBar; }

    // Thumbnails.
    void scheduleThumb(const QString& id, int delayMs);
    void processThumbQueue();
    QString takeNextThumb();

    // Layout and styling.
    void populateTools();
    void restyle();
    void layoutHud();
    void setNavVisible(bool visible);
    void updateStyleSection();
    void reorderSteps(const QList<QString>& ids);

    // Text panel.
    void setTextPanelOpen(bool open);
    void setTextPanelHeight(int height);
    void syncTextPanel();
    void layoutTextPanelHandle();
    void syncStepTexts();
    void syncNotePreview();

    // Read-outs for the owner, the developer tools and the tests.
    const steps::StepDocument& document() const { return doc; }
    QString documentDir() const { return docDir; }
    int currentStepIndex() const { return currentIndex; }
    qint64 imageNumber() const { return imageCounter; }
    void setImageNumber(qint64 number) { imageCounter = number; }
    bool isSavePending() const { return saveTimer.isActive(); }
    // The current step's picture is still being decoded.
    bool isImagePending() const;
    bool isTextPanelOpen() const { return textPanelOpen; }
    int textPanelHeightValue() const { return textPanelHeight; }
    EditCanvas* canvas() const { return m_canvas; }
    StepListView* stepList() const { return m_list; }
    QLineEdit* docTitleField() const { return docTitleEdit; }
    QLineEdit* stepTitleField() const { return stepTitleEdit; }
    QTextEdit* descriptionField() const { return descEdit; }
    QStackedWidget* centerPages() const { return centerStack; }
    QLabel* hint() const { return hintLabel; }
    StepNotePreview* noteCard() const { return notePreview; }
    QLabel* zoomText() const { return zoomLabel; }
    QLabel* statusLabel() const { return statusPill; }
    QWidget* zoomControls() const;
    QWidget* textPanelWidget() const;
    PanelResizeHandle* textPanelResizeHandle() const { return textPanelHandle; }
    const QList<ToolTile*>& tools() const { return toolTiles; }
    ActionButton* cropAction() const { return cropButton; }
    ActionButton* markerAction() const { return markerButton; }
    ActionButton* blurAllAction() const { return blurAllButton; }
    ActionButton* cropConfirmAction() const { return cropConfirmButton; }
    ActionButton* structUndoAction() const { return structUndoButton; }
    ActionButton* structRedoAction() const { return structRedoButton; }
    ActionButton* addAction() const { return addButton; }
    ActionButton* topUndoAction() const { return undoButton; }
    ActionButton* topRedoAction() const { return redoButton; }
    const StepImageCache& images() const { return imageCache; }
    StepThumbnailer* thumbnailer() const { return m_thumbnailer; }
    int queuedThumbs() const { return int(thumbQueue.size()); }
    QStringList queuedThumbIds() const { return thumbQueue; }

    enum Page : int { CanvasPage = 0, NotePage = 1, HintPage = 2 };

    // Export (StepEditorExport.cpp). The save panel, then startExport().
    void promptExport(ExportFormat format, QWidget* anchor = nullptr);
    // Starts an export on a worker with a progress card over `anchor`; false
    // with the reason (empty while another export runs) when it cannot.
    bool startExport(ExportFormat format, const QString& path, QString* error, QWidget* anchor = nullptr);
    // The same export done before returning, on the calling thread.
    bool exportTo(ExportFormat format, const QString& path, QString* error, QWidget* anchor = nullptr);
    void cancelExport();
    // The export preview of the visible steps, owned by this window; null
    // while an export runs or when no step is visible.
    StepPreviewWindow* openPreview();
    QList<steps::ExportItem> buildExportItems();
    // The top bar's title, else the stored one.
    QString exportTitle() const;
    bool isExporting() const { return exporting; }
    BusyCard* exportCard() const;
    MenuPanel* exportMenu() const { return exportMenuPanel; }
    // Exported files are opened with the desktop's application; tests and
    // scripted runs turn it off.
    bool openAfterExport = true;
    // Where export jobs run; null: the global pool.
    QThreadPool* exportPool = nullptr;

    // Import of steps from other guides (StepEditorImport.cpp).
    void promptImport();
    // Copies the steps `ids` of the guide in `sourceDir` after the step at
    // `afterIndex` (below 0: the current step); the number inserted.
    int importSteps(const QString& sourceDir, const QList<QString>& ids, int afterIndex);
    StepImportDialog* importDialog() const;
    ActionButton* importAction() const { return importButton; }

    // The guide's cover (StepCoverPanel.cpp).
    static const QStringList& coverAccentPalette();
    QWidget* buildCoverRow(QWidget* parent);
    QWidget* buildCoverPanel();
    void selectCover();
    void leaveCoverMode();
    void refreshCoverPreview();
    void syncCoverPanel();
    void restyleCover();
    // The one writer of the cover. The logo name is the guide's own; with
    // `replaceLogo` a null `logo` removes "cover-logo.png", another one is
    // written under that name (a failed write keeps the old logo and says
    // why on the status pill).
    void setCover(const steps::GuideCover& cover, const QImage& logo, bool replaceLogo);
    bool isCoverMode() const { return coverMode; }
    StepCoverPreview* coverPreviewWidget() const { return coverPreview; }
    QWidget* coverPanel() const { return coverPage; }
    QToolButton* coverRowButton() const { return coverRow; }

Q_SIGNALS:
    void exported(const QString& path);
    void documentClosed(const QString& dir);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void takeDocument(const QString& dir, steps::StepDocument read, bool previousSaved);
    void buildUi();
    QWidget* buildListCard();
    void buildTopBar(QVBoxLayout* column);
    QWidget* buildCenter();
    QWidget* buildToolsPanel();
    void buildTextPanel(QVBoxLayout* column);
    void connectCanvas();
    ActionButton* makeButton(
        const QString& text, const char* glyph, int variant, bool iconOnly, QWidget* parent);
    void onToolChanged(ToolType tool);
    void onThumbRendered(quint64 generation, const QString& id, const QImage& thumb);
    void onImageLoaded(quint64 generation, const QString& name, const QImage& image);
    void takeLoadedImage(quint64 generation, const QString& name, const QImage& image);
    void storeTextPanelHeight();
    void buildAddMenu();
    void stepFocusedHistory(bool forward);
    void reselect(const QString& id);
    QString currentId() const;
    void noteImage(const QString& name);
    void sweepUnusedImages();
    int maxTextPanelHeight() const;
    void buildExportMenu();
    // Copies what the export reads into *job and marks an export running;
    // false with the reason (empty while one runs) when it cannot start.
    bool prepareExport(ExportFormat format, const QString& path, QString* error, steps::GuideExportJob* job);
    // A failure is shown over `anchor`; none without one.
    void finishExport(const steps::GuideExportResult& result, const QString& path, QWidget* anchor);

    SettingsConfig config;
    Theme theme;
    WindowChrome* chrome = nullptr;
    steps::StepDocument doc;
    QString docDir;
    int currentIndex = -1;
    bool loading = false;
    // The current step's screenshot could not be read: the canvas holds
    // nothing of the step.
    bool currentImageMissing = false;
    StepImageCache imageCache;
    qint64 imageCounter = 0;
    StepUndoStack undoStack;
    // Keeps the JSON of unchanged steps between snapshots.
    mutable StepSnapshotWriter snapshotWriter;
    QPointF cropOrigin;
    // Confirmed crops of the step on the canvas, so that the canvas's own
    // undo and redo of one moves the click point and the file name back
    // and forth. Keyed by the pictures before and after.
    struct CropEdit {
        qint64 beforeKey = 0;
        qint64 afterKey = 0;
        QPointF origin;
        QString beforeName;
        QString afterName;
    };
    QList<CropEdit> cropEdits;
    qint64 canvasImageKey = 0;
    bool cropConfirming = false;
    QString cropFailure;
    QSet<QString> seenImages;
    QFuture<QStringList> lastSweep;
    QTimer saveTimer;
    QTimer thumbRefreshTimer;
    QTimer thumbTimer;
    // A picture decoded while the window is on its way to the screen, held
    // until a turn after its first paint (see onImageLoaded); the timer runs
    // from the show until then.
    struct HeldImage {
        quint64 generation = 0;
        QString name;
        QImage image;
    };
    std::optional<HeldImage> heldImage;
    QTimer heldImageTimer;
    ExposePaintTurn* exposePaintTurn = nullptr;
    QStringList thumbQueue;
    quint64 thumbGeneration = 0;
    StepThumbnailer* m_thumbnailer = nullptr;
    bool cropping = false;
    // The canvas repeats its tool after many edits; only a change of tool
    // folds the text panel away.
    ToolType shownTool = ToolType::None;
    // A close was refused once because the guide could not be saved; the
    // next close goes through.
    bool closeRefused = false;
    // The guide as its doc.json holds it (read, or last written): a save of
    // the same guide writes nothing.
    std::optional<steps::StepDocument> stored;

    EditCanvas* m_canvas = nullptr;
    QStackedWidget* centerStack = nullptr;
    QLabel* hintLabel = nullptr;
    StepNotePreview* notePreview = nullptr;
    ShellPanel* listCard = nullptr;
    ShellBar* listHeader = nullptr;
    ActionButton* structUndoButton = nullptr;
    ActionButton* structRedoButton = nullptr;
    ActionButton* addButton = nullptr;
    StepListView* m_list = nullptr;
    ShellBar* topBar = nullptr;
    ActionButton* showListButton = nullptr;
    QLineEdit* docTitleEdit = nullptr;
    QLabel* countLabel = nullptr;
    ActionButton* undoButton = nullptr;
    ActionButton* redoButton = nullptr;
    ActionButton* exportButton = nullptr;
    QWidget* actionsBox = nullptr;
    QWidget* cropBox = nullptr;
    StudioCard* zoomHud = nullptr;
    QLabel* zoomLabel = nullptr;
    QLabel* statusPill = nullptr;
    ShellPanel* sidePanel = nullptr;
    QStackedWidget* sideStack = nullptr;
    ActionButton* cropButton = nullptr;
    ActionButton* markerButton = nullptr;
    ActionButton* blurAllButton = nullptr;
    ActionButton* cropConfirmButton = nullptr;
    MenuPanel* addMenu = nullptr;
    StepFormatBar* m_formatBar = nullptr;
    QWidget* toolGrid = nullptr;
    QGridLayout* toolLayout = nullptr;
    QList<ToolTile*> toolTiles;
    QLabel* styleHeader = nullptr;
    GroupCard* styleCard = nullptr;
    AttributeBar* attributeBar = nullptr;

    bool exporting = false;
    std::shared_ptr<std::atomic_bool> exportCancel;
    QPointer<BusyCard> exportCardWidget;
    MenuPanel* exportMenuPanel = nullptr;
    QPointer<StepImportDialog> importDialogWidget;
    ActionButton* importButton = nullptr;

    bool coverMode = false;
    QToolButton* coverRow = nullptr;
    StepCoverPreview* coverPreview = nullptr;
    QWidget* coverPage = nullptr;
    ToggleSwitch* coverEnabledSwitch = nullptr;
    QLineEdit* coverSubtitle = nullptr;
    QLineEdit* coverAuthor = nullptr;
    QLineEdit* coverDate = nullptr;
    QLabel* coverLogoPreview = nullptr;
    QList<QToolButton*> coverAccentButtons;

    ShellPanel* textPanel = nullptr;
    ActionButton* textPanelToggle = nullptr;
    QWidget* textContent = nullptr;
    QLineEdit* stepTitleEdit = nullptr;
    QTextEdit* descEdit = nullptr;
    PanelResizeHandle* textPanelHandle = nullptr;
    bool textPanelOpen = true;
    int textPanelHeight = kDefaultPanelHeight;
};

// The number at the end of an image file name's base ("step-007.png" gives
// 7); 0 when there is none or it does not fit an int.
int imageNumberOf(const QString& fileName);

} // namespace kivrel::ui

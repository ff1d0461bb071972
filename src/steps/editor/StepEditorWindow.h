#pragma once

#include "annotate/AnnotationTypes.h"
#include "config/SettingsConfig.h"
#include "steps/StepDocument.h"
#include "steps/editor/StepImageCache.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTextEdit;
class QVBoxLayout;

namespace kivrel::ui {

class ActionButton;
class AttributeBar;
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
class StepEditorWindow : public QWidget, public ThemeTarget {
    Q_OBJECT

public:
    enum ExportFormat : int { Html = 0, Pdf = 1, Markdown = 2, Docx = 3, Pptx = 4, Scorm = 5, Json = 6 };

    static constexpr int kSaveDelayMs = 600;
    static constexpr int kThumbRefreshMs = 250;
    static constexpr int kStatusMs = 4000;
    static constexpr int kCollapsedPanelHeight = 46;
    static constexpr int kDefaultPanelHeight = 200;
    static constexpr int kMinPanelHeight = 172;
    static constexpr int kMaxStoredPanelHeight = 420;

    explicit StepEditorWindow(const SettingsConfig& config, QWidget* parent = nullptr);
    ~StepEditorWindow() override;

    bool openDocument(const QString& dir, QString* error);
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

    // Structural undo is not built yet: these keep its call sites.
    void pushUndo(const QString& label);
    void undoStructure();
    void redoStructure();
    void onStepTextEdited();
    // Step operations the list asks for.
    void setStepHidden(const QString& id, bool hidden);
    void setStepSub(const QString& id, bool sub);

    // Thumbnails.
    void scheduleThumb(const QString& id, int delayMs);
    void processThumbQueue();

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
    int imageNumber() const { return imageCounter; }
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
    const StepImageCache& images() const { return imageCache; }
    StepThumbnailer* thumbnailer() const { return m_thumbnailer; }
    int queuedThumbs() const { return int(thumbQueue.size()); }

    enum Page : int { CanvasPage = 0, NotePage = 1, HintPage = 2 };

Q_SIGNALS:
    void exported(const QString& path);
    void documentClosed(const QString& dir);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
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
    void syncTopUndoButtons();
    void storeTextPanelHeight();
    int maxTextPanelHeight() const;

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
    int imageCounter = 0;
    QTimer saveTimer;
    QTimer thumbRefreshTimer;
    QTimer thumbTimer;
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
    QWidget* toolGrid = nullptr;
    QGridLayout* toolLayout = nullptr;
    QList<ToolTile*> toolTiles;
    QLabel* styleHeader = nullptr;
    GroupCard* styleCard = nullptr;
    AttributeBar* attributeBar = nullptr;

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

#pragma once

#include "annotate/AnnotationTypes.h"
#include "config/SettingsConfig.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QWidget;

namespace kivrel::edit {
struct BackgroundSettings;
}

namespace kivrel::ui {

class ActionButton;
class BackgroundPanel;
class AttributeBar;
class EditCanvas;
class GroupCard;
class PanelResizeHandle;
class RailIconButton;
class ShellBar;
class ShellHeadBar;
class ShellPanel;
class StudioCard;
class ToolTile;
class WindowChrome;

// The image editor: a studio window with its own top bar, a rail of
// sections down the left edge, a resizable side panel with one page per
// section and the editing canvas. It writes nothing itself: every result
// (copy, save, pin, upload, autosave, a new screenshot to stitch) leaves
// through a signal for the application controller.
class EditWindow : public QWidget, public ThemeTarget {
    Q_OBJECT

public:
    enum Section : int { Annotate = 0, Crop = 1, Background = 2, Stitch = 3 };

    static constexpr int kMinPanelWidth = 264;
    static constexpr int kMaxPanelWidth = 520;
    static constexpr int kDefaultPanelWidth = 304;
    static constexpr int kAutosaveDelayMs = 800;
    // Room the window buttons take at the top bar's right end.
    static constexpr int kChromeButtonsWidth = 138;

    explicit EditWindow(const SettingsConfig& config, QWidget* parent = nullptr);
    ~EditWindow() override;

    void applyConfig(const SettingsConfig& config);
    void setTheme(const Theme& theme) override;
    void setSection(Section section);
    Section currentSection() const { return m_section; }
    void setPanelVisible(bool visible);
    bool isPanelVisible() const { return m_panelVisible; }
    void setPanelWidth(int width);
    int panelWidth() const { return m_panelWidth; }
    QWidget* panel(Section section) const;
    int toolColumnsFor(int width) const;
    int toolColumns() const { return m_toolColumns; }
    void populateTools();
    void reflowTools();
    void restyle();
    void syncChrome();
    void applyChromeLayout();
    void placePanelHandle();
    void askToFlatten(std::function<void()> then);
    bool isFlattenQuestionOpen() const { return m_flattenOpen; }

    // Input and output (EditWindowIo.cpp).
    void openImage(const QImage& image);
    void openRecord(const QImage& image, const QRectF& selection, double scale,
        const QString& annotationsJson, const QString& seqCounterJson);
    void importImageForStitch();
    void outputCopy();
    void outputSave();
    void outputPin();
    void outputCloud();
    void scheduleAutosave();
    void syncUndoRedo();
    void setStatusText(const QString& text);
    QString statusText() const;
    void layoutHud();
    bool isAutosavePending() const { return m_autosave.isActive(); }

    // The rectangle a pin of this image takes: its top-left at the canvas's
    // global top-left, its size the image's in logical pixels of the
    // canvas's screen.
    QRect pinRectFor(const QImage& image) const;

    void updateStyleSection();
    void rebuildBackgroundPanel();
    // Changes the document's background as one undo step of `key`.
    void mutateBackground(
        const QString& key, const std::function<void(edit::BackgroundSettings&)>& change, bool refit);
    // Draws the generated pattern for the present layout, at most 640 px on
    // its longer side.
    void regenerateBackground();
    BackgroundPanel* backgroundPanel() const { return m_backgroundPanel; }

    EditCanvas* canvas() const { return m_canvas; }
    AttributeBar* attributeBar() const { return m_attributeBar; }
    const QList<ToolTile*>& toolTiles() const { return m_tiles; }
    const QList<RailIconButton*>& railButtons() const { return m_railButtons; }
    QWidget* topBar() const;
    QWidget* sideHeader() const;
    const SettingsConfig& config() const { return m_config; }
    const Theme& theme() const { return m_theme; }

public Q_SLOTS:
    void addStitchImage(const QImage& image);

Q_SIGNALS:
    void markerSnapChanged(bool on);
    void copyRequested(QImage image);
    void saveRequested(QImage image);
    void pinRequested(QImage image, QRect globalRect);
    void cloudRequested(QImage image);
    void stitchCaptureRequested();
    void closed();
    void autosaveRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildUi();
    void buildTopBar();
    void buildSideHeader();
    void buildRail();
    QWidget* buildToolsPanel();
    QWidget* buildCropPanel();
    QWidget* buildBackgroundPanel();
    QWidget* buildStitchPanel();
    void buildHud();
    // A ghost button that shows only its icon.
    ActionButton* makeIconButton(const QString& text, const char* icon, const char* name, QWidget* parent);
    void connectCanvas();
    void onRailClicked(Section section);
    void onModeChanged();
    void onAnnotationActivated();
    void onToolChanged(ToolType tool);
    void onLayersChanged();
    void onAttributesChanged();
    void confirmThenTransform(const QString& title, const QString& text, void (EditCanvas::*transform)());
    // Renders the document for an output; a null result is reported on the
    // status label and gives nothing to emit.
    QImage renderForOutput();
    // Emits the autosave that is still waiting, at once.
    void flushAutosave();
    // Adds loaded images as stitch layers on one side; the files that gave
    // none are reported on the status label.
    void addStitchImages(const QList<QImage>& images, int side, int skipped);
    void showAndActivate();
    // After a background change: the pattern drawn again when its inputs
    // changed, the canvas laid out and the autosave restarted.
    void backgroundApplied(bool refit);
    // Draws the generated pattern when the document's needs another one.
    void refreshGenerated();

    bool m_flattenOpen = false;
    QTimer m_autosave;
    SettingsConfig m_config;
    Theme m_theme = Theme::light();
    WindowChrome* m_chrome = nullptr;
    Section m_section = Annotate;
    bool m_sectionEntered = false;
    EditCanvas* m_canvas = nullptr;
    QStackedWidget* m_pages = nullptr;
    QWidget* m_toolsPage = nullptr;
    QWidget* m_cropPage = nullptr;
    QWidget* m_backgroundPage = nullptr;
    QWidget* m_stitchPage = nullptr;
    AttributeBar* m_attributeBar = nullptr;
    QList<ToolTile*> m_tiles;
    QWidget* m_toolsGrid = nullptr;
    QGridLayout* m_toolsLayout = nullptr;
    QList<RailIconButton*> m_railButtons;
    QLabel* m_styleTitle = nullptr;
    GroupCard* m_styleGroup = nullptr;
    QLabel* m_styleHint = nullptr;
    QGridLayout* m_grid = nullptr;
    ShellBar* m_topBar = nullptr;
    QHBoxLayout* m_topLayout = nullptr;
    QLabel* m_topTitle = nullptr;
    ShellHeadBar* m_sideHeader = nullptr;
    QLabel* m_sideTitle = nullptr;
    ShellPanel* m_rail = nullptr;
    ShellPanel* m_sidePanel = nullptr;
    PanelResizeHandle* m_resizeHandle = nullptr;
    int m_panelWidth = kDefaultPanelWidth;
    int m_toolColumns = 4;
    ActionButton* m_panelToggle = nullptr;
    bool m_panelVisible = true;
    ActionButton* m_undo = nullptr;
    ActionButton* m_redo = nullptr;
    QWidget* m_actionsBox = nullptr;
    QWidget* m_cropActionsBox = nullptr;
    StudioCard* m_zoomBar = nullptr;
    QLabel* m_zoomLabel = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_stitchCount = nullptr;
    ActionButton* m_flattenButton = nullptr;
    QWidget* m_snapRow = nullptr;
    BackgroundPanel* m_backgroundPanel = nullptr;
    QString m_generatedFor; // what the generated pattern was drawn for
    QString m_backgroundKey; // change key of the panel's change under way
    bool m_regenerateQueued = false;
};

} // namespace kivrel::ui

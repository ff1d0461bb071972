#pragma once

#include "annotate/AnnotationTypes.h"
#include "ui/Theme.h"

#include <QByteArray>
#include <QFrame>
#include <QIcon>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class QLayout;
class QLineEdit;

namespace kivrel {
class AnnotationManager;
}

namespace kivrel::ui {

class ColorBoard;
class EyedropperLayer;
class MenuPanel;
class SettingsComboBox;

// The strip of controls that edits the options of the current annotation
// tool (colour, width, arrow head, numbering, mosaic strength, text style,
// watermark and so on). It reads the options from its AnnotationManager
// whenever it builds its controls and writes every change straight back;
// it keeps no option of its own and knows nothing of the canvas.
//
// flowWidth <= 0 gives the capture overlay's single-row floating bar;
// flowWidth > 0 a panel of exactly that width whose controls wrap onto
// rows (the image and step editors). The bar starts hidden with no tool;
// a tool from 1 to 15 shows it with that tool's controls.
class AttributeBar : public QFrame {
    Q_OBJECT
public:
    // One choice of a segmented control.
    struct SegmentItem {
        QString label;
        int value = 0;
        QIcon icon;
        // ASCII name of the choice, kept as the button's "kivrelSegmentKey".
        QString key;
    };

    // `manager` is not owned and must outlive the bar.
    AttributeBar(kivrel::AnnotationManager* manager, QWidget* parent = nullptr, int flowWidth = 0);
    ~AttributeBar() override;

    // A sampler of the host's own picture for the eyedropper (a point in
    // window coordinates and a square size); empty: the eyedropper grabs
    // the window.
    std::function<QImage(const QPointF&, int)> eyedropperSampler;

    // A bar the host shows right above or below this one (the capture
    // overlay's tool bar): the colour board opens clear of both.
    void setColorBoardNeighbour(QWidget* bar) { m_boardNeighbour = bar; }

    void setTool(kivrel::ToolType tool);
    // Rebuilds the controls of the same tool (after the host changed an
    // option itself, for example with the mouse wheel on the canvas).
    void refresh();
    void setTheme(const Theme& theme);
    // Resizes a panel; a single-row bar never turns into a panel.
    void setFlowWidth(int width);
    void clearControls();
    void rebuild();

    // The dimming segment's index (0 light, 1 medium, 2 dark) nearest to a
    // spotlight dimming; halfway between two levels picks the medium one.
    static int nearestDimLevel(double dim);

    kivrel::ToolType tool() const { return m_tool; }
    int flowWidth() const { return m_flowWidth; }
    const Theme& theme() const { return m_theme; }
    // The colour board popup once it has been opened, else null.
    ColorBoard* colorBoardWidget() const;
    // The watermark panel's time-token menu once it has been opened, else null.
    MenuPanel* timeMenuWidget() const;

Q_SIGNALS:
    // The rectangle/ellipse choice of tools 1 and 2: the host switches its
    // current tool (the bar leaves the manager's tool alone).
    void toolVariantChanged(kivrel::ToolType tool);
    // An option was committed (at most one undo step was recorded).
    void attributesChanged();
    // An option changed live (dragging, typing, hovering): repaint only.
    void previewChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    bool isPanel() const { return m_flowWidth > 0; }
    // What the controls of the current tool show, from the manager.
    QByteArray shownState() const;
    // Shows or hides the bar as rebuild() would, with the controls it has.
    void showBuilt();
    void restyle();
    void scheduleLibraryRebuild();
    void addControl(QWidget* control);
    void addSegmentControl(
        const QList<SegmentItem>& items, int current, const std::function<void(int)>& onPick);
    void addShapeSegment(bool round, const std::function<void(bool)>& onPick);
    void addThicknessSlider();
    void addFontSizeSlider(int minimum);
    void addSequenceControls();
    void addZoomPill();
    QIcon segmentIcon(const QString& name) const;
    void commitStep();

    // Control builders.
    void addSeparator();
    QWidget* makeSlider(const QString& iconName, const QString& label, int min, int max, int value,
        const std::function<void(int)>& onValue, bool commitOnRelease, const QString& colour);
    QWidget* makePill(const QString& name, const QString& iconName, const QString& tooltip, int margin);
    QWidget* makeHintPill(const QString& iconName, const QString& text);
    QWidget* makeSegment(
        const QList<SegmentItem>& items, int current, const std::function<void(int)>& onPick);
    QWidget* makeToggleButton(const QString& key, const QString& tooltip, const QIcon& icon, bool checked,
        const std::function<void(bool)>& onToggle, const QString& text);
    SettingsComboBox* makeFontCombo();
    QWidget* makeThicknessCapsule();
    QWidget* makeSwatches();
    QWidget* makeWatermarkPanel();
    void toggleTimeMenu(QLineEdit* field, QWidget* anchor);

    // Colours: the colour board popup and the eyedropper.
    void toggleColorBoard();
    void repositionColorBoard();
    void closeColorBoard();
    void startEyedropper();
    void finishEyedropper(const QColor& colour, bool picked);
    void applySwatchColor(const QString& colour);
    void commitBoardColor(const QString& colour);

    QPointer<EyedropperLayer> m_eyedropper;
    QPointer<ColorBoard> m_colorBoard;
    QPointer<QWidget> m_boardNeighbour;
    // The time-token menu of the watermark panel, kept while the window stays.
    QPointer<MenuPanel> m_timeMenu;
    kivrel::AnnotationManager* m_manager = nullptr;
    Theme m_theme = Theme::light();
    kivrel::ToolType m_tool = kivrel::ToolType::None;
    QLayout* m_layout = nullptr;
    int m_flowWidth = 0;
    // shownState() as the controls were last built; empty before the first build.
    QByteArray m_builtState;
};

} // namespace kivrel::ui

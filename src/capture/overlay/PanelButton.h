#pragma once

#include "annotate/AnnotationTypes.h"
#include "ui/ShownTexts.h"
#include "ui/Theme.h"

#include <QEvent>
#include <QIcon>
#include <QPointF>
#include <QToolButton>

#include <functional>
#include <optional>

namespace kivrel::ui {

// The colour at half its opacity: the hover fill of the bars' buttons.
QColor halfAlpha(QColor c);

// The icon of a tool in a colour and size, drawn once per process.
QIcon sharedToolIcon(ToolType tool, const QColor& colour, int size);

// The icon-and-label button of the capture bars: the tool bar and the
// scrolling-capture action bar.
class PanelButton : public QToolButton, public ShownTexts {
public:
    PanelButton(const Theme& theme, QWidget* parent);

    Theme theme;
    bool showText = true;
    QIcon normalIcon;
    QIcon checkedIcon;
    int iconPixels = 18;

    // The width of a labelled button: its label's advance at 10 px plus room
    // (40 to 88 px).
    static int textWidthFor(const QString& label, const QFont& font);
    // The font the label is drawn in under the icon.
    QFont labelFont() const;
    // The label under the icon, centred across the whole button.
    QList<ShownText> shownTexts() const override;

protected:
    void paintEvent(QPaintEvent*) override;
};

// The drag tracker of the floating bars: a press records where it began, a
// move of more than 4 px (|dx| + |dy|) turns it into a drag of the bar.
class BarDrag {
public:
    struct Step {
        std::optional<QPoint> moveTo; // the bar's new top-left
        bool consumed = false; // the event was part of a drag
    };
    // Follows a press, move or release at a global position; `barPos` is
    // where the bar is now.
    Step follow(QEvent::Type type, const QPointF& globalPos, QPoint barPos);
    bool isPressed() const { return m_pressed; }

private:
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_pressPos;
    QPoint m_startPos;
};

// A bar's event filter for its buttons: a press (of the left button, or of
// any with `anyButton`) starts the tracking; the moves and the release of a
// drag go to `handleDrag` and not to the button. True: consumed.
bool filterBarButtonDrag(QToolButton* button, QEvent* event, bool anyButton, const BarDrag& drag,
    const std::function<bool(QEvent*, const QPointF&)>& handleDrag);

} // namespace kivrel::ui

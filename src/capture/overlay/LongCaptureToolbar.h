#pragma once

#include "annotate/AnnotationTypes.h"
#include "capture/overlay/PanelButton.h"
#include "ui/Theme.h"

#include <QFrame>
#include <QList>
#include <QPointF>
#include <QRect>

class QHBoxLayout;

namespace kivrel::ui {

// The small bar of a running scrolling capture: save, pin, copy, edit and
// cancel. It only reports the chosen action; the overlay acts on it. The
// user can drag it (with any mouse button) and it stays inside `bounds`.
class LongCaptureToolbar : public QFrame {
    Q_OBJECT
public:
    enum Action { Save = 0, Pin = 1, Copy = 2, Edit = 3, Cancel = 4 };
    Q_ENUM(Action)

    explicit LongCaptureToolbar(QWidget* parent);

    // The rectangle, in the parent's coordinates for a child bar and global
    // ones for a window, that the bar must stay inside; null: anywhere.
    QRect bounds;

    PanelButton* button(Action action) const;
    void setTheme(const Theme& theme);
    void setShowText(bool on);
    // Moves the bar as close to `topLeft` as the bounds allow; emits moved()
    // when its position changed.
    void moveClamped(QPoint topLeft);
    // The drag tracker: true when the event was part of a drag.
    bool handleDrag(QEvent* event, const QPointF& globalPos);

Q_SIGNALS:
    void actionTriggered(kivrel::ui::LongCaptureToolbar::Action action);
    void moved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Entry {
        Action action = Save;
        ToolType icon = ToolType::None;
        PanelButton* button = nullptr;
    };

    void restyle();

    Theme m_theme = Theme::light();
    bool m_showText = true;
    QHBoxLayout* m_layout = nullptr;
    QList<Entry> m_buttons;
    BarDrag m_drag;
};

} // namespace kivrel::ui

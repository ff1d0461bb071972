#pragma once

#include "ui/Theme.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QPushButton;
class QScrollArea;

namespace kivrel::ui {

class ToolbarLayoutEditor;

// The card in which the capture tool bar is arranged without leaving the
// overlay: a child covering its host, dimming it, with a card that holds
// the layout editor above "cancel" and "done", beside the bar it configures
// when given its place, else centred. Edits are passed on at once and the
// card grows with the editor; cancel (or Esc) passes the session's starting
// layout on again. A card that would be taller than its host keeps its
// buttons in view and scrolls the editor instead. The card moves by its
// empty parts; a press outside it closes it. It never
// hides itself: the host does on closeRequested. GUI thread only.
class ToolbarConfigDialog : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxCardWidth = 560;
    static constexpr int kMargin = 8;
    // The room between the card and the bar it is anchored to.
    static constexpr int kAnchorGap = 8;
    // The least height of the scrolled editor on a host too low for more.
    static constexpr int kMinToolsHeight = 60;

    explicit ToolbarConfigDialog(QWidget* parent = nullptr);

    void setTheme(const Theme& theme);
    void setConfig(const QString& json);
    void beginSession(const QString& json);
    // The rectangle (in this widget) of what the card configures; the card
    // opens beside it. An empty one centres the card.
    void setAnchor(const QRect& anchor);
    // The part of this widget the card may take (in this widget): the
    // screen's work area, clear of docks and panels. Empty: all of it.
    void setRoom(const QRect& room);
    QRect room() const;
    void layoutCard();
    QRect centeredCard() const;
    QRect clampedIntoWindow(const QRect& r) const;
    QRect cardRect() const;

    ToolbarLayoutEditor* editor() const { return m_editor; }
    // The area that shows the editor, scrolling it when the card is capped.
    QScrollArea* toolsArea() const { return m_tools; }
    QPushButton* doneButton() const { return m_done; }
    QPushButton* cancelButton() const { return m_cancel; }
    QString sessionConfig() const { return m_sessionConfig; }
    QPoint cardOffset() const { return m_cardOffset; }

public Q_SLOTS:
    void cancel();

Q_SIGNALS:
    void configChanged(const QString& json);
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint clampShift(const QRect& r) const;
    int cardWidth() const;
    // The height of the editor's area: the whole editor when the card fits
    // the host with its margins, else what fits.
    int toolsHeight() const;

    Theme m_theme = Theme::light();
    ToolbarLayoutEditor* m_editor = nullptr;
    QScrollArea* m_tools = nullptr;
    QPushButton* m_done = nullptr;
    QPushButton* m_cancel = nullptr;
    QString m_sessionConfig;
    QRect m_anchor;
    QRect m_room;
    QPoint m_cardOffset;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_offsetAtPress;
};

} // namespace kivrel::ui

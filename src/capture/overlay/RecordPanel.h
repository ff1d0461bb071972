#pragma once

#include "record/RecordTypes.h"
#include "record/ui/RecordPainting.h"
#include "ui/ShownTexts.h"
#include "ui/Theme.h"

#include <QWidget>

namespace kivrel::ui {

// The card in which the user sets up a screen recording after selecting a
// region in the capture overlay: five toggles (the camera disabled, saying
// so, when there is none), three start buttons, close, full display and the
// size of the selection. It draws itself, hit-tests its own element rectangles and
// reports choices by signals; the overlay turns a start into a request. The
// keyboard works it too: Tab and the arrows move a visible focus over the
// elements, Return or Space acts on the focused one (quick recording until
// the focus moves).
class RecordPanel : public QWidget, public ShownTexts {
    Q_OBJECT
public:
    enum class Element : int {
        Close = 0,
        Fullscreen = 1,
        Camera = 2,
        Microphone = 3,
        SystemAudio = 4,
        ClickEffect = 5,
        KeyCaptions = 6,
        QuickRecording = 7,
        GifRecording = 8,
        RecordAndEdit = 9,
    };
    using Hit = record::HitEntry<Element>;

    explicit RecordPanel(QWidget* parent = nullptr);

    void setTheme(const Theme& theme);
    void setSizeText(const QString& text);
    QString sizeText() const { return m_sizeText; }
    void setPrefs(const record::RecordPrefs& prefs);
    record::RecordPrefs prefs() const { return m_prefs; }
    void setMicAvailable(bool available);
    void setCameraAvailable(bool available);
    void setFullscreen(bool fullscreen);

    QRect elementRect(Element element) const { return record::elementRectIn(m_hits, element); }
    int hitAt(const QPoint& pos) const { return record::hitIndexAt(m_hits, pos); }
    const QList<Hit>& hits() const { return m_hits; }
    int hoverIndex() const { return m_hover; }
    void activate(Element element);
    // The element the keyboard acts on, and whether its focus ring shows.
    Element focusElement() const;
    bool focusRingShown() const { return m_focusVisible && hasFocus(); }
    // A key typed while the panel's host has the focus: handled as if the
    // panel had it. False when the panel has no use for the key.
    bool handleKey(QKeyEvent* event);
    // What the camera toggle's tip says without a camera.
    static QString noCameraText();
    // The tip of an element: the keys that work it (Esc on close, Return on
    // the focused element), or why the camera is off; empty for none.
    QString toolTipFor(Element element) const;
    QList<ShownText> shownTexts() const override;

Q_SIGNALS:
    void closeRequested();
    void fullscreenToggled();
    void prefsChanged();
    void micToggleRequested();
    void cameraToggleRequested();
    void startRequested(kivrel::record::RecordKind kind, kivrel::record::RecordMode mode);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void layoutHits();
    QString labelFor(Element element) const;
    // Moves the focus by `step` enabled elements, round the panel.
    void moveFocus(int step);
    void paintFocusRing(QPainter& p);
    void paintToggle(QPainter& p, const Hit& hit, bool hovered);
    void paintStart(QPainter& p, const Hit& hit, bool hovered);
    // The size chip between close and full display.
    QRect chipRect() const;
    QFont startFont(Element element) const;

    Theme m_theme = Theme::light();
    record::RecordPrefs m_prefs;
    QString m_sizeText = QStringLiteral("0 × 0");
    bool m_fullscreen = false;
    bool m_micAvailable = true;
    bool m_cameraAvailable = false;
    QList<Hit> m_hits;
    int m_hover = -1;
    int m_pressed = -1;
    int m_focus = -1; // index into m_hits
    bool m_focusVisible = false;
    QRect m_toggleCard;
    QRect m_actionCard;
};

} // namespace kivrel::ui

#pragma once

#include "record/RecordTypes.h"
#include "record/ui/RecordPainting.h"
#include "ui/ShownTexts.h"
#include "ui/Theme.h"
#include "ui/ThemeTarget.h"

#include <QWidget>

class QPainter;
class QPainterPath;

namespace kivrel::ui {

// The small floating window of a recording: a set-up card before it
// starts, a dark bar with stop and clock, microphone level, pause, restart,
// delete and collapse while it runs, a pill with only the clock when
// collapsed, and a confirmation card before stop, restart or delete. It
// draws everything itself, drags itself and reports every decision by a
// signal; the recording controller calls the setters back. Its buttons tell
// what they do (with the key, where one works) in tool tips; a muted
// microphone is struck through and a live one shows its input level.
class RecordToolbar : public QWidget, public ThemeTarget, public ShownTexts {
    Q_OBJECT
public:
    enum State : int { SetUp = 0, Starting = 1, Recording = 2, Paused = 3 };
    enum class Element : int {
        Start = 0,
        Microphone = 1,
        SystemAudio = 2,
        Kind = 3,
        Close = 4,
        Collapse = 5,
        Stop = 6,
        Pause = 7,
        Restart = 8,
        Delete = 9,
        Expand = 10,
        Confirm = 11,
        Cancel = 12,
    };
    using Hit = record::HitEntry<Element>;

    explicit RecordToolbar(QWidget* parent = nullptr);

    void setTheme(const Theme& theme) override;
    void setState(State state);
    State state() const { return m_state; }
    void setElapsedMs(long long elapsedMs);
    void setMicrophone(bool on);
    void setSystemAudio(bool on);
    void setKind(record::RecordKind kind);
    void setQuick(bool quick);
    void setMicLevel(double level);
    double micLevel() const { return m_micLevel; }
    // Whether the microphone button can turn the microphone on (it is part
    // of the recording); false: the button only says there is none.
    void setMicUsable(bool usable);
    // The global key that stops the recording, as shown to the user; empty
    // when there is none.
    void setStopKeyText(const QString& text);
    // The tool tip of an element; empty when it has none.
    QString toolTipFor(Element element) const;
    QList<ShownText> shownTexts() const override;
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    void showConfirm(const QString& kind);
    void hideConfirm();
    QString confirmText() const { return m_confirmText; }

    QSize contentSize() const;
    // The clock as drawn: "00:00:00" while starting, else the elapsed time.
    QString clockText() const;
    static QString clockTextFor(long long elapsedMs);

    QRect elementRect(Element element) const { return record::elementRectIn(m_hits, element); }
    int hitAt(const QPoint& pos) const { return record::hitIndexAt(m_hits, pos); }
    void activate(Element element);

Q_SIGNALS:
    void startRequested();
    void stopConfirmed();
    void pauseToggled();
    void restartConfirmed();
    void deleteConfirmed();
    void closeRequested();
    void micToggled();
    void systemAudioToggled();
    void kindToggled();
    void collapsedChanged(bool collapsed);
    // A question (stop, restart, delete) opened, and one that closed without
    // its answer (cancelled); an answered question only emits its answer.
    void confirmOpened();
    void confirmDismissed();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum class Mode { Confirmation, Pill, Bar, SetUp };
    // A text of the current mode: where it is drawn and in which font; it
    // is elided to `room`.
    struct Caption {
        QString part;
        QString text;
        QFont font;
        QRect box;
        int room = 0;
        Qt::Alignment align = Qt::AlignCenter;
        // Broken into lines within the box where one line is too narrow.
        bool wrap = false;
    };
    // The widths of the set-up card's kind button and the question's
    // buttons, from their captions in the language shown.
    int kindWidth() const;
    int questionButtonWidth(const QString& text, int least) const;
    QString questionButtonText() const;
    QList<Caption> captions() const;
    void drawCaption(QPainter& p, const QString& part) const;
    Mode mode() const;
    bool running() const { return m_state >= Starting && m_state <= Paused; }
    void applySize();
    void layoutHits();
    void updateShape();
    void paintConfirmation(QPainter& p, const QRect& card);
    void paintPill(QPainter& p, const QRect& card);
    void paintBar(QPainter& p, const QRect& card);
    void paintSetUp(QPainter& p, const QRect& card);
    void paintLevel(QPainter& p, const QPainterPath& clip, const QRect& area);
    QColor clockColour() const;
    bool hovered(Element element) const;

    Theme m_theme = Theme::light();
    State m_state = SetUp;
    long long m_elapsedMs = 0;
    bool m_microphone = false;
    bool m_systemAudio = true;
    bool m_quick = true;
    bool m_collapsed = false;
    record::RecordKind m_kind = record::RecordKind::Video;
    double m_micLevel = 0;
    bool m_micUsable = true;
    QString m_stopKeyText;
    QString m_confirmText;
    QList<Hit> m_hits;
    int m_hover = -1;
    int m_pressed = -1;
    QPoint m_pressGlobal;
    bool m_dragging = false;
    // Without a window manager the window follows the pointer itself.
    bool m_followPointer = false;
    QPoint m_dragWindowOrigin;
};

} // namespace kivrel::ui

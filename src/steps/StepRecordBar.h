#pragma once

// The floating card shown while a step guide is recorded: the step count,
// the scope, pause, finish and discard (with a confirmation panel). It owns
// no recording logic and never takes keyboard focus.

#include "ui/ShownTexts.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace kivrel::ui {

class StepRecordBar : public QWidget, public ShownTexts {
    Q_OBJECT
public:
    enum Element : qint32 {
        PauseButton = 0,
        FinishButton = 1,
        DiscardButton = 2,
        ConfirmDiscard = 3,
        CancelDiscard = 4,
    };
    struct HitArea {
        Element element = PauseButton;
        QRect rect; // widget coordinates
    };

    // Room around the card for its shadow.
    static constexpr int kMargin = 18;

    explicit StepRecordBar(QWidget* parent = nullptr);
    ~StepRecordBar() override;

    QSize contentSize() const;
    QRect contentGlobalRect() const;
    QRect elementRect(Element element) const;
    int hitAt(const QPoint& point) const;

    void setStepCount(int count);
    void setPaused(bool paused);
    void setIgnoredCount(int count);
    void setScopeText(const QString& text);
    void showDiscardConfirm();
    void activate(Element element);
    void applySize();
    void relayout();

    int stepCountShown() const { return stepCount; }
    // The step count as painted, its font and the box it is painted in
    // (widget coordinates), left of the pause button.
    QString countText() const;
    QFont countFont() const;
    QRect countTextRect() const;
    QList<ShownText> shownTexts() const override;
    bool isConfirming() const { return confirming; }
    bool isFlashing() const { return flash; }
    bool isPausedLook() const { return paused; }

Q_SIGNALS:
    void pauseToggled();
    void finishRequested();
    void discardConfirmed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString countTextFor(int count, bool pausedLook) const;
    QFont questionFont() const;
    // The discard question as drawn: its lines joined by "\n".
    QString shownQuestion() const;
    int normalWidth() const;
    void paintConfirm(QPainter& painter, const QRectF& card);
    void paintNormal(QPainter& painter, const QRectF& card);
    // A filled button with a white caption, lighter under the mouse.
    void paintTextButton(QPainter& painter, Element element, QColor fill, int hoverLighter, double radius,
        const QString& text);

    int stepCount = 0;
    int ignoredCount = 0;
    bool paused = false;
    bool confirming = false;
    QString scopeText;
    QList<HitArea> hits;
    int hoverIndex = -1;
    int pressIndex = -1;
    QPoint pressGlobal;
    bool dragging = false;
    QTimer flashTimer;
    bool flash = false;
    // Without a compositor the window is cut to the card and the card is
    // painted opaque: X11 would show the shadow margin black.
    bool opaque = false;
    // Without a window manager a system move is refused: the bar follows
    // the pointer itself from this offset.
    bool manualMove = false;
    QPoint moveOffset;
};

} // namespace kivrel::ui

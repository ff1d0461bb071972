#pragma once

// Turns the global mouse presses and releases of a guide recording into
// clicks, double clicks and ignored presses (with their reason).

#include "steps/StepDocument.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <array>
#include <functional>

namespace kivrel::steps {

class ClickFilter {
public:
    struct Config {
        double doubleClickMs = 400; // press to press
        double doubleClickDistance = 8;
        double repeatPressMs = 80;
        double dragDistance = 6;
        double barQuietMs = 300; // after a button of the record bar
        double zoneMargin = 4; // excluded zones grow by this on every side
    };

    struct Event {
        bool down = false; // press true, release false
        qint32 button = 0; // 1 left, 2 right, others other buttons
        QPointF pos;
        double time = 0; // host ms
    };

    enum Reason : qint32 {
        NoReason = 0,
        Paused = 1,
        OnExcludedZone = 2,
        RepeatedPress = 3,
        Dragged = 4,
        OtherButton = 5,
        OutOfScope = 6,
        QuietPeriod = 7,
    };

    struct Outcome {
        qint32 kind = 0; // 0 nothing, 1 a click, 2 the second click of a double click
        Reason reason = NoReason;
        StepKind stepKind = StepKind::Click;
        QPointF pos; // the press for clicks and drags, else the event's
        double time = 0;
    };

    Outcome feed(const Event& event);
    // Pausing also forgets a pending press.
    void setPaused(bool on);
    // Forgets the pending press, the last click, the quiet time and the
    // counters; configuration, pause, zones and scope test stay.
    void reset();
    quint32 ignored(Reason reason) const;

    Config config;
    bool paused = false;
    QList<QRectF> zones;
    std::function<bool(const QPointF&)> inScope; // empty: everything is in scope
    double ignoreUntil = -1;

    bool pressDown = false;
    bool pressRejected = false;
    Reason pressReason = NoReason;
    qint32 pressButton = 0;
    QPointF pressPos;
    double pressTime = 0;
    bool hasLastClick = false;
    qint32 lastClickButton = 0;
    QPointF lastClickPos;
    double lastClickTime = 0;
    double lastPressTime = -1e12;
    qint32 lastPressButton = 0;
    std::array<quint32, 8> ignoredCounts {};

private:
    Outcome reject(Reason reason, const Event& event);
};

} // namespace kivrel::steps

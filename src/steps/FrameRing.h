#pragma once

// The last live frames of every display during a guide recording, the
// windows they showed, and the step picture cut from one of them.

#include "config/KeyCombo.h"
#include "steps/StepDocument.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QString>

#include <deque>

namespace kivrel::steps {

// One on-screen window, front to back in lists.
struct WindowRect {
    quint64 windowId = 0;
    qint64 pid = 0;
    QRectF rect;
    QString appName;
    QString title;
};

class FrameRing {
public:
    struct Frame {
        quint32 displayId = 0;
        QRect geometry; // global logical
        double scale = 1; // device pixels per logical unit
        QImage image;
        double time = 0; // host ms
        quint64 seq = 0; // given by the ring, 1 for the first frame
        QList<WindowRect> windows;
    };
    struct DisplayFrames {
        quint32 displayId = 0;
        std::deque<Frame> frames; // oldest first
    };

    void add(Frame frame);
    DisplayFrames& displayFor(quint32 displayId);
    // The sequence counter goes on.
    void clear();
    int count() const;
    // The newest frame of the display under the point not later than
    // `time`, over all displays there the latest; null when none.
    const Frame* pick(const QPointF& point, double time) const;
    // The newest frame of the first display under the point.
    const Frame* latestAt(const QPointF& point) const;

    qint32 perDisplay = 3;
    quint64 sequence = 0;
    std::deque<DisplayFrames> displays; // pointers into it stay valid until add() or clear()
};

// Index of the first window containing the point, -1 when none.
int windowIndexAt(const QList<WindowRect>& windows, const QPointF& point);
// Whether the point belongs to process `pid`: the window under it decides,
// or the frontmost window when none is; false for an empty list.
bool pointBelongsToApp(const QList<WindowRect>& windows, qint64 pid, const QPointF& point);

struct StepShot {
    QImage image; // device pixels, pixel ratio 1
    QPointF click; // in pixels of `image`
    QRectF crop; // global logical rectangle shown
};

// The step picture: the whole display, the recorded region, or the
// recorded window (with room around a click outside it).
StepShot makeStepShot(const FrameRing::Frame& frame, const QPointF& point, RecordScope scope,
    const WindowRect* window, double margin, const QRectF& region);

// Whether a key down is the trigger combination. `modifiers` are the input
// monitor's bits (1 Ctrl, 2 Shift, 4 Alt, 8 Super); a combo's command flag
// (`meta`) is Ctrl and its control flag (`ctrl`) is Super, as the global
// hotkeys grab them.
bool keyTriggerMatches(const KeyCombo& combo, int key, quint8 modifiers);

// The red ring of a click step: annotation JSON of one ellipse around the
// point; `seqCounters` receives the sequence-counter JSON.
QString clickMarkerAnnotations(const QPointF& point, double radius, QString* seqCounters);
// 2.4 % of the shorter side, within 18..48.
double markerRadiusFor(const QSizeF& size);

} // namespace kivrel::steps

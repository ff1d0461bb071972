#pragma once

// A frame-sequence folder being written ("frame_0001.png" ... and
// "durations.txt" with one "file ms [caption]" line per frame) and the
// synthetic pointer input the scenes drive the real windows with.

#include <QByteArray>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPointF>
#include <QSemaphore>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>

class QWidget;

namespace kivrel::render {

// Smoothstep, t^2 (3 - 2t): the easing of every scripted path.
inline double easeStep(double t)
{
    return t * t * (3 - 2 * t);
}

class Clip {
public:
    // Creates the folder `name` in `outDir` and starts "durations.txt"
    // afresh. A folder that is a symbolic link is not written through: every
    // write of the clip then fails and is counted.
    Clip(const QString& outDir, const QString& name);
    ~Clip();
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;

    // Pumps events for `settleMs`, grabs the whole widget as the next frame
    // and lists it for `durationMs`. Frames are encoded and written by
    // workers in the background; the durations line is written at once.
    void grab(QWidget* widget, int durationMs, int settleMs);
    // The next frame from a picture of the scene's own.
    void addImage(const QImage& image, int durationMs);

    // "<file> <ms>[ <caption>]\n" in UTF-8.
    static QByteArray durationLine(const QString& file, int durationMs, const QString& caption = {});
    // "frame_0001.png" for 1; at least four digits.
    static QString frameName(int number);

    // Frames and durations lines that could not be written, once every
    // frame handed in so far is on disk (or failed).
    int failedWrites();

    const QString name;
    const QString dir;
    // Written behind every following durations line while not empty.
    QString caption;
    int frames = 0;

private:
    bool writeFrame(const QString& path, const QImage& image) const;
    void appendLine(const QString& file, int durationMs);

    bool m_folderUsable = false;
    QFile m_durations;
    int m_failedLines = 0;
    std::atomic<int> m_failedFrames { 0 };
    QThreadPool m_writers;
    // Frames handed to the writers and not yet written: bounds the memory
    // a fast scene can queue.
    QSemaphore m_queueRoom;
};

// One mouse event at `local` (the widget's coordinates), delivered to the
// widget itself at once; nothing reaches the window system.
void sendDemoMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons,
    const QPointF& local);
// One key event carrying `text`, delivered to `target` itself as a keyboard
// would: a `key` of 0 for typed text.
void sendDemoKey(QWidget* target, QEvent::Type type, int key, const QString& text);
// A two-finger trackpad pinch at `local`, delivered to the widget itself as
// its begin, zoom and end gestures; a positive `value` zooms in.
void sendDemoPinch(QWidget* widget, const QPointF& local, double value);
// One trackpad scroll of `delta` pixels upwards at `local`, delivered to the
// widget itself: angle delta four times as much, so 30 is one wheel notch.
void sendDemoWheel(QWidget* widget, const QPointF& local, int delta);
// The four kinds of pointer event of the scenes: a move with no button, a
// left press, a move with the left button held and its release.
void hoverMove(QWidget* widget, const QPointF& at);
void pressAt(QWidget* widget, const QPointF& at);
void dragMove(QWidget* widget, const QPointF& at);
void releaseAt(QWidget* widget, const QPointF& at);
// A hover move, a press and a release at one point, with no pumping.
void clickAt(QWidget* widget, const QPointF& at);
// A left-button drag without frames (about 180 ms of pumping).
void dragPointer(QWidget* widget, const QPointF& from, const QPointF& to);
// A left-button drag eased over `steps` moves, a 40 ms frame after each and a
// 300 ms frame after the release: steps + 1 frames.
void recordDrag(QWidget* widget, Clip& clip, int steps, const QPointF& from, const QPointF& to);

// How a shown window is laid over the painted desktop in a frame of its own
// composing: nothing else on the screen reaches the frame.
struct WindowFrameLook {
    int settleMs = 40; // events pumped before the grab
    int veilAlpha = 0; // black over the whole desktop, 0 for none
    double opacity = 1; // a grab carries no window opacity of its own
    // Where the grab's top-left goes (logical desktop pixels) for the grab's
    // logical size; without it, where the window stands.
    std::function<QPointF(QSizeF)> place;
};
// Pumps events, then adds `desktop` under the veil with the window's own
// grab drawn on top as the clip's next frame.
void addWindowFrame(
    Clip& clip, const QImage& desktop, QWidget& window, const WindowFrameLook& look, int durationMs);

} // namespace kivrel::render

#pragma once

// What the recording tests record on the test desktop: a window with a
// moving pattern and a tone played into the default sink (system audio).

#include "platform/ScreenCapturer.h"

#include <QProcess>
#include <QRect>
#include <QString>
#include <QTemporaryFile>
#include <QTimer>
#include <QWidget>

namespace kivrel::test {

// A frameless window above the others with a bar that moves every frame;
// the whole main display unless told otherwise.
class MovingPattern : public QWidget {
public:
    explicit MovingPattern(const QRect& geometry = QRect());

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QTimer m_timer;
    int m_step = 0;
};

// Plays a sine tone into the default sink (the null sink: "system audio").
class TonePlayer {
public:
    explicit TonePlayer(double frequency, double seconds = 8);
    ~TonePlayer();
    bool started() const { return m_started; }

private:
    // The samples, read by the player from this file: fed through a pipe
    // from this process's event loop, it ran dry whenever the test was busy
    // for longer than the pipe holds (a sixth of a second), and the sink
    // recorded the gaps.
    QTemporaryFile m_samples;
    QProcess m_process;
    bool m_started = false;
};

// The median strength of a tone over windows of 0.2 s: a player that
// stutters on a busy machine (the null sink then records its gaps) breaks
// the tone's phase in a few windows, not in most.
double typicalToneStrength(const QString& path, int stream, double frequency, double from, double to);

// The display of that name as the screen capturer reports it (recorders know
// displays by its ids); an empty one when there is none. A capture that runs
// out of time on a busy machine is asked for again, within the hang guard.
platform::CapturedDisplay capturedDisplayNamed(const QString& name);

// What to do with a test of the RIGHT monitor at twice the density.
enum class DenseMonitor { Missing, RanInChild, Here };
// Missing without that monitor; RanInChild when this process shows it at
// another density: the current test was run again in a child that shows it
// at 2 (a failure there is reported here); Here when this process may go on.
DenseMonitor runWithDenseRightMonitor();

} // namespace kivrel::test

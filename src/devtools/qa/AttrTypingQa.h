#pragma once

#include "devtools/dev/Report.h"
#include "devtools/dev/SyntheticInput.h"

#include <QPointer>
#include <QPointF>
#include <QString>
#include <QWindow>

class QWidget;

namespace kivrel {

class AppController;
namespace ui {
class CaptureOverlay;
}

// One run of the attribute-bar typing suite: a capture session's overlay
// driven with real pointer input into its window and real keys through the
// X server, which reach the overlay through its keyboard grab.
class AttrTypingRun {
public:
    AttrTypingRun(AppController& controller, QString dir);
    int run();

private:
    // Sections, in the order they run.
    bool openSession();
    void numberBox();
    void watermarkBox();
    void paletteAndBoard();
    void ocrLayer();

    // Actions.
    bool mouse(dev::NativeMouse kind, const QPointF& point);
    void click(const QPointF& point);
    void drag(const QPointF& from, const QPointF& to, int steps, int pressWaitMs, int stepWaitMs);
    // A key by its ANSI key code: down, 40 ms, up, 120 ms.
    void pressKey(int keyCode);
    void escape();
    void commandKey(int keyCode);
    QPointF centreOf(const QWidget* widget) const;
    QString focusText() const;
    void grab(const QWidget* widget, const QString& name) const;
    QString annotationColor() const;

    AppController& m_controller;
    QString m_dir;
    CheckReporter m_report;
    QPointer<ui::CaptureOverlay> m_overlay;
    QPointer<QWindow> m_window;
    QPointF m_start;
    QPointF m_marker;
    QString m_savedColor;
    bool m_buttonDown = false;
};

} // namespace kivrel

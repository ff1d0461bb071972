#pragma once

#include "annotate/AnnotationTypes.h"
#include "devtools/dev/SyntheticInput.h"

#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <utility>

class QToolButton;
class QWidget;

namespace kivrel {

class AppController;
class CheckReporter;
namespace ui {
class CaptureOverlay;
}

namespace selftest {

// Keys the self-tests press, by their key codes of the ANSI layout
// (SyntheticInput.h's table).
inline constexpr int kKeyComma = 43;
inline constexpr int kKeyPeriod = 47;
inline constexpr int kKeyEscape = 53;
inline constexpr int kKeyDigit1 = 18;

// How long a self-test waits for the application to answer a step.
inline constexpr int kWaitMs = 5000;

// The tools whose attribute bar the overlay self-test places, in order.
inline constexpr std::array<ToolType, 12> kMatrixTools { ToolType::Rect, ToolType::Arrow, ToolType::Pen,
    ToolType::Marker, ToolType::Eraser, ToolType::Mosaic, ToolType::SmartErase, ToolType::Spotlight,
    ToolType::Magnifier, ToolType::Watermark, ToolType::Text, ToolType::Sequence };

// The exit code of a self-test that cannot write its evidence.
inline constexpr int kOutputUnwritable = 2;
// Makes the output folder with its parents and proves that a file can be
// written into it. When not, reports one failed check naming the folder and
// the cause and returns false: the test does not run.
bool prepareOutputDir(CheckReporter& report, const QString& dir);
// "x,y wxh" of a rectangle, for report lines.
QString rectText(const QRectF& r);

// Moves the pointer to the middle of the primary screen: a screenshot
// session opens its overlay on the monitor under the pointer.
void putPointerOnPrimary();

// The overlay of the primary display (the last such), else the first one;
// null without a session.
ui::CaptureOverlay* overlayUnderTest(const AppController& controller);

// Drives one overlay with real input. The overlay is held by a guarded
// pointer: every wait runs the event loop, and a session closed meanwhile
// must not leave the test holding a freed (or parked) window. Once the
// overlay is gone, alive() reports it as one failed check and every step
// answers false.
class OverlayDriver {
public:
    OverlayDriver(CheckReporter& report, QString dir);
    // Lets go of a button a stopped step left held.
    ~OverlayDriver();
    OverlayDriver(const OverlayDriver&) = delete;
    OverlayDriver& operator=(const OverlayDriver&) = delete;

    // Starts a screenshot with the pointer on the primary screen and takes
    // the overlay under test; false, with a failed check, when none opens.
    bool startSession(AppController& controller);
    // Escape on the overlay, then the check that the session is over.
    void closeSession(AppController& controller);
    // False, with a failed check, for a null overlay.
    bool take(ui::CaptureOverlay* overlay);
    ui::CaptureOverlay* overlay() const { return m_overlay.data(); }
    bool alive();
    // Processes events for `ms`; whether the overlay is still there.
    bool wait(int ms);

    // One left-button event at an overlay point.
    bool mouse(dev::NativeMouse kind, const QPointF& local);
    // Drag events at k/steps of the way from `from` to `to`, `stepWaitMs`
    // after each, then the release at `to` (the press was sent before).
    bool dragRest(const QPointF& from, const QPointF& to, int steps, int stepWaitMs);
    // A selection dragged between two shares of the overlay's size: the
    // press, 60 ms, `steps` drag events 20 ms apart, the release, then
    // `settleMs`.
    bool dragSelection(const QPointF& fromShare, const QPointF& toShare, int steps, int settleMs);
    // Press and release at the centre of a widget of the overlay.
    bool click(QWidget* widget, int pressWaitMs, int releaseWaitMs);
    // Selects the tool and drags from `from` to `to` in six steps.
    bool drawWithTool(ToolType tool, const QPointF& from, const QPointF& to);
    // Puts the pointer at an overlay point and lets the overlay follow it;
    // hoverReturn() is where the pointer was before.
    bool hover(const QPointF& local);
    QPointF hoverReturn() const { return m_hoverReturn; }

    // The toolbar's last button of that tool; null when none.
    QToolButton* toolButton(ToolType tool) const;
    // Whether the attribute bar is shown, on the overlay, clear of the toolbar
    // and of a sensible size for a chosen tool; the check's detail.
    std::pair<bool, QString> attributeBarFits(const QString& placement, ToolType tool) const;
    // Grabs the overlay's window from the screen into the output folder and
    // reports it.
    void grabWindow(const QString& name) const;

private:
    CheckReporter& m_report;
    QString m_dir;
    QPointer<ui::CaptureOverlay> m_overlay;
    // The session the overlay belongs to: a closed session may keep its
    // overlay for the next one, so leaving the session counts as gone.
    const AppController* m_controller = nullptr;
    bool m_had = false;
    bool m_lossReported = false;
    // A press was sent without its release: the X server keeps the button
    // down for every later client until it gets one.
    bool m_buttonDown = false;
    QPointF m_hoverReturn;
};

} // namespace selftest
} // namespace kivrel

// A window's first paint on a turn of its own: real windows on the test
// desktop, their paints seen by the widget and their pixels read back from
// the X server.

#include "DialogTestSupport.h"
#include "support/ScreenPixels.h"

#include "ui/ExposePaintTurn.h"

#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <functional>

using kivrel::test::DesktopTest;
using kivrel::test::pumpEvents;
using kivrel::ui::ExposePaintTurn;

namespace {

const QColor kFill(40, 150, 90);

// Paints itself in one colour and counts its paints; `paintsInExposeTurn`
// counts those that came while the turn of a window-system expose was
// still going on (a timer of no delay started at the expose marks the
// turn's end: the loop runs it before any timer started later).
class PaintedWindow final : public QWidget {
public:
    PaintedWindow()
    {
        setWindowFlag(Qt::FramelessWindowHint, true);
        resize(640, 420);
    }

    // Watches the native window's exposes from now on, ahead of a helper
    // armed before (filters installed later are asked first).
    void watchExposes() { windowHandle()->installEventFilter(&m_watch); }

    int paints = 0;
    int paintsInExposeTurn = 0;
    int exposes = 0;
    bool inExposeTurn = false;
    // Run at an expose, on a timer of no delay started before the helper's.
    std::function<void()> afterExpose;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        if (inExposeTurn)
            ++paintsInExposeTurn;
        QPainter(this).fillRect(rect(), kFill);
    }

private:
    class Watch final : public QObject {
    public:
        explicit Watch(PaintedWindow* window)
            : m_window(window)
        { }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Expose && event->spontaneous()
                && static_cast<QWindow*>(m_window->windowHandle())->isExposed()) {
                ++m_window->exposes;
                m_window->inExposeTurn = true;
                QTimer::singleShot(0, m_window, [window = m_window] {
                    window->inExposeTurn = false;
                    if (window->afterExpose)
                        window->afterExpose();
                });
            }
            return false;
        }

    private:
        PaintedWindow* m_window;
    };
    Watch m_watch { this };
};

// Whether the X server shows the window's colour across it.
bool showsItsColour(const QWidget& window)
{
    const QImage shot = kivrel::test::screenImage(QRect(window.mapToGlobal(QPoint()), window.size()));
    if (shot.isNull())
        return false;
    for (const QPoint& at : { QPoint(2, 2), QPoint(shot.width() / 2, shot.height() / 2),
             QPoint(shot.width() - 3, shot.height() - 3) }) {
        if (!kivrel::test::nearColour(shot.pixelColor(at), kFill))
            return false;
    }
    return true;
}

class ExposePaintTurnTest : public DesktopTest { };

// Shown with and without the helper armed: without it the toolkit paints
// inside the expose's turn (which shows the test can see that); armed, the
// paint comes after it, and the screen shows the window either way. Shown
// again after a hide, the armed helper defers that paint too.
TEST_F(ExposePaintTurnTest, AnArmedWindowPaintsAfterItsExposesTurnAndShowsOnScreen)
{
    for (const bool armed : { false, true }) {
        SCOPED_TRACE(armed ? "armed" : "not armed");
        PaintedWindow window;
        window.move(200, 160);
        auto* helper = new ExposePaintTurn(&window);
        window.winId();
        if (armed)
            helper->arm();
        window.watchExposes();
        for (int showing = 0; showing < 2; ++showing) {
            SCOPED_TRACE(showing == 0 ? "first show" : "shown again");
            window.paints = window.paintsInExposeTurn = window.exposes = 0;
            if (armed)
                helper->arm();
            window.show();
            ASSERT_TRUE(waitFor([&] {
                return window.exposes > 0 && window.paints > 0 && !window.inExposeTurn;
            })) << "exposes "
                << window.exposes << ", paints " << window.paints;
            if (armed)
                EXPECT_EQ(window.paintsInExposeTurn, 0);
            else
                EXPECT_GE(window.paintsInExposeTurn, 1);
            EXPECT_FALSE(helper->armed());
            EXPECT_TRUE(waitFor([&] { return showsItsColour(window); }))
                << "the screen does not show the window";
            window.hide();
            ASSERT_TRUE(waitFor([&] { return !window.windowHandle()->isExposed(); }));
        }
    }
}

// A window hidden between its expose and the helper's turn is not painted
// then, and an expose that hides the window goes through: the next show,
// armed again, paints.
TEST_F(ExposePaintTurnTest, AWindowHiddenBeforeItsTurnIsNotPaintedAndPaintsWhenShownAgain)
{
    PaintedWindow window;
    window.move(260, 200);
    auto* helper = new ExposePaintTurn(&window);
    window.winId();
    helper->arm();
    window.watchExposes();
    // Hidden right after the expose, before the helper's turn.
    window.afterExpose = [&window] { window.hide(); };
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.exposes > 0 && !window.isVisible(); }));
    pumpEvents(100);
    EXPECT_EQ(window.paints, 0);

    window.afterExpose = nullptr;
    helper->arm();
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.paints > 0; }));
    EXPECT_TRUE(waitFor([&] { return showsItsColour(window); })) << "the screen does not show the window";
}

// Arming before the window has a native one does nothing and leaves the
// window's exposes alone.
TEST_F(ExposePaintTurnTest, ArmingWithoutANativeWindowDoesNothing)
{
    PaintedWindow window;
    window.move(220, 180);
    ExposePaintTurn helper(&window);
    helper.arm();
    EXPECT_FALSE(helper.armed());
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.paints > 0; }));
    EXPECT_TRUE(waitFor([&] { return showsItsColour(window); }));
}

} // namespace

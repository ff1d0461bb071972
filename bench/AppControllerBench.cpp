// The application controller on a real X display, driven through XTest as a
// user drives it: from the capture hotkey press to the overlay's first paint,
// and from the copy key to the clipboard answering another client's paste;
// the image editor and its start page from the request to their first paint.
// Run under an X server (scripts/test-desktop, or an Xvfb of one display):
//   scripts/test-desktop build/bench/bench_app_controller
// The pointer rests on the display whose overlay is measured: the bench runs
// once with the pointer on the first monitor and once on the last.

#include "TempController.h"
#include "edit/EditCanvas.h"
#include "edit/window/EditHomeWindow.h"
#include "edit/window/EditWindow.h"
#include "history/CaptureHistory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QScreen>

#include <benchmark/benchmark.h>

#include "BenchXClient.h"

#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

#include <X11/keysym.h>

namespace {

// A second X client that also pastes from the clipboard.
class XClient : public BenchXClient {
public:
    XClient()
    {
        window = xcb_generate_id(conn);
        xcb_create_window(conn, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        clipboard = atom("CLIPBOARD");
        png = atom("image/png");
        property = atom("KIVREL_BENCH_PASTE");
    }

    // Takes the clipboard away from whoever has it.
    void takeClipboard()
    {
        xcb_set_selection_owner(conn, window, clipboard, XCB_CURRENT_TIME);
        sync();
    }

    bool clipboardOwnedByOther()
    {
        auto* reply = xcb_get_selection_owner_reply(conn, xcb_get_selection_owner(conn, clipboard), nullptr);
        const bool other = reply && reply->owner != XCB_NONE && reply->owner != window;
        std::free(reply);
        return other;
    }

    void askForPng()
    {
        xcb_convert_selection(conn, window, clipboard, png, property, XCB_CURRENT_TIME);
        xcb_flush(conn);
    }

    // True once the owner answered the paste with data.
    bool pasteAnswered()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn)) {
            const bool notify = (event->response_type & 0x7F) == XCB_SELECTION_NOTIFY
                && reinterpret_cast<xcb_selection_notify_event_t*>(event)->property != XCB_NONE;
            std::free(event);
            if (notify)
                return true;
        }
        return false;
    }

    xcb_window_t window = 0;
    xcb_atom_t clipboard = XCB_NONE;
    xcb_atom_t png = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
};

template <typename Condition> bool pumpUntil(Condition condition, int timeoutMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

struct Rig : kivrel::bench::TempController {
    XClient x;

    Rig()
    {
        // What start-up leaves for the event loop is done before a user
        // could reach for the hotkey.
        pumpUntil([] { return false; }, 500);
    }

    bool overlayPainted() const
    {
        const QList<kivrel::ui::CaptureOverlay*> overlays = controller->overlays();
        return !overlays.isEmpty() && overlays.first()->hasPainted();
    }

    void closeAndSettle()
    {
        controller->closeSession();
        pumpUntil([] { return false; }, 150);
        kivrel::historyPool()->waitForDone(-1);
    }
};

QScreen* screenAt(int index)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    return index < screens.size() ? screens.at(index) : nullptr;
}

// Arg: 0 = first monitor, 1 = last monitor.
void BM_HotkeyToOverlayPainted(benchmark::State& state)
{
    QScreen* screen = state.range(0) == 0 ? screenAt(0) : QGuiApplication::screens().last();
    if (!screen) {
        state.SkipWithError("no such screen");
        return;
    }
    Rig rig;
    if (!rig.controller->captureHotkeyError().isEmpty()) {
        state.SkipWithError("capture hotkey taken");
        return;
    }
    const QRect geometry = screen->geometry();
    rig.x.moveTo(geometry.center().x(), geometry.center().y());
    double coldMs = -1;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        rig.x.tap(XK_1, true);
        if (!pumpUntil([&] { return rig.overlayPainted(); })) {
            state.SkipWithError("the overlay never painted");
            return;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        if (coldMs < 0)
            coldMs = ms;
        state.PauseTiming();
        rig.closeAndSettle();
        state.ResumeTiming();
    }
    state.counters["cold_ms"] = coldMs;
    state.SetLabel(QStringLiteral("%1 %2x%3, %4 screen(s)")
                       .arg(screen->name())
                       .arg(geometry.width() * screen->devicePixelRatio())
                       .arg(geometry.height() * screen->devicePixelRatio())
                       .arg(QGuiApplication::screens().size())
                       .toStdString());
}
BENCHMARK(BM_HotkeyToOverlayPainted)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From the copy key (a 600 x 400 selection) until another client's paste of
// "image/png" is answered.
void BM_CopyKeyToClipboardServed(benchmark::State& state)
{
    QScreen* screen = screenAt(0);
    Rig rig;
    if (!screen || !rig.controller->captureHotkeyError().isEmpty()) {
        state.SkipWithError("no screen or capture hotkey taken");
        return;
    }
    rig.x.moveTo(screen->geometry().center().x(), screen->geometry().center().y());
    for (auto _ : state) {
        state.PauseTiming();
        rig.x.takeClipboard();
        rig.x.tap(XK_1, true);
        if (!pumpUntil([&] { return rig.overlayPainted(); })) {
            state.SkipWithError("the overlay never painted");
            return;
        }
        rig.controller->overlays().first()->setSelection(QRectF(100, 100, 600, 400));
        pumpUntil([] { return false; }, 50);
        state.ResumeTiming();

        QElapsedTimer clock;
        clock.start();
        rig.x.tap(XK_c, true);
        bool asked = false;
        const bool served = pumpUntil([&] {
            if (!asked && rig.x.clipboardOwnedByOther()) {
                rig.x.askForPng();
                asked = true;
            }
            return asked && rig.x.pasteAnswered();
        });
        if (!served) {
            state.SkipWithError("the clipboard never answered");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        rig.closeAndSettle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyKeyToClipboardServed)->Iterations(8)->UseManualTime()->Unit(benchmark::kMillisecond);

// Counts the paint events a widget has finished: the event loop returns
// from a paint event only once it is painted.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// Milliseconds from calling `open` to the first finished paint of the widget
// it returns; negative when that widget never painted.
template <typename Open> double msToFirstPaint(Open open)
{
    PaintCounter counter;
    QElapsedTimer clock;
    clock.start();
    QWidget* painted = open();
    painted->installEventFilter(&counter);
    const bool done = pumpUntil([&] { return counter.paints > 0; });
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    painted->removeEventFilter(&counter);
    return done ? ms : -1;
}

QImage screenLikePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(246, 247, 249));
    QPainter painter(&image);
    for (int y = 0; y < height; y += 36) {
        painter.fillRect(QRect(60, y + 8, width / 3 + (y * 7) % (width / 2), 14), QColor(60, 64, 72));
        painter.fillRect(QRect(width - 420, y + 4, 360, 28), QColor(0, 125, 255, 40 + y % 120));
    }
    return image;
}

// From openEditor with a 3840 x 2160 picture to the canvas's first finished
// paint. Arg 0: a new editor each time (the last one closed); arg 1: the
// hidden editor reused.
void BM_OpenEditorToFirstPaint(benchmark::State& state)
{
    const bool reuse = state.range(0) == 1;
    Rig rig;
    const QImage image = screenLikePicture(3840, 2160);
    double coldMs = -1;
    for (auto _ : state) {
        kivrel::ui::EditWindow* editor = nullptr;
        const double ms = msToFirstPaint([&]() -> QWidget* {
            rig.controller->openEditor(image);
            editor = rig.controller->editWindowForTest();
            return editor->canvas();
        });
        if (ms < 0) {
            state.SkipWithError("the editor never painted");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        if (coldMs < 0)
            coldMs = ms;
        state.PauseTiming();
        if (reuse)
            editor->hide();
        else
            editor->close();
        pumpUntil([] { return false; }, 150);
        kivrel::historyPool()->waitForDone(-1);
        state.ResumeTiming();
    }
    state.counters["cold_ms"] = coldMs;
    state.SetLabel(reuse ? "hidden editor reused" : "new editor");
}
BENCHMARK(BM_OpenEditorToFirstPaint)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// From showEditHome until the start page has painted its 12 thumbnails (a
// new page each time).
void BM_ShowEditHomeToFirstPaint(benchmark::State& state)
{
    Rig rig;
    const kivrel::CaptureHistory history(rig.controller->historyFolder());
    for (int i = 0; i < 12; ++i) {
        kivrel::HistoryRecord record;
        record.action = QStringLiteral("copy");
        const QImage shot = screenLikePicture(1600 + i * 10, 1000);
        record.rect = QRectF(0, 0, shot.width(), shot.height());
        history.add(record, shot, shot);
    }
    for (auto _ : state) {
        kivrel::ui::EditHomeWindow* home = nullptr;
        const double ms = msToFirstPaint([&]() -> QWidget* {
            rig.controller->showEditHome();
            home = rig.controller->editHomeWindowForTest();
            return home->list()->viewport();
        });
        if (ms < 0) {
            state.SkipWithError("the start page never painted");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        state.PauseTiming();
        if (home->historyCount() != 12) {
            state.SkipWithError("the start page lacks captures");
            return;
        }
        home->close();
        pumpUntil([] { return false; }, 150);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowEditHomeToFirstPaint)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

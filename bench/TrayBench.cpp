// From a click on Kivrel's tray icon to its popup menu mapped, with fifteen
// programs on screen (the guide submenu lists them with their icons), for
// the real kivrel in trayer, an XEmbed tray. The anchor is openbox's root
// menu from a right click on the desktop, in the same run. Both are timed
// by another X client: XTest click sent, then the MapNotify of the
// top-level window that opens (Qt's override-redirect popup, openbox's own
// menu window). Run it under scripts/test-desktop:
//   scripts/test-desktop build/bench/bench_tray

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "BenchXClient.h"
#include "KivrelProcess.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kPrograms = 15;
constexpr int kWaitMs = 15000;

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class TrayClient : public BenchXClient {
public:
    TrayClient()
    {
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(conn, root, XCB_CW_EVENT_MASK, &mask);
        wmClass = XCB_ATOM_WM_CLASS;
        sync();
    }

    // Kivrel's icon embedded in the tray: a small viewable window of class
    // "kivrel" below some top-level window.
    std::optional<Rect> trayIcon() { return findIcon(root, 0); }

    void click(int x, int y, uint8_t button)
    {
        moveTo(x, y);
        xcb_test_fake_input(conn, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, root, 0, 0, 0);
        xcb_test_fake_input(conn, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, root, 0, 0, 0);
        xcb_flush(conn);
    }

    void dropEvents()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(conn))
            std::free(event);
    }

    // Waits for a top-level window to be mapped (or `which` to be
    // unmapped); its id, or 0 after `timeoutMs`.
    xcb_window_t waitFor(uint8_t type, xcb_window_t which, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            xcb_generic_event_t* event = xcb_poll_for_event(conn);
            if (!event) {
                QCoreApplication::processEvents();
                continue;
            }
            xcb_window_t found = 0;
            const uint8_t kind = event->response_type & 0x7F;
            if (kind == type && type == XCB_MAP_NOTIFY) {
                auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (map->event == root)
                    found = map->window;
            } else if (kind == type && type == XCB_UNMAP_NOTIFY) {
                auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
                if (unmap->window == which)
                    found = unmap->window;
            }
            std::free(event);
            if (found)
                return found;
        }
        return 0;
    }

private:
    std::optional<Rect> findIcon(xcb_window_t window, int depth)
    {
        if (depth > 6)
            return std::nullopt;
        auto* tree = xcb_query_tree_reply(conn, xcb_query_tree(conn, window), nullptr);
        if (!tree)
            return std::nullopt;
        std::vector<xcb_window_t> children(xcb_query_tree_children(tree),
            xcb_query_tree_children(tree) + xcb_query_tree_children_length(tree));
        std::free(tree);
        for (xcb_window_t child : children) {
            if (depth > 0 && isKivrel(child)) {
                if (std::optional<Rect> rect = viewableRect(child);
                    rect && rect->width < 64 && rect->height < 64)
                    return rect;
            }
            if (std::optional<Rect> rect = findIcon(child, depth + 1))
                return rect;
        }
        return std::nullopt;
    }

    bool isKivrel(xcb_window_t window)
    {
        auto* reply = xcb_get_property_reply(
            conn, xcb_get_property(conn, 0, window, wmClass, XCB_ATOM_STRING, 0, 64), nullptr);
        bool kivrel = false;
        if (reply) {
            const int length = xcb_get_property_value_length(reply);
            const char* value = static_cast<const char*>(xcb_get_property_value(reply));
            kivrel = length >= 6 && std::strncmp(value, "kivrel", 6) == 0;
            std::free(reply);
        }
        return kivrel;
    }

    std::optional<Rect> viewableRect(xcb_window_t window)
    {
        auto* attributes
            = xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, window), nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attributes);
        if (!viewable)
            return std::nullopt;
        auto* geometry = xcb_get_geometry_reply(conn, xcb_get_geometry(conn, window), nullptr);
        auto* origin = xcb_translate_coordinates_reply(
            conn, xcb_translate_coordinates(conn, window, root, 0, 0), nullptr);
        std::optional<Rect> rect;
        if (geometry && origin)
            rect = Rect { origin->dst_x, origin->dst_y, geometry->width, geometry->height };
        std::free(geometry);
        std::free(origin);
        return rect;
    }

    xcb_atom_t wmClass = XCB_NONE;
};

// Fifteen other programs with windows (and icons) on the first display's
// left half, away from the tray and from the desktop spot the anchor uses.
struct Programs {
    std::vector<std::unique_ptr<QProcess>> processes;

    bool start()
    {
        const QString program = QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel_test_window");
        for (int i = 0; i < kPrograms; ++i) {
            auto process = std::make_unique<QProcess>();
            process->start(program,
                { QStringLiteral("Program %1").arg(i + 1), QString::number(40 + 40 * (i % 5)),
                    QString::number(80 + 120 * (i / 5)) });
            if (!process->waitForStarted(kWaitMs) || !process->waitForReadyRead(kWaitMs))
                return false;
            processes.push_back(std::move(process));
        }
        return true;
    }

    ~Programs()
    {
        for (auto& process : processes) {
            process->closeWriteChannel();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
};

// Times a click at (x, y) with `button` until a menu window maps; Escape
// closes it again before the next round. A click that opens no menu is
// counted as lost, clicked again and timed from the click that opened it.
bool timeClickToMenu(benchmark::State& state, TrayClient& x, int px, int py, uint8_t button)
{
    int lostClicks = 0;
    for (auto _ : state) {
        xcb_window_t menu = 0;
        double seconds = 0;
        for (int attempt = 0; attempt < 5 && !menu; ++attempt) {
            x.dropEvents();
            QElapsedTimer clock;
            clock.start();
            x.click(px, py, button);
            menu = x.waitFor(XCB_MAP_NOTIFY, 0, 3000);
            seconds = double(clock.nsecsElapsed()) / 1e9;
            lostClicks += menu ? 0 : 1;
        }
        if (!menu) {
            state.SkipWithError("no menu appeared");
            return false;
        }
        state.SetIterationTime(seconds);
        state.PauseTiming();
        // The menu grabs the keyboard right after it maps: an Escape sent the
        // moment the map is seen can beat the grab and go elsewhere, so it is
        // sent again until the menu closes.
        for (int attempt = 0; attempt < 15; ++attempt) {
            x.tap(XK_Escape, false);
            if (x.waitFor(XCB_UNMAP_NOTIFY, menu, 1000))
                break;
        }
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500)
            QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["lost_clicks"] = lostClicks;
    return true;
}

struct TrayRig {
    QProcess trayer;
    QTemporaryDir home;
    QProcess kivrel;
    Programs programs;
    TrayClient x;
    std::optional<Rect> icon;
    QString error;

    TrayRig()
    {
        trayer.start(QStringLiteral("trayer"),
            { "--edge", "top", "--align", "right", "--widthtype", "request", "--height", "32",
                "--SetDockType", "true", "--transparent", "false" });
        if (!trayer.waitForStarted(kWaitMs)) {
            error = QStringLiteral("trayer did not start");
            return;
        }
        if (!programs.start()) {
            error = QStringLiteral("the other programs did not start");
            return;
        }
        if (!startKivrelSettled(kivrel, home, QStringLiteral(KIVREL_BINARY_DIR "/bin/kivrel"))) {
            error = QStringLiteral("kivrel did not start (run under scripts/test-desktop)");
            return;
        }
        QElapsedTimer waited;
        waited.start();
        while (!(icon = x.trayIcon()) && waited.elapsed() < kWaitMs)
            QCoreApplication::processEvents();
        if (!icon)
            error = QStringLiteral("the icon was never embedded");
    }

    ~TrayRig()
    {
        kivrel.terminate();
        if (!kivrel.waitForFinished(10000))
            kivrel.kill();
        trayer.terminate();
        if (!trayer.waitForFinished(5000))
            trayer.kill();
    }
};

void BM_TrayClickToPopupMapped(benchmark::State& state)
{
    TrayRig rig;
    if (!rig.error.isEmpty()) {
        state.SkipWithError(rig.error.toStdString().c_str());
        return;
    }
    const Rect icon = *rig.icon;
    timeClickToMenu(state, rig.x, icon.x + icon.width / 2, icon.y + icon.height / 2, 1);
    state.SetLabel("15 programs on screen, trayer");
}
BENCHMARK(BM_TrayClickToPopupMapped)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

// Anchor: openbox's own root menu, a right click on an empty spot of the
// desktop (the first display's lower right).
void BM_OpenboxRootMenuMapped(benchmark::State& state)
{
    TrayClient x;
    const Rect spot { 1500, 900, 1, 1 };
    timeClickToMenu(state, x, spot.x, spot.y, 3);
    state.SetLabel("anchor");
}
BENCHMARK(BM_OpenboxRootMenuMapped)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}

#include "platform/linux/desktop/VideoDevices.h"
#include "platform/linux/desktop/DesktopWatchThread.h"

#include <gio/gio.h>

#include <atomic>
#include <cstring>
#include <utility>

#include <dirent.h>

namespace kivrel::platform::xdesk {
namespace {

constexpr int kRefreshDelayMs = 2000;
constexpr const char* kDeviceFolder = "/dev";
constexpr const char* kVideoPrefix = "video";

thread_local int t_searches = 0;

// A plain listing: this runs often enough that no pattern is compiled.
bool searchVideoDevices()
{
    ++t_searches;
    DIR* folder = ::opendir(kDeviceFolder);
    if (!folder)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(folder)) {
        if (entry->d_type != DT_DIR
            && std::strncmp(entry->d_name, kVideoPrefix, std::strlen(kVideoPrefix)) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(folder);
    return found;
}

struct KeptDevices {
    std::atomic<int> present { -1 }; // -1 before the first search
    std::atomic<bool> refreshQueued { false };
    std::atomic<bool> watching { false };
};

KeptDevices& kept()
{
    static KeptDevices state;
    return state;
}

void onDeviceFolderChanged(GFileMonitor*, GFile* file, GFile*, GFileMonitorEvent, gpointer)
{
    char* name = file ? g_file_get_basename(file) : nullptr;
    if (name && std::strncmp(name, kVideoPrefix, std::strlen(kVideoPrefix)) == 0)
        kept().present = searchVideoDevices() ? 1 : 0;
    g_free(name);
}

// Watch thread, once: the monitor lasts as long as the process.
void startWatching()
{
    GFile* folder = g_file_new_for_path(kDeviceFolder);
    GFileMonitor* monitor = g_file_monitor_directory(folder, G_FILE_MONITOR_NONE, nullptr, nullptr);
    g_object_unref(folder);
    if (monitor)
        g_signal_connect(monitor, "changed", G_CALLBACK(onDeviceFolderChanged), nullptr);
    kept().present = searchVideoDevices() ? 1 : 0;
}

} // namespace

bool keptCameraPresent()
{
    KeptDevices& state = kept();
    if (!state.watching.exchange(true))
        DesktopWatchThread::instance().post(startWatching);
    int present = state.present;
    if (present < 0) {
        present = searchVideoDevices() ? 1 : 0;
        int unknown = -1;
        state.present.compare_exchange_strong(unknown, present);
        return present == 1;
    }
    // A change the monitor missed shows a little later; not at once,
    // where the search would compete with the reader's own work.
    if (!state.refreshQueued.exchange(true)) {
        DesktopWatchThread::instance().postAfter(kRefreshDelayMs, [] {
            kept().refreshQueued = false;
            kept().present = searchVideoDevices() ? 1 : 0;
        });
    }
    return present == 1;
}

int cameraSearchesOnThisThread()
{
    return t_searches;
}

} // namespace kivrel::platform::xdesk

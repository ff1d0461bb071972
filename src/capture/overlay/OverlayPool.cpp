#include "capture/overlay/OverlayPool.h"
#include "platform/ResidentPages.h"
#include "platform/WindowBuffer.h"

#include <QMetaMethod>

#include <algorithm>
#include <utility>

namespace kivrel::ui {

namespace {

// Touches each page of `bytes` now, so that the first paint does not; and
// has the display server, which shares the buffer, read each page once too,
// a piece at a time behind this thread: its reads of pages already written
// cost it a fraction of the faults, and it reads while this thread writes
// the next piece, so that a capture coming soon after start finds more of
// the buffer ready on both sides.
void mapPreparedBuffer(std::stop_token stop, std::span<uchar> bytes)
{
    constexpr size_t kPieceBytes = size_t(4) << 20;
    const auto stopped = [&stop] { return stop.stop_requested(); };
    platform::WindowBufferReader server(bytes);
    for (size_t done = 0; done < bytes.size();) {
        const size_t piece = std::min(kPieceBytes, bytes.size() - done);
        if (!platform::touchEveryPage(bytes.data() + done, piece, stopped))
            return;
        done += piece;
        server.readUpTo(done);
    }
}

} // namespace

OverlayPool::~OverlayPool() = default;

bool OverlayPool::prepare(const QRect& geometry, double devicePixelRatio)
{
    const auto kept = keptWith(geometry);
    if (kept != m_kept.end()) {
        const auto windowless = std::find(m_windowless.begin(), m_windowless.end(), kept->get());
        if (windowless == m_windowless.end())
            return false;
        m_windowless.erase(windowless);
        const std::span<uchar> buffer = (*kept)->prepareWindow();
        if (!buffer.empty())
            m_writers.push_back({ kept->get(), std::jthread(mapPreparedBuffer, buffer) });
        return true;
    }
    platform::CapturedDisplay empty;
    empty.geometry = geometry;
    empty.devicePixelRatio = devicePixelRatio;
    auto overlay = std::make_unique<CaptureOverlay>(empty, SettingsConfig());
    overlay->setAttribute(Qt::WA_DeleteOnClose, false);
    m_windowless.push_back(overlay.get());
    m_kept.push_back(std::move(overlay));
    return true;
}

int OverlayPool::finish(const QRect& geometry, double devicePixelRatio)
{
    int steps = 0;
    while (prepare(geometry, devicePixelRatio))
        ++steps;
    return steps;
}

std::unique_ptr<CaptureOverlay> OverlayPool::take(
    const platform::CapturedDisplay& display, const SettingsConfig& config)
{
    const auto it = keptWith(display.geometry);
    if (it == m_kept.end())
        return std::make_unique<CaptureOverlay>(display, config);
    std::unique_ptr<CaptureOverlay> overlay = std::move(*it);
    m_kept.erase(it);
    stopWriting(overlay.get());
    std::erase(m_windowless, overlay.get());
    const bool prepared
        = std::exchange(m_preparedOverlay, nullptr) == overlay.get() && m_preparedConfig == config;
    if (prepared)
        overlay->takePicture(display);
    else
        overlay->reuse(display, config);
    return overlay;
}

std::vector<std::unique_ptr<CaptureOverlay>>::iterator OverlayPool::keptWith(const QRect& geometry)
{
    return std::find_if(m_kept.begin(), m_kept.end(),
        [&](const std::unique_ptr<CaptureOverlay>& kept) { return kept->geometry() == geometry; });
}

void OverlayPool::prepareFor(const QRect& geometry, const SettingsConfig& config)
{
    const auto it = keptWith(geometry);
    if (it == m_kept.end())
        return;
    // As for a take: nothing may still write into its buffer while it is
    // started over.
    stopWriting(it->get());
    (*it)->prepareFor(config);
    m_preparedOverlay = it->get();
    m_preparedConfig = config;
}

void OverlayPool::giveBack(std::unique_ptr<CaptureOverlay> overlay)
{
    if (!overlay)
        return;
    // Only the overlay's own signals: the connections inside the overlay
    // run from its children and timers.
    const QMetaObject& meta = CaptureOverlay::staticMetaObject;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.methodType() == QMetaMethod::Signal)
            QObject::disconnect(overlay.get(), method, nullptr, QMetaMethod());
    }
    overlay->park();
    const auto same = [&](const std::unique_ptr<CaptureOverlay>& kept) {
        return kept->geometry() == overlay->geometry();
    };
    if (std::any_of(m_kept.begin(), m_kept.end(), same))
        return;
    m_kept.push_back(std::move(overlay));
}

void OverlayPool::clear()
{
    m_writers.clear();
    m_windowless.clear();
    m_preparedOverlay = nullptr;
    m_kept.clear();
}

void OverlayPool::leaveToProcessEnd()
{
    // Nothing writes into their buffers any more.
    m_writers.clear();
    m_windowless.clear();
    m_preparedOverlay = nullptr;
    for (std::unique_ptr<CaptureOverlay>& overlay : m_kept)
        static_cast<void>(overlay.release());
    m_kept.clear();
}

bool OverlayPool::hasReady(const QRect& geometry) const
{
    return std::any_of(m_kept.begin(), m_kept.end(), [&](const std::unique_ptr<CaptureOverlay>& kept) {
        return kept->geometry() == geometry
            && std::find(m_windowless.begin(), m_windowless.end(), kept.get()) == m_windowless.end();
    });
}

void OverlayPool::waitForPreparedBuffers()
{
    for (PageWriter& writer : m_writers) {
        if (writer.thread.joinable())
            writer.thread.join();
    }
}

void OverlayPool::stopWriting(const CaptureOverlay* overlay)
{
    const auto writer = std::find_if(
        m_writers.begin(), m_writers.end(), [overlay](const PageWriter& w) { return w.overlay == overlay; });
    if (writer == m_writers.end())
        return;
    // Its destructor asks the thread to stop and waits for it.
    m_writers.erase(writer);
}

} // namespace kivrel::ui

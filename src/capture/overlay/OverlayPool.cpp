#include "capture/overlay/OverlayPool.h"

#include <QMetaMethod>

#include <algorithm>

namespace kivrel::ui {

OverlayPool::~OverlayPool() = default;

void OverlayPool::prepare(const QRect& geometry, double devicePixelRatio)
{
    const auto same = [&](const std::unique_ptr<CaptureOverlay>& kept) { return kept->geometry() == geometry; };
    if (std::any_of(m_kept.begin(), m_kept.end(), same))
        return;
    platform::CapturedDisplay empty;
    empty.geometry = geometry;
    empty.devicePixelRatio = devicePixelRatio;
    auto overlay = std::make_unique<CaptureOverlay>(empty, SettingsConfig());
    overlay->setAttribute(Qt::WA_DeleteOnClose, false);
    overlay->prepareWindow();
    m_kept.push_back(std::move(overlay));
}

std::unique_ptr<CaptureOverlay> OverlayPool::take(const platform::CapturedDisplay& display,
                                                  const SettingsConfig& config)
{
    const auto it = std::find_if(m_kept.begin(), m_kept.end(), [&](const std::unique_ptr<CaptureOverlay>& kept) {
        return kept->geometry() == display.geometry;
    });
    if (it == m_kept.end())
        return std::make_unique<CaptureOverlay>(display, config);
    std::unique_ptr<CaptureOverlay> overlay = std::move(*it);
    m_kept.erase(it);
    overlay->reuse(display, config);
    return overlay;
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
    m_kept.clear();
}

} // namespace kivrel::ui

#include "app/CapturerRegionFrames.h"

#include "platform/ScreenCapturer.h"

#include <cmath>

namespace kivrel {

CapturerRegionFrames::CapturerRegionFrames(platform::IScreenCapturer* capturer, QObject* parent)
    : QObject(parent)
    , m_capturer(capturer)
{
    if (capturer)
        connect(capturer, &platform::IScreenCapturer::captured, this, &CapturerRegionFrames::onCaptured);
}

bool CapturerRegionFrames::request(const QRect& rect, double)
{
    if (m_busy || !m_capturer || rect.isEmpty())
        return false;
    m_busy = true;
    m_rect = rect;
    platform::CaptureOptions options;
    options.excludeSelf = true;
    m_capturer->captureAll(options);
    return true;
}

QImage CapturerRegionFrames::cut(const platform::CaptureResult& result, const QRect& rect)
{
    for (const platform::CapturedDisplay& display : result.displays) {
        if (!display.primary)
            continue;
        const double ratio = display.devicePixelRatio > 0 ? display.devicePixelRatio : 1.0;
        const QPoint local = rect.topLeft() - display.geometry.topLeft();
        const QRect pixels(int(std::lround(local.x() * ratio)), int(std::lround(local.y() * ratio)),
            int(std::lround(rect.width() * ratio)), int(std::lround(rect.height() * ratio)));
        if (!display.image.rect().contains(pixels))
            return {};
        QImage image = display.image.copy(pixels);
        image.setDevicePixelRatio(ratio);
        return image;
    }
    return {};
}

// Every answer of the capturer comes here, also those of screenshots the
// controller asked for: only one that follows a request of ours is a frame.
void CapturerRegionFrames::onCaptured(const platform::CaptureResult& result)
{
    if (!m_busy)
        return;
    m_busy = false;
    Q_EMIT grabbed(cut(result, m_rect), m_rect);
}

} // namespace kivrel

#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>

namespace kivrel {

namespace platform {
class IScreenCapturer;
struct CaptureResult;
} // namespace platform

// Scrolling-capture frames taken from the screen capturer instead of the X
// server: a whole capture (own windows left out), the primary display's
// picture cut at the requested rectangle. For a capturer whose pictures the
// X server never shows (the synthetic screen of --fake-capture), so that a
// scrolling capture sees what the capturer paints. Same contract as
// platform::RegionGrabber: one request at a time, answered with grabbed().
class CapturerRegionFrames : public QObject {
    Q_OBJECT
public:
    CapturerRegionFrames(platform::IScreenCapturer* capturer, QObject* parent = nullptr);

    // Asks for the pixels of `rect` (logical, global); false, and nothing
    // asked, while an earlier request is unanswered.
    bool request(const QRect& rect, double devicePixelRatio);
    bool isBusy() const { return m_busy; }

    // The primary display's pixels of `rect` in `result`; null when the
    // result has no primary display or the rectangle leaves its picture.
    static QImage cut(const platform::CaptureResult& result, const QRect& rect);

Q_SIGNALS:
    void grabbed(const QImage& image, const QRect& rect);

private:
    void onCaptured(const platform::CaptureResult& result);

    QPointer<platform::IScreenCapturer> m_capturer;
    QRect m_rect;
    bool m_busy = false;
};

} // namespace kivrel

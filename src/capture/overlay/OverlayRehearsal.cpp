#include "capture/overlay/OverlayRehearsal.h"

#include "capture/overlay/CaptureOverlay.h"

#include <vector>

namespace kivrel::ui {

namespace {

// Colour ramps, red across and blue down: every row and column differs, as
// a screen's do.
QImage madeUpPicture(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    std::vector<QRgb> across(size_t(picture.width()));
    for (int x = 0; x < picture.width(); ++x)
        across[size_t(x)] = qRgb(x * 255 / picture.width(), 0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const QRgb down = qRgb(0, y * 255 / picture.height(), 128);
        for (int x = 0; x < picture.width(); ++x)
            row[x] = across[size_t(x)] | down;
    }
    return picture;
}

} // namespace

OverlayRehearsal::OverlayRehearsal(const QSize& size)
    : m_size(size)
{
    if (size.isEmpty())
        m_step = kSteps;
}

OverlayRehearsal::~OverlayRehearsal() = default;

bool OverlayRehearsal::step()
{
    if (done())
        return false;
    platform::CapturedDisplay display;
    display.geometry = QRect(QPoint(0, 0), m_size);
    display.devicePixelRatio = 1.0;
    // The pointer over a window in the middle, which then is chosen.
    const QRectF window(
        m_size.width() / 4.0, m_size.height() / 4.0, m_size.width() / 2.0, m_size.height() / 2.0);
    switch (m_step++) {
    case 0:
        m_overlay = std::make_unique<CaptureOverlay>(display, SettingsConfig());
        // Even a stray show would map nothing.
        m_overlay->setAttribute(Qt::WA_DontShowOnScreen);
        break;
    case 1:
        display.image = madeUpPicture(m_size);
        m_overlay->reuse(display, SettingsConfig());
        m_overlay->mousePos = window.center();
        m_overlay->cursorInside = true;
        m_overlay->hoverTarget = window;
        break;
    case 2:
    case 4:
        m_painted = QImage(m_size, QImage::Format_RGB32);
        m_overlay->render(&m_painted);
        break;
    case 3:
        m_overlay->setSelection(window);
        break;
    }
    if (done())
        m_overlay.reset();
    return true;
}

} // namespace kivrel::ui

#include "capture/overlay/OverlayRehearsal.h"

#include "capture/overlay/CaptureOverlay.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace kivrel::ui {

namespace {

// Bands of the overlay's own paint per painting: each paints its part of
// the picture, and what crosses the band (text, the magnifier) where it
// falls.
constexpr int kPaintBands = 3;

// Steps that fill the made-up picture, a band of rows each.
constexpr int kPictureBands = 2;

// Colour ramps, red across and blue down: every row and column differs, as
// a screen's do. Fills rows [top, bottom) of `picture`. Opaque, in the
// format screenshots come in (no conversion when the overlay takes it).
void fillMadeUpPicture(QImage& picture, int top, int bottom)
{
    std::vector<QRgb> across(size_t(picture.width()));
    for (int x = 0; x < picture.width(); ++x)
        across[size_t(x)] = qRgb(x * 255 / picture.width(), 0, 0);
    for (int y = top; y < bottom; ++y) {
        auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const QRgb down = qRgb(0, y * 255 / picture.height(), 128);
        for (int x = 0; x < picture.width(); ++x)
            row[x] = across[size_t(x)] | down;
    }
}

platform::CapturedDisplay displayOf(const QSize& size)
{
    platform::CapturedDisplay display;
    display.geometry = QRect(QPoint(0, 0), size);
    display.devicePixelRatio = 1.0;
    return display;
}

} // namespace

OverlayRehearsal::OverlayRehearsal(const QSize& size)
    : m_size(size)
{
    if (size.isEmpty())
        return;
    // The pointer over a window in the middle, which then is chosen.
    const QRectF window(size.width() / 4.0, size.height() / 4.0, size.width() / 2.0, size.height() / 2.0);
    m_picture = QImage(size, QImage::Format_ARGB32_Premultiplied);
    m_steps = {
        [this] {
            m_overlay = std::make_unique<CaptureOverlay>(displayOf(m_size), SettingsConfig());
            // Even a stray show would map nothing.
            m_overlay->setAttribute(Qt::WA_DontShowOnScreen);
        },
    };
    for (int band = 0; band < kPictureBands; ++band) {
        m_steps.push_back([this, band] {
            fillMadeUpPicture(m_picture, m_size.height() * band / kPictureBands,
                m_size.height() * (band + 1) / kPictureBands);
        });
    }
    m_steps.insert(m_steps.end(),
        {
            [this, window] {
                platform::CapturedDisplay display = displayOf(m_size);
                display.image = std::exchange(m_picture, QImage());
                m_overlay->reuse(display, SettingsConfig());
                m_overlay->mousePos = window.center();
                m_overlay->cursorInside = true;
                m_overlay->hoverTarget = window;
            },
            [this] { queuePainting(); },
            [this, window] { m_overlay->setSelection(window); },
            [this] { queuePainting(); },
            [this] { m_overlay.reset(); },
        });
}

OverlayRehearsal::~OverlayRehearsal() = default;

bool OverlayRehearsal::step()
{
    if (done())
        return false;
    const std::function<void()> next = std::move(m_steps.front());
    m_steps.pop_front();
    next();
    return true;
}

void OverlayRehearsal::queuePainting()
{
    m_painted = QImage(m_size, QImage::Format_RGB32);
    std::vector<std::function<void()>> steps;
    for (int band = 0; band < kPaintBands; ++band) {
        const int top = m_size.height() * band / kPaintBands;
        const QRect part(0, top, m_size.width(), m_size.height() * (band + 1) / kPaintBands - top);
        steps.push_back([this, part] {
            m_overlay->render(&m_painted, part.topLeft(), QRegion(part), QWidget::DrawWindowBackground);
        });
    }
    // Then the bars on top, in their stacking order.
    for (QObject* object : m_overlay->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || !child->isVisibleTo(m_overlay.get()))
            continue;
        steps.push_back([this, bar = QPointer<QWidget>(child)] {
            if (bar && bar->isVisibleTo(m_overlay.get()))
                bar->render(&m_painted, bar->pos());
        });
    }
    m_steps.insert(m_steps.begin(), steps.begin(), steps.end());
}

} // namespace kivrel::ui

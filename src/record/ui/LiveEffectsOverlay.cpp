#include "record/ui/LiveEffectsOverlay.h"

#include "record/ui/RecordPainting.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"
#include "ui/WindowShape.h"
#include "video/KeyNames.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {
namespace {

const QColor kRightRipple(0xFF, 0x95, 0x00);
const QColor kRipple(0x00, 0x7D, 0xFF);
const QColor kCapFill(24, 24, 29, 215);
const QColor kCapOutline(255, 255, 255, 40);

constexpr int kCapHeight = 46;
constexpr int kCapGap = 8;
constexpr int kCapRadius = 11;
// The ring's reach beyond its radius: half the 3-px pen and the
// antialiased edge.
constexpr double kRingReach = 3;

QRegion ellipseRegion(const QPointF& centre, double radius)
{
    const QRect box
        = QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius).toAlignedRect();
    return QRegion(box, QRegion::Ellipse);
}

} // namespace

LiveEffectsOverlay::LiveEffectsOverlay(const QRect& region, bool clicks, bool keys, QWidget* parent)
    : QWidget(parent)
    , m_region(region)
    , m_clicksEnabled(clicks)
    , m_keysEnabled(keys)
    , m_shaped(!dialogs::translucentWindowsAvailable())
{
    setObjectName(QStringLiteral("liveEffectsOverlay"));
    record::makeFloatingWindow(this, true);
    setGeometry(region);
    m_clock.start();
    m_timer.setInterval(16);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
}

double LiveEffectsOverlay::rippleRadius(double ageMs)
{
    const double f = ageMs < 0 ? 1.0 : 1.0 - std::min(ageMs / kRippleMs, 1.0);
    return 10 + 26 * (1 - f * f);
}

void LiveEffectsOverlay::addClick(const QPointF& globalPos, int button)
{
    if (!m_clicksEnabled)
        return;
    const QPoint rounded = globalPos.toPoint();
    if (!m_region.contains(rounded))
        return;
    m_clicks.append({ globalPos - QPointF(m_region.topLeft()), now(), button });
    ensureTimer();
    refresh();
}

void LiveEffectsOverlay::keyDown(int key, const QString& label)
{
    if (!m_keysEnabled || label.isEmpty())
        return;
    if (m_held.isEmpty()) {
        m_keys.clear();
    } else if (!video::isModifierKeyName(label)) {
        // With a modifier held, C then V shows "Ctrl V", not "Ctrl C V".
        m_keys.removeIf(
            [this](const Key& k) { return !m_held.contains(k.key) && !video::isModifierKeyName(k.label); });
    }
    const bool listed
        = std::any_of(m_keys.cbegin(), m_keys.cend(), [key](const Key& k) { return k.key == key; });
    if (!listed)
        m_keys.append({ key, label });
    m_held.insert(key);
    m_lastKeyChange = now();
    ensureTimer();
    refresh();
}

void LiveEffectsOverlay::keyUp(int key)
{
    if (!m_held.remove(key))
        return;
    m_lastKeyChange = now();
    ensureTimer();
    refresh();
}

QString LiveEffectsOverlay::keyText() const
{
    return keyTextAt(now());
}

QString LiveEffectsOverlay::keyTextAt(qint64 t) const
{
    if (m_held.isEmpty() && t - m_lastKeyChange >= kCaptionMs)
        return {};
    QList<Key> ordered = m_keys;
    std::stable_sort(ordered.begin(), ordered.end(), [](const Key& a, const Key& b) {
        return video::keyDisplayRank(a.label) < video::keyDisplayRank(b.label);
    });
    QStringList labels;
    for (const Key& k : ordered)
        labels.append(k.label);
    return labels.join(QLatin1Char(' '));
}

double LiveEffectsOverlay::captionOpacity() const
{
    return captionOpacityAt(now());
}

double LiveEffectsOverlay::captionOpacityAt(qint64 t) const
{
    if (!m_held.isEmpty())
        return 1;
    return std::clamp(double(m_lastKeyChange + kCaptionMs - t) / kCaptionFadeMs, 0.0, 1.0);
}

void LiveEffectsOverlay::ensureTimer()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void LiveEffectsOverlay::tick()
{
    const qint64 t = now();
    m_clicks.removeIf([t](const Click& c) { return t - c.timeMs >= kRippleMs; });
    if (m_held.isEmpty() && m_clicks.isEmpty() && t - m_lastKeyChange >= kCaptionMs)
        m_timer.stop();
    refresh();
}

QList<LiveEffectsOverlay::Cap> LiveEffectsOverlay::capsAt(qint64 t) const
{
    QList<Cap> result;
    if (!m_keysEnabled)
        return result;
    const QString text = keyTextAt(t);
    if (text.isEmpty())
        return result;
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QFontMetricsF fm(record::pixelFont(font(), 22, QFont::DemiBold));
    double total = 0;
    for (const QString& part : parts) {
        const double w = std::max(fm.horizontalAdvance(part), 14.0) + 26;
        result.append({ QRectF(0, height() - 82, w, kCapHeight), part });
        total += w;
    }
    total += kCapGap * (parts.size() - 1);
    double x = (width() - total) / 2;
    for (Cap& cap : result) {
        cap.rect.moveLeft(x);
        x += cap.rect.width() + kCapGap;
    }
    return result;
}

QRegion LiveEffectsOverlay::effectsShape() const
{
    QRegion shape;
    for (const Click& c : m_clicks) {
        const double r = rippleRadius(double(m_frameMs - c.timeMs));
        if (m_frameMs - c.timeMs >= kRippleMs)
            continue;
        // Only the ring: without a compositor its translucent fill would
        // cover what is under it with a dark disc.
        shape += ellipseRegion(c.pos, r + kRingReach).subtracted(ellipseRegion(c.pos, r - kRingReach));
    }
    if (captionOpacityAt(m_frameMs) > 0) {
        for (const Cap& cap : capsAt(m_frameMs))
            shape += roundedRegion(cap.rect, kCapRadius);
    }
    return shape;
}

void LiveEffectsOverlay::refresh()
{
    m_frameMs = now();
    QRegion covered;
    for (const Click& c : m_clicks)
        covered
            += ellipseRegion(c.pos, rippleRadius(double(m_frameMs - c.timeMs)) + kRingReach).boundingRect();
    for (const Cap& cap : capsAt(m_frameMs))
        covered += cap.rect.toAlignedRect().adjusted(-1, -1, 1, 1);
    if (m_shaped) {
        const QRegion shape = effectsShape();
        if (shape.isEmpty()) {
            if (isVisible())
                QWidget::setVisible(false);
        } else {
            setWindowShape(shape);
            if (m_wanted && !isVisible())
                QWidget::setVisible(true);
        }
    }
    update(m_drawn + covered);
    m_drawn = covered;
}

void LiveEffectsOverlay::setWindowShape(const QRegion& shape)
{
    // The X shape of the native window alone: as the widget's mask it would
    // also clip every repaint to the rings' many rectangles, which costs the
    // raster engine far more than painting the rings' boxes whole (what lies
    // outside the shape never reaches the screen either way).
    if (shape == m_windowShape)
        return;
    m_windowShape = shape;
    create();
    windowHandle()->setMask(shape);
}

void LiveEffectsOverlay::setVisible(bool visible)
{
    m_wanted = visible;
    if (visible && m_shaped) {
        m_frameMs = now();
        const QRegion shape = effectsShape();
        if (shape.isEmpty()) {
            QWidget::setVisible(false);
            return;
        }
        setWindowShape(shape);
    }
    QWidget::setVisible(visible);
}

QPoint LiveEffectsOverlay::rippleImageOrigin(qint64 ageMs)
{
    const int half = int(std::ceil(rippleRadius(double(ageMs)) + kRingReach)) + 1;
    return { -half, -half };
}

QImage LiveEffectsOverlay::drawRipple(qint64 ageMs, int button, const QPointF& offset)
{
    const int half = -rippleImageOrigin(ageMs).x();
    QImage image(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    paintRipple(p, QPointF(half, half) + offset, ageMs, button);
    return image;
}

void LiveEffectsOverlay::paintRipple(QPainter& p, const QPointF& centre, qint64 ageMs, int button)
{
    const double age = double(ageMs);
    const double f = age < 0 ? 1.0 : 1.0 - std::min(age / kRippleMs, 1.0);
    const double r = rippleRadius(age);
    QColor fill = button == 2 ? kRightRipple : kRipple;
    QColor ring = fill;
    fill.setAlphaF(float(f * 0.22));
    ring.setAlphaF(float(f * 0.85));
    p.setPen(QPen(ring, 3));
    p.setBrush(fill);
    p.drawEllipse(centre, r, r);
}

void LiveEffectsOverlay::paintCaps(
    QImage& image, const QFont& font, const QList<Cap>& row, const QPointF& shift, double opacity)
{
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Below 1 each part is painted at the opacity, as it looks where the
    // outline and the text lie over the fill.
    p.setOpacity(opacity);
    p.setFont(font);
    for (const Cap& cap : row) {
        const QRectF rect = cap.rect.translated(shift);
        p.setPen(Qt::NoPen);
        p.setBrush(kCapFill);
        p.drawRoundedRect(rect, kCapRadius, kCapRadius);
        p.setPen(QPen(kCapOutline, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), kCapRadius, kCapRadius);
        p.setPen(Qt::white);
        p.drawText(rect, Qt::AlignCenter, cap.text);
    }
}

void LiveEffectsOverlay::paintEvent(QPaintEvent*)
{
    // A ripple's pixels depend only on its age (whole milliseconds), its
    // colour and where its centre falls within a pixel, so each look is
    // drawn once and then copied: antialiased fills cost Qt's raster engine
    // far more than copying their pixels. The caption row is drawn into an
    // image too, kept while it shows at full opacity. Whatever is new this
    // frame is drawn in one go off the pool's split (see paintUnsplit).
    struct Ripple {
        QPoint at;
        qint64 ageMs = 0;
        int button = 1;
        QPointF offset;
        QString key;
        QImage image;
    };
    QList<Ripple> ripples;
    ripples.reserve(m_clicks.size());
    bool missing = false;
    for (const Click& c : m_clicks) {
        Ripple r;
        const QPointF whole(std::floor(c.pos.x()), std::floor(c.pos.y()));
        r.ageMs = m_frameMs - c.timeMs;
        r.at = whole.toPoint() + rippleImageOrigin(r.ageMs);
        r.button = c.button == 2 ? 2 : 1;
        r.offset = c.pos - whole;
        r.key = QStringLiteral("%1/%2/%3/%4")
                    .arg(r.ageMs)
                    .arg(r.button)
                    .arg(r.offset.x(), 0, 'g', 17)
                    .arg(r.offset.y(), 0, 'g', 17);
        if (const QImage* cached = m_sprites.object(r.key))
            r.image = *cached;
        missing = missing || r.image.isNull();
        ripples.append(std::move(r));
    }

    const QList<Cap> row = capsAt(m_frameMs);
    const double opacity = row.isEmpty() ? 0 : captionOpacityAt(m_frameMs);
    QPoint capsOrigin;
    QImage caps;
    bool drawCaps = false;
    if (opacity > 0) {
        QRectF bounds;
        for (const Cap& cap : row)
            bounds |= cap.rect;
        capsOrigin = QPoint(int(std::floor(bounds.left())) - 1, int(std::floor(bounds.top())) - 1);
        const QString key = keyTextAt(m_frameMs) + QLatin1Char('\n') + font().key();
        if (opacity >= 1 && m_capsKey == key && m_capsOrigin == capsOrigin && !m_capsImage.isNull()) {
            caps = m_capsImage;
        } else {
            const QRectF local = bounds.translated(-QPointF(capsOrigin));
            caps = QImage(int(std::ceil(local.right())) + 2, int(std::ceil(local.bottom())) + 2,
                QImage::Format_ARGB32_Premultiplied);
            caps.fill(Qt::transparent);
            drawCaps = true;
            if (opacity >= 1) {
                m_capsKey = key;
                m_capsOrigin = capsOrigin;
            }
        }
    }

    if (missing || drawCaps) {
        // A font of its own for the other thread: a shared one caches its
        // engine per thread in the shared data.
        const QString fontDescription = record::pixelFont(font(), 22, QFont::DemiBold).toString();
        record::paintUnsplit([&] {
            for (Ripple& r : ripples) {
                if (r.image.isNull())
                    r.image = drawRipple(r.ageMs, r.button, r.offset);
            }
            if (drawCaps) {
                QFont capFont;
                capFont.fromString(fontDescription);
                paintCaps(caps, capFont, row, -QPointF(capsOrigin), opacity);
            }
        });
        for (const Ripple& r : ripples) {
            if (!m_sprites.contains(r.key))
                m_sprites.insert(r.key, new QImage(r.image), int(r.image.sizeInBytes() / 1024));
        }
        if (drawCaps && opacity >= 1)
            m_capsImage = caps;
    }

    QPainter p(this);
    for (const Ripple& r : ripples)
        p.drawImage(r.at, r.image);
    if (opacity > 0)
        p.drawImage(capsOrigin, caps);
}

void LiveEffectsOverlay::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    record::keepInputTransparent(this);
}

} // namespace kivrel::ui

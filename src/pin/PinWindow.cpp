#include "pin/PinWindow.h"

#include "annotate/ParallelBands.h"

#include "config/ZoomInput.h"
#include "ui/DialogCard.h"
#include "ui/DialogPresenters.h"
#include "ui/RasterTarget.h"
#include "ui/WindowShape.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

constexpr int kCloseButtonSize = 20;
constexpr int kCloseButtonInset = 6;

// True when no pixel of `image` lets anything through. Only the 32-bit
// formats with alpha that captures come in are looked at; others count as
// translucent.
bool everyPixelOpaque(const QImage& image)
{
    if (image.isNull())
        return false;
    if (!image.hasAlphaChannel())
        return true;
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        quint32 all = 0xFF000000u;
        for (int x = 0; x < image.width(); ++x)
            all &= line[x];
        if (all != 0xFF000000u)
            return false;
    }
    return true;
}

// Rows of the window a thread draws at least, when the picture is drawn on
// several (drawPictureInBands).
constexpr int kMinBandRows = 128;
// Pictures drawn at fewer device pixels than this are drawn on the GUI
// thread alone: starting threads would cost more than they save.
constexpr double kBandedDrawPixels = 1024.0 * 1024.0;

// Draws `image` scaled into `rect` (logical pixels of `window`, rounded by
// `radius`) straight into the picture the paint goes into, the rows shared
// out among a thread per processor: a 4K picture scaled for a zoom step or
// smoothed at rest takes 10 to 30 ms on one, and the whole window is
// repainted for each step. Only when the paint goes into a raster picture
// (ui::rasterTarget: the window's backing store, not a grab()) and covers the
// picture whole (a partial repaint keeps the painter's own clip); false
// otherwise, and the caller draws it itself. The pixels are one painter's,
// but for a few smoothed ones a level apart.
bool drawPictureInBands(QPainter& painter, QWidget* window, const QRegion& repainted, const QRectF& rect,
    double radius, const QImage& image, bool smooth)
{
    const double dpr = window->devicePixelRatioF();
    QPoint offset;
    QImage* target = ui::rasterTarget(painter, dpr, &offset);
    if (!target || target->isNull() || rect.width() * rect.height() * dpr * dpr < kBandedDrawPixels
        || !(QRegion(rect.toAlignedRect()) - repainted).isEmpty())
        return false;
    const QRectF drawn(
        rect.x() * dpr + offset.x(), rect.y() * dpr + offset.y(), rect.width() * dpr, rect.height() * dpr);
    QPainterPath clip;
    if (radius > 0)
        clip.addRoundedRect(drawn, radius * dpr, radius * dpr);
    const int top = std::clamp(int(std::floor(drawn.top())), 0, target->height());
    const int bottom = std::clamp(int(std::ceil(drawn.bottom())), top, target->height());
    // The paint's own painter draws into the same buffer; constBits() takes
    // no copy of it.
    auto* bits = const_cast<uchar*>(target->constBits());
    const qsizetype stride = target->bytesPerLine();
    const QRectF source(0, 0, image.width(), image.height());
    forEachBand(bottom - top, 0, kMinBandRows, [&](int begin, int end) {
        QImage band(
            bits + qsizetype(top + begin) * stride, target->width(), end - begin, stride, target->format());
        QPainter rows(&band);
        rows.setRenderHint(QPainter::Antialiasing);
        rows.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        rows.translate(0, -(top + begin));
        if (radius > 0)
            rows.setClipPath(clip);
        else
            rows.setClipRect(drawn);
        rows.drawImage(drawn, image, source);
    });
    return true;
}

} // namespace

PinWindow::PinWindow(
    const QImage& image, const QRect& globalRect, double opacity, bool clickThrough, QWidget* parent)
    : QWidget(parent)
    , theme(Theme::fromMode(QStringLiteral("system")))
    , m_image(image)
    , m_imageOpaque(everyPixelOpaque(image))
    , m_translucent(dialogs::translucentWindowsAvailable())
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Without a compositor the window is cut to the image (see updateShape)
    // and an alpha channel shows nothing: the X server would still keep a
    // pixmap of its own for such a window and for each of the window
    // manager's frame windows around it, reallocate them on every resize
    // and blend them onto the screen, which makes every zoom step of a large
    // pin slow. There the window is opaque and paints the black that lies
    // below a translucent one.
    if (m_translucent)
        setAttribute(Qt::WA_TranslucentBackground);
    else
        setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_MouseTracking);
    m_opacity = std::clamp(opacity, kMinOpacity, 1.0);
    const QSizeF logical = imageLogicalSize();
    setGeometry(globalRect.x() - kMargin, globalRect.y() - kMargin,
        int(std::ceil(logical.width())) + 2 * kMargin, int(std::ceil(logical.height())) + 2 * kMargin);
    setWindowOpacity(m_opacity);
    if (clickThrough)
        setClickThrough(true);
}

PinWindow::~PinWindow() = default;

double PinWindow::devicePixelRatio() const
{
    const double dpr = m_image.devicePixelRatio();
    return dpr > 0 ? dpr : 1.0;
}

QSizeF PinWindow::imageLogicalSize() const
{
    const double dpr = devicePixelRatio();
    return QSizeF(m_image.width() / dpr, m_image.height() / dpr);
}

QRectF PinWindow::imageRect() const
{
    const QSizeF logical = imageLogicalSize();
    return QRectF(kMargin, kMargin, logical.width() * m_scale, logical.height() * m_scale);
}

QRect PinWindow::imageGlobalRect() const
{
    return QRectF(QPointF(pos()) + QPointF(kMargin, kMargin), imageLogicalSize() * m_scale).toAlignedRect();
}

QRectF PinWindow::closeButtonRect() const
{
    const double right = kMargin + imageLogicalSize().width() * m_scale;
    return QRectF(right - kCloseButtonSize - kCloseButtonInset, kMargin + kCloseButtonInset, kCloseButtonSize,
        kCloseButtonSize);
}

QPointF PinWindow::toImagePoint(const QPointF& windowPoint) const
{
    return (windowPoint - QPointF(kMargin, kMargin)) / m_scale;
}

QPointF PinWindow::imageCentre() const
{
    const QSizeF logical = imageLogicalSize();
    return QPointF(kMargin + logical.width() * m_scale / 2, kMargin + logical.height() * m_scale / 2);
}

void PinWindow::setScale(double factor, const QPointF& anchor)
{
    const QSizeF logical = imageLogicalSize();
    if (logical.width() <= 0 || logical.height() <= 0)
        return;
    const double lower = std::min(1.0, kMinShortSide / std::min(logical.width(), logical.height()));
    const double next = factor < lower ? lower : std::min(factor, kMaxScale);
    if (std::abs(next - m_scale) < 1e-6)
        return;
    const QPointF imagePoint = (anchor - QPointF(kMargin, kMargin)) / m_scale;
    const QPointF anchorGlobal = QPointF(pos()) + anchor;
    m_scale = next;
    resizeToScale(anchorGlobal, imagePoint);
}

void PinWindow::resizeToScale(const QPointF& anchorGlobal, const QPointF& imagePoint)
{
    const QSizeF logical = imageLogicalSize();
    const int x = int(std::lround(anchorGlobal.x() - (imagePoint.x() * m_scale + kMargin)));
    const int y = int(std::lround(anchorGlobal.y() - (imagePoint.y() * m_scale + kMargin)));
    setGeometry(x, y, int(std::ceil(logical.width() * m_scale)) + 2 * kMargin,
        int(std::ceil(logical.height() * m_scale)) + 2 * kMargin);
    update();
}

void PinWindow::setPinOpacity(double opacity)
{
    m_opacity = std::clamp(opacity, kMinOpacity, 1.0);
    setWindowOpacity(m_opacity);
}

void PinWindow::setClickThrough(bool on)
{
    if (on == m_clickThrough)
        return;
    applyClickThrough(on);
}

void PinWindow::applyClickThrough(bool on)
{
    m_clickThrough = on;
    setAttribute(Qt::WA_TransparentForMouseEvents, on);
    if (QWindow* window = windowHandle()) {
        if (clickThroughHook)
            clickThroughHook(window, on);
        else
            window->setFlag(Qt::WindowTransparentForInput, on);
    }
    update();
    Q_EMIT clickThroughChanged(on);
}

void PinWindow::setLocked(bool locked)
{
    if (locked == m_locked)
        return;
    toggleLock();
}

void PinWindow::toggleLock()
{
    m_locked = !m_locked;
    m_pressPending = false;
    m_dragging = false;
    m_closeHovered = false;
    update();
}

void PinWindow::setShadowEnabled(bool on)
{
    m_shadowEnabled = on;
    updateShape();
    update();
}

void PinWindow::setRoundedCorners(bool on)
{
    m_roundedCorners = on;
    updateShape();
    update();
}

// Without a compositor the shadow's soft margin cannot be shown: the window
// is cut to the image, and an enabled shadow keeps only its dense inner
// edge, a dark line along the image that sits lower than it.
void PinWindow::updateShape()
{
    const QRectF image = imageRect();
    const double r = cornerRadius();
    if (m_shadowEnabled)
        fitWindowShape(this, image.adjusted(-1, -1, 1, 3), r > 0 ? r + 1 : 0);
    else
        fitWindowShape(this, image, r);
}

void PinWindow::resizeEvent(QResizeEvent* event)
{
    updateShape();
    QWidget::resizeEvent(event);
}

void PinWindow::setBorderEnabled(bool on)
{
    m_borderEnabled = on;
    update();
}

void PinWindow::showToast(const QString& text, int ms)
{
    m_toastText = text;
    if (!m_toastTimer) {
        m_toastTimer = new QTimer(this);
        m_toastTimer->setSingleShot(true);
        connect(m_toastTimer, &QTimer::timeout, this, &PinWindow::clearToast);
    }
    m_toastTimer->stop();
    if (ms > 0)
        m_toastTimer->start(ms);
    update();
}

void PinWindow::clearToast()
{
    if (!m_toastText.isEmpty())
        m_toastText.clear();
    update();
}

// ---- pointer, wheel and keys ------------------------------------------------

void PinWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::OtherFocusReason);
    if (!m_locked && closeButtonRect().contains(event->position())) {
        Q_EMIT closeRequested();
        return;
    }
    if (textModePress(event))
        return;
    if (!m_locked) {
        m_dragStartGlobal = event->globalPosition();
        m_pressPending = true;
        m_dragging = false;
        m_windowStartPos = pos();
    }
}

void PinWindow::moveByDrag(const QPointF& globalPos)
{
    const QPointF delta = globalPos - m_dragStartGlobal;
    // std::lround rounds half away from zero.
    move(m_windowStartPos + QPoint(int(std::lround(delta.x())), int(std::lround(delta.y()))));
}

void PinWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (m_selecting) {
        if (m_textSelection.move(toImagePoint(event->position())))
            update();
        return;
    }
    if (m_textMode && event->buttons() == Qt::NoButton)
        textModeHover(event->position());
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    if (m_dragging && leftHeld) {
        moveByDrag(event->globalPosition());
        return;
    }
    if (m_pressPending && leftHeld && (event->globalPosition() - m_dragStartGlobal).manhattanLength() > 4) {
        m_pressPending = false;
        m_dragging = true;
        moveByDrag(event->globalPosition());
        return;
    }
    updateCloseHover(event->position());
}

void PinWindow::updateCloseHover(const QPointF& pos)
{
    const bool hover = !m_locked && closeButtonRect().contains(pos);
    if (hover != m_closeHovered) {
        m_closeHovered = hover;
        update();
    }
}

void PinWindow::mouseReleaseEvent(QMouseEvent*)
{
    if (m_selecting) {
        m_textSelection.release();
        m_selecting = false;
        update();
        return;
    }
    m_pressPending = false;
    m_dragging = false;
}

void PinWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_locked)
        return;
    if (textModeSwallowsDoubleClick(event->position()))
        return;
    Q_EMIT closeRequested();
}

void PinWindow::enterEvent(QEnterEvent*)
{
    m_hovered = true;
    update();
}

void PinWindow::leaveEvent(QEvent*)
{
    m_hovered = false;
    m_closeHovered = false;
    update();
}

void PinWindow::wheelEvent(QWheelEvent* event)
{
    event->accept();
    const double notches = input::zoomNotchesOf(*event);
    if (notches == 0 || m_locked)
        return;
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        setPinOpacity(m_opacity + notches * kWheelOpacityStep);
    else
        zoomStep(m_scale * std::pow(kWheelZoomStep, notches), event->position());
}

// Smoothing a large picture anew for every step costs more than a step may
// take (a 4K picture, tens of milliseconds); the steps follow each other too
// closely to see the difference.
void PinWindow::zoomStep(double factor, const QPointF& anchor)
{
    const double before = m_scale;
    setScale(factor, anchor);
    if (m_scale == before)
        return;
    const QSizeF drawn = imageRect().size() * devicePixelRatioF();
    if (!isZoomingQuickly() && drawn.width() * drawn.height() <= kQuickZoomPixels)
        return;
    if (!m_zoomRestTimer) {
        m_zoomRestTimer = new QTimer(this);
        m_zoomRestTimer->setSingleShot(true);
        m_zoomRestTimer->setInterval(kZoomRestMs);
        connect(m_zoomRestTimer, &QTimer::timeout, this, &PinWindow::zoomRested);
    }
    m_zoomRestTimer->start();
}

bool PinWindow::isZoomingQuickly() const
{
    // Quick steps last until the wheel has rested.
    return m_zoomRestTimer && m_zoomRestTimer->isActive();
}

void PinWindow::zoomRested()
{
    update();
}

bool PinWindow::event(QEvent* event)
{
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            const double value = gesture->value();
            if (value != 0 && !m_locked)
                zoomStep(m_scale * std::max(0.1, 1 + value), mapFromGlobal(gesture->globalPosition()));
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void PinWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (m_scanning)
            cancelTextScan();
        else if (m_textMode)
            exitTextMode();
        else
            Q_EMIT closeRequested();
        event->accept();
        return;
    }
    if (handleShortcut(event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool PinWindow::handleShortcut(QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::NoModifier) {
        if (m_locked)
            return false;
        switch (key) {
        case Qt::Key_0:
            setPinOpacity(1.0);
            return true;
        case Qt::Key_5:
            setPinOpacity(0.5);
            return true;
        case Qt::Key_2:
            setPinOpacity(0.2);
            return true;
        default:
            return false;
        }
    }
    if (mods != Qt::ControlModifier)
        return false;
    switch (key) {
    case Qt::Key_0:
        if (!m_locked)
            setScale(1.0, imageCentre());
        return true;
    case Qt::Key_A:
        if (!m_textMode)
            return false;
        selectAllText();
        return true;
    case Qt::Key_C:
        if (m_textMode)
            copyText();
        else
            Q_EMIT copyRequested(m_image);
        return true;
    case Qt::Key_E:
        Q_EMIT editRequested(m_image);
        return true;
    case Qt::Key_L:
        toggleLock();
        return true;
    case Qt::Key_S:
        Q_EMIT saveRequested(m_image);
        return true;
    case Qt::Key_U:
        // Sharing is not available yet; the menu's row says so.
        return true;
    case Qt::Key_W:
        Q_EMIT closeRequested();
        return true;
    default:
        return false;
    }
}

// ---- painting ---------------------------------------------------------------

// The window pixels the image covers completely when it is opaque: its
// inner whole pixels, without the corner squares that rounded corners cut.
QRegion PinWindow::coveredByImage() const
{
    if (!m_imageOpaque)
        return {};
    const QRectF rect = imageRect();
    const QRect inner(QPoint(int(std::ceil(rect.left())), int(std::ceil(rect.top()))),
        QPoint(int(std::floor(rect.right())) - 1, int(std::floor(rect.bottom())) - 1));
    if (inner.isEmpty())
        return {};
    const int corner = int(std::ceil(cornerRadius()));
    if (corner == 0)
        return QRegion(inner);
    return QRegion(inner.adjusted(corner, 0, -corner, 0)) + QRegion(inner.adjusted(0, corner, 0, -corner));
}

void PinWindow::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !isZoomingQuickly());
    const QRectF rect = imageRect();
    const double r = cornerRadius();

    if (!m_translucent) {
        // Without a compositor the pixels the shape keeps lie over black
        // (see the constructor). The shadow, black itself, leaves black as
        // it is: of it only the shape shows (updateShape).
        for (const QRect& area : event->region() - coveredByImage())
            painter.fillRect(area, Qt::black);
    } else if (m_shadowEnabled) {
        paintShadow(painter, rect);
    }

    if (!drawPictureInBands(painter, this, event->region(), rect, r, m_image, !isZoomingQuickly())) {
        painter.save();
        if (r > 0) {
            QPainterPath clip;
            clip.addRoundedRect(rect, r, r);
            painter.setClipPath(clip);
        }
        painter.drawImage(rect, m_image, QRectF(0, 0, m_image.width(), m_image.height()));
        painter.restore();
    }

    if (m_textMode || m_scanning)
        paintTextLayer(painter);

    if (m_borderEnabled)
        paintBorder(painter, rect);
    if (!m_toastText.isEmpty())
        paintToast(painter, rect);
    if (m_hovered && !m_clickThrough)
        paintCloseButton(painter);
}

// The border is a thin frame along the edges of the image: the raster
// engine blends only what lies in it when told so, which on a large pin
// saves most of stroking it.
void PinWindow::paintBorder(QPainter& painter, const QRectF& rect) const
{
    const double r = cornerRadius();
    const QRect outer = rect.toAlignedRect();
    const int band = 3 + int(std::ceil(r));
    painter.save();
    if (outer.width() > 2 * band && outer.height() > 2 * band)
        painter.setClipRegion(
            QRegion(outer) - QRegion(outer.adjusted(band, band, -band, -band)), Qt::IntersectClip);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    const QRectF inner = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    if (r > 0)
        painter.drawRoundedRect(inner, r - 0.5, r - 0.5);
    else
        painter.drawRect(inner);
    painter.restore();
}

void PinWindow::paintShadow(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    painter.setPen(Qt::NoPen);
    const double r = cornerRadius();
    for (int i = kMargin; i >= 1; --i) {
        const double k = 1.0 - i / 15.0;
        const int alpha = int(std::lround(22 * k * k));
        if (alpha <= 0)
            continue;
        painter.setBrush(QColor(0, 0, 0, alpha));
        const QRectF ring(rect.x() - i, rect.y() - i + 2, rect.width() + 2 * i, rect.height() + 2 * i);
        painter.drawRoundedRect(ring, r + i + 3, r + i + 3);
    }
    painter.restore();
}

void PinWindow::paintToast(QPainter& painter, const QRectF& rect) const
{
    painter.save();
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QString text = metrics.elidedText(m_toastText, Qt::ElideRight, std::max(40.0, rect.width() - 28));
    const double width = metrics.horizontalAdvance(text) + 24;
    const QRectF pill(rect.center().x() - width / 2, rect.bottom() - 40, width, 28);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(20, 20, 20, 215));
    painter.drawRoundedRect(pill, 14, 14);
    painter.setPen(Qt::white);
    painter.drawText(pill, Qt::AlignCenter, text);
    painter.restore();
}

void PinWindow::paintCloseButton(QPainter& painter) const
{
    const QRectF b = closeButtonRect();
    painter.save();
    painter.setPen(Qt::NoPen);
    if (!m_locked) {
        painter.setBrush(m_closeHovered ? QColor(230, 50, 50, 235) : QColor(0, 0, 0, 150));
        painter.drawEllipse(b);
        painter.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        const double s = b.width();
        painter.drawLine(QPointF(b.x() + 6.5, b.y() + 6.5), QPointF(b.x() + s - 6.5, b.y() + s - 6.5));
        painter.drawLine(QPointF(b.x() + s - 6.5, b.y() + 6.5), QPointF(b.x() + 6.5, b.y() + s - 6.5));
    } else {
        painter.setBrush(QColor(0, 0, 0, 150));
        painter.drawEllipse(b);
        const QPointF c = b.center();
        painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(c.x() - 3.2, c.y() - 6.2, 6.4, 7.0), 0, 180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(c.x() - 4.6, c.y() - 1.2, 9.2, 6.6), 1.6, 1.6);
    }
    painter.restore();
}

} // namespace kivrel::ui

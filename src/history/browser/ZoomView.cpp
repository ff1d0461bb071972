#include "history/browser/ZoomView.h"

#include "history/browser/WindowPixels.h"

#include "config/ZoomInput.h"
#include "ui/MenuPanel.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

// Device rows of a picture drawn in one call. Qt's raster engine hands a
// fill of more than about 96 spans to its shared thread pool in pieces and
// waits for them; on a busy machine those threads wait for a processor, and
// the GUI thread waits with them. That holds for a scaled copy drawn at its
// own size too, as it is blended smoothly. An antialiased edge on either
// side makes three spans of a row, so bands of 24 rows stay in one piece and
// are drawn here, pixel for pixel as one call would.
constexpr int kUnsplitRows = 24;

// `image` drawn scaled (or at its own size) into `target`, where it meets
// `visible`, in bands of rows clipped from one and the same drawing.
void drawScaledUnsplit(QPainter& painter, const QRectF& target, const QImage& image, const QRect& visible)
{
    const QRect area = target.toAlignedRect() & visible;
    if (area.isEmpty())
        return;
    const double ratio = std::max(painter.device()->devicePixelRatioF(), 1.0);
    const int bandHeight = std::max(1, int(kUnsplitRows / ratio));
    painter.save();
    for (int top = area.top(); top <= area.bottom(); top += bandHeight) {
        painter.setClipRect(
            QRect(area.left(), top, area.width(), std::min(bandHeight, area.bottom() + 1 - top)));
        painter.drawImage(target, image);
    }
    painter.restore();
}

} // namespace

ZoomView::ZoomView(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_AcceptTouchEvents, false);
    m_settle = new WindowPixelsSettle(this, QStringLiteral("zoomSettle"));
}

// The menu belongs to the window it was shown in.
ZoomView::~ZoomView() = default;

void ZoomView::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void ZoomView::setEmptyText(const QString& text)
{
    m_emptyText = text;
    update();
}

void ZoomView::clear()
{
    m_image = QImage();
    m_scaled = QImage();
    update();
}

void ZoomView::setImage(const QImage& image, bool keepView, const QImage& preview)
{
    m_image = image;
    // Only a picture shared elsewhere is copied for this.
    m_image.setDevicePixelRatio(1.0);
    m_scaled = preview;
    if (!keepView) {
        fit();
        return;
    }
    clampOffset();
    update();
    notify();
}

void ZoomView::setSourceSize(const QSize& size)
{
    sourceSize = size;
    update();
}

void ZoomView::setAllowUpscale(bool allow)
{
    allowUpscale = allow;
    update();
}

void ZoomView::setShowPill(bool show)
{
    showPill = show;
    update();
}

void ZoomView::setZoomEnabled(bool enabled)
{
    zoomEnabled = enabled;
}

QPointF ZoomView::centre() const
{
    return QPointF(width() / 2.0, height() / 2.0);
}

void ZoomView::fit()
{
    m_fitMode = true;
    m_zoom = 1.0;
    m_offset = QPointF();
    update();
    notify();
}

void ZoomView::actualSize()
{
    if (zoomEnabled)
        setPercent(1.0, centre());
}

void ZoomView::zoomBy(double factor)
{
    zoomAt(centre(), factor);
}

QSizeF ZoomView::sourcePx() const
{
    if (sourceSize.width() > 0 && sourceSize.height() > 0)
        return QSizeF(sourceSize);
    return QSizeF(m_image.size());
}

QSize ZoomView::fittedPixels(const QSize& source) const
{
    if (source.width() <= 0 || source.height() <= 0 || width() < 8 || height() < 8)
        return {};
    double s = std::min((width() - 24) / double(source.width()), (height() - 24) / double(source.height()));
    if (!allowUpscale)
        s = std::min(s, 1.0);
    return (QSizeF(source) * s * devicePixelRatioF()).toSize();
}

double ZoomView::fitScale() const
{
    if (m_image.isNull() || width() < 8 || height() < 8)
        return 1.0;
    const QSizeF source = sourcePx();
    if (source.width() <= 0 || source.height() <= 0)
        return 1.0;
    double s = std::min((width() - 24) / source.width(), (height() - 24) / source.height());
    if (!allowUpscale)
        s = std::min(s, 1.0);
    return s * source.width() / std::max(m_image.width(), 1);
}

double ZoomView::scale() const
{
    return fitScale() * m_zoom;
}

double ZoomView::percent() const
{
    const double sourceWidth = sourcePx().width();
    if (m_image.isNull() || sourceWidth <= 0)
        return 1.0;
    return m_image.width() * scale() / sourceWidth;
}

QRectF ZoomView::imageRect() const
{
    const double s = scale();
    const QSizeF size(m_image.width() * s, m_image.height() * s);
    const QPointF topLeft = m_offset + centre() - QPointF(size.width() / 2.0, size.height() / 2.0);
    return QRectF(topLeft, size);
}

QRectF ZoomView::pillRect() const
{
    return QRectF(width() - 78, height() - 42, 64, 28);
}

MenuPanel* ZoomView::zoomMenu() const
{
    return m_menu.data();
}

void ZoomView::zoomAt(const QPointF& pos, double factor)
{
    if (!zoomEnabled || m_image.isNull() || !(factor > 0))
        return;
    const double fs = fitScale();
    const double r = m_image.width() / std::max(sourcePx().width(), 1.0);
    const double oldScale = fs * m_zoom;
    // The lower bound wins when both apply.
    const double newZoom = std::max(std::min(factor * m_zoom, 8.0 / (r * fs)), 0.05 / (r * fs));
    const double k = fs * newZoom / oldScale;
    const QPointF c = pos - centre();
    m_offset = c - k * (c - m_offset);
    m_zoom = newZoom;
    m_fitMode = std::abs(newZoom - 1.0) < 0.001;
    if (m_fitMode)
        m_offset = QPointF();
    clampOffset();
    update();
    notify();
}

void ZoomView::setPercent(double p, const QPointF& anchor)
{
    if (p <= 0 || m_image.isNull())
        return;
    const double current = percent();
    if (!(current > 0))
        return;
    zoomAt(anchor, p / current);
}

void ZoomView::notify()
{
    if (onChanged)
        onChanged();
}

void ZoomView::clampOffset()
{
    if (m_image.isNull())
        return;
    const QRectF r = imageRect();
    const auto bound
        = [](double extent, double widget) { return extent > widget ? (extent - widget) / 2.0 + 40.0 : 0.0; };
    const double bx = bound(r.width(), width());
    const double by = bound(r.height(), height());
    m_offset.setX(std::clamp(m_offset.x(), -bx, bx));
    m_offset.setY(std::clamp(m_offset.y(), -by, by));
}

void ZoomView::showMenu()
{
    showZoomMenu(mapToGlobal(QPoint(width() - 164, height() - 50)), true);
}

void ZoomView::showZoomMenu(const QPoint& globalPos, bool above)
{
    QWidget* host = window();
    if (!m_menu || m_menu->parentWidget() != host)
        m_menu = new MenuPanel(m_theme, host);
    MenuPanel* menu = m_menu.data();
    menu->setTheme(m_theme);

    const double p = percent();
    QPointer<ZoomView> self(this);
    QList<MenuPanel::Item> items;
    MenuPanel::Item fitRow;
    fitRow.icon = IconRef { QStringLiteral("ed_fit") };
    fitRow.text = QCoreApplication::translate("QWidget", "适应窗口");
    fitRow.shortcut = QKeySequence(Qt::CTRL | Qt::Key_9).toString(QKeySequence::NativeText);
    fitRow.id = QStringLiteral("zoomFit");
    fitRow.action = [self] {
        if (self)
            self->fit();
    };
    items << fitRow;
    for (const double preset : { 0.25, 0.5, 1.0, 2.0, 4.0, 8.0 }) {
        const long number = std::lround(preset * 100.0);
        MenuPanel::Item row;
        row.text = preset == 1.0 ? QCoreApplication::translate("QWidget", "原始大小（100%）")
                                 : QStringLiteral("%1%").arg(number);
        if (preset == 1.0)
            row.shortcut = QKeySequence(Qt::CTRL | Qt::Key_0).toString(QKeySequence::NativeText);
        row.id = QStringLiteral("zoom%1").arg(number);
        row.checked = std::abs(p - preset) < 0.005;
        row.separatorBefore = preset == 0.25;
        row.action = [self, preset] {
            if (self)
                self->setPercent(preset, self->centre());
        };
        items << row;
    }
    menu->setItems(items);
    menu->showAt(globalPos, above);
}

void ZoomView::paintEvent(QPaintEvent* event)
{
    const auto painted = qScopeGuard([this] {
        m_settle->painted();
        if (onPainted)
            onPainted();
    });
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_image.isNull()) {
        if (!m_emptyText.isEmpty()) {
            painter.setPen(m_theme.secondaryText);
            painter.setFont(font());
            painter.drawText(rect(), Qt::AlignCenter, m_emptyText);
        }
        return;
    }
    // From 300 % up single pixels show as sharp blocks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, percent() < 3.0);
    const QRectF target = imageRect();
    const double ratio = devicePixelRatioF();
    const QSize pixels = (target.size() * ratio).toSize();
    // A picture drawn smaller than it is and whole inside the view is
    // scaled once and then only copied: a 4K screenshot scaled on every
    // paint holds the GUI thread for tens of milliseconds.
    const bool whole = target.width() <= width() + 1 && target.height() <= height() + 1;
    if (whole && pixels.width() < m_image.width() && !pixels.isEmpty()) {
        // A copy up to twice as large is only drawn smaller; a smaller one
        // would blur, so the picture is scaled again.
        const QSize have = m_scaled.size();
        const bool usable = have.width() >= pixels.width() - 1 && have.height() >= pixels.height() - 1
            && have.width() <= 2 * pixels.width() && have.height() <= 2 * pixels.height();
        if (!usable)
            m_scaled = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (m_scaled.size() == pixels) {
            const QPointF corner(
                std::round(target.left() * ratio) / ratio, std::round(target.top() * ratio) / ratio);
            m_scaled.setDevicePixelRatio(ratio);
            drawScaledUnsplit(
                painter, QRectF(corner, m_scaled.deviceIndependentSize()), m_scaled, event->rect());
        } else {
            drawScaledUnsplit(painter, target, m_scaled, event->rect());
        }
    } else {
        drawScaledUnsplit(painter, target, m_image, event->rect());
    }

    if (!showPill)
        return;
    QPen outline(m_theme.surfaceBorder, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(outline);
    QColor fill = m_theme.surface;
    fill.setAlphaF(0.92f);
    painter.setBrush(m_pillHovered ? m_theme.controlHoverFill : fill);
    const QRectF pill = pillRect();
    painter.drawRoundedRect(pill, 14, 14);
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(m_theme.primaryText);
    painter.drawText(pill, Qt::AlignCenter, QStringLiteral("%1%").arg(std::lround(percent() * 100.0)));
}

void ZoomView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The zoom is relative to the fit scale: a fitted picture refits.
    clampOffset();
    notify();
}

void ZoomView::wheelEvent(QWheelEvent* event)
{
    const double notches = input::zoomNotchesOf(*event);
    if (notches != 0)
        zoomAt(event->position(), std::pow(1.1, notches));
    event->accept();
}

bool ZoomView::event(QEvent* event)
{
    if (event->type() != QEvent::NativeGesture)
        return QWidget::event(event);
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    switch (gesture->gestureType()) {
    case Qt::ZoomNativeGesture:
        zoomAt(gesture->position(), 1.0 + gesture->value());
        return true;
    case Qt::SmartZoomNativeGesture:
        if (m_fitMode && std::abs(percent() - 1.0) > 0.01)
            actualSize();
        else
            fit();
        return true;
    default:
        return QWidget::event(event);
    }
}

void ZoomView::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    if (showPill && pillRect().contains(event->position())) {
        showMenu();
        return;
    }
    if (m_image.isNull())
        return;
    m_dragging = true;
    m_dragStart = event->position();
    m_dragStartOffset = m_offset;
    setCursor(Qt::ClosedHandCursor);
}

void ZoomView::mouseMoveEvent(QMouseEvent* event)
{
    const bool hovered = showPill && pillRect().contains(event->position());
    if (hovered != m_pillHovered) {
        m_pillHovered = hovered;
        setCursor(hovered ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
    if (m_dragging) {
        m_offset = m_dragStartOffset + (event->position() - m_dragStart);
        clampOffset();
        update();
    }
}

void ZoomView::mouseReleaseEvent(QMouseEvent*)
{
    if (!m_dragging)
        return;
    m_dragging = false;
    setCursor(m_pillHovered ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ZoomView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!zoomEnabled || event->button() != Qt::LeftButton)
        return;
    // The pill's corner never zooms, shown or not.
    if (pillRect().contains(event->position()))
        return;
    if (std::abs(percent() - 1.0) < 0.01)
        fit();
    else
        setPercent(1.0, event->position());
}

bool ZoomView::zoomKey(int key)
{
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomBy(1.25);
        return true;
    case Qt::Key_Minus:
        zoomBy(0.8);
        return true;
    case Qt::Key_0:
        actualSize();
        return true;
    case Qt::Key_9:
        fit();
        return true;
    default:
        return false;
    }
}

void ZoomView::keyPressEvent(QKeyEvent* event)
{
    if ((event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && zoomKey(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kivrel::ui

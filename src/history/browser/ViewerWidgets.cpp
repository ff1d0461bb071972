#include "history/browser/ViewerWidgets.h"

#include "ui/MenuPanel.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>

#include <cmath>

namespace kivrel::ui {

// --- ZoomView

ZoomView::ZoomView(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{ }

ZoomView::~ZoomView()
{
    delete m_menu.data();
}

void ZoomView::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void ZoomView::setImage(const QImage& image)
{
    m_image = image;
    m_zoom = 0.0;
    update();
    if (onZoomChanged)
        onZoomChanged();
}

QRectF ZoomView::imageRect() const
{
    if (m_image.isNull() || width() < 1 || height() < 1)
        return {};
    const double dpr = devicePixelRatioF();
    // Logical size at 100 %.
    const QSizeF natural(m_image.width() / dpr, m_image.height() / dpr);
    double scale = m_zoom;
    if (scale <= 0.0)
        scale = std::min({ 1.0, double(width()) / natural.width(), double(height()) / natural.height() });
    const QSizeF shown(natural.width() * scale, natural.height() * scale);
    return QRectF(
        (width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0, shown.width(), shown.height());
}

double ZoomView::percent() const
{
    if (m_image.isNull())
        return 1.0;
    const QRectF shown = imageRect();
    if (shown.isEmpty())
        return 1.0;
    return shown.width() * devicePixelRatioF() / double(m_image.width());
}

void ZoomView::setZoom(double zoom)
{
    m_zoom = std::max(0.0, zoom);
    update();
    if (onZoomChanged)
        onZoomChanged();
}

void ZoomView::showZoomMenu(const QPoint& globalPos, bool above)
{
    if (!m_menu)
        m_menu = new MenuPanel(m_theme);
    MenuPanel* menu = m_menu.data();
    menu->setTheme(m_theme);
    QPointer<ZoomView> self(this);
    QList<MenuPanel::Item> items;
    const auto item = [&](const QString& text, double zoom) {
        MenuPanel::Item row;
        row.text = text;
        row.checked = std::abs(m_zoom - zoom) < 1e-6;
        row.action = [self, zoom] {
            if (self)
                self->setZoom(zoom);
        };
        items << row;
    };
    item(QCoreApplication::translate("QObject", "适合窗口"), 0.0);
    item(QStringLiteral("50%"), 0.5);
    item(QStringLiteral("100%"), 1.0);
    item(QStringLiteral("200%"), 2.0);
    menu->setItems(items);
    menu->showAtGlobal(globalPos, above);
}

void ZoomView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (onZoomChanged)
        onZoomChanged();
}

void ZoomView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF target = imageRect();
    if (!target.isEmpty())
        painter.drawImage(target, m_image);
}

// --- MediaPreview

MediaPreview::MediaPreview(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{ }

MediaPreview::~MediaPreview() = default;

void MediaPreview::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

void MediaPreview::setPoster(const QImage& poster, const QString& caption)
{
    m_poster = poster;
    m_caption = caption;
    update();
}

void MediaPreview::clear()
{
    m_poster = QImage();
    m_caption.clear();
    update();
}

void MediaPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_poster.isNull()) {
        const QSizeF natural = QSizeF(m_poster.size()) / devicePixelRatioF();
        const double scale = std::min({ 1.0, width() / natural.width(), height() / natural.height() });
        const QSizeF shown = natural * scale;
        const QRectF target((width() - shown.width()) / 2.0, (height() - shown.height()) / 2.0, shown.width(),
            shown.height());
        painter.drawImage(target, m_poster);
    }
    if (!m_caption.isEmpty()) {
        QFont font = this->font();
        font.setPixelSize(12);
        painter.setFont(font);
        const QRect pill(width() / 2 - 80, height() - 34, 160, 24);
        QColor back(Qt::black);
        back.setAlphaF(0.55f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(back);
        painter.drawRoundedRect(pill, 12, 12);
        painter.setPen(Qt::white);
        painter.drawText(pill, Qt::AlignCenter, m_caption);
    }
}

} // namespace kivrel::ui

#include "settings/SidebarButton.h"

#include "ui/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>

namespace kivrel::ui {

namespace {

QColor tileColour(SidebarButton::Page page)
{
    static const char* const colours[] = { "#8E8E93", "#0A84FF", "#34C759", "#FF9F0A", "#FF3B30", "#AF52DE",
        "#63636A", "#32ADE6", "#8E8E93" };
    return QColor(QLatin1String(colours[page]));
}

// Draws the page's glyph in white into `box` on a 24-unit grid.
void paintGlyph(QPainter& p, SidebarButton::Page page, const QRectF& box)
{
    const double u = box.width() / 24.0;
    const auto at = [&](double x, double y) { return QPointF(box.left() + x * u, box.top() + y * u); };
    QPen pen(Qt::white, 1.8 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const auto dot = [&](double x, double y, double r) {
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(at(x, y), r * u, r * u);
        p.restore();
    };
    switch (page) {
    case SidebarButton::General:
        paintGearIcon(p, box, Qt::white);
        break;
    case SidebarButton::Capture: {
        const double lines[4][6] = { { 3.5, 8.5, 3.5, 3.5, 8.5, 3.5 }, { 15.5, 3.5, 20.5, 3.5, 20.5, 8.5 },
            { 20.5, 15.5, 20.5, 20.5, 15.5, 20.5 }, { 8.5, 20.5, 3.5, 20.5, 3.5, 15.5 } };
        for (const auto& l : lines) {
            const QPointF points[3] = { at(l[0], l[1]), at(l[2], l[3]), at(l[4], l[5]) };
            p.drawPolyline(points, 3);
        }
        dot(12, 12, 1.9);
        break;
    }
    case SidebarButton::Save:
        paintToolIcon(p, ToolType::Save, box, Qt::white);
        break;
    case SidebarButton::Pin:
        paintToolIcon(p, ToolType::Pin, box, Qt::white);
        break;
    case SidebarButton::Recording:
        paintToolIcon(p, ToolType::Record, box, Qt::white);
        break;
    case SidebarButton::Guide:
        for (double y : { 6.5, 12.0, 17.5 }) {
            p.drawEllipse(at(5.8, y), 1.7 * u, 1.7 * u);
            p.drawLine(at(10.2, y), at(20, y));
        }
        break;
    case SidebarButton::Hotkeys:
        p.drawRoundedRect(QRectF(at(3, 6.5), at(21, 17.5)), 2.2 * u, 2.2 * u);
        for (double y : { 10.0, 13.4 })
            for (double x : { 6.5, 10.2, 13.9, 17.6 })
                dot(x, y, 0.9);
        p.save();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(at(8, 15.2), at(16, 16.4)), 0.6 * u, 0.6 * u);
        p.restore();
        break;
    case SidebarButton::Account: {
        p.drawEllipse(at(12, 8.4), 3.6 * u, 3.6 * u);
        QPainterPath path(at(4.6, 20));
        path.cubicTo(at(4.6, 15.4), at(8, 13.6), at(12, 13.6));
        path.cubicTo(at(16, 13.6), at(19.4, 15.4), at(19.4, 20));
        p.drawPath(path);
        break;
    }
    case SidebarButton::About:
        p.drawEllipse(at(12, 12), 8.5 * u, 8.5 * u);
        p.drawLine(at(12, 11), at(12, 16.5));
        dot(12, 7.8, 1.1);
        break;
    }
}

} // namespace

SidebarButton::SidebarButton(Page page, const QString& text, QWidget* parent)
    : QAbstractButton(parent)
    , m_page(page)
{
    setText(text);
    setCheckable(true);
    setAutoExclusive(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setMinimumHeight(40);
}

SidebarButton::~SidebarButton() = default;

void SidebarButton::setTheme(const Theme& theme)
{
    m_theme = theme;
    update();
}

QSize SidebarButton::sizeHint() const
{
    return { 176, 40 };
}

void SidebarButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SidebarButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void SidebarButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 1, width(), height() - 2);
    p.setPen(Qt::NoPen);
    if (isChecked() || m_hovered) {
        p.setBrush(*m_theme.colorAt(isChecked() ? 39 : 4));
        p.drawRoundedRect(r, 10, 10);
    }
    const QRectF tile(8, r.top() + r.height() / 2 - 13, 26, 26);
    p.setBrush(tileColour(m_page));
    p.drawRoundedRect(tile, 7, 7);
    p.save();
    paintGlyph(p, m_page, tile.adjusted(4.5, 4.5, -4.5, -4.5));
    p.restore();
    QFont f = font();
    f.setPixelSize(14);
    f.setWeight(isChecked() ? QFont::Medium : QFont::Normal);
    p.setFont(f);
    p.setPen(*m_theme.colorAt(2));
    p.drawText(QRectF(44, 1, width() - 52, height() - 2), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace kivrel::ui

#include "ui/MenuPanel.h"

#include "ui/PanelPainters.h"
#include "ui/WindowShape.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kivrel::ui {

namespace {

constexpr int kMargin = 16; // shadow margin around the card
constexpr int kRowHeight = 32;
constexpr int kRowX = 22;
constexpr int kFirstRowY = 22;
constexpr int kHeaderHeight = 20;
constexpr int kMinWidth = 216;
constexpr int kMaxWidth = 440;
const QColor kDanger(0xE5, 0x48, 0x4D);

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

int roundHalfAway(double value)
{
    return int(std::lround(value));
}

} // namespace

MenuPanel::MenuPanel(const Theme& theme, QWidget* host)
    : QWidget(host)
    , m_theme(theme)
    , m_host(host ? host : this)
    , m_topLevel(host == nullptr)
{
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Row tips also where the panel lives in a window that is not active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    setCursor(Qt::PointingHandCursor);
    if (m_topLevel) {
        setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_DeleteOnClose, false);
    }
    hide();
    relayout();
}

MenuPanel::~MenuPanel()
{
    removeFilter();
}

QFont MenuPanel::labelFont() const
{
    QFont f = font();
    f.setPixelSize(13);
    f.setWeight(QFont::Medium);
    return f;
}

QFont MenuPanel::shortcutFont() const
{
    QFont f = font();
    f.setPixelSize(11);
    return f;
}

QFont MenuPanel::headerFont() const
{
    QFont f = font();
    f.setPixelSize(11);
    f.setWeight(QFont::DemiBold);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.4);
    return f;
}

bool MenuPanel::anyIcon() const
{
    return std::any_of(
        m_items.cbegin(), m_items.cend(), [](const Item& item) { return !item.icon.isEmpty(); });
}

bool MenuPanel::opensSection(int index) const
{
    if (index < 0 || index >= m_items.size())
        return false;
    const QString& section = m_items.at(index).section;
    const QString previous = index > 0 ? m_items.at(index - 1).section : QString();
    return !section.isEmpty() && section != previous;
}

void MenuPanel::relayout()
{
    Layout layout;
    const QFontMetricsF labelMetrics(labelFont());
    const QFontMetricsF shortcutMetrics(shortcutFont());
    const QFontMetricsF headerMetrics(headerFont());
    const double iconRoom = anyIcon() ? 57 : 31;
    double width = kMinWidth;
    int y = kFirstRowY;
    for (int i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items.at(i);
        const bool section = opensSection(i);
        int header = -1;
        if (i == 0) {
            if (section) {
                header = kFirstRowY;
                y = kFirstRowY + kHeaderHeight + 2;
            }
        } else if (section) {
            header = y + 8;
            y += 8 + 22;
        } else if (item.separatorBefore) {
            y += 9;
        }
        layout.rowTops.append(y);
        layout.headerTops.append(header);
        y += kRowHeight;

        double need = labelMetrics.horizontalAdvance(item.text) + iconRoom;
        if (!item.shortcut.isEmpty())
            need += shortcutMetrics.horizontalAdvance(item.shortcut) + 12;
        if (item.checked)
            need += 24;
        width = std::max(width, need);
        if (section)
            width = std::max(width, headerMetrics.horizontalAdvance(item.section) + 30);
    }
    layout.contentHeight = m_items.isEmpty() ? 12 : (y - kMargin) + 6;
    layout.contentWidth = int(std::ceil(std::clamp(width, double(kMinWidth), double(kMaxWidth))));
    m_layout = layout;
}

QRectF MenuPanel::labelRect(int index) const
{
    if (index < 0 || index >= m_items.size())
        return {};
    const Item& item = m_items.at(index);
    const QRect row = rowRect(index);
    double right = row.x() + row.width() - 10;
    if (!item.shortcut.isEmpty())
        right -= QFontMetricsF(shortcutFont()).horizontalAdvance(item.shortcut) + 12;
    if (item.checked)
        right -= 24;
    const double left = row.x() + 9 + (anyIcon() ? 26 : 0);
    return { left, double(row.top()), std::max(0.0, right - left), double(row.height()) };
}

QList<ShownText> MenuPanel::shownTexts() const
{
    QList<ShownText> texts;
    for (int i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items.at(i);
        const QRectF label = labelRect(i);
        texts.append({ item.text, labelFont(), label.width(), QStringLiteral("row ") + item.id, label.x() });
        const QRect head = headerRect(i);
        if (!head.isEmpty())
            texts.append({ item.section, headerFont(), double(head.width()), QStringLiteral("section"),
                double(head.x()) });
    }
    return texts;
}

int MenuPanel::contentWidth() const
{
    return m_layout.contentWidth;
}

int MenuPanel::contentHeight() const
{
    return m_layout.contentHeight;
}

QRect MenuPanel::cardRect() const
{
    return rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

QRect MenuPanel::rowRect(int index) const
{
    if (index < 0 || index >= m_layout.rowTops.size())
        return {};
    return { kRowX, m_layout.rowTops.at(index), width() - 2 * kRowX, kRowHeight };
}

QRect MenuPanel::headerRect(int index) const
{
    if (index < 0 || index >= m_layout.headerTops.size() || m_layout.headerTops.at(index) < 0)
        return {};
    return { 28, m_layout.headerTops.at(index), width() - 56, kHeaderHeight };
}

int MenuPanel::rowAt(const QPoint& pos) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (rowRect(i).contains(pos))
            return i;
    }
    return -1;
}

void MenuPanel::setItems(QList<Item> items)
{
    m_items = std::move(items);
    m_hover = -1;
    relayout();
    resize(contentWidth() + 2 * kMargin, contentHeight() + 2 * kMargin);
    update();
}

void MenuPanel::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_cardPixmap = QPixmap();
    update();
}

void MenuPanel::showAt(const QPoint& globalPos, bool above)
{
    if (m_items.isEmpty())
        return;
    m_anchor = nullptr;
    if (m_topLevel) {
        showAtGlobal(globalPos, above);
        return;
    }
    const QPoint p = m_host->mapFromGlobal(globalPos);
    showInHost(p.x(), p.x(), p.y(), p.y(), 0, above);
}

void MenuPanel::showAtGlobal(const QPoint& globalPos, bool above)
{
    QRect available(0, 0, 1920, 1080);
    if (QScreen* screen = QGuiApplication::screenAt(globalPos))
        available = screen->availableGeometry();
    else if (QScreen* primary = QGuiApplication::primaryScreen())
        available = primary->availableGeometry();
    const int cw = contentWidth();
    const int ch = contentHeight();
    const int minX = available.left() + 8;
    int x = std::max(globalPos.x(), minX);
    if (globalPos.x() >= minX)
        x = std::min(x, std::max(minX, available.right() - cw - 8));
    int y = globalPos.y() + 4;
    if (above || y + ch > available.bottom() - 8)
        y = globalPos.y() - ch - 6;
    y = std::max(y, available.top() + 8);
    showSequence(QPoint(x - kMargin, y - kMargin));
}

void MenuPanel::showInHost(int left, int right, int top, int bottom, int alignment, bool above)
{
    const int cw = contentWidth();
    const int ch = contentHeight();
    const int hostWidth = m_host->width();
    const int hostHeight = m_host->height();
    int x = alignment == 1 ? right - cw : left;
    const int below = bottom + 6;
    const int over = top - ch - 6;
    int y = above ? over : below;
    if (y < 8 || y + ch > hostHeight - 8)
        y = above ? below : over;
    const auto limit = [](int value, int extent, int size) {
        if (value < 8)
            return 8;
        if (extent - size < 17)
            return 8;
        return std::min(value, extent - size - 8);
    };
    x = limit(x, hostWidth, cw);
    y = limit(y, hostHeight, ch);
    showSequence(QPoint(x - kMargin, y - kMargin));
}

void MenuPanel::showBelow(QWidget* anchor, int alignment)
{
    if (!anchor || m_items.isEmpty())
        return;
    m_anchor = anchor;
    if (m_topLevel) {
        showAtGlobal(anchor->mapToGlobal(QPoint(0, anchor->height())), false);
        return;
    }
    const QPoint p = anchor->mapTo(m_host, QPoint(0, 0));
    showInHost(p.x(), p.x() + anchor->width() - 1, p.y(), p.y() + anchor->height() - 1, alignment, false);
}

void MenuPanel::toggleAt(QWidget* anchor, int alignment)
{
    if (!isVisible() && m_suppressUntil != 0) {
        const bool suppressed = nowMs() < m_suppressUntil;
        m_suppressUntil = 0;
        if (suppressed)
            return;
    }
    if (isVisible())
        dismiss();
    else
        showBelow(anchor, alignment);
}

void MenuPanel::showSequence(const QPoint& widgetPos)
{
    resize(contentWidth() + 2 * kMargin, contentHeight() + 2 * kMargin);
    move(widgetPos);
    m_hover = -1;
    m_suppressUntil = 0;
    m_shownAt = nowMs();
    if (!m_filterInstalled) {
        qApp->installEventFilter(this);
        m_filterInstalled = true;
    }
    m_showing = true;
    show();
    raise();
    m_showing = false;
}

void MenuPanel::dismiss()
{
    if (!isVisible())
        return;
    if (m_showing) {
        QTimer::singleShot(0, this, [this] { dismiss(); });
        return;
    }
    hide();
    m_hover = -1;
}

void MenuPanel::removeFilter()
{
    if (m_filterInstalled) {
        qApp->removeEventFilter(this);
        m_filterInstalled = false;
    }
}

void MenuPanel::hideEvent(QHideEvent* event)
{
    removeFilter();
    m_hover = -1;
    QWidget::hideEvent(event);
}

bool MenuPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (!isVisible())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // One press reaches the filter once per widget it is offered to;
        // only presses outside the card close the panel, so a click on a
        // row still gets its release.
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const QRect card(mapToGlobal(QPoint(kMargin, kMargin)), cardRect().size());
        if (card.contains(global))
            break;
        QWidget* under = QApplication::widgetAt(global);
        if (m_anchor && under && (under == m_anchor || m_anchor->isAncestorOf(under)))
            m_suppressUntil = nowMs() + kReopenSuppressMs;
        dismiss();
        break;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            dismiss();
            return true;
        }
        break;
    case QEvent::Hide:
        if (watched == m_host && !m_topLevel)
            dismiss();
        break;
    case QEvent::WindowDeactivate:
        if (watched == m_host && !m_topLevel)
            dismiss();
        break;
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const bool turned = !wheel->angleDelta().isNull() || !wheel->pixelDelta().isNull();
        if (turned && wheel->phase() != Qt::ScrollMomentum && nowMs() - m_shownAt >= kOpenGraceMs)
            dismiss();
        break;
    }
    case QEvent::ApplicationDeactivate:
        if (nowMs() - m_shownAt >= kOpenGraceMs)
            dismiss();
        break;
    default:
        break;
    }
    return false;
}

void MenuPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

bool MenuPanel::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int row = rowAt(help->pos());
    if (row >= 0 && !m_items.at(row).toolTip.isEmpty())
        QToolTip::showText(help->globalPos(), m_items.at(row).toolTip, this, rowRect(row));
    else
        QToolTip::hideText();
    return true;
}

void MenuPanel::wheelEvent(QWheelEvent* event)
{
    event->accept();
}

void MenuPanel::mouseMoveEvent(QMouseEvent* event)
{
    int row = rowAt(event->position().toPoint());
    if (row >= 0 && m_items.at(row).disabled)
        row = -1;
    if (row != m_hover) {
        m_hover = row;
        update();
    }
}

void MenuPanel::leaveEvent(QEvent*)
{
    m_hover = -1;
    update();
}

void MenuPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    event->accept();
    const int row = rowAt(event->position().toPoint());
    if (row < 0) {
        dismiss();
        return;
    }
    if (m_items.at(row).disabled)
        return;
    // The action may refill or delete this panel: take a copy first and
    // touch nothing of the panel after running it.
    const std::function<void()> action = m_items.at(row).action;
    dismiss();
    if (action)
        action();
}

const QPixmap& MenuPanel::cardPixmap()
{
    const double ratio = devicePixelRatioF();
    if (!m_cardPixmap.isNull() && m_cardPixmap.deviceIndependentSize() == QSizeF(size())
        && m_cardPixmap.devicePixelRatio() == ratio)
        return m_cardPixmap;
    m_cardPixmap = QPixmap(size() * ratio);
    m_cardPixmap.setDevicePixelRatio(ratio);
    m_cardPixmap.fill(Qt::transparent);
    QPainter p(&m_cardPixmap);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF card = cardRect();
    const QColor shadow = m_theme.dark ? QColor(0, 0, 0, 70) : QColor(20, 30, 50, 26);
    paintSoftShadow(p, card, 12, 12, 2, shadow);
    p.setPen(QPen(m_theme.surfaceBorder, 1));
    p.setBrush(m_theme.surface);
    p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    return m_cardPixmap;
}

void MenuPanel::resizeEvent(QResizeEvent* event)
{
    if (m_topLevel)
        fitWindowShape(this, cardRect(), 12);
    QWidget::resizeEvent(event);
}

void MenuPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, cardPixmap());
    p.setRenderHint(QPainter::Antialiasing, true);

    const bool icons = anyIcon();
    const QFont label = labelFont();
    const QFont shortcut = shortcutFont();
    const QFont header = headerFont();
    for (int i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items.at(i);
        const QRect row = rowRect(i);
        const QRect head = headerRect(i);
        if (!head.isEmpty()) {
            p.setFont(header);
            p.setPen(m_theme.disabledText);
            p.drawText(head, Qt::AlignLeft | Qt::AlignVCenter, item.section);
        } else if (i > 0 && item.separatorBefore) {
            p.setPen(QPen(m_theme.hairline, 1));
            p.drawLine(
                QPointF(row.x() + 4, row.top() - 4.5), QPointF(row.x() + row.width() - 4, row.top() - 4.5));
        }
        if (i == m_hover && !item.disabled) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_theme.controlFill);
            p.drawRoundedRect(row, 8, 8);
        }
        double right = row.x() + row.width() - 10;
        if (!item.shortcut.isEmpty()) {
            const double advance = QFontMetricsF(shortcut).horizontalAdvance(item.shortcut);
            p.setFont(shortcut);
            p.setPen(m_theme.disabledText);
            p.drawText(QRectF(right - advance, row.top(), advance, row.height()),
                Qt::AlignRight | Qt::AlignVCenter, item.shortcut);
            right -= advance + 12;
        }
        if (item.checked) {
            const QRect box(
                roundHalfAway(right - 14), roundHalfAway(row.top() + row.height() / 2.0 - 7), 14, 14);
            cachedIcon(IconRef { QStringLiteral("ed_check") }, m_theme.accent, 14)
                .paint(&p, box, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
            right -= 24;
        }
        const double iconX = row.x() + 9;
        const QColor ink = item.disabled ? m_theme.disabledText : item.danger ? kDanger : m_theme.primaryText;
        if (icons) {
            if (!item.icon.isEmpty()) {
                const QColor iconInk = item.disabled ? m_theme.disabledText
                    : item.danger                    ? kDanger
                    : i == m_hover                   ? m_theme.primaryText
                                                     : m_theme.secondaryText;
                const QRect box(
                    roundHalfAway(iconX), roundHalfAway(row.top() + row.height() / 2.0 - 8), 16, 16);
                cachedIcon(item.icon, iconInk, 16).paint(&p, box, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
            }
        }
        const QRectF room = labelRect(i);
        p.setFont(label);
        p.setPen(ink);
        const QString text = QFontMetrics(label).elidedText(item.text, Qt::ElideRight, int(room.width()));
        p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

} // namespace kivrel::ui

#include "platform/linux/QtPopupMenu.h"

#include "config/AtomicFile.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace kivrel::platform {
namespace {

constexpr int kRowHeight = 30;
constexpr int kSpacerHeight = 6;
constexpr int kSeparatorHeight = 11;
constexpr int kMinWidth = 250;
constexpr int kIconSize = 18;
constexpr int kTitleX = 16;
constexpr int kTitleXWithIcons = 46;
constexpr int kShortcutInset = 16;

// Separates the shortcut text from the title in an action's text. Not a tab:
// QMenu would widen the menu by the shortcut's width once more.
constexpr QChar kShortcutSeparator(0x1f);

const char* const kWidthProperty = "kivrelMenuWidth";
const char* const kIconColumnProperty = "kivrelIconColumn";

QFont menuFont(int pixelSize)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixelSize);
    return font;
}

// The chosen row's trigger, run once the menu has closed.
std::function<void()>& pendingMenuAction()
{
    static std::function<void()> action;
    return action;
}

// Draws the rows: the geometry is fixed here, the colours come from the
// palette so they follow the light or dark theme.
class MenuRowStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_MenuVMargin:
            return kSpacerHeight;
        case PM_MenuHMargin:
        case PM_MenuPanelWidth:
            return 0;
        case PM_SmallIconSize:
            return kIconSize;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
        const QWidget* widget) const override
    {
        if (type != CT_MenuItem || !widget)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const int width = widget->property(kWidthProperty).toInt();
        if (item && item->menuItemType == QStyleOptionMenuItem::Separator)
            return { width, kSeparatorHeight };
        return { width, kRowHeight };
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element != CE_MenuItem || !item || !widget) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        drawRow(*item, painter, widget->property(kIconColumnProperty).toBool());
    }

private:
    static void drawRow(const QStyleOptionMenuItem& item, QPainter* painter, bool iconColumn)
    {
        const QRect r = item.rect;
        const QPalette& palette = item.palette;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QColor label = palette.color(QPalette::Active, QPalette::WindowText);
        QColor secondary = label;
        secondary.setAlphaF(0.55f);

        if (item.menuItemType == QStyleOptionMenuItem::Separator) {
            QColor line = label;
            line.setAlphaF(0.15f);
            painter->fillRect(QRect(r.x() + 14, r.y() + 5, r.width() - 28, 1), line);
            painter->restore();
            return;
        }

        const bool enabled = item.state & QStyle::State_Enabled;
        if ((item.state & QStyle::State_Selected) && enabled) {
            QColor highlight = label;
            highlight.setAlphaF(0.1f);
            QPainterPath path;
            path.addRoundedRect(QRectF(r).adjusted(6, 1, -6, -1), 8, 8);
            painter->fillPath(path, highlight);
        }
        QColor text = label;
        if (!enabled)
            text.setAlphaF(0.3f);

        if (iconColumn) {
            const int y0 = r.y() + (r.height() - kIconSize) / 2;
            if (!item.icon.isNull()) {
                painter->setOpacity(enabled ? 1.0 : 0.4);
                item.icon.paint(painter, QRect(r.x() + 16, y0, kIconSize, kIconSize));
                painter->setOpacity(1.0);
            } else if (item.checked) {
                QPen pen(text, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
                painter->setPen(pen);
                const QPointF points[] = { QPointF(r.x() + 19, y0 + 9), QPointF(r.x() + 23, y0 + 13),
                    QPointF(r.x() + 31, y0 + 5) };
                painter->drawPolyline(points, 3);
            }
        }

        const int tab = static_cast<int>(item.text.indexOf(kShortcutSeparator));
        const QString title = tab >= 0 ? item.text.left(tab) : item.text;
        const QString shortcut = tab >= 0 ? item.text.mid(tab + 1) : QString();
        painter->setFont(menuFont(14));
        painter->setPen(text);
        const int titleX = iconColumn ? kTitleXWithIcons : kTitleX;
        painter->drawText(QRect(r.x() + titleX, r.y(), r.width() - titleX, r.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);

        if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
            const qreal x0 = r.right() + 1 - 14;
            const qreal cy = r.y() + r.height() / 2.0;
            painter->setPen(QPen(secondary, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF points[]
                = { QPointF(x0 - 3, cy - 4), QPointF(x0 + 1, cy), QPointF(x0 - 3, cy + 4) };
            painter->drawPolyline(points, 3);
        } else if (!shortcut.isEmpty()) {
            painter->setFont(menuFont(13));
            painter->setPen(secondary);
            painter->drawText(QRect(r.x(), r.y(), r.width() - kShortcutInset, r.height()),
                Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, shortcut);
        }
        painter->restore();
    }
};

QString escapedMnemonics(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void fillMenu(QMenu* menu, const QList<PopupMenuItem>& items, QStyle* style)
{
    menu->clear();
    menu->setStyle(style);
    bool iconColumn = false;
    int widestTitle = 0;
    int widestShortcut = 0;
    const QFontMetrics titleMetrics(menuFont(14));
    const QFontMetrics shortcutMetrics(menuFont(13));
    for (const PopupMenuItem& item : items) {
        if (item.separator)
            continue;
        iconColumn = iconColumn || !item.icon.isNull() || item.checked;
        widestTitle = std::max(widestTitle, titleMetrics.horizontalAdvance(item.title));
        widestShortcut = std::max(widestShortcut, shortcutMetrics.horizontalAdvance(item.shortcut));
    }
    const int width = std::max(kMinWidth,
        std::max(14, widestShortcut) + (iconColumn ? kTitleXWithIcons : kTitleX) + widestTitle + 28 + 16);
    menu->setProperty(kWidthProperty, width);
    menu->setProperty(kIconColumnProperty, iconColumn);

    for (const PopupMenuItem& item : items) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QString text = escapedMnemonics(item.title);
        if (!item.shortcut.isEmpty() && !item.submenu)
            text += kShortcutSeparator + item.shortcut;
        QAction* action = menu->addAction(item.icon, text);
        action->setEnabled(item.enabled);
        action->setIconVisibleInMenu(true);
        if (item.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        if (item.submenu) {
            auto* submenu = new QMenu(item.title, menu);
            action->setMenu(submenu);
            QObject::connect(
                submenu, &QMenu::aboutToShow, submenu, [submenu, provider = item.submenu, style] {
                    fillMenu(submenu, provider(), style);
                    submenu->adjustSize();
                });
        } else {
            QObject::connect(action, &QAction::triggered, action,
                [trigger = item.trigger] { pendingMenuAction() = trigger; });
        }
    }
}

QPoint menuPosition(const QRect& anchor, const QSize& menuSize)
{
    if (!anchor.isValid())
        return QCursor::pos();
    QPoint point(anchor.left(), anchor.y() + anchor.height() + 2);
    if (QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect visible = screen->availableGeometry();
        if (point.y() + menuSize.height() + 6 > visible.bottom() + 1)
            point.setY(std::max(visible.top(), anchor.top() - menuSize.height() - 2));
    }
    return point;
}

} // namespace

bool showPopupMenu(const QList<PopupMenuItem>& items, const QRect& anchor)
{
    if (items.isEmpty())
        return false;
    QMenu menu;
    auto* style = new MenuRowStyle;
    style->setParent(&menu);
    fillMenu(&menu, items, style);
    menu.adjustSize();

    const QString dumpPath = qEnvironmentVariable("KIVREL_TRAY_DUMP");
    if (!dumpPath.isEmpty()) {
        menu.ensurePolished();
        const QImage image = menu.grab().toImage();
        writeImageAtomically(dumpPath, image, "png");
        return true;
    }

    pendingMenuAction() = nullptr;
    menu.exec(menuPosition(anchor, menu.sizeHint()));
    std::function<void()> action = std::move(pendingMenuAction());
    pendingMenuAction() = nullptr;
    if (action)
        action();
    return true;
}

} // namespace kivrel::platform

#include "app/MenuWindow.h"

#include "ui/AppIcon.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel {

namespace {

constexpr int kRowHeight = 32;
constexpr int kIconSize = 18;
constexpr int kWidth = 300;
// The widest the window grows for long row titles.
constexpr int kMaxWidth = 460;
constexpr int kTitleX = 46;

QFont pixelFont(int pixels, bool bold = false)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// One row: icon, title, shortcut text or a submenu arrow.
class RowButton final : public QAbstractButton {
public:
    RowButton(const platform::PopupMenuItem& row, const ui::Theme& theme, QWidget* parent)
        : QAbstractButton(parent)
        , m_row(row)
        , m_theme(theme)
    {
        setText(row.title);
        setEnabled(row.enabled);
        setFixedHeight(kRowHeight);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
        setAccessibleName(row.title);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect r = rect();
        if (isEnabled() && (underMouse() || hasFocus() || isDown())) {
            QPainterPath path;
            path.addRoundedRect(QRectF(r).adjusted(6, 1, -6, -1), 8, 8);
            painter.fillPath(path, isDown() ? m_theme.controlHoverFill : m_theme.hoverFill);
        }
        QColor text = m_theme.primaryText;
        if (!isEnabled())
            text = m_theme.disabledText;
        const int y0 = (r.height() - kIconSize) / 2;
        if (!m_row.icon.isNull()) {
            painter.setOpacity(isEnabled() ? 1.0 : 0.4);
            m_row.icon.paint(&painter, QRect(16, y0, kIconSize, kIconSize));
            painter.setOpacity(1.0);
        }
        const int right = r.width() - 16;
        if (m_row.submenu) {
            const qreal x0 = r.width() - 14;
            const qreal cy = r.height() / 2.0;
            painter.setPen(QPen(m_theme.secondaryText, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const QPointF points[]
                = { QPointF(x0 - 3, cy - 4), QPointF(x0 + 1, cy), QPointF(x0 - 3, cy + 4) };
            painter.drawPolyline(points, 3);
        } else if (!m_row.shortcut.isEmpty()) {
            painter.setFont(pixelFont(13));
            painter.setPen(isEnabled() ? m_theme.secondaryText : m_theme.disabledText);
            const QRect shortcutRect(kTitleX, 0, right - kTitleX, r.height());
            painter.drawText(
                shortcutRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, m_row.shortcut);
        }
        painter.setFont(MenuWindow::rowTitleFont());
        painter.setPen(text);
        const int room = titleRoom();
        const QString title = painter.fontMetrics().elidedText(m_row.title, Qt::ElideRight, room);
        painter.drawText(QRect(kTitleX, 0, room, r.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
    }

public:
    void setTheme(const ui::Theme& theme)
    {
        m_theme = theme;
        update();
    }

    // The width left to the title after the icon column and the shortcut
    // text or submenu arrow; a longer title is elided.
    int titleRoom() const { return std::max(0, width() - chromeWidth()); }

    // The row's width that shows its whole title.
    int neededWidth() const
    {
        return chromeWidth() + QFontMetrics(MenuWindow::rowTitleFont()).horizontalAdvance(m_row.title) + 1;
    }

private:
    // The row's width beside its title: the icon column, and the shortcut
    // text or submenu arrow.
    int chromeWidth() const
    {
        int chrome = kTitleX + 16;
        if (m_row.submenu)
            chrome += 10;
        else if (!m_row.shortcut.isEmpty())
            chrome += QFontMetrics(pixelFont(13)).horizontalAdvance(m_row.shortcut) + 12;
        return chrome;
    }

    platform::PopupMenuItem m_row;
    ui::Theme m_theme;
};

class SeparatorLine final : public QWidget {
public:
    SeparatorLine(const QColor& colour, QWidget* parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        setFixedHeight(9);
    }

    void setColour(const QColor& colour)
    {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(14, 4, width() - 28, 1), m_colour);
    }

private:
    QColor m_colour;
};

} // namespace

MenuWindow::MenuWindow(PopUp popUp, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_popUp(std::move(popUp))
    , m_theme(ui::Theme::fromMode(QString()))
{
    setObjectName(QStringLiteral("kivrelMenuWindow"));
    setWindowTitle(QStringLiteral("Kivrel"));
    setWindowIcon(ui::windowIcon());
    setFixedWidth(kWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 12, 0, 8);
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 0, 16, 0);
    header->setSpacing(10);
    auto* icon = new QLabel(this);
    icon->setPixmap(ui::appIconPixmap(28, icon->devicePixelRatioF()));
    header->addWidget(icon);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    auto* name = new QLabel(QStringLiteral("Kivrel"), this);
    name->setObjectName(QStringLiteral("menuWindowTitle"));
    name->setFont(pixelFont(15, true));
    auto* hint = new QLabel(tr("没有系统托盘时，从这里使用 Kivrel"), this);
    hint->setObjectName(QStringLiteral("menuWindowHint"));
    hint->setFont(pixelFont(12));
    hint->setWordWrap(true);
    titles->addWidget(name);
    titles->addWidget(hint);
    header->addLayout(titles, 1);
    layout->addLayout(header);
    layout->addSpacing(8);
    // The rows scroll when the screen is lower than they are tall.
    m_rowsArea = new QScrollArea(this);
    m_rowsArea->setObjectName(QStringLiteral("menuWindowRows"));
    m_rowsArea->setFrameShape(QFrame::NoFrame);
    m_rowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsArea->setWidgetResizable(true);
    m_rowsArea->viewport()->setAutoFillBackground(false);
    auto* rows = new QWidget(m_rowsArea);
    rows->setAutoFillBackground(false);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setSpacing(0);
    m_rowsArea->setWidget(rows);
    layout->addWidget(m_rowsArea, 1);
    setTheme(m_theme);
}

void MenuWindow::setTheme(const ui::Theme& theme)
{
    m_theme = theme;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, theme.surface);
    palette.setColor(QPalette::WindowText, theme.primaryText);
    setPalette(palette);
    if (auto* hint = findChild<QLabel*>(QStringLiteral("menuWindowHint"))) {
        QPalette muted = hint->palette();
        muted.setColor(QPalette::WindowText, theme.secondaryText);
        hint->setPalette(muted);
    }
    for (QWidget* row : std::as_const(m_rowWidgets)) {
        if (auto* button = dynamic_cast<RowButton*>(row))
            button->setTheme(theme);
    }
    for (QWidget* line : std::as_const(m_separators)) {
        if (auto* separator = dynamic_cast<SeparatorLine*>(line))
            separator->setColour(theme.hairline);
    }
    update();
}

void MenuWindow::setRows(const QList<platform::PopupMenuItem>& rows)
{
    for (QWidget* widget : std::as_const(m_rowWidgets) + m_separators) {
        m_rowsLayout->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
    }
    m_rowWidgets.clear();
    m_separators.clear();
    int widest = 0;
    for (const platform::PopupMenuItem& row : rows) {
        if (row.separator) {
            auto* line = new SeparatorLine(m_theme.hairline, m_rowsArea->widget());
            m_rowsLayout->addWidget(line);
            m_separators.append(line);
            continue;
        }
        auto* button = new RowButton(row, m_theme, m_rowsArea->widget());
        connect(button, &QAbstractButton::clicked, this, [this, row, button] { choose(row, button); });
        m_rowsLayout->addWidget(button);
        m_rowWidgets.append(button);
        widest = std::max(widest, button->neededWidth());
    }
    // As wide as the longest title needs (translations run longer than
    // the source texts), within bounds.
    const int windowWidth = std::clamp(widest, kWidth, kMaxWidth);
    setFixedWidth(windowWidth);
    // Laid out at once: a row is where it shows from the first click on. The
    // window is as tall as all rows; a lower screen makes it shorter and the
    // rows scroll.
    m_rowsLayout->activate();
    const int rowsHeight = m_rowsLayout->sizeHint().height();
    if (!isVisible()) { // else where and how tall the user sees it
        // The header's hint wraps: its height depends on the width.
        m_rowsArea->setMinimumHeight(rowsHeight);
        resize(windowWidth, hasHeightForWidth() ? heightForWidth(windowWidth) : sizeHint().height());
    }
    m_rowsArea->setMinimumHeight(std::min(rowsHeight, 4 * kRowHeight));
}

void MenuWindow::choose(const platform::PopupMenuItem& row, QWidget* rowWidget)
{
    if (row.submenu) {
        const QRect anchor(
            rowWidget->mapToGlobal(QPoint(rowWidget->width() - 12, 0)), QSize(12, rowWidget->height()));
        if (m_popUp)
            m_popUp(row.submenu(), anchor);
        return;
    }
    // The window stays until the user closes it; the row runs once the
    // click that chose it is over.
    if (row.trigger)
        QTimer::singleShot(0, this, row.trigger);
}

void MenuWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_theme.surface);
}

QFont MenuWindow::rowTitleFont()
{
    return pixelFont(14);
}

int MenuWindow::rowTitleRoom(int index) const
{
    const auto* row = index >= 0 && index < m_rowWidgets.size()
        ? dynamic_cast<RowButton*>(m_rowWidgets.at(index))
        : nullptr;
    return row ? row->titleRoom() : 0;
}

} // namespace kivrel

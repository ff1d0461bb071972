#include "ui/DialogCard.h"
#include "ui/ThemeTarget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace kivrel::ui::dialogs {

namespace {

const QColor kDangerColor(0xE5, 0x48, 0x4D);
const QColor kWarningColor(0xF5, 0xA5, 0x24);

QFont buttonFont(QFont font)
{
    font.setPixelSize(13);
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

// The round badge left of the title.
class IconBadge : public QLabel {
public:
    using QLabel::QLabel;

    Icon icon = Icon::None;
    QColor colour;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (icon == Icon::None)
            return;
        QColor fill = colour;
        QString glyph = QStringLiteral("i");
        switch (icon) {
        case Icon::Warning:
            fill = kWarningColor;
            glyph = QStringLiteral("!");
            break;
        case Icon::Danger:
            fill = kDangerColor;
            glyph = QStringLiteral("!");
            break;
        case Icon::Question:
            glyph = QStringLiteral("?");
            break;
        default:
            break;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        QFont font = painter.font();
        font.setPixelSize(18);
        font.setWeight(QFont::Bold);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, glyph);
    }
};

DialogCard::CardButton::CardButton(const Button& button, const Theme& theme, QWidget* parent)
    : QToolButton(parent)
    , m_button(button)
    , m_theme(theme)
{
    setText(button.text);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover, true);
    setMinimumHeight(32);
}

QSize DialogCard::CardButton::sizeHint() const
{
    const QFontMetrics metrics(buttonFont(font()));
    return QSize(std::max(metrics.horizontalAdvance(text()), 40) + 32, 32);
}

void DialogCard::CardButton::paintEvent(QPaintEvent*)
{
    const bool lit = isEnabled() && (underMouse() || isDown());
    QColor fill;
    QColor textColour = Qt::white;
    if (m_button.kind == Button::Destructive) {
        fill = lit ? kDangerColor.lighter(110) : kDangerColor;
    } else if (m_button.isDefault) {
        fill = lit ? m_theme.accent.lighter(112) : m_theme.accent;
    } else {
        fill = lit ? m_theme.controlHoverFill : m_theme.controlFill;
        textColour = m_theme.primaryText;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), 9, 9);
    painter.setFont(buttonFont(font()));
    painter.setPen(textColour);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

DialogCard::DialogCard(const Theme& theme, QWidget* parent)
    : QWidget(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("dialogCard"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_StyledBackground, false);
    setFixedWidth(400);

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(22, 20, 22, 18);
    m_mainLayout->setSpacing(14);

    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("dlgHead"));
    auto* headLayout = new QHBoxLayout(m_head);
    headLayout->setContentsMargins(0, 0, 0, 0);
    headLayout->setSpacing(14);
    m_badge = new IconBadge(m_head);
    m_badge->setFixedSize(34, 34);
    m_badge->setObjectName(QStringLiteral("dlgIcon"));
    headLayout->addWidget(m_badge, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(6);
    m_titleLabel = new QLabel(m_head);
    m_titleLabel->setObjectName(QStringLiteral("dlgTitle"));
    m_titleLabel->setWordWrap(true);
    m_textLabel = new QLabel(m_head);
    m_textLabel->setObjectName(QStringLiteral("dlgText"));
    m_textLabel->setWordWrap(true);
    m_textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_textLabel);
    headLayout->addLayout(texts, 1);
    m_mainLayout->addWidget(m_head);

    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setContentsMargins(0, 4, 0, 0);
    m_buttonRow->setSpacing(8);
    m_mainLayout->addLayout(m_buttonRow);

    m_badge->hide();
    m_titleLabel->hide();
    m_textLabel->hide();
    m_head->hide();
    applyStyle();
}

DialogCard::~DialogCard()
{
    // Nobody waits forever for a card that disappears unanswered.
    done(cancelResult());
}

void DialogCard::setTitle(const QString& title)
{
    m_titleLabel->setText(title);
    updateVisibility();
}

void DialogCard::setText(const QString& text)
{
    m_textLabel->setText(text);
    updateVisibility();
}

void DialogCard::setIcon(Icon icon)
{
    m_icon = icon;
    m_badge->icon = icon;
    m_badge->colour = m_theme.accent;
    m_badge->update();
    updateVisibility();
}

void DialogCard::setContent(QWidget* content)
{
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    m_mainLayout->insertWidget(m_mainLayout->indexOf(m_buttonRow), content);
    content->show();
}

void DialogCard::setButtons(const QList<Button>& buttons)
{
    for (CardButton* widget : std::as_const(m_buttonWidgets)) {
        widget->hide();
        widget->deleteLater();
    }
    m_buttonWidgets.clear();
    while (QLayoutItem* item = m_buttonRow->takeAt(0))
        delete item;
    m_buttons = buttons;
    m_buttonRow->addStretch(1);
    for (const Button& button : buttons) {
        auto* widget = new CardButton(button, m_theme, this);
        connect(widget, &QToolButton::clicked, this, [this, id = button.id] { done(id); });
        m_buttonRow->addWidget(widget);
        m_buttonWidgets.append(widget);
    }
}

void DialogCard::setCardWidth(int width)
{
    setFixedWidth(width);
}

void DialogCard::done(int result)
{
    if (m_finished)
        return;
    m_finished = true;
    Q_EMIT finished(result);
}

bool DialogCard::click(int id)
{
    for (CardButton* widget : std::as_const(m_buttonWidgets)) {
        if (widget->button().id == id) {
            widget->click();
            return true;
        }
    }
    return false;
}

bool DialogCard::hasButton(int id) const
{
    return std::any_of(m_buttons.cbegin(), m_buttons.cend(), [id](const Button& b) { return b.id == id; });
}

int DialogCard::cancelResult() const
{
    return escapeResult().value_or(0);
}

std::optional<int> DialogCard::escapeResult() const
{
    for (const Button& button : m_buttons) {
        if (button.kind == Button::Cancel)
            return button.id;
    }
    if (m_buttons.size() == 1)
        return m_buttons.constFirst().id;
    return std::nullopt;
}

QString DialogCard::titleText() const
{
    return m_titleLabel->text();
}

QString DialogCard::messageText() const
{
    return m_textLabel->text();
}

void DialogCard::fitHeight()
{
    QLayout* cardLayout = layout();
    if (!cardLayout)
        return;
    cardLayout->activate();
    const int w = width();
    int wanted = cardLayout->hasHeightForWidth() ? cardLayout->totalHeightForWidth(w)
                                                 : cardLayout->sizeHint().height();
    wanted = std::max(wanted, cardLayout->minimumSize().height());
    if (wanted != height())
        resize(w, wanted);
}

void DialogCard::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_badge->colour = theme.accent;
    m_badge->update();
    for (CardButton* button : std::as_const(m_buttonWidgets))
        button->setTheme(theme);
    if (auto* target = dynamic_cast<ThemeTarget*>(m_content))
        target->setTheme(theme);
    applyStyle();
    update();
}

void DialogCard::applyStyle()
{
    setStyleSheet(QStringLiteral(
        "QWidget#dlgHead, QWidget#dlgBody, QLabel#dlgIcon { background: transparent; }"
        "QLabel#dlgTitle { color: %1; font-size: 15px; font-weight: 600; background: transparent; }"
        "QLabel#dlgText { color: %2; font-size: 13px; background: transparent; }"
        "QLineEdit { color: %1; background: %3; border: 1px solid %4; border-radius: 8px;"
        " padding: 6px 9px; font-size: 13px; selection-background-color: %5; }"
        "QLineEdit:focus { border: 1px solid %5; }")
                      .arg(m_theme.primaryText.name(), m_theme.secondaryText.name(),
                          m_theme.controlFill.name(), m_theme.surfaceBorder.name(), m_theme.accent.name()));
}

void DialogCard::setSquareFrame(bool square)
{
    m_squareFrame = square;
    update();
}

bool DialogCard::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest && isVisible())
        fitHeight();
    return handled;
}

void DialogCard::keyPressEvent(QKeyEvent* event)
{
    event->accept();
    std::optional<int> result;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        for (const Button& button : std::as_const(m_buttons)) {
            if (button.isDefault) {
                result = button.id;
                break;
            }
        }
    } else if (event->key() == Qt::Key_Escape) {
        result = escapeResult();
    }
    if (result)
        done(*result);
}

void DialogCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(m_theme.surface);
    painter.setPen(QPen(m_theme.surfaceBorder, 1));
    const QRectF frame(0.5, 0.5, width() - 1.0, height() - 1.0);
    if (m_squareFrame)
        painter.drawRect(frame);
    else
        painter.drawRoundedRect(frame, 14, 14, Qt::AbsoluteSize);
}

void DialogCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    fitHeight();
}

void DialogCard::updateVisibility()
{
    const bool hasTitle = !m_titleLabel->text().isEmpty();
    const bool hasText = !m_textLabel->text().isEmpty();
    m_titleLabel->setVisible(hasTitle);
    m_textLabel->setVisible(hasText);
    m_badge->setVisible(m_icon != Icon::None);
    m_head->setVisible(hasTitle || hasText || m_icon != Icon::None);
}

} // namespace kivrel::ui::dialogs

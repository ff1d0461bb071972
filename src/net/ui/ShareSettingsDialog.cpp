#include "net/ui/ShareSettingsDialog.h"

#include "ui/ActionButton.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/IconCache.h"
#include "ui/PanelStyle.h"
#include "ui/SegmentedControl.h"
#include "ui/WindowShape.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace kivrel::ui {

namespace {

// The expiry choice of each selector segment, in segment order.
constexpr std::array<int, 7> kExpiryChoices { 0, 1, 7, 30, 90, -1, -2 };
constexpr int kDateSegment = 6;

QColor alphaOf(QColor colour, double alpha)
{
    colour.setAlphaF(float(colour.alphaF() * alpha));
    return colour;
}

QColor themeColour(const Theme& theme, int index)
{
    const QColor* colour = theme.colorAt(index);
    return colour ? *colour : QColor();
}

QPixmap glyph(const QString& name, const QColor& colour, int size)
{
    return cachedIcon(IconRef { name }, colour, size).pixmap(size, size);
}

// Every text here is shown as written, a link or a name from the server
// included.
QLabel* shareLabel(const QString& text, const char* role, QWidget* parent)
{
    QLabel* label = roleLabel(text, role, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    QLabel* label = shareLabel(text, "body", parent);
    QFont font = label->font();
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    return label;
}

} // namespace

// ---- The link badge of the header ----

class ShareSettingsDialog::Badge : public QWidget {
public:
    Badge(const Theme& theme, QWidget* parent)
        : QWidget(parent)
        , m_theme(theme)
    {
        setFixedSize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(alphaOf(m_theme.accent, m_theme.dark ? 0.22 : 0.12));
        p.drawRoundedRect(rect(), 12, 12);
        p.drawPixmap(QRect(10, 10, 20, 20), glyph(QStringLiteral("ed_link"), m_theme.accent, 20));
    }

private:
    Theme m_theme;
};

// ---- The calendar popup ----

CalendarPopup::CalendarPopup(const Theme& theme, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("shareCalendar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    setFixedSize(290, 298);
    // Without a compositor the corners outside the card would show black.
    fitWindowShape(this, QRectF(rect()), 14);
}

QRect CalendarPopup::cellRect(int index)
{
    return { 12 + 38 * (index % 7), 74 + 34 * (index / 7), 38, 34 };
}

QDate CalendarPopup::dateAt(int index) const
{
    return shownMonth.addDays(index + 1 - shownMonth.dayOfWeek());
}

int CalendarPopup::cellAt(const QPoint& pos)
{
    for (int i = 0; i < kCells; ++i) {
        if (cellRect(i).contains(pos))
            return i;
    }
    return -1;
}

bool CalendarPopup::selectable(const QDate& day) const
{
    return day.isValid() && day >= minimum && day <= maximum;
}

QColor CalendarPopup::dayColour(int index) const
{
    const QDate day = dateAt(index);
    if (!selectable(day))
        return alphaOf(m_theme.disabledText, 0.5);
    return day.month() == shownMonth.month() ? m_theme.primaryText : m_theme.disabledText;
}

void CalendarPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_theme.surfaceBorder, 1));
    p.setBrush(m_theme.surface);
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 14, 14);

    QFont title = font();
    title.setPixelSize(14);
    title.setWeight(QFont::DemiBold);
    p.setFont(title);
    p.setPen(m_theme.primaryText);
    const QLocale locale;
    p.drawText(QRect(52, 12, 186, 36), Qt::AlignCenter,
        QStringLiteral("%1 %2").arg(locale.standaloneMonthName(shownMonth.month(), QLocale::LongFormat),
            QString::number(shownMonth.year())));
    p.drawPixmap(QRect(20, 20, 20, 20), glyph(QStringLiteral("ed_chevronLeft"), m_theme.primaryText, 16));
    p.drawPixmap(QRect(250, 20, 20, 20), glyph(QStringLiteral("ed_chevronRight"), m_theme.primaryText, 16));

    QFont weekday = font();
    weekday.setPixelSize(11);
    weekday.setWeight(QFont::Medium);
    p.setFont(weekday);
    p.setPen(m_theme.secondaryText);
    for (int day = 1; day <= 7; ++day)
        p.drawText(QRect(12 + 38 * (day - 1), 48, 38, 26), Qt::AlignCenter,
            locale.dayName(day, QLocale::ShortFormat));

    QFont number = font();
    number.setPixelSize(13);
    number.setWeight(QFont::Normal);
    p.setFont(number);
    const QDate today = QDate::currentDate();
    for (int i = 0; i < kCells; ++i) {
        const QRect cell = cellRect(i);
        const QRectF inner(cell.x() + 3, cell.y() + 2, 32, 30);
        const QDate day = dateAt(i);
        QColor text = dayColour(i);
        p.setPen(Qt::NoPen);
        if (day == selected) {
            p.setBrush(m_theme.accent);
            p.drawRoundedRect(inner, 9, 9);
            text = Qt::white;
        } else if (i == hovered && selectable(day)) {
            p.setBrush(m_theme.controlFill);
            p.drawRoundedRect(inner, 9, 9);
        }
        if (day == today && day != selected && selectable(day)) {
            p.setPen(QPen(m_theme.accent, 1.4));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(inner.adjusted(0.7, 0.7, -0.7, -0.7), 9, 9);
        }
        p.setPen(text);
        p.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
    }
}

void CalendarPopup::mouseMoveEvent(QMouseEvent* event)
{
    const int cell = cellAt(event->position().toPoint());
    if (cell != hovered) {
        hovered = cell;
        update();
    }
}

void CalendarPopup::leaveEvent(QEvent*)
{
    hovered = -1;
    update();
}

void CalendarPopup::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (previousRect().contains(pos)) {
        shownMonth = shownMonth.addMonths(-1);
        update();
        return;
    }
    if (nextRect().contains(pos)) {
        shownMonth = shownMonth.addMonths(1);
        update();
        return;
    }
    const int cell = cellAt(pos);
    if (cell < 0 || !selectable(dateAt(cell)))
        return;
    if (onPick)
        onPick(dateAt(cell));
    close();
}

void CalendarPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
}

// ---- The dialog ----

ShareSettingsDialog::ShareSettingsDialog(const State& state, const Theme& theme, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("shareSettingsDialog"));
    setWindowTitle(tr("链接设置"));
    setModal(false);
    setFixedWidth(440);
    const QString accent = cssRgba(themeColour(theme, 6));
    setStyleSheet(panelStyleSheet(theme)
        + QStringLiteral(
            "QDialog#shareSettingsDialog { background: %1; }"
            "QFrame#pwField { background: %2; border: 1.5px solid transparent; border-radius: 10px; }"
            "QFrame#pwField[focused=\"true\"] { border: 1.5px solid %3; }"
            "QFrame#pwField[disabled=\"true\"] { background: %4; }"
            "QLineEdit#sharePassword { background: transparent; border: none; color: %5; "
            "font-size: 13px; padding: 0 2px; selection-background-color: %3; }"
            "QLineEdit#sharePassword:disabled { color: %6; }"
            "QDateEdit#shareDate { background: %2; border: 1.5px solid transparent; "
            "border-radius: 10px; color: %5; font-size: 13px; padding: 7px 12px; }"
            "QDateEdit#shareDate:focus { border: 1.5px solid %3; }"
            "QDateEdit#shareDate::drop-down { width: 0; border: none; }"
            "QToolButton#shareEye { background: transparent; border-radius: 8px; padding: 0; }"
            "QToolButton#shareEye:hover { background: %7; }"
            "QFrame#revokeRow { background: %2; border-radius: 10px; }"
            "QToolButton#shareRevoke { color: #E5484D; background: rgba(229,72,77,0.14); "
            "border: none; border-radius: 8px; padding: 6px 12px; font-size: 12px; "
            "font-weight: 600; }"
            "QToolButton#shareRevoke:hover { background: rgba(229,72,77,0.26); }"
            "QLabel#shareError { color: #E5484D; font-size: 12px; }")
              .arg(cssRgba(themeColour(theme, 23)), cssRgba(themeColour(theme, 27)), accent,
                  cssRgba(themeColour(theme, 28)), cssRgba(themeColour(theme, 30)),
                  cssRgba(themeColour(theme, 32)), cssRgba(themeColour(theme, 28))));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 20);
    layout->setSpacing(0);
    buildHeader(layout);

    layout->addSpacing(22);
    auto* expiryHead = new QHBoxLayout;
    expiryHead->addWidget(boldLabel(tr("有效期"), this));
    expiryHead->addStretch();
    QLabel* current = shareLabel(tr("当前：%1").arg(expiryText(state.expiresAtMs)), "hint", this);
    current->setObjectName(QStringLiteral("shareCurrentExpiry"));
    expiryHead->addWidget(current);
    layout->addLayout(expiryHead);

    layout->addSpacing(8);
    m_expiry = new SegmentedControl(theme, this);
    m_expiry->setObjectName(QStringLiteral("shareExpiry"));
    m_expiry->setSegments({ { tr("不变"), {}, tr("保持当前有效期不变") },
                              { tr("1 天"), {}, tr("1 天后到期") }, { tr("7 天"), {}, tr("7 天后到期") },
                              { tr("30 天"), {}, tr("30 天后到期") }, { tr("90 天"), {}, tr("90 天后到期") },
                              { tr("永久"), {}, tr("永不过期") }, { tr("日期"), {}, tr("指定到期日期") } },
        0);
    m_expiry->onChanged = [this](int) { refresh(); };
    layout->addWidget(m_expiry);

    layout->addSpacing(8);
    const QDate today = QDate::currentDate();
    m_date = new QDateEdit(today.addDays(7), this);
    m_date->setObjectName(QStringLiteral("shareDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setMinimumDate(today.addDays(1));
    m_date->setMaximumDate(today.addYears(10));
    m_date->hide();
    // A release anywhere on the field opens the calendar, on its text too.
    m_date->installEventFilter(this);
    if (auto* text = m_date->findChild<QLineEdit*>())
        text->installEventFilter(this);
    m_date->setCursor(Qt::PointingHandCursor);
    auto* dateInside = new QHBoxLayout(m_date);
    dateInside->setContentsMargins(0, 0, 12, 0);
    dateInside->addStretch();
    auto* calendarGlyph = new QLabel(m_date);
    calendarGlyph->setFixedSize(18, 18);
    calendarGlyph->setAttribute(Qt::WA_TransparentForMouseEvents);
    calendarGlyph->setPixmap(glyph(QStringLiteral("ed_calendar"), theme.secondaryText, 18));
    dateInside->addWidget(calendarGlyph);
    layout->addWidget(m_date);

    buildPassword(layout);
    buildRevokeRow(layout);

    layout->addSpacing(18);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    auto* cancel = new ActionButton(tr("取消"), {}, ActionButton::Soft, theme, this);
    cancel->setObjectName(QStringLiteral("shareCancel"));
    cancel->setMinimumWidth(84);
    m_save = new ActionButton(tr("保存"), {}, ActionButton::Primary, theme, this);
    m_save->setObjectName(QStringLiteral("shareSave"));
    m_save->setMinimumWidth(84);
    buttons->addWidget(cancel);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);

    m_copyReset.setSingleShot(true);
    m_copyReset.setInterval(kCopiedMs);
    connect(&m_copyReset, &QTimer::timeout, this, [this] {
        m_copy->setText(tr("复制"));
        m_copy->icon = IconRef { QStringLiteral("ed_copy") };
        m_copy->update();
    });
    connect(cancel, &QToolButton::clicked, this, &QDialog::reject);
    connect(m_save, &QToolButton::clicked, this, &ShareSettingsDialog::accept);
    connect(m_password, &QLineEdit::textChanged, this, &ShareSettingsDialog::refresh);
    connect(m_removePassword, &QCheckBox::toggled, this, &ShareSettingsDialog::refresh);
    connect(m_date, &QDateEdit::dateChanged, this, &ShareSettingsDialog::refresh);
    connect(m_eye, &QToolButton::toggled, this, [this](bool shown) {
        m_password->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
        setEyeIcon(shown);
    });
    refresh();
    layout->activate();
    fitHeight();
}

ShareSettingsDialog::~ShareSettingsDialog() = default;

bool ShareSettingsDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::LayoutRequest)
        fitHeight();
    return handled;
}

void ShareSettingsDialog::fitHeight()
{
    // Wrapped lines need the height they take at the dialog's fixed width,
    // which a window's minimum size does not ask its layout for.
    const int heightPx = layout() ? layout()->totalHeightForWidth(width()) : -1;
    if (heightPx > 0 && heightPx != height())
        setFixedHeight(heightPx);
}

void ShareSettingsDialog::buildHeader(QVBoxLayout* layout)
{
    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new Badge(m_theme, this));
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(shareLabel(tr("链接设置"), "title", this));
    QLabel* link = shareLabel(QString(), "hint", this);
    link->setObjectName(QStringLiteral("shareLinkLabel"));
    link->setTextInteractionFlags(Qt::TextSelectableByMouse);
    link->setText(link->fontMetrics().elidedText(m_state.shareUrl, Qt::ElideMiddle, 250));
    // Rich text around the escaped link: a tool tip takes text that looks
    // like markup as markup, and escapes alone would show as typed.
    link->setToolTip(
        QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(m_state.shareUrl.toHtmlEscaped()));
    column->addWidget(link);
    header->addLayout(column, 1);
    m_copy = new ActionButton(
        tr("复制"), IconRef { QStringLiteral("ed_copy") }, ActionButton::Soft, m_theme, this);
    m_copy->setObjectName(QStringLiteral("shareCopy"));
    m_copy->setMinimumWidth(78);
    header->addWidget(m_copy, 0, Qt::AlignVCenter);
    connect(m_copy, &QToolButton::clicked, this, &ShareSettingsDialog::copyLink);
    layout->addLayout(header);
}

void ShareSettingsDialog::buildPassword(QVBoxLayout* layout)
{
    const bool has = m_state.hasPassword;
    layout->addSpacing(22);
    auto* head = new QHBoxLayout;
    head->addWidget(boldLabel(tr("访问密码"), this));
    head->addStretch();
    QLabel* status = shareLabel(has ? tr("当前：已设置") : tr("当前：未设置"), "hint", this);
    status->setObjectName(QStringLiteral("sharePasswordState"));
    head->addWidget(status);
    layout->addLayout(head);

    layout->addSpacing(8);
    m_pwField = new QFrame(this);
    m_pwField->setObjectName(QStringLiteral("pwField"));
    m_pwField->setFixedHeight(42);
    auto* field = new QHBoxLayout(m_pwField);
    field->setContentsMargins(12, 0, 6, 0);
    field->setSpacing(4);
    m_password = new QLineEdit(m_pwField);
    m_password->setObjectName(QStringLiteral("sharePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(kMaxPasswordLength);
    m_password->setFrame(false);
    m_password->setAttribute(Qt::WA_MacShowFocusRect, false);
    m_password->setPlaceholderText(has ? tr("输入新密码以修改") : tr("设置访问密码"));
    m_password->installEventFilter(this);
    field->addWidget(m_password, 1);
    m_eye = new QToolButton(m_pwField);
    m_eye->setObjectName(QStringLiteral("shareEye"));
    m_eye->setCheckable(true);
    m_eye->setFocusPolicy(Qt::NoFocus);
    m_eye->setCursor(Qt::PointingHandCursor);
    m_eye->setFixedSize(30, 30);
    m_eye->setIconSize(QSize(18, 18));
    m_eye->setToolTip(tr("显示 / 隐藏密码"));
    setEyeIcon(false);
    field->addWidget(m_eye);
    layout->addWidget(m_pwField);

    layout->addSpacing(6);
    m_hint = shareLabel(
        has ? tr("留空则保持原密码；输入新密码即可修改") : tr("可选 · 4–64 个字符，访客需输入密码才能查看"),
        "hint", this);
    m_hint->setWordWrap(true);
    layout->addWidget(m_hint);

    layout->addSpacing(8);
    m_removePassword = new QCheckBox(tr("移除密码（任何人都能打开链接）"), this);
    m_removePassword->setObjectName(QStringLiteral("shareRemovePassword"));
    m_removePassword->setVisible(has);
    layout->addWidget(m_removePassword);

    layout->addSpacing(8);
    m_error = new QLabel(this);
    m_error->setTextFormat(Qt::PlainText);
    m_error->setObjectName(QStringLiteral("shareError"));
    m_error->setWordWrap(true);
    m_error->hide();
    layout->addWidget(m_error);
}

void ShareSettingsDialog::buildRevokeRow(QVBoxLayout* layout)
{
    layout->addSpacing(18);
    auto* row = new QFrame(this);
    row->setObjectName(QStringLiteral("revokeRow"));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(14, 10, 10, 10);
    auto* column = new QVBoxLayout;
    column->setSpacing(1);
    // Both wrap: longer languages need two lines beside the button.
    for (QLabel* label : { shareLabel(tr("让链接立即失效"), "body", row),
             shareLabel(tr("访客将无法再打开，云端文件仍保留"), "hint", row) }) {
        label->setWordWrap(true);
        column->addWidget(label);
    }
    rowLayout->addLayout(column, 1);
    auto* revoke = new QToolButton(row);
    revoke->setObjectName(QStringLiteral("shareRevoke"));
    revoke->setText(tr("立即失效"));
    revoke->setCursor(Qt::PointingHandCursor);
    revoke->setFocusPolicy(Qt::NoFocus);
    rowLayout->addWidget(revoke);
    connect(revoke, &QToolButton::clicked, this, &ShareSettingsDialog::confirmRevoke);
    layout->addWidget(row);
}

QString ShareSettingsDialog::expiryText(qint64 expiresAtMs)
{
    if (expiresAtMs < 1)
        return tr("永不过期");
    const QString day = QDateTime::fromMSecsSinceEpoch(expiresAtMs).toString(QStringLiteral("yyyy-MM-dd"));
    if (QDateTime::currentMSecsSinceEpoch() <= expiresAtMs)
        return tr("%1 到期").arg(day);
    return tr("已于 %1 过期").arg(day);
}

void ShareSettingsDialog::setExpiryChoice(int choice)
{
    const auto found = std::find(kExpiryChoices.begin(), kExpiryChoices.end(), choice);
    if (found == kExpiryChoices.end())
        return;
    m_expiry->setCurrentIndex(int(found - kExpiryChoices.begin()), false);
    refresh();
}

int ShareSettingsDialog::expiryChoice() const
{
    const int index = m_expiry->current;
    return index >= 0 && index < int(kExpiryChoices.size()) ? kExpiryChoices[size_t(index)] : 0;
}

void ShareSettingsDialog::setCustomDate(const QDate& date)
{
    m_date->setDate(date);
}

cloud::ShareUpdate ShareSettingsDialog::result() const
{
    cloud::ShareUpdate update;
    const int choice = expiryChoice();
    if (choice > 0) {
        update.changeExpiry = true;
        update.expiresInDays = choice;
    } else if (choice == -1) {
        update.changeExpiry = true;
        update.neverExpires = true;
    } else if (choice == -2) {
        update.changeExpiry = true;
        update.expiresAt = QDateTime(m_date->date(), QTime(23, 59, 59)).toSecsSinceEpoch();
    }
    if (m_state.hasPassword && m_removePassword->isChecked()) {
        update.passwordMode = 2;
    } else if (!m_password->text().isEmpty()) {
        update.passwordMode = 1;
        update.password = m_password->text();
    }
    return update;
}

void ShareSettingsDialog::refresh()
{
    m_date->setVisible(m_expiry->current == kDateSegment);
    const bool removing = m_removePassword->isChecked();
    m_password->setEnabled(!removing);
    m_pwField->setProperty("disabled", removing);
    repolish(m_pwField);
    m_error->hide();
    const cloud::ShareUpdate update = result();
    m_save->setEnabled(update.changeExpiry || update.passwordMode != 0);
}

void ShareSettingsDialog::accept()
{
    const cloud::ShareUpdate update = result();
    if (!update.changeExpiry && update.passwordMode == 0)
        return;
    if (update.passwordMode == 1
        && (update.password.size() < kMinPasswordLength || update.password.size() > kMaxPasswordLength)) {
        m_error->setText(tr("密码需要 4–64 个字符。"));
        m_error->show();
        m_password->setFocus();
        return;
    }
    QDialog::accept();
}

void ShareSettingsDialog::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_save->isEnabled()) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ShareSettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    const bool onDate = watched == m_date || (watched && watched->parent() == m_date);
    if (onDate && event->type() == QEvent::MouseButtonRelease) {
        popupCalendar();
        return true;
    }
    if (watched == m_password && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_pwField->setProperty("focused", event->type() == QEvent::FocusIn);
        repolish(m_pwField);
    }
    return QDialog::eventFilter(watched, event);
}

void ShareSettingsDialog::repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

void ShareSettingsDialog::popupCalendar()
{
    auto* popup = new CalendarPopup(m_theme, this);
    popup->selected = m_date->date();
    popup->minimum = m_date->minimumDate();
    popup->maximum = m_date->maximumDate();
    const QDate selected = m_date->date();
    popup->shownMonth = QDate(selected.year(), selected.month(), 1);
    QPointer<QDateEdit> date(m_date);
    popup->onPick = [date](const QDate& day) {
        if (date)
            date->setDate(day);
    };
    popup->move(m_date->mapToGlobal(QPoint(0, m_date->height() + 6)));
    popup->show();
}

void ShareSettingsDialog::copyLink()
{
    setClipboardText(m_state.shareUrl);
    m_copy->setText(tr("已复制"));
    m_copy->icon = IconRef { QStringLiteral("ed_check") };
    m_copy->update();
    m_copyReset.start();
}

void ShareSettingsDialog::confirmRevoke()
{
    dialogs::ConfirmOptions options;
    options.confirmText = tr("立即失效");
    options.destructive = true;
    options.confirmIsDefault = false;
    QPointer<ShareSettingsDialog> self(this);
    dialogs::confirm(
        this, m_theme, dialogs::Icon::Warning, tr("立即失效"),
        tr("让这条分享链接立即失效？已发出去的链接将无法再打开。"), options,
        [self](bool confirmed) {
            if (!self || !confirmed)
                return;
            Q_EMIT self->revokeRequested();
            self->reject();
        },
        this);
}

void ShareSettingsDialog::setEyeIcon(bool shown)
{
    m_eye->setIcon(cachedIcon(IconRef { shown ? QStringLiteral("ed_eyeOff") : QStringLiteral("ed_eye") },
        m_theme.secondaryText, 18));
}

} // namespace kivrel::ui

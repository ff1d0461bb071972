#include "settings/WelcomeWindow.h"

#include "config/AppInfo.h"
#include "platform/Permissions.h"
#include "settings/WelcomeCarousel.h"
#include "ui/AppIcon.h"
#include "ui/Dialogs.h"
#include "ui/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace kivrel::ui {
namespace {

using platform::PermissionKind;
using platform::PermissionState;

struct CardDef {
    const char* image;
    const char* altImage;
    const char* title;
    const char* text;
};

const CardDef kCards[] = {
    { ":/guide/guide_capture.jpg", "", QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "随时截图"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "按下快捷键，截取屏幕任意区域") },
    { ":/guide/guide_annotate.jpg", "", QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "丰富标注"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow",
            "矩形 · 箭头 · 画笔 · 文字 · 马赛克 · 序号 · 聚光灯 · 放大镜 · 水印") },
    { ":/guide/guide_pin.jpg", "", QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "贴图到桌面"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "把截图钉在屏幕上，对照查看") },
    { ":/guide/guide_history_prev.jpg", ":/guide/guide_history_new.jpg",
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "历史回溯"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "随时翻回之前的截图") },
    { ":/guide/guide_long_shot.jpg", "", QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "长截图"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "滚动截屏，自动拼成一张长图") },
    { ":/guide/vip_record.jpg", "", QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "录屏 / GIF"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "录制屏幕任意区域，一键导出") },
    { ":/guide/vip_bg_edit.jpg", "", QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "图片编辑"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "智能擦除 · 丰富背景 · 图片拼接") },
    { ":/guide/vip_trim.jpg", "", QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "视频编辑"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "背景 · 光标 · 摄像头 · 按键显示 · 自定义缩放") },
};

struct WelcomePermission {
    PermissionKind kind;
    const char* label;
    const char* hint;
    // What a refused permission needs on this desktop, which has no
    // settings page to send the user to.
    const char* remedy;
};

const WelcomePermission kPermissions[] = {
    { PermissionKind::ScreenCapture, QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "屏幕录制"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "截图和录屏必需，授权后重启 Kivrel 生效"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "需要在 X11 会话中运行") },
    { PermissionKind::Accessibility, QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "辅助功能"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "截图时识别窗口里的按钮 / 输入框"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "需要桌面的无障碍服务（AT-SPI）") },
    { PermissionKind::InputMonitoring, QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "输入监控"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "录屏时显示点击和按键效果"),
        QT_TRANSLATE_NOOP("kivrel::ui::WelcomeWindow", "需要在 X11 会话中运行") },
};

// The window's own colours are written for light; the dark variant
// replaces each with its counterpart. The accent and the green stay.
const char* const kLightSheet = "welcomeLightSheet";
constexpr std::pair<const char*, const char*> kDarkColours[] = {
    { "#14161A", "#ECEDEF" },
    { "#8A8F98", "#9AA0AB" },
    { "#5B6068", "#B4B9C2" },
    { "#3A3F47", "#D5D8DE" },
    { "#1A1A1A", "#ECEDEF" },
    { "#FFFFFF", "#2F3036" },
    { "#DADDE2", "#44464E" },
    { "#EEF0F3", "#2A2B31" },
    { "rgba(255,255,255,0.85)", "rgba(38,39,44,0.85)" },
};

QString inVariant(QString sheet, bool dark)
{
    if (!dark)
        return sheet;
    for (const auto& [light, darkColour] : kDarkColours)
        sheet.replace(QLatin1String(light), QLatin1String(darkColour), Qt::CaseInsensitive);
    return sheet;
}

constexpr int kWelcomePollIntervalMs = 1000;
constexpr int kRowHeight = 50;

QLabel* makeLabel(const QString& text, const char* color, int pixelSize, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(
        QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent;")
            .arg(QLatin1String(color))
            .arg(pixelSize)
            .arg(bold ? 700 : 400));
    return label;
}

QWidget* makeRow(QWidget* parent, const QString& title)
{
    auto* row = new QWidget(parent);
    row->setFixedHeight(kRowHeight);
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(6);
    box->addWidget(makeLabel(title, "#5B6068", 15, false, row));
    box->addStretch();
    return row;
}

void addCaps(QWidget* row, const QStringList& caps)
{
    for (const QString& text : caps) {
        auto* cap = new QLabel(text, row);
        cap->setObjectName(QStringLiteral("welcomeKeyCap"));
        cap->setAlignment(Qt::AlignCenter);
        cap->setMinimumWidth(30);
        cap->setFixedHeight(34);
        // A key's name is never squeezed; the row's title gives way first.
        cap->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        cap->setStyleSheet(QStringLiteral(
            "color: #1A1A1A; background: #FFFFFF; border: 1px solid #DADDE2; border-radius: 7px; "
            "font-size: 15px; font-weight: 600; padding: 0 11px;"));
        row->layout()->addWidget(cap);
    }
}

QFrame* makeDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #EEF0F3;"));
    return line;
}

} // namespace

WelcomeWindow::WelcomeWindow(const SettingsConfig& config, QWidget* parent)
    : QWidget(parent)
    , m_config(config)
    , m_theme(Theme::fromMode(config.theme))
{
    setObjectName(QStringLiteral("welcomeWindow"));
    setWindowTitle(tr("欢迎使用 Kivrel"));
    resize(940, 700);
    setMinimumSize(520, 640);

    m_mainLayout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_mainLayout->setContentsMargins(32, 32, 32, 32);
    m_mainLayout->setSpacing(28);

    m_header = new QWidget(this);
    auto* headerBox = new QHBoxLayout(m_header);
    headerBox->setContentsMargins(0, 0, 0, 0);
    headerBox->setSpacing(14);
    auto* icon = new QLabel(m_header);
    icon->setFixedSize(60, 60);
    icon->setPixmap(appIconPixmap(60, devicePixelRatioF()));
    headerBox->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->setSpacing(3);
    names->addWidget(makeLabel(QStringLiteral("Kivrel"), "#14161A", 28, true, m_header));
    auto* tagLine = makeLabel(tr("极速桌面截屏工具"), "#8A8F98", 14, false, m_header);
    // Longer in most translations than the side column is wide.
    tagLine->setWordWrap(true);
    names->addWidget(tagLine);
    headerBox->addLayout(names);
    headerBox->addStretch();

    m_shortcutsCard = makeShortcutsCard();

    m_startButton = new QPushButton(tr("开始使用"), this);
    m_startButton->setObjectName(QStringLiteral("welcomeStart"));
    m_startButton->setCursor(Qt::PointingHandCursor);
    m_startButton->setFixedHeight(54);
    m_startButton->setStyleSheet(QStringLiteral(
        "QPushButton { color: white; font-size: 17px; font-weight: 600; border: none; border-radius: 27px; "
        "background: qlineargradient(x1:0,y1:0,x2:1,y2:0, stop:0 #3A8DFF, stop:1 #257FF9); }"
        "QPushButton:hover { background: #4A97FF; }"));
    connect(m_startButton, &QPushButton::clicked, this, &WelcomeWindow::startRequested);

    m_hintRow = new QWidget(this);
    auto* hintBox = new QHBoxLayout(m_hintRow);
    hintBox->setContentsMargins(0, 0, 0, 0);
    m_trayHint = makeLabel(tr("Kivrel 常驻在系统托盘，点击图标即可截图"), "#3A3F47", 13, true, m_hintRow);
    m_trayHint->setObjectName(QStringLiteral("welcomeTrayHint"));
    m_trayHint->setWordWrap(true);
    hintBox->addWidget(m_trayHint, 1);
    auto* doc = new QPushButton(tr("操作手册"), m_hintRow);
    doc->setObjectName(QStringLiteral("welcomeDoc"));
    doc->setFlat(true);
    doc->setCursor(Qt::PointingHandCursor);
    doc->setStyleSheet(QStringLiteral(
        "QPushButton { color: #257FF9; background: transparent; border: none; font-size: 12px; }"));
    hintBox->addWidget(doc);
    connect(doc, &QPushButton::clicked, this, &WelcomeWindow::openSupportPage);

    m_carousel = new WelcomeCarousel(this);
    m_carousel->setDark(m_theme.dark);
    QList<WelcomeCarousel::Card> cards;
    for (const CardDef& def : kCards) {
        cards.append({ QString::fromLatin1(def.image), QString::fromLatin1(def.altImage), tr(def.title),
            tr(def.text) });
    }
    m_carousel->setCards(cards);

    m_sideColumn = new QWidget(this);
    m_sideLayout = new QVBoxLayout(m_sideColumn);
    m_sideLayout->setContentsMargins(0, 0, 0, 0);

    applyLayout(width() >= kWideFromWidth);
    restyle();
}

WelcomeWindow::~WelcomeWindow() = default;

void WelcomeWindow::setTheme(const Theme& theme)
{
    m_theme = theme;
    m_carousel->setDark(theme.dark);
    restyle();
}

void WelcomeWindow::restyle()
{
    for (QWidget* widget : findChildren<QWidget*>()) {
        QVariant light = widget->property(kLightSheet);
        if (!light.isValid()) {
            if (widget->styleSheet().isEmpty())
                continue;
            light = widget->styleSheet();
            widget->setProperty(kLightSheet, light);
        }
        const QString sheet = inVariant(light.toString(), m_theme.dark);
        if (widget->styleSheet() != sheet)
            widget->setStyleSheet(sheet);
    }
    update();
}

void WelcomeWindow::setSheet(QWidget* widget, const QString& lightSheet)
{
    widget->setProperty(kLightSheet, lightSheet);
    widget->setStyleSheet(inVariant(lightSheet, m_theme.dark));
}

void WelcomeWindow::setTrayAvailable(bool available)
{
    m_trayHint->setText(available ? tr("Kivrel 常驻在系统托盘，点击图标即可截图")
                                  : tr("这里没有系统托盘：Kivrel 的菜单在名为 Kivrel "
                                       "的小窗口里；关掉后，再次运行 kivrel 即可打开。"));
}

QString WelcomeWindow::trayHintText() const
{
    return m_trayHint->text();
}

void WelcomeWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        QAbstractButton* button = focused && isAncestorOf(focused) ? focused : m_startButton;
        if (button->isEnabled() && button->isVisible()) {
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void WelcomeWindow::applyLayout(bool wide)
{
    if (wide != m_wide)
        ++m_layoutSwitches;
    m_wide = wide;
    while (m_mainLayout->count() > 0)
        delete m_mainLayout->takeAt(0);
    while (m_sideLayout->count() > 0)
        delete m_sideLayout->takeAt(0);
    if (wide) {
        m_mainLayout->setDirection(QBoxLayout::LeftToRight);
        m_mainLayout->setSpacing(28);
        m_mainLayout->setContentsMargins(32, 32, 32, 32);
        m_mainLayout->addWidget(m_carousel, 1);
        m_sideColumn->setFixedWidth(320);
        m_sideLayout->addWidget(m_header);
        m_sideLayout->addStretch();
        m_sideLayout->addWidget(m_shortcutsCard);
        if (m_permissionsCard) {
            m_sideLayout->addSpacing(12);
            m_sideLayout->addWidget(m_permissionsCard);
        }
        m_sideLayout->addStretch();
        m_sideLayout->addWidget(m_startButton);
        m_sideLayout->addSpacing(18);
        m_sideLayout->addWidget(m_hintRow);
        m_mainLayout->addWidget(m_sideColumn);
        m_sideColumn->show();
    } else {
        m_mainLayout->setDirection(QBoxLayout::TopToBottom);
        m_mainLayout->setSpacing(16);
        m_mainLayout->setContentsMargins(20, 20, 20, 20);
        m_sideColumn->hide();
        m_mainLayout->addWidget(m_header);
        m_mainLayout->addWidget(m_carousel, 1);
        m_mainLayout->addWidget(m_shortcutsCard);
        if (m_permissionsCard)
            m_mainLayout->addWidget(m_permissionsCard);
        m_mainLayout->addWidget(m_startButton);
        m_mainLayout->addWidget(m_hintRow);
    }
    for (QWidget* widget : { m_header, static_cast<QWidget*>(m_carousel),
             static_cast<QWidget*>(m_shortcutsCard), static_cast<QWidget*>(m_startButton), m_hintRow })
        widget->show();
    if (m_permissionsCard)
        m_permissionsCard->show();
    m_mainLayout->invalidate();
}

QStringList WelcomeWindow::keyCaps(const KeyCombo& combo)
{
    if (combo.isEmpty())
        return {};
    QStringList caps;
    QString rest = combo.toDisplayString();
    while (!rest.isEmpty()) {
        // A "+" at the start or at the end is the key, not a joint.
        const qsizetype joint = rest.indexOf(u'+', 1);
        if (joint < 0 || joint == rest.size() - 1) {
            caps.append(rest);
            break;
        }
        caps.append(rest.left(joint));
        rest = rest.mid(joint + 1);
    }
    return caps;
}

QFrame* WelcomeWindow::makeShortcutsCard()
{
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("welcomeShortcuts"));
    card->setStyleSheet(QStringLiteral(
        "QFrame#welcomeShortcuts { background: rgba(255,255,255,0.85); border-radius: 16px; }"));
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(20, 6, 20, 6);
    box->setSpacing(0);

    const auto& prev = m_config.builtin.prevHistory;
    const auto& next = m_config.builtin.nextHistory;
    const QStringList prevCaps = prev.enabled ? keyCaps(prev.combo) : QStringList {};
    const QStringList nextCaps = next.enabled ? keyCaps(next.combo) : QStringList {};

    QWidget* capture = makeRow(card, tr("截图"));
    addCaps(capture, keyCaps(m_config.captureHotkey.combo));
    box->addWidget(capture);
    box->addWidget(makeDivider(card));
    QWidget* pin = makeRow(card, tr("贴图"));
    addCaps(pin, keyCaps(m_config.pinClipboardHotkey.combo));
    box->addWidget(pin);
    if (!prevCaps.isEmpty() || !nextCaps.isEmpty()) {
        box->addWidget(makeDivider(card));
        QWidget* history = makeRow(card, tr("历史回溯"));
        history->setObjectName(QStringLiteral("welcomeHistoryRow"));
        if (!prevCaps.isEmpty()) {
            addCaps(history, prevCaps);
            history->layout()->addWidget(makeLabel(tr("上一张"), "#8A8F98", 12, false, history));
        }
        if (!nextCaps.isEmpty()) {
            addCaps(history, nextCaps);
            history->layout()->addWidget(makeLabel(tr("下一张"), "#8A8F98", 12, false, history));
        }
        box->addWidget(history);
    }
    return card;
}

void WelcomeWindow::setConfig(const SettingsConfig& config)
{
    m_config = config;
    QFrame* old = m_shortcutsCard;
    m_shortcutsCard = makeShortcutsCard();
    m_shortcutsCard->show();
    old->hide();
    old->deleteLater();
    restyle();
    applyLayout(m_wide);
}

QFrame* WelcomeWindow::makePermissionsCard()
{
    m_permissionRows.clear();
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("welcomePermissions"));
    card->setStyleSheet(QStringLiteral(
        "QFrame#welcomePermissions { background: rgba(255,255,255,0.85); border-radius: 16px; }"));
    auto* box = new QVBoxLayout(card);
    box->setContentsMargins(20, 12, 20, 12);
    box->setSpacing(2);
    QLabel* heading = makeLabel(tr("开启权限，Kivrel 才能正常工作"), "#3A3F47", 14, true, card);
    heading->setWordWrap(true);
    box->addWidget(heading);
    for (const WelcomePermission& def : kPermissions) {
        if (!m_permissions->supported(def.kind))
            continue;
        const int kind = static_cast<int>(def.kind);
        PermissionRow row;
        row.kind = kind;
        row.row = new QWidget(card);
        row.row->setMinimumHeight(46);
        auto* rowBox = new QHBoxLayout(row.row);
        rowBox->setContentsMargins(0, 4, 0, 4);
        rowBox->setSpacing(8);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(0);
        row.title = makeLabel(tr(def.label), "#3A3F47", 14, false, row.row);
        row.hint = makeLabel(tr(def.hint), "#8A8F98", 11, false, row.row);
        row.hint->setWordWrap(true);
        texts->addWidget(row.title);
        texts->addWidget(row.hint);
        rowBox->addLayout(texts, 1);
        row.status = new QLabel(row.row);
        row.status->setObjectName(QStringLiteral("welcomePermStatus%1").arg(kind));
        row.status->setWordWrap(true);
        row.button = new QPushButton(row.row);
        row.button->setObjectName(QStringLiteral("welcomePermButton%1").arg(kind));
        row.button->setCursor(Qt::PointingHandCursor);
        row.button->setFocusPolicy(Qt::NoFocus);
        row.button->setFixedHeight(28);
        row.button->setText(tr("开启"));
        row.remedy = tr(def.remedy);
        row.button->setStyleSheet(QStringLiteral(
            "QPushButton { color: white; background: #257FF9; border: none; border-radius: 14px; "
            "padding: 0 14px; font-size: 12px; font-weight: 600; } QPushButton:hover { background: #3A8DFF; "
            "}"));
        rowBox->addWidget(row.status);
        rowBox->addWidget(row.button);
        connect(row.button, &QPushButton::clicked, this, [this, kind] { onPermissionClicked(kind); });
        box->addWidget(row.row);
        m_permissionRows.append(row);
    }
    if (m_permissionRows.isEmpty()) {
        delete card;
        return nullptr;
    }
    QLabel* footnote
        = makeLabel(tr("麦克风、摄像头：在录屏面板里点开启时，才会询问。"), "#8A8F98", 11, false, card);
    footnote->setWordWrap(true);
    box->addWidget(footnote);
    return card;
}

void WelcomeWindow::setPermissions(platform::IPermissions* permissions)
{
    m_permissions = permissions;
    QFrame* old = m_permissionsCard;
    m_permissionRows.clear();
    m_permissionsCard = permissions ? makePermissionsCard() : nullptr;
    if (old) {
        old->hide();
        old->deleteLater();
    }
    if (permissions && !m_pollTimer) {
        // A permission granted elsewhere shows within a second; the timer
        // idles while the window is hidden.
        m_pollTimer = new QTimer(this);
        m_pollTimer->setInterval(kWelcomePollIntervalMs);
        connect(m_pollTimer, &QTimer::timeout, this, [this] {
            if (isVisible())
                refreshPermissions();
        });
        if (!m_animationsPaused)
            m_pollTimer->start();
    }
    refreshPermissions();
    restyle();
    applyLayout(m_wide);
}

void WelcomeWindow::setAnimationsPaused(bool paused)
{
    if (paused == m_animationsPaused)
        return;
    m_animationsPaused = paused;
    m_carousel->setPaused(paused);
    if (!m_pollTimer)
        return;
    if (paused) {
        m_pollTimer->stop();
    } else {
        m_pollTimer->start();
        // What changed meanwhile shows now, not a second later.
        refreshPermissions();
    }
}

bool WelcomeWindow::pollingPermissions() const
{
    return m_pollTimer && m_pollTimer->isActive();
}

void WelcomeWindow::refreshPermissions()
{
    if (!m_permissions)
        return;
    for (PermissionRow& row : m_permissionRows) {
        const PermissionState state = m_permissions->state(static_cast<PermissionKind>(row.kind));
        // The window polls every second: a row changes only with its state.
        if (static_cast<int>(state) == row.shownState)
            continue;
        row.shownState = static_cast<int>(state);
        // Only a permission that can still be asked for has a button: for
        // a refused one the status says what would help.
        row.button->setVisible(state == PermissionState::NotDetermined);
        row.status->setVisible(state != PermissionState::NotDetermined);
        if (state == PermissionState::Granted) {
            row.status->setText(tr("✓ 已授权"));
            setSheet(row.status, QStringLiteral("color: #2FB344; font-size: 13px; font-weight: 600;"));
        } else if (state == PermissionState::Denied) {
            row.status->setText(row.remedy);
            setSheet(row.status, QStringLiteral("color: #8A8F98; font-size: 11px;"));
        }
    }
}

void WelcomeWindow::onPermissionClicked(int kind)
{
    if (!m_permissions)
        return;
    const auto permission = static_cast<PermissionKind>(kind);
    if (m_permissions->state(permission) == PermissionState::NotDetermined) {
        QPointer<WelcomeWindow> self(this);
        m_permissions->request(permission, [self](PermissionState) {
            if (self)
                self->refreshPermissions();
        });
    } else {
        m_permissions->openSettings(permission);
    }
    refreshPermissions();
}

QPushButton* WelcomeWindow::permissionButton(int kind) const
{
    for (const PermissionRow& row : m_permissionRows) {
        if (row.kind == kind)
            return row.button;
    }
    return nullptr;
}

QLabel* WelcomeWindow::permissionStatus(int kind) const
{
    for (const PermissionRow& row : m_permissionRows) {
        if (row.kind == kind)
            return row.status;
    }
    return nullptr;
}

void WelcomeWindow::fitPermissionRows()
{
    for (const PermissionRow& row : std::as_const(m_permissionRows)) {
        if (!row.row || !row.title || !row.hint || row.hint->width() <= 0)
            continue;
        const int height = row.title->sizeHint().height() + row.hint->heightForWidth(row.hint->width());
        row.row->setMinimumHeight(std::max(height, 36) + 10);
    }
}

void WelcomeWindow::openSupportPage()
{
    const QString address = siteUrl() + QStringLiteral("/support/");
    // Without a browser to hand the page to, the address is shown so it
    // can be copied.
    if (!QDesktopServices::openUrl(QUrl(address)))
        dialogs::message(this, m_theme, dialogs::Icon::Info, tr("无法打开网页"), address);
}

void WelcomeWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, m_theme.dark ? QColor(0x1E, 0x20, 0x25) : QColor(0xF8, 0xFA, 0xFF));
    gradient.setColorAt(1, m_theme.dark ? QColor(0x15, 0x16, 0x1A) : QColor(0xEC, 0xF1, 0xFB));
    painter.fillRect(rect(), gradient);
}

void WelcomeWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QTimer::singleShot(0, this, &WelcomeWindow::fitPermissionRows);
    const bool wide = width() >= kWideFromWidth;
    if (wide != m_wide)
        applyLayout(wide);
}

void WelcomeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, &WelcomeWindow::fitPermissionRows);
}

} // namespace kivrel::ui

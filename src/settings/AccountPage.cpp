// The settings window's account page and the sidebar's profile header.

#include "net/AccountService.h"
#include "net/ui/AccountTexts.h"
#include "net/ui/CloudErrorText.h"
#include "settings/SettingsCard.h"
#include "settings/SettingsWindow.h"
#include "ui/AppIcon.h"
#include "ui/Dialogs.h"
#include "ui/SettingsComboBox.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace kivrel::ui {

using account::AccountOutcome;
using account::CloudStatus;

namespace {

// How long "已刷新" stays on the refresh button.
constexpr int kRefreshedShownMs = 1800;
// A window activated this soon after a refresh does not refresh again.
constexpr qint64 kActivationRefreshGapMs = 8000;

QPixmap makeAvatarPixmap(const QImage& image, const QString& text, int size, const QColor& fill, qreal dpr)
{
    QPixmap pixmap(int(size * dpr), int(size * dpr));
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(
        QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, size, size));
    painter.setClipPath(circle);
    if (!image.isNull()) {
        const QSize physical = pixmap.size();
        const QImage scaled
            = image.scaled(physical, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect source((scaled.width() - physical.width()) / 2, (scaled.height() - physical.height()) / 2,
            physical.width(), physical.height());
        painter.drawImage(QRectF(0, 0, size, size), scaled, source);
    } else {
        painter.fillRect(QRectF(0, 0, size, size), fill);
        QFont font = painter.font();
        font.setWeight(QFont::Bold);
        font.setPixelSize(std::max(1, int(0.42 * size)));
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QString trimmed = text.trimmed();
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter,
            trimmed.isEmpty() ? QStringLiteral("?") : trimmed.left(1).toUpper());
    }
    return pixmap;
}

// The application icon in a square of `size` logical pixels, outside a
// rounded rectangle of 0.24 of the side transparent.
QPixmap roundedAppIcon(int size, qreal dpr)
{
    const int physical = qRound(size * dpr);
    QPixmap pixmap(physical, physical);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(0, 0, size, size), 0.24 * size, 0.24 * size);
    painter.setClipPath(rounded);
    const QPixmap icon(QStringLiteral(":/brand/app_icon.png"));
    painter.drawPixmap(QRectF(0, 0, size, size), icon, QRectF(icon.rect()));
    return pixmap;
}

QString displayName(const account::IAccountService* service)
{
    const QString name = service->name();
    return name.isEmpty() ? service->email().section(QLatin1Char('@'), 0, 0) : name;
}

QLabel* plainLabel(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    // Texts from the server are shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

QWidget* SettingsWindow::buildAccount()
{
    auto* stack = new QWidget(this);
    stack->setObjectName(QStringLiteral("accountStack"));
    auto* stackBox = new QVBoxLayout(stack);
    stackBox->setContentsMargins(0, 0, 0, 0);
    stackBox->setSpacing(12);

    // Sign-in card.
    m_signInCard = new SettingsCard(stack);
    auto* signInRow = new QWidget(m_signInCard);
    auto* signInBox = new QHBoxLayout(signInRow);
    signInBox->setContentsMargins(14, 14, 14, 14);
    signInBox->setSpacing(14);
    auto* appIcon = new QLabel(signInRow);
    appIcon->setFixedSize(48, 48);
    appIcon->setPixmap(
        QPixmap(QStringLiteral(":/brand/app_icon.png"))
            .scaled(QSize(48, 48) * devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    signInBox->addWidget(appIcon, 0, Qt::AlignVCenter);
    auto* signInColumn = new QVBoxLayout;
    signInColumn->setSpacing(3);
    signInColumn->addStretch();
    auto* signInTitle = new QLabel(tr("登录账号"), signInRow);
    signInTitle->setObjectName(QStringLiteral("acctTitle"));
    signInColumn->addWidget(signInTitle);
    m_defaultLoginHint = tr("登录后可以使用云空间，把截图和录屏分享出去。");
    m_loginHint = plainLabel(QStringLiteral("accountLoginHint"), signInRow);
    m_loginHint->setProperty("role", QStringLiteral("hint"));
    m_loginHint->setWordWrap(true);
    m_loginHint->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_loginHint->setText(m_defaultLoginHint);
    signInColumn->addWidget(m_loginHint);
    // While waiting: where the sign-in page is, for when no browser opened.
    m_loginUrlRow = new QWidget(signInRow);
    auto* urlBox = new QHBoxLayout(m_loginUrlRow);
    urlBox->setContentsMargins(0, 2, 0, 0);
    urlBox->setSpacing(8);
    m_loginUrl = plainLabel(QStringLiteral("accountLoginUrl"), m_loginUrlRow);
    m_loginUrl->setProperty("role", QStringLiteral("hint"));
    m_loginUrl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* copyUrl = new QPushButton(tr("复制链接"), m_loginUrlRow);
    copyUrl->setObjectName(QStringLiteral("accountCopyUrl"));
    copyUrl->setProperty("role", QStringLiteral("link"));
    copyUrl->setCursor(Qt::PointingHandCursor);
    urlBox->addWidget(m_loginUrl, 1);
    urlBox->addWidget(copyUrl, 0, Qt::AlignVCenter);
    m_loginUrlRow->hide();
    signInColumn->addWidget(m_loginUrlRow);
    signInColumn->addStretch();
    signInBox->addLayout(signInColumn, 1);
    m_loginCancel = new QPushButton(tr("取消"), signInRow);
    m_loginCancel->setObjectName(QStringLiteral("accountLoginCancel"));
    m_loginCancel->hide();
    m_browserLogin = new QPushButton(tr("在浏览器中登录"), signInRow);
    m_browserLogin->setObjectName(QStringLiteral("accountBrowserLogin"));
    m_browserLogin->setProperty("role", QStringLiteral("primary"));
    signInBox->addWidget(m_loginCancel, 0, Qt::AlignVCenter);
    signInBox->addWidget(m_browserLogin, 0, Qt::AlignVCenter);
    m_signInCard->addWidget(signInRow);
    stackBox->addWidget(m_signInCard);

    m_accountMessage = plainLabel(QStringLiteral("accountMessage"), stack);
    m_accountMessage->setProperty("role", QStringLiteral("error"));
    m_accountMessage->setWordWrap(true);
    m_accountMessage->hide();
    stackBox->addWidget(m_accountMessage);

    // Profile card.
    m_profileCard = new SettingsCard(stack);
    auto* profile = new QWidget(m_profileCard);
    profile->setObjectName(QStringLiteral("accountProfile"));
    auto* profileBox = new QHBoxLayout(profile);
    profileBox->setContentsMargins(14, 14, 14, 14);
    profileBox->setSpacing(14);
    m_accountAvatar = new QLabel(profile);
    m_accountAvatar->setObjectName(QStringLiteral("accountAvatar"));
    m_accountAvatar->setFixedSize(56, 56);
    profileBox->addWidget(m_accountAvatar, 0, Qt::AlignVCenter);
    auto* profileColumn = new QVBoxLayout;
    profileColumn->setSpacing(2);
    profileColumn->addStretch();
    m_accountName = plainLabel(QStringLiteral("accountName"), profile);
    QFont nameFont = m_accountName->font();
    nameFont.setWeight(QFont::Bold);
    nameFont.setPixelSize(17);
    m_accountName->setFont(nameFont);
    m_accountEmail = plainLabel(QStringLiteral("accountSignedInEmail"), profile);
    m_accountEmail->setProperty("role", QStringLiteral("hint"));
    m_accountEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    profileColumn->addWidget(m_accountName);
    profileColumn->addWidget(m_accountEmail);
    profileColumn->addStretch();
    profileBox->addLayout(profileColumn, 1);
    m_accountRefresh = new QPushButton(tr("刷新"), profile);
    m_accountRefresh->setObjectName(QStringLiteral("accountRefresh"));
    m_accountRefresh->setProperty("role", QStringLiteral("ghost"));
    m_accountRefresh->setToolTip(tr("重新获取账号和云空间状态"));
    auto* manageWeb = new QPushButton(tr("账号网页"), profile);
    manageWeb->setObjectName(QStringLiteral("accountManageWeb"));
    manageWeb->setToolTip(tr("在网页上管理账号资料和云空间订阅"));
    auto* signOut = new QPushButton(tr("退出登录"), profile);
    signOut->setObjectName(QStringLiteral("accountSignOut"));
    signOut->setProperty("role", QStringLiteral("ghostDanger"));
    for (QPushButton* button : { m_accountRefresh, manageWeb, signOut })
        profileBox->addWidget(button, 0, Qt::AlignVCenter);
    m_profileCard->addWidget(profile);
    m_sessionNote
        = new QLabel(tr("没有可用的系统钥匙环，这次登录只在本次运行中有效，下次启动需要重新登录。"), stack);
    m_sessionNote->setObjectName(QStringLiteral("accountSessionNote"));
    m_sessionNote->setProperty("role", QStringLiteral("hint"));
    m_sessionNote->setWordWrap(true);
    m_sessionNote->hide();
    stackBox->addWidget(m_profileCard);
    stackBox->addWidget(m_sessionNote);

    // Cloud card.
    m_cloudCard = new SettingsCard(stack);
    auto* cloudHeader = new QWidget(m_cloudCard);
    auto* cloudBox = new QHBoxLayout(cloudHeader);
    cloudBox->setContentsMargins(14, 14, 14, 14);
    cloudBox->setSpacing(14);
    auto* cloudColumn = new QVBoxLayout;
    cloudColumn->setSpacing(4);
    cloudColumn->addStretch();
    auto* cloudLine = new QHBoxLayout;
    cloudLine->setSpacing(8);
    auto* cloudTitle = new QLabel(tr("云空间"), cloudHeader);
    cloudTitle->setObjectName(QStringLiteral("acctTitle"));
    m_cloudStatus = new QLabel(cloudHeader);
    m_cloudStatus->setObjectName(QStringLiteral("cloudStatus"));
    cloudLine->addWidget(cloudTitle);
    cloudLine->addWidget(m_cloudStatus, 0, Qt::AlignVCenter);
    cloudLine->addStretch();
    cloudColumn->addLayout(cloudLine);
    m_cloudDetail = new QLabel(cloudHeader);
    m_cloudDetail->setObjectName(QStringLiteral("acctSub"));
    m_cloudDetail->setWordWrap(true);
    cloudColumn->addWidget(m_cloudDetail);
    cloudColumn->addStretch();
    cloudBox->addLayout(cloudColumn, 1);
    m_cloudCard->addWidget(cloudHeader);
    SettingsComboBox* expiry
        = fieldCombo(QStringLiteral("shareExpiry"), &SettingsConfig::cloudShareExpiryDays);
    expiry->addItem(tr("1 天"), 1);
    expiry->addItem(tr("7 天"), 7);
    expiry->addItem(tr("30 天"), 30);
    expiry->addItem(tr("永久"), 0);
    m_cloudCard->addRow(tr("分享链接有效期"), tr("新分享链接多久后失效。"), expiry);
    stackBox->addWidget(m_cloudCard);
    stackBox->addStretch(1);

    for (QPushButton* button :
        { m_browserLogin, m_loginCancel, m_accountRefresh, manageWeb, signOut, copyUrl })
        button->setCursor(Qt::PointingHandCursor);

    connect(m_browserLogin, &QPushButton::clicked, this, [this] {
        if (!m_account)
            return;
        m_accountMessage->hide();
        m_browserLogin->setEnabled(false);
        m_account->startBrowserLogin();
    });
    connect(m_loginCancel, &QPushButton::clicked, this, [this] {
        if (m_account)
            m_account->cancelBrowserLogin();
    });
    connect(copyUrl, &QPushButton::clicked, this,
        [this] { QGuiApplication::clipboard()->setText(m_loginUrl->text()); });
    connect(m_accountRefresh, &QPushButton::clicked, this, [this] { refreshAccountFromServer(false); });
    connect(manageWeb, &QPushButton::clicked, this, [this] {
        m_refreshOnActivate = true;
        QDesktopServices::openUrl(QUrl(accountPortalUrl()));
    });
    connect(signOut, &QPushButton::clicked, this, [this] {
        if (m_account)
            m_account->signOut();
    });

    QWidget* page = wrapPage(tr("账号"), { stack });
    refreshAccountSection();
    return page;
}

void SettingsWindow::setAccountService(account::IAccountService* service)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_accountConnections))
        disconnect(connection);
    m_accountConnections.clear();
    m_account = service;
    if (m_account) {
        m_accountConnections << connect(
            m_account, &account::IAccountService::changed, this, &SettingsWindow::refreshAccountSection);
        m_accountConnections << connect(
            m_account, &account::IAccountService::operationFinished, this, &SettingsWindow::onAccountOutcome);
        m_accountConnections << connect(m_account, &QObject::destroyed, this, [this] {
            m_account = nullptr;
            refreshAccountSection();
        });
        if (m_account->isSignedIn())
            m_account->refresh();
    }
    refreshAccountSection();
}

void SettingsWindow::refreshAccountSection()
{
    refreshProfileHeader();
    if (!m_signInCard)
        return;
    const bool signedIn = m_account && m_account->isSignedIn();
    const bool pending = m_account && !signedIn && m_account->browserLoginActive();
    if (!signedIn && m_accountRefreshing) {
        // A refresh the user started ends with the session.
        m_accountRefreshing = false;
        m_accountRefresh->setEnabled(true);
        m_accountRefresh->setText(tr("刷新"));
    }
    m_signInCard->setVisible(m_account && !signedIn);
    m_browserLogin->setVisible(!pending);
    m_browserLogin->setEnabled(true);
    m_loginCancel->setVisible(pending);
    m_loginHint->setText(pending ? tr("在浏览器里完成登录。确认码：%1").arg(m_account->browserLoginCode())
                                 : m_defaultLoginHint);
    const QString url = pending ? m_account->browserLoginUrl() : QString();
    m_loginUrl->setText(url);
    m_loginUrlRow->setVisible(!url.isEmpty());
    m_profileCard->setVisible(signedIn);
    m_cloudCard->setVisible(signedIn);
    m_sessionNote->setVisible(signedIn && !m_account->sessionRemembered());
    if (signedIn) {
        m_accountMessage->hide();
        const QString name = displayName(m_account);
        m_accountName->setText(name);
        m_accountEmail->setText(m_account->email());
        m_accountAvatar->setPixmap(makeAvatarPixmap(m_account->avatar(),
            name.isEmpty() ? m_account->email() : name, 56, *m_theme.colorAt(6), devicePixelRatioF()));
        const CloudStatus status = m_account->cloudStatus();
        m_cloudStatus->setText(cloudStatusText(status));
        m_cloudDetail->setText(cloudDetailText(status));
        m_cloudStatus->setProperty("tone",
            status.state == CloudStatus::Active     ? QStringLiteral("ok")
                : status.state == CloudStatus::None ? QStringLiteral("off")
                                                    : QStringLiteral("warn"));
        m_cloudStatus->style()->unpolish(m_cloudStatus);
        m_cloudStatus->style()->polish(m_cloudStatus);
    } else if (!m_account) {
        m_accountMessage->hide();
    }
}

void SettingsWindow::refreshProfileHeader()
{
    auto* header = findChild<QPushButton*>(QStringLiteral("profileHeader"));
    auto* name = findChild<QLabel*>(QStringLiteral("headerName"));
    auto* sub = findChild<QLabel*>(QStringLiteral("headerSub"));
    auto* avatar = findChild<QLabel*>(QStringLiteral("headerAvatar"));
    if (!header || !name || !sub || !avatar)
        return;
    name->setTextFormat(Qt::PlainText);
    sub->setTextFormat(Qt::PlainText);
    const int roomPx = m_sidebar->width() - m_sidebar->layout()->contentsMargins().left()
        - m_sidebar->layout()->contentsMargins().right() - 2 * kHeaderMarginPx - kHeaderAvatarPx
        - kHeaderSpacingPx;
    // Elided lines carry their whole text as tool tip; the labels let the
    // pointer through, so the header's tool tip shows both lines in full.
    const auto show = [roomPx](QLabel* label, const QString& text) {
        const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, roomPx);
        label->setText(shown);
        label->setToolTip(shown == text ? QString() : text);
    };
    const qreal dpr = devicePixelRatioF();
    if (m_account && m_account->isSignedIn()) {
        const QString shown = displayName(m_account);
        show(name, shown);
        show(sub, m_account->email());
        header->setToolTip(QStringLiteral("%1\n%2").arg(shown, m_account->email()));
        avatar->setPixmap(makeAvatarPixmap(m_account->avatar(), shown.isEmpty() ? m_account->email() : shown,
            kHeaderAvatarPx, *m_theme.colorAt(6), dpr));
    } else {
        show(name, QStringLiteral("Kivrel"));
        show(sub, tr("未登录"));
        header->setToolTip(QStringLiteral("%1\n%2").arg(tr("未登录"), tr("登录后可以使用云空间")));
        avatar->setPixmap(roundedAppIcon(kHeaderAvatarPx, dpr));
    }
}

void SettingsWindow::refreshAccountFromServer(bool silent)
{
    if (!m_account || !m_account->isSignedIn() || m_accountRefreshing)
        return;
    m_lastAccountRefresh.start();
    if (!silent) {
        m_accountRefreshing = true;
        m_accountRefresh->setEnabled(false);
        m_accountRefresh->setText(tr("刷新中…"));
    }
    m_account->refresh();
}

void SettingsWindow::onAccountOutcome(const AccountOutcome& outcome)
{
    switch (outcome.kind) {
    case AccountOutcome::Refresh:
        if (!m_accountRefreshing) {
            if (!outcome.ok && outcome.error == QLatin1String("session_expired") && m_accountMessage) {
                m_accountMessage->setText(accountErrorText(outcome.error, 0));
                m_accountMessage->show();
            }
            return;
        }
        m_accountRefreshing = false;
        m_accountRefresh->setEnabled(true);
        if (!outcome.ok) {
            m_accountRefresh->setText(tr("刷新"));
            m_accountMessage->setText(accountErrorText(outcome.error, outcome.retryAfter));
            m_accountMessage->show();
            return;
        }
        m_accountMessage->hide();
        m_accountRefresh->setText(tr("已刷新"));
        QTimer::singleShot(kRefreshedShownMs, this, [this] {
            if (!m_accountRefreshing)
                m_accountRefresh->setText(tr("刷新"));
        });
        return;
    case AccountOutcome::SignOut:
        refreshAccountSection();
        return;
    case AccountOutcome::DeleteAccount:
        if (!outcome.ok)
            dialogs::message(this, m_theme, dialogs::Icon::Warning, tr("删除账号"),
                accountErrorText(outcome.error, outcome.retryAfter));
        return;
    case AccountOutcome::BrowserLogin:
        if (!m_accountMessage)
            return;
        m_browserLogin->setEnabled(true);
        if (outcome.ok) {
            m_accountMessage->hide();
        } else {
            m_accountMessage->setText(accountErrorText(outcome.error, outcome.retryAfter));
            m_accountMessage->show();
        }
        refreshAccountSection();
        return;
    default:
        return;
    }
}

bool SettingsWindow::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate && m_refreshOnActivate) {
        m_refreshOnActivate = false;
        if (!m_lastAccountRefresh.isValid() || m_lastAccountRefresh.elapsed() > kActivationRefreshGapMs)
            refreshAccountFromServer(true);
    }
    return QWidget::event(event);
}

} // namespace kivrel::ui

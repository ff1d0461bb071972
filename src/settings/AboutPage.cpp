// The about page: icon, name and version, the product's pages, the support
// address and feedback; an update card only where an updater is available.
#include "config/AppInfo.h"
#include "platform/Updater.h"
#include "settings/SettingsCard.h"
#include "settings/SettingsWindow.h"
#include "ui/AppIcon.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/ToggleSwitch.h"

#include <QCursor>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

namespace kivrel::ui {
namespace {

QPushButton* linkButton(QWidget* parent, const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::NoFocus);
    button->setProperty("role", QStringLiteral("link"));
    return button;
}

} // namespace

void SettingsWindow::setFeedbackOpener(std::function<void()> opener)
{
    feedbackHook = std::move(opener);
    if (m_feedbackButton)
        m_feedbackButton->setEnabled(bool(feedbackHook));
}

QWidget* SettingsWindow::buildAbout()
{
    auto* card = new SettingsCard(this);
    auto* header = new QWidget(card);
    auto* headerBox = new QHBoxLayout(header);
    headerBox->setContentsMargins(16, 16, 16, 16);
    headerBox->setSpacing(14);
    auto* icon = new QLabel(header);
    icon->setFixedSize(56, 56);
    icon->setPixmap(appIconPixmap(56, devicePixelRatioF()));
    headerBox->addWidget(icon);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* name = new QLabel(QStringLiteral("Kivrel"), header);
    QFont nameFont = name->font();
    nameFont.setPixelSize(18);
    nameFont.setWeight(QFont::Bold);
    name->setFont(nameFont);
    auto* version = new QLabel(QStringLiteral("v%1").arg(appVersion()), header);
    version->setObjectName(QStringLiteral("aboutVersion"));
    column->addWidget(name);
    column->addWidget(version);
    headerBox->addLayout(column);
    headerBox->addStretch();
    card->addWidget(header);

    const QString site = siteUrl();
    const QString host = QUrl(site).host();
    struct Link {
        const char* title;
        const char* objectName;
        QString path;
    };
    const Link links[] = {
        { QT_TR_NOOP("官网"), "aboutSite", QString() },
        { QT_TR_NOOP("帮助与常见问题"), "aboutDoc", QStringLiteral("/support") },
        { QT_TR_NOOP("隐私政策"), "aboutPrivacy", QStringLiteral("/privacy") },
        { QT_TR_NOOP("服务条款"), "aboutTerms", QStringLiteral("/terms") },
    };
    for (const Link& link : links) {
        auto* button = linkButton(card, QString::fromLatin1(link.objectName), host + link.path);
        const QString address = site + link.path + QStringLiteral("/");
        connect(button, &QPushButton::clicked, this, [this, address] {
            // Without a browser to hand the page to, the address is shown so
            // it can be copied.
            if (!QDesktopServices::openUrl(QUrl(address)))
                dialogs::message(this, m_theme, dialogs::Icon::Info, tr("无法打开网页"), address);
        });
        card->addRow(tr(link.title), QString(), button);
    }
    const QString email = supportEmail();
    auto* mail = linkButton(card, QStringLiteral("aboutMail"), email);
    connect(mail, &QPushButton::clicked, this, [mail, email] {
        setClipboardText(email);
        QToolTip::showText(QCursor::pos(), tr("已复制 %1").arg(email), mail);
    });
    card->addRow(tr("反馈邮箱"), QString(), mail);
    m_feedbackButton = new QPushButton(tr("发送反馈…"), card);
    m_feedbackButton->setObjectName(QStringLiteral("aboutFeedback"));
    m_feedbackButton->setCursor(Qt::PointingHandCursor);
    m_feedbackButton->setFocusPolicy(Qt::NoFocus);
    m_feedbackButton->setEnabled(bool(feedbackHook));
    connect(m_feedbackButton, &QPushButton::clicked, this, [this] {
        if (feedbackHook)
            feedbackHook();
    });
    card->addRow(tr("意见与问题"), tr("写下问题或建议，可附截图；留邮箱我们会回复"), m_feedbackButton);

    m_updateCard = new SettingsCard(this);
    auto* check = new QPushButton(tr("检查更新"), m_updateCard);
    check->setObjectName(QStringLiteral("aboutCheckUpdate"));
    check->setCursor(Qt::PointingHandCursor);
    check->setFocusPolicy(Qt::NoFocus);
    connect(check, &QPushButton::clicked, this, [this] {
        if (m_updater)
            m_updater->checkForUpdates();
    });
    m_updateCard->addRow(tr("软件更新"), tr("当前版本 v%1").arg(appVersion()), check);
    m_autoUpdateSwitch = makeSwitch(QStringLiteral("autoCheckUpdates"));
    connect(m_autoUpdateSwitch, &QAbstractButton::toggled, this, [this](bool on) {
        if (!m_syncing && m_updater)
            m_updater->setAutomaticallyChecks(on);
    });
    m_updateCard->addRow(tr("自动检查更新"), QString(), m_autoUpdateSwitch);
    m_updateCard->hide();

    return wrapPage(tr("关于"), { card, m_updateCard });
}

void SettingsWindow::setUpdater(platform::IUpdater* updater)
{
    m_updater = updater;
    applyUpdater();
}

void SettingsWindow::applyUpdater()
{
    if (!m_updateCard)
        return;
    const bool available = m_updater && m_updater->isAvailable();
    m_updateCard->setVisible(available);
    if (!available)
        return;
    const bool wasSyncing = m_syncing;
    m_syncing = true;
    m_autoUpdateSwitch->setChecked(m_updater->automaticallyChecks());
    m_syncing = wasSyncing;
}

} // namespace kivrel::ui

// The settings window's permission rows: one per privacy permission with
// its state and a button that asks for it, and a button asking for all.
#include "platform/ElementDetector.h"
#include "platform/Permissions.h"
#include "platform/ScreenRecorder.h"
#include "settings/SettingsCard.h"
#include "settings/SettingsWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace kivrel::ui {
namespace {

using platform::PermissionKind;
using platform::PermissionState;

struct PermissionDef {
    PermissionKind kind;
    const char* label;
    const char* hint;
    // What a denied permission needs on this desktop: there is no settings
    // page to send the user to.
    const char* deniedHelp;
};

const PermissionDef kPermissionDefs[] = {
    { PermissionKind::ScreenCapture, QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "屏幕录制"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "截图和录屏必需，授权后需重启。"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "需要在 X11 会话中运行") },
    { PermissionKind::Accessibility, QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "辅助功能"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "识别窗口内的按钮（可选）。"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "需要桌面的无障碍服务（AT-SPI）") },
    { PermissionKind::InputMonitoring, QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "输入监控"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "录屏时记录鼠标和按键（可选）。"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "需要在 X11 会话中运行") },
    { PermissionKind::Microphone, QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "麦克风"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "录入麦克风声音（可选）。"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "需要可用的录音设备") },
    { PermissionKind::Camera, QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "摄像头"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "画中画摄像头（可选）。"),
        QT_TRANSLATE_NOOP("kivrel::ui::SettingsWindow", "需要能读写 /dev/video* 设备（video 组）") },
};

// The order in which "ask for all" prompts.
constexpr PermissionKind kRequestAllOrder[] = { PermissionKind::Microphone, PermissionKind::Camera,
    PermissionKind::InputMonitoring, PermissionKind::Accessibility, PermissionKind::ScreenCapture };

constexpr int kPollIntervalMs = 1000;

// Setting a sheet restyles the label even when it is the same; the rows are
// refreshed every second while the window is open.
void setSheet(QLabel* label, const QString& sheet)
{
    if (label->styleSheet() != sheet)
        label->setStyleSheet(sheet);
}
constexpr int kRequestAllStepMs = 500;

} // namespace

void SettingsWindow::buildPermissionRows(SettingsCard* card)
{
    m_permissionAll = new QPushButton(tr("一键开启全部"), card);
    m_permissionAll->setObjectName(QStringLiteral("permAll"));
    m_permissionAll->setFocusPolicy(Qt::NoFocus);
    m_permissionAll->setCursor(Qt::PointingHandCursor);
    card->addRow(tr("系统权限"), QString(), m_permissionAll);
    connect(m_permissionAll, &QPushButton::clicked, this, &SettingsWindow::requestAllPermissions);

    for (const PermissionDef& def : kPermissionDefs) {
        const int kind = static_cast<int>(def.kind);
        auto* control = new QWidget(card);
        auto* box = new QHBoxLayout(control);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(10);
        auto* status = new QLabel(control);
        status->setObjectName(QStringLiteral("permStatus%1").arg(kind));
        auto* button = new QPushButton(control);
        button->setObjectName(QStringLiteral("permButton%1").arg(kind));
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        box->addWidget(status);
        box->addWidget(button);
        QWidget* row = card->addRow(tr(def.label), tr(def.hint), control);
        connect(button, &QPushButton::clicked, this, [this, kind = def.kind] { onPermissionClicked(kind); });
        m_permissionRows.append({ kind, row, status, button });
    }
}

QString SettingsWindow::deniedPermissionHelp(platform::PermissionKind kind)
{
    for (const PermissionDef& def : kPermissionDefs) {
        if (def.kind == kind)
            return QString::fromUtf8(def.deniedHelp);
    }
    return QString();
}

void SettingsWindow::setPermissions(platform::IPermissions* permissions)
{
    m_permissions = permissions;
    if (m_permissionCard) {
        m_permissionCard->setVisible(permissions != nullptr);
        m_permissionSection->setVisible(permissions != nullptr);
    }
    if (permissions && !m_permissionPoll) {
        // A permission granted elsewhere shows within a second; the timer
        // runs only while the window is shown, and goes with it.
        m_permissionPoll = new QTimer(this);
        m_permissionPoll->setInterval(kPollIntervalMs);
        connect(m_permissionPoll, &QTimer::timeout, this, &SettingsWindow::refreshPermissions);
        if (isVisible())
            m_permissionPoll->start();
    }
    refreshPermissions();
}

void SettingsWindow::refreshPermissions()
{
    if (!m_permissions)
        return;
    bool anySupported = false;
    bool anyMissing = false;
    for (const PermissionRow& row : std::as_const(m_permissionRows)) {
        const auto kind = static_cast<PermissionKind>(row.kind);
        const bool supported = m_permissions->supported(kind);
        const PermissionState state = supported ? m_permissions->state(kind) : PermissionState::Denied;
        const bool granted = state == PermissionState::Granted;
        row.row->setVisible(supported);
        row.status->setVisible(supported);
        // Nothing was granted without a device: the row says none is there.
        if (granted && kind == PermissionKind::Camera && !platform::recordCapabilities().camera) {
            anySupported = true;
            row.button->setVisible(false);
            row.status->setText(tr("未找到摄像头"));
            setSheet(row.status,
                QStringLiteral("color: %1; font-size: 13px;").arg(m_theme.textMuted.name(QColor::HexRgb)));
            continue;
        }
        // Only a permission that can still be asked for has a button: this
        // desktop has no settings page to open for a denied one, so its
        // status says what would help instead.
        row.button->setVisible(supported && state == PermissionState::NotDetermined);
        if (!supported)
            continue;
        anySupported = true;
        if (granted) {
            row.status->setText(tr("已授权"));
            setSheet(row.status, QStringLiteral("color: #2FB344; font-size: 13px;"));
            continue;
        }
        anyMissing = true;
        QString text = tr("未授权");
        if (state == PermissionState::Denied)
            text = tr("未授权：%1").arg(tr(kPermissionDefs[row.kind].deniedHelp));
        row.status->setText(text);
        setSheet(row.status,
            QStringLiteral("color: %1; font-size: 13px;").arg(m_theme.textMuted.name(QColor::HexRgb)));
        row.button->setText(tr("开启"));
    }
    if (m_permissionCard) {
        m_permissionCard->setVisible(anySupported);
        m_permissionSection->setVisible(anySupported);
    }
    m_permissionAll->setEnabled(anyMissing);
    m_permissionAll->setText(anyMissing ? tr("一键开启全部") : tr("已全部授权"));
}

void SettingsWindow::onPermissionClicked(platform::PermissionKind kind)
{
    if (!m_permissions)
        return;
    if (m_permissions->state(kind) == PermissionState::NotDetermined) {
        QPointer<SettingsWindow> self(this);
        m_permissions->request(kind, [self](PermissionState) {
            if (self)
                self->refreshPermissions();
        });
    } else {
        m_permissions->openSettings(kind);
    }
    refreshPermissions();
}

void SettingsWindow::requestAllPermissions()
{
    if (!m_permissions)
        return;
    auto pending = std::make_shared<QList<PermissionKind>>();
    for (PermissionKind kind : kRequestAllOrder) {
        if (m_permissions->supported(kind) && m_permissions->state(kind) == PermissionState::NotDetermined)
            pending->append(kind);
    }
    QPointer<SettingsWindow> self(this);
    auto next = std::make_shared<std::function<void()>>();
    // Each step holds the chain only weakly; the pending answer and the
    // step timer keep it alive until the last step ran.
    std::weak_ptr<std::function<void()>> weakNext = next;
    *next = [self, pending, weakNext] {
        if (!self)
            return;
        platform::IPermissions* permissions = self->m_permissions;
        if (!permissions)
            return;
        if (pending->isEmpty()) {
            for (const PermissionRow& row : std::as_const(self->m_permissionRows)) {
                const auto kind = static_cast<PermissionKind>(row.kind);
                if (permissions->supported(kind) && permissions->state(kind) == PermissionState::Denied) {
                    permissions->openSettings(kind);
                    break;
                }
            }
            self->refreshPermissions();
            return;
        }
        const PermissionKind kind = pending->takeFirst();
        auto keep = weakNext.lock();
        permissions->request(kind, [self, keep](PermissionState) {
            if (!self)
                return;
            self->refreshPermissions();
            QTimer::singleShot(kRequestAllStepMs, self, [keep] { (*keep)(); });
        });
    };
    (*next)();
}

void SettingsWindow::setElementDetector(platform::IElementDetector* detector)
{
    m_elementDetector = detector;
    refreshElementAccess();
}

void SettingsWindow::refreshElementAccess()
{
    if (!m_elementStatus || !m_elementButton)
        return;
    const bool granted = m_elementDetector && m_elementDetector->elementsAvailableNow();
    m_elementStatus->setVisible(m_elementDetector != nullptr);
    m_elementStatus->setText(granted ? tr("已授权") : tr("未授权"));
    m_elementButton->setVisible(m_elementDetector && !granted);
}

} // namespace kivrel::ui

// What the permission service reports, start at login switched over and
// back, and the settings window's direct children: three report probes,
// each ending with 0 whatever it finds.

#include "config/AtomicFile.h"
#include "config/SettingsStore.h"
#include "devtools/PlatformProbes.h"
#include "devtools/dev/Report.h"
#include "platform/Permissions.h"
#include "platform/linux/X11Permissions.h"
#include "settings/SettingsWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <optional>

namespace kivrel {
namespace {

using platform::PermissionKind;
using platform::PermissionState;

struct PermissionName {
    PermissionKind kind;
    const char* name;
};

constexpr PermissionName kPermissionNames[] = {
    { PermissionKind::ScreenCapture, "屏幕录制" },
    { PermissionKind::Accessibility, "辅助功能" },
    { PermissionKind::InputMonitoring, "输入监控" },
    { PermissionKind::Microphone, "麦克风" },
    { PermissionKind::Camera, "摄像头" },
};

// A denied permission has no settings page to go to on this desktop: the
// line says what would help, as the settings window does.
QString permissionStateText(PermissionKind kind, PermissionState state)
{
    switch (state) {
    case PermissionState::Granted:
        return QStringLiteral("已授权");
    case PermissionState::Denied:
        return QStringLiteral("已拒绝 / ") + ui::SettingsWindow::deniedPermissionHelp(kind);
    default:
        return QStringLiteral("未决定");
    }
}

// The bytes of a file, or nothing when there is none.
std::optional<QByteArray> fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The autostart entries as they were before the probe switched them:
// switching back writes Kivrel's own entry, which would drop what the user
// changed in theirs (another command line, a delay) or move an entry of
// an earlier version to the new name. Putting the files back keeps them as
// they were to the byte.
class AutoStartEntries {
public:
    explicit AutoStartEntries(const platform::IAutoStart* service)
    {
        const auto* xdg = dynamic_cast<const platform::XdgAutoStart*>(service);
        if (!xdg)
            return;
        const QString entry = xdg->entryPath();
        m_paths << entry << QFileInfo(entry).dir().filePath(QStringLiteral("kivrel.desktop"));
        m_paths.removeDuplicates();
        for (const QString& path : std::as_const(m_paths))
            m_before.append(fileBytes(path));
    }

    // Puts back every entry that differs from before; false, with the
    // reason in *error, when one cannot be.
    bool restore(QString* error) const
    {
        for (qsizetype i = 0; i < m_paths.size(); ++i) {
            const QString& path = m_paths.at(i);
            const std::optional<QByteArray>& before = m_before.at(i);
            if (fileBytes(path) == before)
                continue;
            if (!before) {
                QFile file(path);
                if (!file.remove()) {
                    *error = path + QStringLiteral(": ") + file.errorString();
                    return false;
                }
            } else if (!writeFileAtomically(path, *before, kKeepFileMode, error)) {
                *error = path + QStringLiteral(": ") + *error;
                return false;
            }
        }
        return true;
    }

private:
    QStringList m_paths;
    QList<std::optional<QByteArray>> m_before;
};

QString rectText(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

int permissionsProbe(const QStringList&)
{
    const std::unique_ptr<platform::IPermissions> permissions = platform::createPermissions();
    QTextStream& out = stdoutStream();
    for (const PermissionName& entry : kPermissionNames) {
        out << entry.name << "：" << permissionStateText(entry.kind, permissions->state(entry.kind)) << '\n';
    }
    out.flush();
    return 0;
}

int autoStartProbe(const QStringList&)
{
    const std::unique_ptr<platform::IAutoStart> autoStart = platform::createAutoStart();
    const AutoStartEntries entries(autoStart.get());
    QTextStream& out = stdoutStream();
    const bool initial = autoStart->isEnabled();
    out << "初始状态 enabled=" << (initial ? 1 : 0) << '\n';

    const auto step = [&](const char* label, bool value) {
        QString error;
        const bool result = autoStart->setEnabled(value, &error);
        out << label << (value ? 1 : 0) << " → 返回 " << (result ? 1 : 0) << " 错误=\"" << error
            << "\"；现在 enabled=" << (autoStart->isEnabled() ? 1 : 0) << '\n';
    };
    step("切换为 ", !initial);
    step("还原为 ", initial);
    QString error;
    if (!entries.restore(&error))
        out << "NOTE 自启动项没能原样放回：" << error << '\n';
    out.flush();
    return 0;
}

int settingsChildrenProbe(const QStringList&)
{
    auto store = std::make_unique<SettingsStore>();
    std::unique_ptr<platform::IAutoStart> autoStart = platform::createAutoStart();
    auto window = std::make_unique<ui::SettingsWindow>(store.get(), autoStart.get());
    window->show();
    QCoreApplication::processEvents();

    QTextStream& out = stdoutStream();
    for (QObject* child : window->children()) {
        const auto* widget = qobject_cast<QWidget*>(child);
        if (!widget)
            continue;
        out << widget->metaObject()->className() << " name=\"" << widget->objectName()
            << "\" vis=" << (widget->isVisible() ? 1 : 0) << " geo=" << rectText(widget->geometry()) << '\n';
    }
    out.flush();
    window.reset();
    autoStart.reset();
    store.reset();
    return 0;
}

} // namespace kivrel

#include "platform/linux/X11Permissions.h"
#include "platform/linux/Backends.h"

#include "config/AtomicFile.h"
#include "platform/linux/desktop/AccessibilitySwitch.h"
#include "platform/linux/x11/X11Connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <unistd.h>

#include <optional>

namespace kivrel::platform {
namespace {

bool isKnownKind(PermissionKind kind)
{
    const int value = static_cast<int>(kind);
    return value >= 0 && value <= 4;
}

QString askedKey(PermissionKind kind)
{
    return QStringLiteral("permissions/asked/%1").arg(static_cast<int>(kind));
}

bool cameraReachable()
{
    const QStringList devices
        = QDir(QStringLiteral("/dev")).entryList({ QStringLiteral("video*") }, QDir::System | QDir::Files);
    if (devices.isEmpty())
        return true;
    for (const QString& name : devices) {
        const QByteArray path = QFile::encodeName(QStringLiteral("/dev/") + name);
        if (::access(path.constData(), R_OK | W_OK) == 0)
            return true;
    }
    return false;
}

// Off until someone switches it on: asking switches it on. A session
// without an AT-SPI bus cannot offer it at all.
PermissionState accessibilityState(std::optional<bool> enabled)
{
    if (!enabled)
        return PermissionState::Denied;
    return *enabled ? PermissionState::Granted : PermissionState::NotDetermined;
}

} // namespace

bool X11Permissions::supported(PermissionKind kind) const
{
    return isKnownKind(kind);
}

PermissionState X11Permissions::state(PermissionKind kind) const
{
    switch (kind) {
    case PermissionKind::ScreenCapture:
    case PermissionKind::InputMonitoring:
        return x11::hasQtConnection() ? PermissionState::Granted : PermissionState::Denied;
    case PermissionKind::Accessibility:
        // The switch as last heard: windows poll this on the GUI thread,
        // where a question to the bus would wait for its launcher.
        return accessibilityState(xdesk::keptAccessibilityEnabled());
    case PermissionKind::Microphone:
        return PermissionState::Granted;
    case PermissionKind::Camera:
        return cameraReachable() ? PermissionState::Granted : PermissionState::Denied;
    }
    return PermissionState::Denied;
}

void X11Permissions::request(PermissionKind kind, std::function<void(PermissionState)> done)
{
    if (!isKnownKind(kind))
        return;
    if (kind == PermissionKind::ScreenCapture || kind == PermissionKind::InputMonitoring)
        QSettings().setValue(askedKey(kind), true);
    if (kind != PermissionKind::Accessibility) {
        // Nothing to prompt for: the answer is known at once.
        if (done)
            done(state(kind));
        return;
    }
    // The switch as it is now, asked for. A switch the launcher took is the
    // answer: asking the launcher again right after may find it still busy
    // starting the accessibility bus.
    const PermissionState now = accessibilityState(xdesk::accessibilityEnabled());
    const bool switchedOn = now == PermissionState::NotDetermined && xdesk::enableAccessibility();
    if (done)
        done(switchedOn ? PermissionState::Granted : now);
}

void X11Permissions::openSettings(PermissionKind kind)
{
    // The desktop has no privacy pages for these permissions.
    Q_UNUSED(kind);
}

XdgAutoStart::XdgAutoStart()
    : XdgAutoStart(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/autostart/cn.brumel.kivrel.desktop"),
        launcherCommand(QCoreApplication::applicationFilePath(),
            QStandardPaths::findExecutable(QStringLiteral("kivrel"))))
{ }

QString XdgAutoStart::launcherCommand(const QString& program, const QString& onPath)
{
    const QString self = QFileInfo(program).canonicalFilePath();
    if (!onPath.isEmpty() && !self.isEmpty() && QFileInfo(onPath).canonicalFilePath() == self)
        return QStringLiteral("kivrel");
    return program;
}

QString XdgAutoStart::legacyEntryPath() const
{
    const QFileInfo entry(m_entryPath);
    const QString legacy = entry.dir().filePath(QStringLiteral("kivrel.desktop"));
    return entry.fileName() == QLatin1String("kivrel.desktop") ? QString() : legacy;
}

XdgAutoStart::XdgAutoStart(QString entryPath, QString program)
    : m_entryPath(std::move(entryPath))
    , m_program(std::move(program))
{ }

namespace {

// True when the entry at `path` starts its program at login.
bool entryEnabled(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool inEntry = false;
    bool hasExec = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry)
            continue;
        const int eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed();
        if ((key == "Hidden" && value == "true") || (key == "X-GNOME-Autostart-enabled" && value == "false"))
            return false;
        if (key == "Exec" && !value.isEmpty())
            hasExec = true;
    }
    return hasExec;
}

} // namespace

bool XdgAutoStart::isEnabled() const
{
    if (QFileInfo::exists(m_entryPath))
        return entryEnabled(m_entryPath);
    const QString legacy = legacyEntryPath();
    return !legacy.isEmpty() && entryEnabled(legacy);
}

QString XdgAutoStart::quotedExecArgument(const QString& text)
{
    // Inside double quotes the characters " ` $ \ are escaped with a
    // backslash; a literal % is doubled. The entry's string escaping then
    // doubles every backslash once more.
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    // A line break must not end the entry's line.
    quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    quoted.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool XdgAutoStart::setEnabled(bool enabled, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text.isEmpty() ? QCoreApplication::translate("XdgAutoStart", "未知错误") : text;
        return false;
    };
    // The entry of earlier versions goes with any change: switched off, it
    // must not start Kivrel; switched on, the new entry replaces it.
    const QString legacy = legacyEntryPath();
    if (!enabled) {
        for (const QString& path : { m_entryPath, legacy }) {
            QFile file(path);
            if (!path.isEmpty() && file.exists() && !file.remove())
                return fail(file.errorString());
        }
        return true;
    }
    if (!QDir().mkpath(QFileInfo(m_entryPath).absolutePath()))
        return fail(QStringLiteral("Cannot create %1").arg(QFileInfo(m_entryPath).absolutePath()));
    const QString text
        = QStringLiteral("[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=Kivrel\n"
                         "Exec=%1\n"
                         "Icon=cn.brumel.kivrel\n"
                         "Terminal=false\n"
                         "X-GNOME-Autostart-enabled=true\n")
              .arg(m_program == QLatin1String("kivrel") ? m_program : quotedExecArgument(m_program));
    QString reason;
    if (!writeFileAtomically(m_entryPath, text.toUtf8(), kKeepFileMode, &reason))
        return fail(reason);
    if (!legacy.isEmpty())
        QFile::remove(legacy);
    return true;
}

std::unique_ptr<IPermissions> backends::makePermissions()
{
    return std::make_unique<X11Permissions>();
}

std::unique_ptr<IAutoStart> backends::makeAutoStart()
{
    return std::make_unique<XdgAutoStart>();
}

} // namespace kivrel::platform

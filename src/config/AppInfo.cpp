#include "config/AppInfo.h"
#include "config/AppVersion.h"

#include <QSettings>

namespace kivrel {

QString appVersion()
{
    return QString::fromLatin1(kAppVersion);
}

int appBuildNumber()
{
    return 106;
}

QString bundleIdentifier()
{
    return QStringLiteral("cn.brumel.kivrel");
}

QString siteUrl()
{
    return QStringLiteral(KIVREL_SITE_URL);
}

QString supportEmail()
{
    return QStringLiteral(KIVREL_SUPPORT_EMAIL);
}

QString builtInApiUrl()
{
    return QStringLiteral(KIVREL_API_URL);
}

QString organisationName()
{
    return QStringLiteral("brumel.cn");
}

QSettings appSettings()
{
    return QSettings(organisationName(), QStringLiteral("Kivrel"));
}

} // namespace kivrel

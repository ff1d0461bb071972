#include "config/AppInfo.h"

namespace kivrel {

QString appVersion()
{
    return QStringLiteral("0.1.6");
}

int appBuildNumber()
{
    return 106;
}

QString bundleIdentifier()
{
    return QStringLiteral("cn.brumel.kivrel");
}

QString organisationName()
{
    return QStringLiteral("brumel.cn");
}

} // namespace kivrel

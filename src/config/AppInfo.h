#pragma once

#include <QString>

namespace kivrel {

QString appVersion(); // "0.1.6"
int appBuildNumber(); // 106
QString bundleIdentifier(); // "cn.brumel.kivrel"

// The product's web site ("https://host", no trailing slash) and the
// support e-mail address; both are build settings.
QString siteUrl();
QString supportEmail();

// Organisation name and domain of the application; also names the native
// settings store, so it never changes between releases.
QString organisationName();

} // namespace kivrel

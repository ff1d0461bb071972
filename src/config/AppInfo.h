#pragma once

#include <QString>

class QSettings;

namespace kivrel {

QString appVersion(); // "0.1.6"
int appBuildNumber(); // 106
QString bundleIdentifier(); // "cn.brumel.kivrel"

// The product's web site ("https://host", no trailing slash) and the
// support e-mail address; both are build settings.
QString siteUrl();
QString supportEmail();
// The product's API server built in ("https://host", no path).
QString builtInApiUrl();

// Organisation name and domain of the application; also names the native
// settings store, so it never changes between releases.
QString organisationName();
// The application's native settings store, named by the organisation and
// the product (window layouts and the settings file live in it).
QSettings appSettings();

} // namespace kivrel

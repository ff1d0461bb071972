#pragma once

#include "net/AccountService.h"

#include <QString>

namespace kivrel::ui {

// The cloud storage's state in a word or two ("订阅中"), for the status pill.
QString cloudStatusText(const kivrel::account::CloudStatus& status);
// One sentence about the cloud storage: renewal and quota, or what the state
// means for the user.
QString cloudDetailText(const kivrel::account::CloudStatus& status);
// "%1 MB" below a GiB, else "%1 GB" (one decimal below 10 GB).
QString formatBytes(qint64 bytes);
// The account page of the product's web site.
QString accountPortalUrl();

} // namespace kivrel::ui

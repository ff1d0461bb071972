#include "net/ui/AccountTexts.h"

#include "config/AppInfo.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

namespace kivrel::ui {

using kivrel::account::CloudStatus;

QString cloudStatusText(const CloudStatus& status)
{
    switch (status.state) {
    case CloudStatus::Active:
        return QCoreApplication::translate("Account", "订阅中");
    case CloudStatus::PastDue:
        return QCoreApplication::translate("Account", "付款失败");
    case CloudStatus::Cancelled:
        return QCoreApplication::translate("Account", "已取消");
    case CloudStatus::Lapsed:
        return QCoreApplication::translate("Account", "已到期（只读）");
    case CloudStatus::Expired:
        return QCoreApplication::translate("Account", "已到期");
    case CloudStatus::None:
        break;
    }
    return QCoreApplication::translate("Account", "未订阅");
}

QString cloudDetailText(const CloudStatus& status)
{
    const QString date = QStringLiteral("yyyy-MM-dd");
    switch (status.state) {
    case CloudStatus::Active: {
        const QString renewal = status.renewsAt.isValid()
            ? QCoreApplication::translate("Account", "下次续费：%1").arg(status.renewsAt.toString(date))
            : QCoreApplication::translate("Account", "订阅有效");
        if (status.quotaBytes < 1)
            return renewal;
        return renewal + QStringLiteral(" · ")
            + QCoreApplication::translate("Account", "容量 %1").arg(formatBytes(status.quotaBytes));
    }
    case CloudStatus::PastDue:
        return QCoreApplication::translate("Account", "平台正在重试扣款，请在「管理订阅」里检查付款方式。");
    case CloudStatus::Cancelled:
        return status.endsAt.isValid()
            ? QCoreApplication::translate("Account", "可使用到 %1，之后进入只读期。")
                  .arg(status.endsAt.toString(date))
            : QCoreApplication::translate("Account", "已取消订阅。");
    case CloudStatus::Lapsed:
        return QCoreApplication::translate("Account", "可下载和删除已有内容；重新订阅后恢复上传与同步。");
    case CloudStatus::Expired:
        return QCoreApplication::translate(
            "Account", "已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。");
    case CloudStatus::None:
        break;
    }
    return QCoreApplication::translate(
        "Account", "订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。");
}

QString formatBytes(qint64 bytes)
{
    constexpr qint64 kMiB = 1048576;
    constexpr qint64 kGiB = 1073741824;
    if (bytes < kGiB)
        return QStringLiteral("%1 MB").arg(double(std::max<qint64>(0, bytes)) / double(kMiB), 0, 'f', 0);
    const double gb = double(bytes) / double(kGiB);
    return QStringLiteral("%1 GB").arg(gb, 0, 'f', gb < 10.0 ? 1 : 0);
}

QString accountPortalUrl()
{
    QUrl url(siteUrl());
    url.setPath(QStringLiteral("/account/"));
    url.setQuery(QString());
    url.setFragment(QString());
    return url.toString();
}

} // namespace kivrel::ui

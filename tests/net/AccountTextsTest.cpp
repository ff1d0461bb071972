// Status lines, detail sentences and sizes of the account's cloud storage.

#include "net/ui/AccountTexts.h"

#include <QDate>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

using kivrel::account::CloudStatus;

TEST(AccountTexts, FormatBytes)
{
    const struct {
        qint64 bytes;
        const char* text;
    } cases[] = { { 0, "0 MB" }, { 1048576, "1 MB" }, { 5 * 1048576 + 100, "5 MB" }, { 536870912, "512 MB" },
        { 1073741823, "1024 MB" }, { 1073741824, "1.0 GB" }, { 1610612736, "1.5 GB" },
        { 1073741824LL * 9 + 1073741824LL / 2, "9.5 GB" }, { qint64(9.96 * 1073741824.0), "10.0 GB" },
        { 10737418240LL, "10 GB" }, { 1073741824LL * 12, "12 GB" }, { -5, "0 MB" } };
    for (const auto& c : cases)
        EXPECT_EQ(kivrel::ui::formatBytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(AccountTexts, StatusAndDetailByState)
{
    const QDateTime november(QDate(2026, 11, 1), QTime(12, 0));
    const struct {
        CloudStatus::State state;
        QDateTime renewsAt;
        QDateTime endsAt;
        qint64 quota;
        const char* status;
        const char* detail;
    } cases[] = {
        { CloudStatus::Active, november, {}, 50LL << 30, "订阅中", "下次续费：2026-11-01 · 容量 50 GB" },
        { CloudStatus::Active, november, {}, 0, "订阅中", "下次续费：2026-11-01" },
        { CloudStatus::Active, {}, {}, 0, "订阅中", "订阅有效" },
        { CloudStatus::PastDue, {}, {}, 50LL << 30, "付款失败",
            "平台正在重试扣款，请在「管理订阅」里检查付款方式。" },
        { CloudStatus::Cancelled, {}, november, 0, "已取消", "可使用到 2026-11-01，之后进入只读期。" },
        { CloudStatus::Cancelled, {}, {}, 0, "已取消", "已取消订阅。" },
        { CloudStatus::Lapsed, {}, {}, 0, "已到期（只读）",
            "可下载和删除已有内容；重新订阅后恢复上传与同步。" },
        { CloudStatus::Expired, {}, {}, 0, "已到期",
            "已超过只读保留期，云端内容将被清理。重新订阅后可再次使用。" },
        { CloudStatus::None, {}, {}, 50LL << 30, "未订阅",
            "订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。" },
        { static_cast<CloudStatus::State>(42), {}, {}, 0, "未订阅",
            "订阅云空间后，可以上传截图和录屏并生成分享链接，设置在多台设备间同步。" },
    };
    for (const auto& c : cases) {
        CloudStatus status;
        status.state = c.state;
        status.renewsAt = c.renewsAt;
        status.endsAt = c.endsAt;
        status.quotaBytes = c.quota;
        EXPECT_EQ(kivrel::ui::cloudStatusText(status), QString::fromUtf8(c.status)) << int(c.state);
        EXPECT_EQ(kivrel::ui::cloudDetailText(status), QString::fromUtf8(c.detail)) << int(c.state);
    }
}

TEST(AccountTexts, PortalIsTheSitesAccountPage)
{
    const QUrl url(kivrel::ui::accountPortalUrl());
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_FALSE(url.host().isEmpty());
    EXPECT_EQ(url.path(), QStringLiteral("/account/"));
}

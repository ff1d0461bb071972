#include "net/ui/CloudErrorText.h"

#include "config/AppInfo.h"

#include <QCoreApplication>

namespace kivrel::ui {

namespace {

struct CodeText {
    const char* code;
    const char* text;
};

// The translated text of `code` in the table; empty when it is not there.
template <std::size_t N> QString lookUp(const CodeText (&table)[N], const QString& code)
{
    for (const CodeText& entry : table) {
        if (code == QLatin1String(entry.code))
            return QCoreApplication::translate("Account", entry.text);
    }
    return {};
}

} // namespace

QString accountErrorText(const QString& code, int seconds)
{
    if (code == QLatin1String("network"))
        return QCoreApplication::translate("Account", "无法连接到服务器，请检查网络后重试。");
    if (code == QLatin1String("mail_failed"))
        return QCoreApplication::translate("Account", "验证码邮件发送失败，请稍后重试。");
    if (code == QLatin1String("invalid_code"))
        return QCoreApplication::translate("Account", "验证码不正确或已过期，请重新获取。");
    if (code == QLatin1String("too_many_attempts"))
        return QCoreApplication::translate("Account", "验证码错误次数过多，请重新获取验证码。");
    if (code == QLatin1String("rate_limited")) {
        return seconds >= 1
            ? QCoreApplication::translate("Account", "请求太频繁，请 %1 秒后再试。").arg(seconds)
            : QCoreApplication::translate("Account", "请求太频繁，请稍后再试。");
    }
    if (code == QLatin1String("unauthorized") || code == QLatin1String("session_expired"))
        return QCoreApplication::translate("Account", "登录已失效，请重新登录。");
    if (code == QLatin1String("bad_response"))
        return QCoreApplication::translate("Account", "服务器返回了无法识别的结果，请稍后重试。");
    if (code == QLatin1String("invalid_email"))
        return QCoreApplication::translate("Account", "邮箱格式不正确。");
    if (code == QLatin1String("access_denied"))
        return QCoreApplication::translate("Account", "你在网页上拒绝了这次登录。");
    if (code == QLatin1String("expired_token"))
        return QCoreApplication::translate(
            "Account", "登录等待超时（确认码 10 分钟内有效），请重新点「在浏览器中登录」。");
    if (code == QLatin1String("not_supported"))
        return QCoreApplication::translate("Account", "当前版本不支持浏览器登录。");
    return QCoreApplication::translate("Account", "操作失败（%1）。").arg(code);
}

QString cloudErrorText(const QString& code, int seconds)
{
    static const CodeText texts[] = {
        { "busy", QT_TRANSLATE_NOOP("Account", "正在上传另一个文件，请稍后再试。") },
        { "cancelled", QT_TRANSLATE_NOOP("Account", "已取消上传。") },
        { "read_failed", QT_TRANSLATE_NOOP("Account", "读取文件失败，无法上传。") },
        { "not_signed_in", QT_TRANSLATE_NOOP("Account", "请先登录账号，再使用云空间分享。") },
        { "not_subscribed", QT_TRANSLATE_NOOP("Account", "云空间需要订阅后使用。") },
        { "read_only", QT_TRANSLATE_NOOP("Account", "云空间订阅已到期，目前只读，不能再上传。") },
        { "quota_exceeded", QT_TRANSLATE_NOOP("Account", "云空间容量已满，请先删除一些文件。") },
        { "file_too_large", QT_TRANSLATE_NOOP("Account", "文件太大，超过了单个文件的大小上限。") },
        { "unsupported_type", QT_TRANSLATE_NOOP("Account", "暂不支持分享这种类型的文件。") },
        { "frames_required",
            QT_TRANSLATE_NOOP("Account", "无法从这个文件生成用于安全检查的截图，请换一个文件再试。") },
        { "under_review", QT_TRANSLATE_NOOP("Account", "这个文件正在复核中，暂时不能删除。") },
        { "invalid_expiry", QT_TRANSLATE_NOOP("Account", "有效期需要在未来，且不超过 10 年。") },
        { "invalid_password", QT_TRANSLATE_NOOP("Account", "密码需要 4–64 个字符。") },
    };
    if (code == QLatin1String("content_blocked"))
        return QCoreApplication::translate("Account",
                   "这张图片没有通过自动安全检查（或已被举报），无法生成分享链接。如果是误判，请联系 ")
            + supportEmail() + QStringLiteral("。");
    const QString text = lookUp(texts, code);
    return text.isEmpty() ? accountErrorText(code, seconds) : text;
}

QString cloudErrorBrief(const QString& code)
{
    static const CodeText briefs[] = {
        { "network", QT_TRANSLATE_NOOP("Account", "网络连接失败") },
        { "not_signed_in", QT_TRANSLATE_NOOP("Account", "未登录或登录已过期") },
        { "session_expired", QT_TRANSLATE_NOOP("Account", "未登录或登录已过期") },
        { "not_subscribed", QT_TRANSLATE_NOOP("Account", "未订阅云空间") },
        { "read_only", QT_TRANSLATE_NOOP("Account", "云空间订阅已到期") },
        { "quota_exceeded", QT_TRANSLATE_NOOP("Account", "云空间容量已满") },
        { "file_too_large", QT_TRANSLATE_NOOP("Account", "文件太大") },
        { "unsupported_type", QT_TRANSLATE_NOOP("Account", "不支持这种文件类型") },
        { "content_blocked", QT_TRANSLATE_NOOP("Account", "未通过自动安全检查（或已被举报）") },
        { "frames_required", QT_TRANSLATE_NOOP("Account", "无法生成安全检查截图") },
    };
    const QString brief = lookUp(briefs, code);
    return brief.isEmpty() ? cloudErrorText(code, 0) : brief;
}

} // namespace kivrel::ui

#include "devtools/ProbeOptions.h"

#include <QRegularExpression>

namespace kivrel::devtools {

qint64 recordingMsFromSeconds(const QString& seconds)
{
    bool ok = false;
    const int value = seconds.toInt(&ok, 10);
    if (!ok || value < 0)
        return 0;
    return qint64(value) * 1000;
}

std::optional<platform::CameraInput> cameraInputFromText(const QString& text, QString* why)
{
    const auto refuse = [why](const QString& reason) -> std::optional<platform::CameraInput> {
        if (why)
            *why = QStringLiteral("%1 无效：%2").arg(QString::fromLatin1(kCameraInputVariable), reason);
        return std::nullopt;
    };
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0 || colon + 1 >= text.size())
        return refuse(QStringLiteral("应为 lavfi:<测试源> 或 v4l2:/dev/video<N>"));
    const QString format = text.left(colon);
    const QString url = text.mid(colon + 1);
    platform::CameraInput input;
    if (format == QLatin1String("lavfi")) {
        // One generated pattern with plain options: no ';', ',' or '[' that
        // would chain filters, and no source that reads files.
        static const QRegularExpression pattern(QStringLiteral(
            "^(testsrc|testsrc2|smptebars|smptehdbars|rgbtestsrc|yuvtestsrc|color)(=[A-Za-z0-9_.:=@#x]*)?$"));
        if (!pattern.match(url).hasMatch())
            return refuse(QStringLiteral("lavfi 只接受单个测试源（testsrc2、smptebars、color 等）"));
        input.format = format;
        input.url = url;
        input.options.clear();
        return input;
    }
    if (format == QLatin1String("v4l2") || format == QLatin1String("video4linux2")) {
        static const QRegularExpression device(QStringLiteral("^/dev/video[0-9]+$"));
        if (!device.match(url).hasMatch())
            return refuse(QStringLiteral("v4l2 的设备应为 /dev/video<N>"));
        input.url = url;
        return input;
    }
    return refuse(QStringLiteral("不认识的输入格式 %1").arg(format));
}

} // namespace kivrel::devtools

// --erase-image: one smart erase on one box of a picture file or of the
// screen, with what the mask step and the subject segmentation found.

#include "annotate/erase/EraseSource.h"
#include "annotate/erase/RegionMask.h"
#include "annotate/erase/SubjectSegmentation.h"
#include "devtools/ArtTools.h"
#include "devtools/dev/Report.h"
#include "platform/Permissions.h"
#include "platform/ScreenCapturer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QImageReader>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace kivrel {
namespace {

// Parts farther from zero than this make the box arithmetic overflow-prone
// and name no real picture.
constexpr qint64 kPartLimit = 1000000;

int printUsage()
{
    stdoutStream() << "用法: --erase-image <图片> <x,y,w,h> [输出前缀]   （在已有图片上擦）\n"
                      "      --erase-image - <x,y,w,h> [输出前缀]        （现抓一张当前屏幕再擦）\n"
                      "例：  --erase-image - 800,600,600,300 /tmp/diag\n"
                      "      框外会自动扩出环带做一次智能擦除，导出 <前缀>-before/-after/-mask.png\n";
    stdoutStream().flush();
    return 2;
}

// The four parts of "x,y,w,h"; nothing when there are not four or one is
// not a whole number within the limit.
std::optional<QRect> parseBox(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return std::nullopt;
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // An empty part reads as 0.
        if (parts[i].trimmed().isEmpty())
            continue;
        bool ok = false;
        const qint64 value = parts[i].toLongLong(&ok, 10);
        if (!ok || value < -kPartLimit || value > kPartLimit)
            return std::nullopt;
        values[i] = static_cast<int>(value);
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

// The screen's picture without Kivrel's own windows; null after a message.
QImage captureScreen()
{
    std::unique_ptr<platform::IScreenCapturer> capturer = platform::createScreenCapturer(nullptr);
    if (capturer->permission() != platform::PermissionState::Granted) {
        stdoutStream() << "没有屏幕截取权限：X11 会话下无需授权；Wayland 会话请改用 X11 会话登录；"
                          "或改用 --erase-image <图片> 的形式\n";
        return {};
    }
    std::optional<platform::CaptureResult> result;
    QObject::connect(
        capturer.get(), &platform::IScreenCapturer::captured, capturer.get(),
        [&result](const platform::CaptureResult& captured) { result = captured; }, Qt::DirectConnection);
    QEventLoop loop;
    QObject::connect(capturer.get(), &platform::IScreenCapturer::captured, &loop, &QEventLoop::quit);
    platform::CaptureOptions options;
    options.excludeSelf = true;
    platform::IScreenCapturer* raw = capturer.get();
    QTimer::singleShot(0, raw, [raw, options] { raw->captureAll(options); });
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    if (!result)
        loop.exec();
    if (!result || !result->error.isEmpty() || result->displays.isEmpty()) {
        stdoutStream() << "抓屏失败\n";
        return {};
    }
    QImage image;
    double ratio = 1.0;
    for (const platform::CapturedDisplay& display : result->displays) {
        if (display.primary && !display.image.isNull()) {
            image = display.image;
            ratio = display.devicePixelRatio;
        }
    }
    if (image.isNull()) {
        image = result->displays.first().image;
        ratio = result->displays.first().devicePixelRatio;
    }
    if (image.isNull()) {
        stdoutStream() << "抓屏结果为空\n";
        return {};
    }
    stdoutStream() << QStringLiteral("已抓取当前屏幕 %1x%2（DPR %3）\n")
                          .arg(image.width())
                          .arg(image.height())
                          .arg(QString::number(ratio, 'g', 17));
    return image;
}

int brightnessOf(QRgb pixel)
{
    return (qRed(pixel) + qGreen(pixel) + qBlue(pixel)) / 3;
}

} // namespace

int eraseImageProbe(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--erase-image"));
    const auto argumentAt = [&arguments](qsizetype index) {
        return index < arguments.size() ? arguments.at(index) : QString();
    };
    const QString imageArgument = argumentAt(at + 1);
    const QString boxArgument = argumentAt(at + 2);
    const QString prefix = at + 3 < arguments.size() ? arguments.at(at + 3) : QStringLiteral("erase-image");
    if (imageArgument.isEmpty() || boxArgument.isEmpty())
        return printUsage();
    const std::optional<QRect> parsed = parseBox(boxArgument);
    if (!parsed) {
        stdoutStream() << "矩形格式错误，应为 x,y,w,h（物理像素，各部分在 ±1000000 以内）\n";
        stdoutStream().flush();
        return 2;
    }

    QImage image;
    if (imageArgument == u'-') {
        image = captureScreen();
        if (image.isNull()) {
            stdoutStream().flush();
            return 3;
        }
    } else {
        QImageReader reader(imageArgument);
        image = reader.read();
        if (image.isNull()) {
            stdoutStream() << "无法读取 " << imageArgument << "（" << reader.errorString()
                           << "；路径按当前工作目录解析）。想直接在当前屏幕上试，把图片路径换成 -，例如：\n"
                           << "        --erase-image - 800,600,600,300 /tmp/diag\n";
            stdoutStream().flush();
            return 3;
        }
    }

    const QRect box = *parsed;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const QRect work = erase::regionWorkRect(box).intersected(image.rect());
    const QRect local = box.translated(-work.topLeft());
    const erase::PixelBuffer buffer = erase::PixelBuffer::fromImage(argb, work);
    erase::RegionMaskStats stats;
    erase::PixelBuffer cleaned;
    erase::PixelBuffer background;
    const erase::Mask mask = erase::buildRegionMask(buffer, local, &stats, &cleaned, &background);
    const auto maskSet = [&mask](int x, int y) {
        return x >= 0 && y >= 0 && x < mask.width && y < mask.height && mask.isSet(x, y);
    };
    const bool hasBackground
        = background.width == buffer.width && background.height == buffer.height && !background.isEmpty();

    stdoutStream() << QStringLiteral("图 %1x%2  框 %3,%4 %5x%6  工作矩形 %7,%8 %9x%10\n")
                          .arg(image.width())
                          .arg(image.height())
                          .arg(box.x())
                          .arg(box.y())
                          .arg(box.width())
                          .arg(box.height())
                          .arg(work.x())
                          .arg(work.y())
                          .arg(work.width())
                          .arg(work.height());
    stdoutStream() << QStringLiteral("掩膜：%1（%2 px，前景 %3 px）  环带色偏 %4  阈值 %5\n")
                          .arg(stats.whole ? QStringLiteral("整块") : QStringLiteral("稀疏"))
                          .arg(stats.maskPixels)
                          .arg(stats.foregroundPixels)
                          .arg(stats.bandDeviation, 0, 'f', 2)
                          .arg(stats.threshold);
    stdoutStream()
        << QStringLiteral("行诊断 y: 掩膜像素数 / 漏检的最大色差（阈值 %1）\n").arg(stats.threshold);
    for (int k = 0; k < box.height(); k += 4) {
        const int y = local.top() + k;
        if (y < 0 || y >= buffer.height)
            continue;
        int covered = 0;
        int largest = 0;
        for (int x = std::max(local.left(), 0); x <= std::min(local.right(), buffer.width - 1); ++x) {
            if (maskSet(x, y)) {
                ++covered;
            } else if (hasBackground) {
                largest = std::max(largest, erase::colorDistance(buffer.pixel(x, y), background.pixel(x, y)));
            }
        }
        if (covered > 0 || largest > stats.threshold)
            stdoutStream()
                << QStringLiteral("  y=%1: %2 / %3\n").arg(box.top() + k).arg(covered).arg(largest);
    }

    QElapsedTimer timer;
    timer.start();
    erase::EraseSource source(image);
    source.setRegions({ { box, EraseSolver::Auto } });
    stdoutStream() << QStringLiteral("耗时 %1 ms\n").arg(timer.elapsed());

    erase::SubjectStats subject;
    const erase::Mask subjectMask = erase::segmentSubject(buffer, local, &subject);
    QImage subjectImage(std::max(buffer.width, 0), std::max(buffer.height, 0), QImage::Format_ARGB32);
    for (int y = 0; y < subjectImage.height(); ++y) {
        for (int x = 0; x < subjectImage.width(); ++x) {
            const bool set = x < subjectMask.width && y < subjectMask.height && subjectMask.isSet(x, y);
            subjectImage.setPixel(x, y, set ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        }
    }
    stdoutStream() << QStringLiteral("主体分割：%1  占框 %2%  迭代 %3  降采样 %4\n")
                          .arg(subject.ok ? QStringLiteral("成功") : QStringLiteral("失败（退回整框）"))
                          .arg(subject.fraction * 100.0, 0, 'f', 1)
                          .arg(subject.iterations)
                          .arg(subject.downsample);
    devtools::writeToolImage(prefix + QStringLiteral("-subject.png"), subjectImage);

    if (!source.stats().isEmpty()) {
        const erase::RegionMaskStats& record = source.stats().first();
        stdoutStream() << QStringLiteral("分支：%1  主体占框 %2%  洞 %3 px\n")
                              .arg(record.textureBranch ? QStringLiteral("主体分割 + 纹理填充")
                                                        : QStringLiteral("调和填充"))
                              .arg(record.subjectFraction * 100.0, 0, 'f', 1)
                              .arg(record.maskPixels);
    }

    const QImage before = argb.copy(work);
    const QImage after = source.image().convertToFormat(QImage::Format_ARGB32).copy(work);
    int beforeLow = 255;
    int beforeHigh = 0;
    int afterLow = 255;
    int afterHigh = 0;
    QPoint darkest(0, 0);
    // The box shrunk by 4 pixels, scanned row by row; what lies outside the
    // working area reads as black. A box may be a million pixels wide, so
    // the outside is not walked: its first pixel in a row stands for all.
    const auto take = [&](int b, int a, int x, int y) {
        beforeLow = std::min(beforeLow, b);
        beforeHigh = std::max(beforeHigh, b);
        if (a < afterLow) {
            afterLow = a;
            darkest = QPoint(x, y);
        }
        afterHigh = std::max(afterHigh, a);
    };
    const int left = box.left() + 4;
    const int right = box.right() - 4;
    const QRect crop = work.isValid() ? work : QRect();
    for (int y = box.top() + 4; y <= box.bottom() - 4 && left <= right; ++y) {
        if (y < crop.top() || y > crop.bottom() || right < crop.left() || left > crop.right()) {
            take(0, 0, left, y);
            continue;
        }
        if (left < crop.left())
            take(0, 0, left, y);
        for (int x = std::max(left, crop.left()); x <= std::min(right, crop.right()); ++x) {
            const QPoint at(x - work.left(), y - work.top());
            take(brightnessOf(before.pixel(at)), brightnessOf(after.pixel(at)), x, y);
        }
        if (right > crop.right())
            take(0, 0, crop.right() + 1, y);
    }
    stdoutStream() << QStringLiteral("框内亮度 前 %1..%2 → 后 %3..%4\n")
                          .arg(beforeLow)
                          .arg(beforeHigh)
                          .arg(afterLow)
                          .arg(afterHigh);
    const int lx = darkest.x() - work.left();
    const int ly = darkest.y() - work.top();
    if (lx >= 0 && ly >= 0 && lx < buffer.width && ly < buffer.height && hasBackground) {
        const uint8_t* seen = buffer.pixel(lx, ly);
        const uint8_t* predicted = background.pixel(lx, ly);
        stdoutStream() << QStringLiteral("最暗残留 (%1,%2) 原色 %3,%4,%5 预测背景 %6,%7,%8 掩膜=%9\n")
                              .arg(darkest.x())
                              .arg(darkest.y())
                              .arg(seen[0])
                              .arg(seen[1])
                              .arg(seen[2])
                              .arg(predicted[0])
                              .arg(predicted[1])
                              .arg(predicted[2])
                              .arg(maskSet(lx, ly) ? 1 : 0);
    }

    QImage maskImage(std::max(buffer.width, 0), std::max(buffer.height, 0), QImage::Format_ARGB32);
    for (int y = 0; y < maskImage.height(); ++y) {
        for (int x = 0; x < maskImage.width(); ++x) {
            const uint8_t* c = buffer.pixel(x, y);
            maskImage.setPixel(x, y,
                maskSet(x, y) ? qRgb(0, 0, 0) : qRgb((c[0] + 255) / 2, (c[1] + 255) / 2, (c[2] + 255) / 2));
        }
    }
    bool saved = devtools::writeToolImage(prefix + QStringLiteral("-before.png"), before);
    saved = devtools::writeToolImage(prefix + QStringLiteral("-after.png"), after) && saved;
    saved = devtools::writeToolImage(prefix + QStringLiteral("-mask.png"), maskImage) && saved;
    stdoutStream() << (saved ? "saved=" : "FAILED ") << prefix << "-{before,after,mask}.png\n";
    stdoutStream().flush();
    return saved ? 0 : 1;
}

} // namespace kivrel

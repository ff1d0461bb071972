// Probes of the screen side: the capturer's pictures of every monitor, what
// the element detector sees, and the boundary detector on a grid of points.

#include "capture/BoundaryDetector.h"
#include "devtools/ArtTools.h"
#include "devtools/PlatformProbes.h"
#include "devtools/dev/Report.h"
#include "platform/ElementDetector.h"
#include "platform/ScreenCapturer.h"

#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <cstdlib>

namespace kivrel {
namespace devtools {

bool requireX11Session(const char* what)
{
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    if (!wayland && QGuiApplication::platformName() == QLatin1String("xcb"))
        return true;
    stdoutStream() << what << " 需要 X11 会话\n";
    stdoutStream().flush();
    return false;
}

} // namespace devtools

namespace {

constexpr int kCaptureTimeoutMs = 15000;

// "x,y wxh" with whole numbers.
QString rectText(const QRectF& rect)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x(), 0, 'f', 0)
        .arg(rect.y(), 0, 'f', 0)
        .arg(rect.width(), 0, 'f', 0)
        .arg(rect.height(), 0, 'f', 0);
}

// Every display once, with the default options; an empty result with an
// empty error text when the capturer did not answer in time.
platform::CaptureResult captureOnce(platform::IScreenCapturer& capturer)
{
    platform::CaptureResult result;
    QEventLoop loop;
    QObject::connect(&capturer, &platform::IScreenCapturer::captured, &loop,
        [&](const platform::CaptureResult& delivered) {
            result = delivered;
            loop.quit();
        });
    QTimer::singleShot(kCaptureTimeoutMs, &loop, &QEventLoop::quit);
    QTimer::singleShot(0, &capturer, [&capturer] { capturer.captureAll(platform::CaptureOptions()); });
    loop.exec();
    return result;
}

// The last display flagged as main; null for none.
const platform::CapturedDisplay* mainDisplay(const platform::CaptureResult& result)
{
    const platform::CapturedDisplay* found = nullptr;
    for (const platform::CapturedDisplay& display : result.displays) {
        if (display.primary)
            found = &display;
    }
    return found;
}

// Compares the capture with the reference at `path` and prints the
// "compare" line; false, after the "compare_error=" line, when the
// reference cannot be read.
bool compareWithReference(const QImage& capture, const QString& path)
{
    QImageReader reader(path);
    const QImage loaded = reader.read();
    if (loaded.isNull()) {
        stdoutStream() << "compare_error=无法读取 " << path << " (" << reader.errorString() << ")\n";
        return false;
    }
    const QImage shot = capture.convertToFormat(QImage::Format_ARGB32);
    QImage reference = loaded.convertToFormat(QImage::Format_ARGB32);
    const bool sizeMatch = reference.size() == shot.size();
    if (!sizeMatch)
        reference = reference.scaled(shot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double sum = 0;
    qint64 over = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        const QRgb* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x) {
            const int dr = std::abs(qRed(a[x]) - qRed(b[x]));
            const int dg = std::abs(qGreen(a[x]) - qGreen(b[x]));
            const int db = std::abs(qBlue(a[x]) - qBlue(b[x]));
            sum += dr + dg + db;
            if (dr > 8 || dg > 8 || db > 8)
                ++over;
        }
    }
    const double pixels = double(shot.width()) * shot.height();
    const double mean = pixels > 0 ? sum / (3 * pixels) : 0;
    const double share = pixels > 0 ? double(over) / pixels * 100 : 0;
    stdoutStream() << "compare ref=" << loaded.width() << 'x' << loaded.height()
                   << " size_match=" << int(sizeMatch) << " mean_abs_diff=" << QString::number(mean, 'f', 3)
                   << " pixels_over_8=" << QString::number(share, 'f', 3) << "%\n";
    return true;
}

int roundedPixels(double points, double ratio)
{
    return int(std::lround(points * ratio));
}

// The element report of one point: the front-most window holding it and
// the element chain there.
void printElementsAt(const QList<platform::WindowInfo>& windows, const platform::IElementDetector& detector,
    const QPointF& point, const char* label)
{
    QTextStream& out = stdoutStream();
    out << label << " (" << point.x() << ',' << point.y() << ") ";
    for (const platform::WindowInfo& window : windows) {
        if (!window.bounds.contains(point))
            continue;
        QElapsedTimer timer;
        timer.start();
        const QList<QRectF> chain = detector.elementChainAt(point, window.pid);
        out << "在 " << window.appName << " 的窗口里，元素链 " << chain.size() << " 层，耗时 "
            << timer.elapsed() << " ms：\n";
        for (const QRectF& frame : chain)
            out << "    " << rectText(frame) << '\n';
        return;
    }
    out << "不在任何窗口里\n";
}

} // namespace

int captureProbe(const QStringList& arguments)
{
    const QString folder = devtools::valueAfter(arguments, QStringLiteral("--capture-probe"));
    if (folder.isEmpty())
        return devtools::usage("--capture-probe");
    if (!devtools::requireX11Session("--capture-probe"))
        return 3;
    QTextStream& out = stdoutStream();
    QDir().mkpath(folder);
    auto capturer = platform::createScreenCapturer();
    out << "permission="
        << (capturer->permission() == platform::PermissionState::Granted ? "granted" : "denied") << '\n';
    if (arguments.contains(QStringLiteral("--request-permission"))) {
        // X11 lets every client of the display read the screen: the answer
        // is there at once.
        capturer->requestPermission();
        out << "permission_requested=1 (X11 无需授权)\n";
    }
    out.flush();
    if (capturer->permission() != platform::PermissionState::Granted) {
        out << "error=未授予屏幕抓取权限：X 服务器拒绝读取屏幕\n";
        out.flush();
        return 3;
    }

    const platform::CaptureResult result = captureOnce(*capturer);
    if (!result.error.isEmpty() || result.displays.isEmpty()) {
        out << "error=" << (result.error.isEmpty() ? QStringLiteral("抓取超时或无结果") : result.error)
            << '\n';
        out.flush();
        return 4;
    }
    out << "displays=" << result.displays.size() << " elapsed_ms=" << result.elapsedMs << '\n';
    bool allSaved = true;
    for (const platform::CapturedDisplay& display : result.displays) {
        const QString path = QDir(folder).filePath(QStringLiteral("display-%1.png").arg(display.displayId));
        const bool saved = devtools::writeToolImage(path, display.image);
        allSaved = allSaved && saved;
        const QRect& g = display.geometry;
        out << "display id=" << display.displayId << " name=\"" << display.name
            << "\" primary=" << int(display.primary) << " geometry=" << g.x() << ',' << g.y() << ' '
            << g.width() << 'x' << g.height() << " dpr=" << display.devicePixelRatio
            << " image=" << display.image.width() << 'x' << display.image.height()
            << " saved=" << (saved ? path : QStringLiteral("FAILED")) << '\n';
    }
    for (const platform::CapturedDisplay& display : result.displays) {
        const int width = roundedPixels(display.geometry.width(), display.devicePixelRatio);
        const int height = roundedPixels(display.geometry.height(), display.devicePixelRatio);
        const bool fits
            = std::abs(display.image.width() - width) <= 1 && std::abs(display.image.height() - height) <= 1;
        out << "check_size id=" << display.displayId << " expected=" << width << 'x' << height
            << " actual=" << display.image.width() << 'x' << display.image.height() << ' '
            << (fits ? "OK" : "MISMATCH") << '\n';
    }
    const QString reference = devtools::valueAfter(arguments, QStringLiteral("--compare"));
    bool compared = true;
    if (!reference.isEmpty()) {
        const platform::CapturedDisplay* main = mainDisplay(result);
        compared = compareWithReference((main ? *main : result.displays.first()).image, reference);
    }
    out.flush();
    // A picture that was not written, or a comparison asked for and not
    // made, is a failed probe, not a passed one.
    return allSaved && compared ? 0 : 1;
}

int elementsProbe(const QStringList& arguments)
{
    QTextStream& out = stdoutStream();
    auto detector = platform::createElementDetector();
    if (arguments.contains(QStringLiteral("--request-access")))
        detector->requestElementAccess();
    out << "界面元素识别可用（辅助功能授权）：" << (detector->elementsAvailable() ? "是" : "否") << '\n';
    const QList<platform::WindowInfo> windows = detector->visibleWindows();
    out << "可见窗口 " << windows.size() << " 个（从上到下）：\n";
    for (const platform::WindowInfo& window : windows) {
        out << "  #" << window.windowId << " pid=" << window.pid << ' ' << window.appName << " \""
            << window.title << "\" " << rectText(window.bounds) << '\n';
    }
    const QPoint cursor = QCursor::pos();
    out << "光标 " << cursor.x() << ',' << cursor.y() << '\n';
    printElementsAt(windows, *detector, cursor, "光标处");
    for (qsizetype i = 0; i < std::min<qsizetype>(5, windows.size()); ++i)
        printElementsAt(windows, *detector, windows.at(i).bounds.center(), "窗口中心");
    out.flush();
    return 0;
}

int detectProbe(const QStringList& arguments)
{
    const QString path = devtools::valueAfter(arguments, QStringLiteral("--detect-probe"));
    if (path.isEmpty())
        return devtools::usage("--detect-probe");
    QTextStream& out = stdoutStream();
    if (!devtools::requireX11Session("--detect-probe"))
        return 3;
    auto capturer = platform::createScreenCapturer();
    if (capturer->permission() != platform::PermissionState::Granted) {
        out << "没有屏幕抓取权限\n";
        out.flush();
        return 3;
    }
    const platform::CaptureResult result = captureOnce(*capturer);
    if (!result.error.isEmpty() || result.displays.isEmpty()) {
        out << "抓屏失败\n";
        out.flush();
        return 3;
    }
    const platform::CapturedDisplay* main = mainDisplay(result);
    if (!main) {
        out << "没有主显示器\n";
        out.flush();
        return 3;
    }

    detect::BoundaryDetector detector;
    QElapsedTimer prepareTimer;
    prepareTimer.start();
    detector.prepare(main->image);
    const qint64 prepareMs = prepareTimer.elapsed();

    QImage canvas = main->image.convertToFormat(QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(1.0);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const double ratio = main->devicePixelRatio;
    const double width = main->geometry.width();
    const double height = main->geometry.height();
    constexpr int kRows = 5;
    constexpr int kColumns = 8;
    int hits = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const QPointF point((column + 0.5) * width / kColumns, (row + 0.5) * height / kRows);
            const QList<QRectF> levels = detector.detectLevels(point);
            const QPointF at = point * ratio;
            if (levels.isEmpty()) {
                painter.setPen(QPen(QColor(255, 0, 0, 220), 3));
                painter.drawLine(at + QPointF(-12, -12), at + QPointF(12, 12));
                painter.drawLine(at + QPointF(-12, 12), at + QPointF(12, -12));
                continue;
            }
            const int a = std::min(40 * int(levels.size()), 165);
            const int g = a + 90;
            const int b = 255 - g / 2;
            const QPen pen(QColor(0, g, b, 230), 3);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            const QRectF inner = levels.first();
            painter.drawRect(QRectF(inner.topLeft() * ratio, inner.size() * ratio));
            painter.setBrush(QColor(0, g, b, 220));
            painter.drawEllipse(QRectF(at - QPointF(5, 5), QSizeF(10, 10)));
            ++hits;
        }
    }
    painter.end();
    const bool saved = devtools::writeToolImage(path, canvas);
    out << QStringLiteral("识别点 %1/%2 有结果；栅格 %3x%4 构建 %5 ms；%6\n")
               .arg(hits)
               .arg(kRows * kColumns)
               .arg(detector.workingWidth())
               .arg(detector.workingHeight())
               .arg(prepareMs)
               .arg(saved ? QStringLiteral("saved=") + path : QStringLiteral("保存失败"));
    out.flush();
    return saved ? 0 : 1;
}

} // namespace kivrel

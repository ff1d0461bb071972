#include "GifReaders.h"

#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRegularExpression>
#include <QSet>

#include <cmath>
#include <cstring>

namespace kivrel::test {

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QList<QImage> qtFrames(const QString& path)
{
    QImageReader reader(path, "gif");
    QList<QImage> frames;
    for (;;) {
        QImage frame = reader.read();
        if (frame.isNull())
            break;
        frames.append(frame.convertToFormat(QImage::Format_RGB32));
    }
    return frames;
}

bool runFfmpeg(const QStringList& arguments, QString* output)
{
    const ProcessResult result = runProgram(QStringLiteral("ffmpeg"),
        QStringList {
            QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-y") }
            + arguments);
    if (output)
        *output = QString::fromUtf8(result.err);
    return result.finished && result.exitCode == 0;
}

QString saveFramesForFfmpeg(const QList<QImage>& frames, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return {};
    for (qsizetype i = 0; i < frames.size(); ++i) {
        if (!frames[i].save(folder + QStringLiteral("/f%1.png").arg(i, 4, 10, QLatin1Char('0'))))
            return {};
    }
    return folder + QStringLiteral("/f%04d.png");
}

double gifAgainstFrames(const QString& gif, const QString& pattern, double rate, const char* filter)
{
    const QString fps = QString::number(rate, 'f', 6);
    const QString graph = QStringLiteral("[0:v]fps=%1,format=gbrp,setpts=PTS-STARTPTS[a];"
                                         "[1:v]format=gbrp,setpts=PTS-STARTPTS[b];[a][b]%2")
                              .arg(fps, QString::fromLatin1(filter));
    const ProcessResult result = runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-nostdin"), QStringLiteral("-i"), gif, QStringLiteral("-framerate"), fps,
            QStringLiteral("-i"), pattern, QStringLiteral("-lavfi"), graph, QStringLiteral("-f"),
            QStringLiteral("null"), QStringLiteral("-") },
        std::chrono::minutes(5));
    const QRegularExpression figure(QString::fromLatin1(filter) == QLatin1String("ssim")
            ? QStringLiteral("SSIM .* All:([0-9.]+)")
            : QStringLiteral("PSNR .* average:([0-9.inf]+)"));
    const QRegularExpressionMatch match = figure.match(QString::fromUtf8(result.err));
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

QList<QImage> ffmpegFrames(const QString& path, int width, int height, double rate)
{
    const ProcessResult result = runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-i"),
            path, QStringLiteral("-vf"), QStringLiteral("fps=%1").arg(rate, 0, 'g', 10), QStringLiteral("-f"),
            QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("bgra"),
            QStringLiteral("-") });
    QList<QImage> frames;
    if (!result.finished || result.exitCode != 0)
        return frames;
    const qsizetype frameBytes = qsizetype(width) * height * 4;
    for (qsizetype at = 0; at + frameBytes <= result.out.size(); at += frameBytes) {
        QImage frame(width, height, QImage::Format_RGB32);
        std::memcpy(frame.bits(), result.out.constData() + at, size_t(frameBytes));
        frames.append(frame);
    }
    return frames;
}

double ffprobeSeconds(const QString& path)
{
    const ProcessResult result = runProgram(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), path });
    bool ok = false;
    const double seconds = QString::fromUtf8(result.out).trimmed().toDouble(&ok);
    return result.finished && result.exitCode == 0 && ok ? seconds : -1;
}

QStringList identifyFrames(const QString& path)
{
    const ProcessResult result = runProgram(
        QStringLiteral("identify"), { QStringLiteral("-format"), QStringLiteral("%wx%h\\n"), path });
    if (!result.finished || result.exitCode != 0)
        return {};
    return QString::fromUtf8(result.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool makeScreenClip(const QString& path, int width, int height, double seconds, int fps, int crf)
{
    const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const auto text = [&](int size, const char* colour, int y, const QString& words) {
        return QStringLiteral(",drawtext=fontfile=%1:fontsize=%2:fontcolor=%3:x=%4:y=%5:text='%6'")
            .arg(font)
            .arg(size * height / 720)
            .arg(QString::fromLatin1(colour))
            .arg(width / 32)
            .arg(y * height / 720)
            .arg(words);
    };
    const QString graph
        = QStringLiteral(
              "color=c=white:s=%1x%2:r=%3:d=%4[bg];"
              "mandelbrot=s=%5x%6:r=%3,trim=end_frame=1,loop=loop=-1:size=1:start=0,setpts=N/%3/TB[m];"
              "testsrc2=s=%7x%8:r=%3[t];"
              "[bg][m]overlay=x=%9:y=%10:shortest=1[a];"
              "[a][t]overlay=x='%11+mod(t*%12\\,%13)':y=%14:shortest=1")
              .arg(width)
              .arg(height)
              .arg(fps)
              .arg(seconds)
              .arg(width * 5 / 16)
              .arg(height * 5 / 12)
              .arg(width / 4)
              .arg(height / 4)
              .arg(width * 21 / 32)
              .arg(height * 19 / 36)
              .arg(width / 32)
              .arg(width * 3 / 64)
              .arg(width * 5 / 16)
              .arg(height * 11 / 18)
        + text(30, "black", 30, QStringLiteral("Kivrel screen clip"))
        + text(16, "0x202124", 90, QStringLiteral("The quick brown fox jumps over the lazy dog. 0123456789"))
        + text(16, "0x1a73e8", 120, QStringLiteral("Frame %{n} at %{pts\\:hms}"))
        + text(14, "0x444444", 150,
            QStringLiteral(
                "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor."));
    return runFfmpeg({ QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph,
        QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-crf"), QString::number(crf),
        QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path });
}

bool makeTestClip(
    const QString& path, int width, int height, double seconds, int fps, const QStringList& codecArguments)
{
    QStringList arguments { QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
        QStringLiteral("testsrc2=s=%1x%2:r=%3:d=%4").arg(width).arg(height).arg(fps).arg(seconds) };
    arguments += codecArguments.isEmpty() ? QStringList { QStringLiteral("-c:v"), QStringLiteral("libx264"),
        QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p") }
                                          : codecArguments;
    arguments.append(path);
    return runFfmpeg(arguments);
}

QImage screenLikePicture(int width, int height, int variant)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Title bar, side bar and tool bar.
    p.fillRect(0, 0, width, 32, QColor(0xf3, 0xf3, 0xf3));
    p.fillRect(0, 32, width / 5, height - 32, QColor(0xf7, 0xf8, 0xfa));
    const QColor accents[] = { QColor(0x1a, 0x73, 0xe8), QColor(0xd9, 0x30, 0x25), QColor(0x18, 0x80, 0x38),
        QColor(0xf9, 0xab, 0x00), QColor(0x9c, 0x27, 0xb0) };
    for (int i = 0; i < 5; ++i) {
        p.setBrush(accents[(i + variant) % 5]);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(12 + i * 36, 6, 20, 20), 4, 4);
    }
    // Lines of text in a few sizes and colours.
    QFont font(QStringLiteral("DejaVu Sans"));
    int y = 60;
    for (int line = 0; y < height * 2 / 3; ++line) {
        font.setPixelSize(line % 7 == 0 ? 22 : 13);
        font.setBold(line % 7 == 0);
        p.setFont(font);
        p.setPen(line % 5 == 3 ? accents[0] : QColor(0x20, 0x21, 0x24));
        p.drawText(width / 5 + 16, y,
            QStringLiteral("Line %1: the quick brown fox jumps over the lazy dog, 0123456789 %2")
                .arg(line + variant * 3)
                .arg(QString::fromUtf8("截图 录屏 标注")));
        y += line % 7 == 0 ? 34 : 20;
    }
    // A photo-like area and a chart.
    const QRect photo(width * 3 / 5, height * 2 / 3 + 8, width * 2 / 5 - 16, height / 3 - 16);
    QLinearGradient sky(photo.topLeft(), photo.bottomLeft());
    sky.setColorAt(0, QColor(0x3a, 0x7b, 0xd5));
    sky.setColorAt(0.6, QColor(0xf4, 0xc2, 0x7a));
    sky.setColorAt(1, QColor(0x2e, 0x4d, 0x1f));
    p.fillRect(photo, sky);
    QRadialGradient sun(photo.center() + QPoint(variant * 7, -photo.height() / 6), photo.height() / 4.0);
    sun.setColorAt(0, QColor(255, 250, 220));
    sun.setColorAt(1, QColor(255, 200, 120, 0));
    p.setBrush(sun);
    p.drawEllipse(
        photo.center() + QPoint(variant * 7, -photo.height() / 6), photo.height() / 4, photo.height() / 4);
    for (int i = 0; i < 12; ++i) {
        const int barHeight = 20 + ((i * 37 + variant * 11) % 90);
        p.fillRect(width / 5 + 20 + i * 28, height - 20 - barHeight, 20, barHeight,
            accents[i % 5].lighter(110 + i * 5));
    }
    return image;
}

double psnr(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int i = 0; i < x.width(); ++i) {
            const int dr = qRed(p[i]) - qRed(q[i]);
            const int dg = qGreen(p[i]) - qGreen(q[i]);
            const int db = qBlue(p[i]) - qBlue(q[i]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    const double mse = sum / (3.0 * x.width() * x.height());
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

int colourCount(const QImage& image)
{
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        for (int i = 0; i < x.width(); ++i)
            colours.insert(p[i] & 0xFFFFFF);
    }
    return int(colours.size());
}

} // namespace kivrel::test

// The render tools' PNG frames read back by three decoders (Qt's, ffmpeg's
// own and ImageMagick's): every one must give the very pixels of the
// picture, straight alpha, whatever its format, size or transparency.

#include "devtools/render/FramePng.h"
#include "devtools/render/RenderFrame.h"
#include "support/NoiseImage.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kivrel::render;
using kivrel::test::noiseImage;
using kivrel::test::ProcessResult;
using kivrel::test::runProgram;

namespace {

// Noise above, flat bands and a gradient below: both what compresses badly
// and the long runs a filter turns into zeros.
QImage paintedFrame(int width, int height)
{
    QImage image = noiseImage(width, height).convertToFormat(QImage::Format_RGB32);
    for (int y = height / 2; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = y % 40 < 20 ? qRgb(30, 30, 34) : qRgb(x % 256, y % 256, (x + y) % 256);
    }
    return image;
}

// Random premultiplied pixels of every alpha, fully transparent corners
// (as the promo toolbar has) and an opaque middle.
QImage translucentPremultiplied(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    QRandomGenerator random(11);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int alpha = int(random.bounded(256));
            const auto part = [&] { return alpha == 0 ? 0 : int(random.bounded(alpha + 1)); };
            row[x] = qRgba(part(), part(), part(), alpha);
        }
    }
    const int corner = std::min(width, height) / 4;
    for (int y = 0; y < corner; ++y) {
        for (int x = 0; x < corner; ++x) {
            image.setPixel(x, y, 0);
            image.setPixel(width - 1 - x, height - 1 - y, 0);
        }
    }
    for (int y = height / 3; y < 2 * height / 3; ++y)
        for (int x = width / 3; x < 2 * width / 3; ++x)
            image.setPixel(x, y, qRgb(200, 100, 50));
    return image;
}

// Straight alpha with colours kept under alpha 0.
QImage translucentStraight(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(13);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = random.generate();
    }
    image.setPixel(0, 0, qRgba(255, 1, 2, 0));
    return image;
}

QImage filled(int width, int height, QImage::Format format, QRgb pixel)
{
    QImage image(width, height, format);
    image.fill(pixel);
    return image;
}

QImage grey(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.scanLine(y)[x] = uchar((x * 7 + y * 3) % 256);
    return image;
}

QImage withRatio(QImage image, double ratio)
{
    image.setDevicePixelRatio(ratio);
    return image;
}

struct Picture {
    const char* name;
    QImage image;
    bool transparent; // an RGBA file, not an RGB one
};

std::vector<Picture> pictures()
{
    return {
        { "opaque_1280x800", paintedFrame(1280, 800), false },
        { "premultiplied_opaque_1366", noiseImage(1366, 768), false },
        { "straight_opaque_601", filled(601, 5, QImage::Format_ARGB32, qRgb(1, 2, 3)), false },
        { "premultiplied_alpha_601", translucentPremultiplied(601, 401), true },
        { "straight_alpha_601", translucentStraight(601, 3), true },
        { "one_opaque", filled(1, 1, QImage::Format_RGB32, qRgb(9, 8, 7)), false },
        { "one_transparent", filled(1, 1, QImage::Format_ARGB32_Premultiplied, 0), true },
        { "ratio2_2560x1600", noiseImage(2560, 1600, 2.0), false },
        { "ratio2_alpha", withRatio(translucentPremultiplied(333, 201), 2.0), true },
        { "grey_333", grey(333, 7), false },
        { "rgb888_601", paintedFrame(601, 9).convertToFormat(QImage::Format_RGB888), false },
    };
}

// What every reader must give: the picture in straight alpha, as Qt
// converts premultiplied colours.
QImage expected(const QImage& image)
{
    QImage straight = image.convertToFormat(QImage::Format_ARGB32);
    straight.setDevicePixelRatio(1.0);
    return straight;
}

QByteArray rgbaBytes(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    QByteArray bytes;
    for (int y = 0; y < rgba.height(); ++y)
        bytes.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    return bytes;
}

// The first (x, y) where two tightly packed RGBA buffers differ.
QString firstDifference(const QByteArray& got, const QByteArray& want, int width)
{
    if (got.size() != want.size())
        return QStringLiteral("%1 bytes, expected %2").arg(got.size()).arg(want.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        if (got[i] != want[i]) {
            const qsizetype pixel = i / 4;
            return QStringLiteral("pixel (%1, %2) channel %3: %4, expected %5")
                .arg(pixel % width)
                .arg(pixel / width)
                .arg(i % 4)
                .arg(uchar(got[i]))
                .arg(uchar(want[i]));
        }
    }
    return {};
}

TEST(FramePng, EveryReaderDecodesThePicturesPixels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Picture& picture : pictures()) {
        SCOPED_TRACE(picture.name);
        const QString path = dir.filePath(QString::fromLatin1(picture.name) + QStringLiteral(".png"));
        ASSERT_TRUE(writePngNoFollow(path, picture.image));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_GT(bytes.size(), 26);
        EXPECT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1a\n"));
        EXPECT_EQ(int(bytes[24]), 8) << "bit depth";
        EXPECT_EQ(int(bytes[25]), picture.transparent ? 6 : 2) << "colour type (2 RGB, 6 RGBA)";

        const QImage want = expected(picture.image);
        const QByteArray wantRgba = rgbaBytes(want);
        const QImage qtRead(path);
        ASSERT_EQ(qtRead.size(), want.size());
        EXPECT_EQ(qtRead.hasAlphaChannel(), picture.transparent);
        EXPECT_EQ(firstDifference(rgbaBytes(qtRead), wantRgba, want.width()), QString()) << "Qt's reader";

        const ProcessResult ffmpeg = runProgram(QStringLiteral("ffmpeg"),
            { "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgba", "-" });
        ASSERT_TRUE(ffmpeg.finished && ffmpeg.exitCode == 0) << ffmpeg.err.constData();
        EXPECT_EQ(firstDifference(ffmpeg.out, wantRgba, want.width()), QString()) << "ffmpeg's decoder";

        const ProcessResult magick = runProgram(
            QStringLiteral("convert"), { QStringLiteral("png:") + path, "-depth", "8", "rgba:-" });
        ASSERT_TRUE(magick.finished && magick.exitCode == 0) << magick.err.constData();
        EXPECT_EQ(firstDifference(magick.out, wantRgba, want.width()), QString()) << "ImageMagick";
    }
}

TEST(FramePng, TransparentCornersStayTransparent)
{
    const QImage bar = translucentPremultiplied(240, 60);
    const QImage read = QImage::fromData(encodeFramePng(bar), "PNG");
    ASSERT_EQ(read.size(), bar.size());
    for (const QPoint corner : { QPoint(0, 0), QPoint(239, 59) })
        EXPECT_EQ(qAlpha(read.pixel(corner)), 0);
    EXPECT_EQ(read.pixel(120, 30), qRgb(200, 100, 50));
}

TEST(FramePng, FailuresAreReported)
{
    QString error;
    EXPECT_TRUE(encodeFramePng(QImage(), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(writePngNoFollow(dir.filePath(QStringLiteral("null.png")), QImage()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("null.png"))));

    // Below a plain file nothing can be created, whoever runs the test.
    const QString plain = dir.filePath(QStringLiteral("plain"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(writePngNoFollow(plain + QStringLiteral("/frame.png"), noiseImage(8, 8)));
    EXPECT_FALSE(writePngNoFollow(dir.filePath(QStringLiteral("missing/frame.png")), noiseImage(8, 8)));
    EXPECT_TRUE(
        QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries) == QStringList { "plain" });
}

} // namespace

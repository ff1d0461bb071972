// The records' banded PNG writer against Qt's writer and three readers:
// libpng through QImage, the store's own fast reader, and ffmpeg's decoder,
// which shares no code with either. Pictures of every format the writer
// takes, at odd sizes and band edges, with text, photographs, gradients,
// noise and alpha.

#include "history/BandedPng.h"
#include "config/AtomicFile.h"
#include "history/ImageFileReader.h"

#include "support/FileBytes.h"
#include "support/TestEnv.h"

#include <QColorSpace>
#include <QFile>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>

using namespace kivrel;

namespace {

// A picture like a screen's: text in two scripts, a gradient "photograph",
// flat panels, a band of noise and, with alpha, see-through parts.
QImage scene(QSize size, QImage::Format format, quint32 seed)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(246, 246, 248));
    QPainter p(&picture);
    QLinearGradient photo(0, 0, size.width(), size.height());
    photo.setColorAt(0, QColor(30, 90, 160));
    photo.setColorAt(0.5, QColor(220, 160, 60));
    photo.setColorAt(1, QColor(40, 140, 70));
    p.fillRect(QRect(size.width() / 2, 0, size.width() / 2, size.height() / 2), photo);
    p.setPen(QColor(30, 30, 36));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(std::max(6, std::min(18, size.height() / 4)));
    p.setFont(font);
    for (int y = 14; y < size.height(); y += 26)
        p.drawText(6, y, QStringLiteral("第 %1 行：截图的文字 text of the line %1").arg(y));
    p.end();
    QRandomGenerator random(seed);
    const int noiseTop = size.height() * 3 / 4;
    for (int y = noiseTop; y < std::min(size.height(), noiseTop + 12); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    if (format == QImage::Format_ARGB32 || format == QImage::Format_ARGB32_Premultiplied
        || format == QImage::Format_RGBA8888) {
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < size.width(); ++x) {
                const int alpha = (x * 255 / std::max(1, size.width() - 1) + y) % 256;
                line[x] = (line[x] & 0xffffffu) | (quint32(alpha) << 24);
            }
        }
    }
    QImage converted = picture.convertToFormat(format);
    converted.setDotsPerMeterX(3780 + int(seed % 7));
    converted.setDotsPerMeterY(2835);
    return converted;
}

// The file Qt's writer makes at the records' zlib level.
QByteArray qtPng(const QImage& image)
{
    return encodeImage(image, "png", 80);
}

// The filter type of every line, read back from the file's image data.
std::array<int, 5> filtersUsed(const QByteArray& png, int rowBytes, int height)
{
    QByteArray data;
    qsizetype at = 8;
    while (at + 8 <= png.size()) {
        const quint32 length = (quint32(uchar(png[at])) << 24) | (quint32(uchar(png[at + 1])) << 16)
            | (quint32(uchar(png[at + 2])) << 8) | quint32(uchar(png[at + 3]));
        if (png.mid(at + 4, 4) == "IDAT")
            data += png.mid(at + 8, qsizetype(length));
        at += 12 + qsizetype(length);
    }
    QByteArray raw(qsizetype(rowBytes) * height, '\0');
    uLongf size = uLongf(raw.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size())),
        Z_OK);
    EXPECT_EQ(qsizetype(size), raw.size());
    std::array<int, 5> counts {};
    for (int y = 0; y < height; ++y) {
        const int type = uchar(raw[qsizetype(y) * rowBytes]);
        EXPECT_LT(type, 5) << "line " << y;
        if (type < 5)
            ++counts[std::size_t(type)];
    }
    return counts;
}

struct Case {
    const char* name;
    QSize size;
    QImage::Format format;
};

class BandedPngReaders : public ::testing::TestWithParam<Case> { };

// Whatever the format, size and band edges, each reader gives from the
// banded file what it gives from Qt's: format, pixels and resolution.
TEST_P(BandedPngReaders, ReadAsQtsOwnFile)
{
    const Case& c = GetParam();
    const QImage picture = scene(c.size, c.format, quint32(c.size.width() * 31 + c.size.height()));
    const QByteArray banded = writeBandedPng(picture, 3);
    ASSERT_FALSE(banded.isEmpty());
    const QByteArray qt = qtPng(picture);

    const QImage fromQt = QImage::fromData(qt, "png");
    const QImage fromBanded = QImage::fromData(banded, "png");
    ASSERT_FALSE(fromBanded.isNull());
    EXPECT_EQ(fromBanded.format(), fromQt.format());
    EXPECT_EQ(fromBanded.size(), c.size);
    EXPECT_EQ(fromBanded.dotsPerMeterX(), picture.dotsPerMeterX());
    EXPECT_EQ(fromBanded.dotsPerMeterY(), picture.dotsPerMeterY());
    EXPECT_TRUE(fromBanded == fromQt) << "libpng reads other pixels";

    // The store's fast reader takes the file as one of its plain kind (it
    // gives nothing for a file it leaves to Qt).
    QTemporaryDir dir;
    QFile file(test::writeBytesFile(QDir(dir.path()), QStringLiteral("banded.png"), banded));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QImage fast = readPlainPngFile(&file);
    ASSERT_FALSE(fast.isNull()) << "not read as a plain file";
    EXPECT_EQ(fast.format(), fromQt.format());
    EXPECT_TRUE(fast == fromQt) << "the store's reader reads other pixels";

    // Every line's filter is one of the five, and the whole stream inflates
    // to exactly the picture's lines.
    const int rowBytes = 1 + c.size.width() * (picture.hasAlphaChannel() ? 4 : 3);
    filtersUsed(banded, rowBytes, c.size.height());
}

INSTANTIATE_TEST_SUITE_P(Pictures, BandedPngReaders,
    ::testing::Values(Case { "OnePixel", QSize(1, 1), QImage::Format_RGB32 },
        Case { "Tiny", QSize(7, 3), QImage::Format_ARGB32 },
        Case { "Narrow600", QSize(600, 457), QImage::Format_RGB32 },
        Case { "Laptop1366", QSize(1366, 768), QImage::Format_ARGB32_Premultiplied },
        // 2,896 bytes a line: bands of 90 lines, the dictionary 12 lines.
        Case { "PageBandEdge", QSize(965, 181), QImage::Format_RGB888 },
        Case { "PageBandEdgePlusOne", QSize(965, 182), QImage::Format_RGB888 },
        Case { "LongPage", QSize(965, 4000), QImage::Format_RGB32 },
        Case { "ThinAndTall", QSize(3, 5000), QImage::Format_RGBA8888 },
        // Lines longer than a band and than the dictionary.
        Case { "VeryWide", QSize(16384, 40), QImage::Format_ARGB32 },
        Case { "FullHd", QSize(1920, 1080), QImage::Format_RGBA8888 }),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// ffmpeg's PNG decoder, which shares no code with libpng or the store's
// reader, gives the same RGBA bytes as the picture.
TEST(BandedPng, AnIndependentDecoderReadsThePicture)
{
    QTemporaryDir dir;
    for (const QImage::Format format : { QImage::Format_RGB32, QImage::Format_ARGB32 }) {
        const QImage picture = scene(QSize(1366, 300), format, 5);
        const QString path = test::writeBytesFile(
            QDir(dir.path()), QStringLiteral("f%1.png").arg(int(format)), writeBandedPng(picture, 4));
        const test::ProcessResult decoded = test::runProgram(QStringLiteral("ffmpeg"),
            { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path, QStringLiteral("-f"),
                QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"), QStringLiteral("rgba"),
                QStringLiteral("-") });
        ASSERT_TRUE(test::ranToEnd(decoded));
        ASSERT_EQ(decoded.exitCode, 0) << decoded.err.constData();
        const QImage expected = picture.convertToFormat(QImage::Format_RGBA8888);
        ASSERT_EQ(decoded.out.size(), qsizetype(expected.sizeInBytes()));
        EXPECT_EQ(
            std::memcmp(decoded.out.constData(), expected.constBits(), std::size_t(expected.sizeInBytes())),
            0)
            << "format " << int(format);
    }
}

// The store tells pictures apart by their files' bytes: the same picture
// gives the same file on any number of threads, and its size is about
// Qt's at the same zlib level. Every one of the five filters is chosen
// somewhere in such a picture.
TEST(BandedPng, SameBytesOnAnyThreadsAndAboutQtsSize)
{
    const QImage picture = scene(QSize(965, 3000), QImage::Format_RGB32, 87);
    const QByteArray one = writeBandedPng(picture, 1);
    for (const int threads : { 2, 3, 8, 0 })
        EXPECT_TRUE(writeBandedPng(picture, threads) == one) << threads << " threads";
    EXPECT_TRUE(writeBandedPng(picture, 1) == one);
    const qsizetype qt = qtPng(picture).size();
    EXPECT_LE(double(one.size()), 1.03 * double(qt)) << one.size() << " bytes against Qt's " << qt;
    const std::array<int, 5> filters = filtersUsed(one, 1 + 965 * 3, 3000);
    for (int type = 0; type < 5; ++type)
        EXPECT_GT(filters[std::size_t(type)], 0) << "filter " << type << " never chosen";
}

// Pictures on which each filter wins somewhere, Paeth's ties among them
// (left and above equally far from the estimate): small noise on flat
// ground and on ramps in each direction. Each decodes to itself.
TEST(BandedPng, EveryFilterDecodesToThePicture)
{
    std::array<int, 5> chosen {};
    QRandomGenerator random(117);
    const auto ramp = [](int x, int y, int kind) {
        switch (kind) {
        case 0:
            return 128;
        case 1:
            return (x * 3) & 0xff;
        case 2:
            return (y * 5) & 0xff;
        default:
            return (x + 2 * y) & 0xff;
        }
    };
    for (int kind = 0; kind < 4; ++kind) {
        for (const int spread : { 0, 2, 4, 64 }) {
            QImage picture(QSize(257, 97), QImage::Format_ARGB32);
            for (int y = 0; y < picture.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x) {
                    const auto channel = [&](int offset) {
                        const int noise = spread > 0 ? int(random.bounded(spread)) : 0;
                        return std::clamp(ramp(x + offset, y, kind) + noise, 0, 255);
                    };
                    line[x] = qRgba(channel(0), channel(7), channel(13), kind == 3 ? channel(29) : 255);
                }
            }
            const QByteArray banded = writeBandedPng(picture, 2);
            const QImage back = QImage::fromData(banded, "png");
            EXPECT_TRUE(back.convertToFormat(QImage::Format_ARGB32) == picture)
                << "kind " << kind << ", spread " << spread;
            const std::array<int, 5> used = filtersUsed(banded, 1 + 257 * 4, 97);
            for (int type = 0; type < 5; ++type)
                chosen[std::size_t(type)] += used[std::size_t(type)];
        }
    }
    for (int type = 0; type < 5; ++type)
        EXPECT_GT(chosen[std::size_t(type)], 0) << "filter " << type << " never chosen";
}

// What the writer does not take is left to Qt's writer: nothing written.
TEST(BandedPng, LeavesOtherPicturesToQt)
{
    QImage withText = scene(QSize(40, 30), QImage::Format_RGB32, 1);
    withText.setText(QStringLiteral("Title"), QStringLiteral("kept"));
    QImage withColourSpace = scene(QSize(40, 30), QImage::Format_ARGB32, 1);
    withColourSpace.setColorSpace(QColorSpace::SRgb);
    const QImage grey
        = scene(QSize(40, 30), QImage::Format_RGB32, 1).convertToFormat(QImage::Format_Grayscale8);
    const QImage palette
        = scene(QSize(40, 30), QImage::Format_RGB32, 1).convertToFormat(QImage::Format_Indexed8);
    const QImage wide = scene(QSize(40, 30), QImage::Format_RGB32, 1).convertToFormat(QImage::Format_RGBA64);
    for (const QImage& image : { QImage(), withText, withColourSpace, grey, palette, wide })
        EXPECT_TRUE(writeBandedPng(image).isEmpty()) << int(image.format());
}

} // namespace

// Pictures read within the picture bounds: refused by their header's
// dimensions before decoding, decoded scaled for previews, and JPEG files cut
// short refused, on real PNG and JPEG files.

#include "config/PictureBounds.h"
#include "history/BoundedPicture.h"
#include "support/HugePng.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kivrel;

// Named: the test files of this binary are compiled in batches.
namespace boundedpicture {

QImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255));
    }
    return image;
}

QByteArray jpeg(const QImage& image, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(90);
    EXPECT_TRUE(writer.write(image));
    return bytes;
}

class BoundedPictureTest : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(BoundedPictureTest, TheFixtureIsARealPng)
{
    const QImage small(QString(write(QStringLiteral("small.png"), kivrel::test::blackPng(300, 200))));
    ASSERT_EQ(small.size(), QSize(300, 200));
    EXPECT_EQ(small.pixel(299, 199), qRgb(0, 0, 0));
}

// Pictures beyond the bounds by side or by pixels are refused with their
// size from the header; those within come whole, or scaled where asked.
TEST_F(BoundedPictureTest, RefusesByHeaderAndScalesWhereAsked)
{
    struct Case {
        quint32 width;
        quint32 height;
        QSize fitInto;
        PictureFault fault;
        QSize size; // of the image read
    } cases[] = {
        { 16000, 16000, {}, PictureFault::TooLarge, {} },
        { 16000, 16000, QSize(1400, kMaxPictureSide), PictureFault::TooLarge, {} },
        { 1400, 190000, {}, PictureFault::TooLarge, {} },
        { 65536, 8, {}, PictureFault::TooLarge, {} },
        { 65535, 8, {}, PictureFault::None, QSize(65535, 8) },
        { 6000, 4000, {}, PictureFault::None, QSize(6000, 4000) },
        { 6000, 4000, QSize(1400, kMaxPictureSide), PictureFault::None, QSize(1400, 933) },
        { 800, 600, QSize(1400, kMaxPictureSide), PictureFault::None, QSize(800, 600) },
    };
    for (const Case& c : cases) {
        const QString name = QStringLiteral("%1x%2.png").arg(c.width).arg(c.height);
        SCOPED_TRACE(name.toStdString());
        const QString path = write(name, kivrel::test::blackPng(c.width, c.height));
        const BoundedPicture read = readBoundedPicture(path, c.fitInto);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.fileSize, QSize(int(c.width), int(c.height)));
        EXPECT_EQ(read.image.isNull() ? QSize() : read.image.size(), c.size);
        if (!read.image.isNull()) {
            EXPECT_EQ(read.image.pixel(read.image.width() - 1, read.image.height() - 1), qRgb(0, 0, 0));
        }
        QFile::remove(path);
    }
}

// A JPEG cut short is refused, not shown with a grey lower part; whole
// ones, baseline and progressive, with or without bytes after their end,
// are read.
TEST_F(BoundedPictureTest, JpegCutShortIsRefused)
{
    const QImage image = photo(640, 480);
    const QByteArray baseline = jpeg(image, false);
    const QByteArray progressive = jpeg(image, true);
    ASSERT_NE(baseline, progressive);
    struct Case {
        const char* name;
        QByteArray bytes;
        PictureFault fault;
    } cases[] = {
        { "baseline", baseline, PictureFault::None },
        { "progressive", progressive, PictureFault::None },
        { "trailing bytes", baseline + QByteArray(300, 'x'), PictureFault::None },
        { "baseline half", baseline.left(baseline.size() / 2), PictureFault::Incomplete },
        { "progressive half", progressive.left(progressive.size() / 2), PictureFault::Incomplete },
        { "end marker lost", baseline.left(baseline.size() - 2), PictureFault::Incomplete },
        { "header only", baseline.left(600), PictureFault::Incomplete },
        { "not a picture", QByteArray("hello"), PictureFault::Unreadable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundedPicture read = readBoundedPicture(write(QStringLiteral("p.jpg"), c.bytes));
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_EQ(read.image.isNull(), c.fault != PictureFault::None);
        EXPECT_EQ(jpegIsComplete(c.bytes), c.fault == PictureFault::None);
        if (c.fault == PictureFault::None) {
            ASSERT_EQ(read.image.size(), image.size());
            // The lower right is the picture's, not the grey of a cut file.
            const QColor corner = read.image.pixelColor(600, 450);
            const QColor wanted = image.pixelColor(600, 450);
            EXPECT_LT(std::abs(corner.red() - wanted.red()) + std::abs(corner.green() - wanted.green()), 40);
        }
    }
    // A JPEG scaled for a preview.
    const BoundedPicture scaled = readBoundedPicture(
        write(QStringLiteral("big.jpg"), jpeg(photo(3200, 1200), false)), QSize(1400, 2000));
    EXPECT_EQ(scaled.fault, PictureFault::None);
    EXPECT_EQ(scaled.fileSize, QSize(3200, 1200));
    EXPECT_EQ(scaled.image.size(), QSize(1400, 525));
}

} // namespace boundedpicture

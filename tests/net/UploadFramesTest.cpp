// Preview stills for uploads, made from real files: videos whose frames
// show their own number, GIFs written by the project's encoder, images; each
// frame read back as the JPEG it is.

#include "MediaFixtures.h"
#include "net/cloud/UploadFrames.h"
#include "platform/VideoReader.h"
#include "support/FileBytes.h"
#include "support/NoiseImage.h"
#include "video/gif/GifEncoder.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace kivrel::app;

namespace {

QImage decoded(const QByteArray& jpeg)
{
    QImage image;
    image.loadFromData(jpeg, "JPEG");
    return image;
}

bool isJpeg(const QByteArray& bytes)
{
    return bytes.startsWith("\xFF\xD8\xFF") && bytes.size() <= kMaxFrameBytes;
}

// A grey picture whose level tells its index (steps of `step`).
QImage greyPicture(int index, int step, QSize size = { 48, 32 })
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(index * step, index * step, index * step));
    return image;
}

int indexOf(const QByteArray& jpeg, int step)
{
    const QImage image = decoded(jpeg);
    return int(std::lround(qGray(image.pixel(image.width() / 2, image.height() / 2)) / double(step)));
}

QList<int> indexesOf(const QList<QByteArray>& frames, int step)
{
    QList<int> indexes;
    for (const QByteArray& frame : frames) {
        EXPECT_TRUE(isJpeg(frame));
        indexes << indexOf(frame, step);
    }
    return indexes;
}

class UploadFramesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // A GIF of `count` grey pictures through the project's GIF writer.
    QString writeGif(int count, const QString& name)
    {
        std::vector<QImage> pictures;
        std::vector<GifEncoder::FrameInput> frames;
        for (int i = 0; i < count; ++i)
            pictures.push_back(greyPicture(i, 8).convertToFormat(QImage::Format_RGB888));
        for (const QImage& picture : pictures)
            frames.push_back(
                { picture.constBits(), picture.width(), picture.height(), 4, int(picture.sizeInBytes()) });
        const QString path = dir.filePath(name);
        std::string error;
        EXPECT_EQ(GifEncoder::Encode(frames, 5, QFile::encodeName(path).toStdString(), &error), 0) << error;
        return path;
    }

    // A video of `frames` frames at 8 fps that show their own numbers.
    QString writeNumbers(int frames, const QString& name)
    {
        const QString path = dir.filePath(name);
        kivrel::test::FixtureVideo spec;
        spec.fps = 8;
        spec.frames = frames;
        spec.gop = 8;
        QString error;
        EXPECT_TRUE(kivrel::test::writeFixtureVideo(path, spec, &error)) << qPrintable(error);
        return path;
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        return kivrel::test::writeBytesFile(QDir(dir.path()), name, bytes);
    }

    static QByteArray bytesOf(const QString& path) { return kivrel::test::fileBytes(path); }

    QTemporaryDir dir;
};

TEST_F(UploadFramesTest, OneFrameIsAJpegWithinBoundsOnWhite)
{
    struct Case {
        QSize in;
        QSize out;
    };
    const Case cases[] = {
        { { 3000, 1000 }, { 1280, 426 } },
        { { 1000, 3000 }, { 426, 1280 } },
        { { 1280, 1280 }, { 1280, 1280 } },
        { { 1281, 10 }, { 1280, 9 } },
        { { 10, 10 }, { 10, 10 } },
    };
    for (const Case& c : cases) {
        QImage image(c.in, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QByteArray frame = encodeUploadFrame(image);
        ASSERT_TRUE(isJpeg(frame));
        EXPECT_EQ(decoded(frame).size(), c.out) << c.in.width() << "x" << c.in.height();
    }
    EXPECT_TRUE(encodeUploadFrame(QImage()).isEmpty());

    QImage clear(40, 30, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    const QImage flat = decoded(encodeUploadFrame(clear));
    EXPECT_GE(qGray(flat.pixel(20, 15)), 250);
}

TEST_F(UploadFramesTest, TooLargeAtOneQualityTriesTheNextLower)
{
    const QImage noise = kivrel::test::noiseImage(1280, 1280).convertToFormat(QImage::Format_RGB32);
    auto atQuality = [&](int quality) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        noise.save(&buffer, "JPEG", quality);
        return bytes;
    };
    const QByteArray q80 = atQuality(80);
    const QByteArray q65 = atQuality(65);
    const QByteArray q35 = atQuality(35);
    ASSERT_LE(q80.size(), kMaxFrameBytes);
    EXPECT_EQ(encodeUploadFrame(noise), q80);
    EXPECT_EQ(encodeUploadFrame(noise, q80.size()), q80);
    EXPECT_EQ(encodeUploadFrame(noise, q80.size() - 1), q65);
    EXPECT_EQ(encodeUploadFrame(noise, q35.size()), q35);
    EXPECT_TRUE(encodeUploadFrame(noise, q35.size() - 1).isEmpty());
}

TEST_F(UploadFramesTest, VideoSamplesEvenlySpacedTimes)
{
    const QString path = writeNumbers(100, QStringLiteral("numbers.mp4"));
    QString error;
    const auto reader = kivrel::platform::createVideoReader(path, &error);
    ASSERT_TRUE(reader) << qPrintable(error);
    // The reader sees every frame of the fixture (the samples below are
    // worked out from the length it reports).
    const double duration = reader->info().duration;
    ASSERT_EQ(std::lround(duration * 8), 100);
    struct Case {
        int count;
        int samples;
    };
    for (const Case c : { Case { 8, 8 }, Case { 0, 1 }, Case { -3, 1 }, Case { 20, 12 } }) {
        SCOPED_TRACE(c.count);
        const QList<QByteArray> frames = uploadFramesFromVideo(path, c.count);
        ASSERT_EQ(frames.size(), c.samples);
        QList<int> shown;
        QList<int> expected;
        for (int i = 0; i < frames.size(); ++i) {
            ASSERT_TRUE(isJpeg(frames.at(i)));
            shown << kivrel::test::frameNumberIn(decoded(frames.at(i)));
            const double t = (i + 0.5) * duration / c.samples;
            expected << int(std::floor(t * 8 + 1e-9));
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(UploadFramesTest, GifTakesEvenlySpacedImagesInOnePass)
{
    const QString thirty = writeGif(30, QStringLiteral("thirty.gif"));
    ASSERT_EQ(QImageReader(thirty).imageCount(), 30);
    EXPECT_EQ(indexesOf(uploadFramesFromGif(thirty, 8), 8), QList<int>({ 0, 4, 8, 12, 16, 20, 24, 29 }));
    EXPECT_EQ(indexesOf(uploadFramesFromGif(thirty, 1), 8), QList<int>({ 0 }));
    EXPECT_EQ(uploadFramesFromGif(thirty, 50).size(), 12);
    const QString five = writeGif(5, QStringLiteral("five.gif"));
    EXPECT_EQ(indexesOf(uploadFramesFromGif(five, 8), 8), QList<int>({ 0, 1, 2, 3, 4 }));

    const QString still = dir.filePath(QStringLiteral("still.png"));
    ASSERT_TRUE(greyPicture(9, 8).save(still));
    EXPECT_EQ(indexesOf(uploadFramesFromGif(still, 8), 8), QList<int>({ 9 }));

    // A file cut short gives the images before the cut; garbage gives none.
    const QByteArray bytes = bytesOf(thirty);
    for (const qsizetype keep : { bytes.size() / 2, qsizetype(20), qsizetype(0) }) {
        const QList<QByteArray> frames
            = uploadFramesFromGif(writeFile(QStringLiteral("cut-%1.gif").arg(keep), bytes.left(keep)), 8);
        EXPECT_LE(frames.size(), 8);
        for (const QByteArray& frame : frames)
            EXPECT_TRUE(isJpeg(frame));
    }
    EXPECT_TRUE(uploadFramesFromGif(dir.filePath(QStringLiteral("missing.gif")), 8).isEmpty());
}

// Sources that give no stills say why; one cut short gives what it holds.
TEST_F(UploadFramesTest, UnusableSourcesNameTheirCause)
{
    const QString video = writeNumbers(48, QStringLiteral("whole.mp4"));
    const QByteArray bytes = bytesOf(video);
    ASSERT_FALSE(bytes.isEmpty());
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const Case broken[] = {
        { "empty.mp4", {} },
        { "half.mp4", bytes.left(bytes.size() / 2) },
        { "head.mp4", bytes.left(64) },
        { "text.mp4", "no video here" },
    };
    for (const Case& c : broken) {
        SCOPED_TRACE(c.name);
        QString why;
        const QList<QByteArray> frames
            = uploadFramesFromVideo(writeFile(QString::fromLatin1(c.name), c.bytes), 8, &why);
        // A cut file may keep its index up front and show the frames before
        // the cut; one that gives nothing says why.
        for (const QByteArray& frame : frames)
            EXPECT_TRUE(isJpeg(frame));
        EXPECT_EQ(frames.isEmpty(), !why.isEmpty()) << qPrintable(why);
        EXPECT_TRUE(c.bytes.size() > 64 || frames.isEmpty());
    }
    QString why;
    EXPECT_TRUE(uploadFramesFromVideo(dir.filePath(QStringLiteral("missing.mp4")), 8, &why).isEmpty());
    EXPECT_FALSE(why.isEmpty());
    // Readers side by side: every still once, in order, whatever the count.
    const QList<QByteArray> twelve = uploadFramesFromVideo(video, 12, &why);
    QList<int> shown;
    for (const QByteArray& frame : twelve)
        shown << kivrel::test::frameNumberIn(decoded(frame));
    EXPECT_EQ(shown, QList<int>({ 2, 6, 10, 14, 18, 22, 26, 30, 34, 38, 42, 46 }));

    const QString three = writeGif(3, QStringLiteral("three.gif"));
    EXPECT_EQ(indexesOf(uploadFramesFromGif(three, 8, &why), 8), QList<int>({ 0, 1, 2 }));
    for (const Case& c : { Case { "empty.gif", {} }, Case { "garbage.gif", "GIF89a\x01" } }) {
        SCOPED_TRACE(c.name);
        QString reason;
        EXPECT_TRUE(
            uploadFramesFromGif(writeFile(QString::fromLatin1(c.name), c.bytes), 8, &reason).isEmpty());
        EXPECT_FALSE(reason.isEmpty());
    }
    QString reason;
    EXPECT_TRUE(uploadFramesFromGif(dir.filePath(QStringLiteral("missing.gif")), 8, &reason).isEmpty());
    EXPECT_FALSE(reason.isEmpty());
}

TEST_F(UploadFramesTest, ImagesAreTakenEvenlyFromTheList)
{
    QList<QImage> twenty;
    for (int i = 0; i < 20; ++i)
        twenty << greyPicture(i, 10);
    EXPECT_EQ(indexesOf(uploadFramesFromImages(twenty, 12), 10),
        QList<int>({ 0, 1, 3, 5, 6, 8, 10, 12, 13, 15, 17, 19 }));
    EXPECT_EQ(indexesOf(uploadFramesFromImages(twenty, 1), 10), QList<int>({ 0 }));
    EXPECT_EQ(indexesOf(uploadFramesFromImages(twenty.mid(0, 3), 12), 10), QList<int>({ 0, 1, 2 }));
    EXPECT_TRUE(uploadFramesFromImages({}, 12).isEmpty());
    // A null image contributes nothing; the list holds no empty entries.
    EXPECT_EQ(uploadFramesFromImages({ QImage(), greyPicture(5, 10) }, 2).size(), 1);
}

} // namespace

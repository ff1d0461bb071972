#include "video/gif/GifEncoder.h"

#include "GifReaders.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace kivrel::test;

namespace {

constexpr int kHeaderBytes = 32; // screen descriptor and loop extension
constexpr int kControlBytes = 8;
constexpr int kDescriptorBytes = 10;

std::vector<std::uint8_t> bytesOf(const QByteArray& data)
{
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// RGBA pixels of a QImage (format 2).
std::vector<std::uint8_t> rgbaOf(const QImage& image)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    return std::vector<std::uint8_t>(rgba.constBits(), rgba.constBits() + rgba.sizeInBytes());
}

class GifEncoderTest : public testing::Test {
protected:
    std::string path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)).toStdString(); }
    QString qpath(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // Encodes one frame and returns the file's bytes.
    QByteArray encodeOne(
        const std::vector<std::uint8_t>& pixels, int format, int width, int height, int delay = 10)
    {
        const std::string file = path("one.gif");
        std::string error;
        const GifEncoder::FrameInput frame { pixels.data(), width, height, format, int(pixels.size()) };
        EXPECT_EQ(GifEncoder::Encode({ frame }, delay, file, &error), 0) << error;
        return fileBytes(QString::fromStdString(file));
    }

    QTemporaryDir m_dir;
};

std::vector<std::uint8_t> header(int width, int height)
{
    std::vector<std::uint8_t> out { 'G', 'I', 'F', '8', '9', 'a', std::uint8_t(width),
        std::uint8_t(width >> 8), std::uint8_t(height), std::uint8_t(height >> 8), 0x70, 0, 0, 0x21, 0xFF,
        0x0B };
    for (const char c : std::string("NETSCAPE2.0"))
        out.push_back(std::uint8_t(c));
    out.insert(out.end(), { 0x03, 0x01, 0x00, 0x00, 0x00 });
    return out;
}

} // namespace

TEST_F(GifEncoderTest, GoldenBytesOfTheSmallestFiles)
{
    // 1x1 opaque: one palette entry, index 0, clear/0/end at 9 bits each.
    std::vector<std::uint8_t> expected = header(1, 1);
    expected.insert(
        expected.end(), { 0x21, 0xF9, 0x04, 0x04, 70, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x87 });
    std::vector<std::uint8_t> palette(768, 0);
    palette[0] = 10;
    palette[1] = 20;
    palette[2] = 30;
    expected.insert(expected.end(), palette.begin(), palette.end());
    expected.insert(expected.end(), { 0x08, 0x04, 0x00, 0x01, 0x04, 0x04, 0x00, 0x3B });
    EXPECT_EQ(bytesOf(encodeOne({ 10, 20, 30, 255 }, 2, 1, 1, 70)), expected);

    // 2x2 all transparent: packed 0x05, index 255, an all-zero palette,
    // codes clear, 255, 258, 255, end.
    expected = header(2, 2);
    expected.insert(
        expected.end(), { 0x21, 0xF9, 0x04, 0x05, 1, 0, 255, 0, 0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0x87 });
    expected.insert(expected.end(), 768, 0);
    expected.insert(expected.end(), { 0x08, 0x06, 0x00, 0xFF, 0x09, 0xFC, 0x17, 0x10, 0x00, 0x3B });
    EXPECT_EQ(bytesOf(encodeOne(std::vector<std::uint8_t>(16, 7), 2, 2, 2, 0)), expected);
}

TEST_F(GifEncoderTest, DelaysAreClampedToTheFieldsRange)
{
    const struct {
        int delay;
        int written;
    } cases[] = { { -5, 1 }, { 0, 1 }, { 1, 1 }, { 2, 2 }, { 7, 7 }, { 70000, 65535 } };
    for (const auto& c : cases) {
        const QByteArray bytes = encodeOne({ 1, 2, 3, 255 }, 2, 1, 1, c.delay);
        ASSERT_GT(bytes.size(), kHeaderBytes + 6);
        const int written
            = std::uint8_t(bytes[kHeaderBytes + 4]) | (std::uint8_t(bytes[kHeaderBytes + 5]) << 8);
        EXPECT_EQ(written, c.written) << "delay " << c.delay;
    }
}

// The palette of one image and what readers decode from it.
TEST_F(GifEncoderTest, PalettesByMedianCut)
{
    const auto line = [](const std::vector<std::pair<int, QRgb>>& runs) {
        std::vector<std::uint8_t> pixels;
        for (const auto& [count, colour] : runs) {
            for (int i = 0; i < count; ++i)
                pixels.insert(pixels.end(),
                    { std::uint8_t(qRed(colour)), std::uint8_t(qGreen(colour)), std::uint8_t(qBlue(colour)),
                        std::uint8_t(qAlpha(colour)) });
        }
        return pixels;
    };
    const struct {
        const char* name;
        std::vector<std::uint8_t> pixels;
        std::vector<QRgb> palette; // the used entries, in order
        bool transparent;
    } cases[] = {
        { "100 black, 1 red", line({ { 100, qRgb(0, 0, 0) }, { 1, qRgb(255, 0, 0) } }),
            { qRgb(0, 0, 0), qRgb(255, 0, 0) }, false },
        // Most pixels at the top value of the axis still split off the rest.
        { "100 red, 1 black", line({ { 100, qRgb(255, 0, 0) }, { 1, qRgb(0, 0, 0) } }),
            { qRgb(0, 0, 0), qRgb(255, 0, 0) }, false },
        { "transparent and two colours",
            line({ { 50, qRgba(0, 0, 0, 0) }, { 26, qRgb(255, 255, 255) }, { 25, qRgb(0, 0, 255) } }),
            { qRgb(0, 0, 255), qRgb(255, 255, 255) }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = encodeOne(c.pixels, 2, 101, 1);
        ASSERT_GT(bytes.size(), kHeaderBytes + kControlBytes + kDescriptorBytes + 768);
        EXPECT_EQ(std::uint8_t(bytes[kHeaderBytes + 3]), c.transparent ? 0x05 : 0x04);
        const char* table = bytes.constData() + kHeaderBytes + kControlBytes + kDescriptorBytes;
        for (int i = 0; i < 256; ++i) {
            const QRgb want = i < int(c.palette.size()) ? c.palette[std::size_t(i)] : qRgb(0, 0, 0);
            EXPECT_EQ(qRgb(std::uint8_t(table[i * 3]), std::uint8_t(table[i * 3 + 1]),
                          std::uint8_t(table[i * 3 + 2])),
                want)
                << "entry " << i;
        }
        // Every colour is in the palette: readers get the opaque pixels back
        // exactly.
        const QList<QImage> frames = qtFrames(qpath("one.gif"));
        ASSERT_EQ(frames.size(), 1);
        const QImage decoded = frames[0].convertToFormat(QImage::Format_ARGB32);
        for (int x = 0; x < 101; ++x) {
            const std::uint8_t* p = c.pixels.data() + x * 4;
            if (p[3] >= 16) { // how a reader shows transparent pixels of a first frame is its own
                EXPECT_EQ(decoded.pixel(x, 0), qRgb(p[0], p[1], p[2])) << x;
            }
        }
    }
}

TEST_F(GifEncoderTest, PixelFormats)
{
    const struct {
        int format;
        std::vector<std::uint8_t> pixel;
        QRgb colour;
        bool transparent;
    } cases[] = {
        { 1, { 0xFF, 0xFF }, qRgb(255, 255, 255), false }, // RGB565 white
        { 1, { 0x20, 0x08 }, qRgb(8, 4, 0), false }, // red 1, green 1: 255/31, 255/63
        { 2, { 9, 8, 7, 16 }, qRgb(9, 8, 7), false },
        { 2, { 9, 8, 7, 15 }, 0, true },
        { 3, { 9, 8, 7, 255 }, qRgb(7, 8, 9), false },
        { 3, { 9, 8, 7, 0 }, 0, true },
        { 4, { 9, 8, 7 }, qRgb(9, 8, 7), false },
        { 7, { 9, 8, 7, 200 }, qRgb(9, 8, 7), false },
        { 42, { 9, 8, 7, 3 }, 0, true },
        // 10-bit channels: red 1023, green 512, blue 4, alpha bits 3.
        { 9, { 0xFF, 0x03, 0x48, 0xC0 }, qRgb(255, 128, 1), false },
        { 9, { 0xFF, 0x03, 0x48, 0x00 }, 0, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " colour " << std::hex << c.colour);
        EXPECT_EQ(int(c.pixel.size()), GifEncoder::BytesPerPixelFor(c.format));
        const QByteArray bytes = encodeOne(c.pixel, c.format, 1, 1);
        ASSERT_GT(bytes.size(), kHeaderBytes + kControlBytes + kDescriptorBytes + 3);
        EXPECT_EQ(std::uint8_t(bytes[kHeaderBytes + 3]), c.transparent ? 0x05 : 0x04);
        const char* table = bytes.constData() + kHeaderBytes + kControlBytes + kDescriptorBytes;
        EXPECT_EQ(qRgb(std::uint8_t(table[0]), std::uint8_t(table[1]), std::uint8_t(table[2])),
            c.transparent ? qRgb(0, 0, 0) : c.colour);
    }
}

// 256 colours in random order fill the LZW dictionary many times over: the
// coder clears at 12 bits and starts again at 9, and readers still get every
// pixel back.
TEST_F(GifEncoderTest, LongImagesRestartTheDictionary)
{
    QImage image(300, 200, QImage::Format_RGB32);
    QRandomGenerator random(48);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int i = int(random.bounded(256));
            // Cell centres of 256 different 15-bit cells: no dithering error.
            image.setPixel(x, y, qRgb((i & 7) * 32 + 4, ((i >> 3) & 7) * 32 + 4, (i >> 6) * 64 + 4));
        }
    }
    encodeOne(rgbaOf(image), 2, image.width(), image.height());
    const QList<QImage> qt = qtFrames(qpath("one.gif"));
    ASSERT_EQ(qt.size(), 1);
    EXPECT_EQ(qt[0], image);
    const QList<QImage> ffmpeg = ffmpegFrames(qpath("one.gif"), image.width(), image.height(), 10);
    ASSERT_FALSE(ffmpeg.isEmpty());
    EXPECT_EQ(ffmpeg[0], image);
    EXPECT_EQ(identifyFrames(qpath("one.gif")), QStringList { QStringLiteral("300x200") });
}

TEST_F(GifEncoderTest, WhiteScreenshotKeepsItsColours)
{
    const QImage source = screenLikePicture(1280, 720);
    encodeOne(rgbaOf(source), 2, source.width(), source.height());
    const QList<QImage> frames = qtFrames(qpath("one.gif"));
    ASSERT_EQ(frames.size(), 1);
    EXPECT_GE(colourCount(frames[0]), 64);
    EXPECT_GE(psnr(frames[0], source), 30.0);
}

TEST_F(GifEncoderTest, RefusalsLeaveNoFile)
{
    const std::vector<std::uint8_t> pixels(4 * 4 * 4, 200);
    std::string error;
    const struct {
        int width;
        int height;
        const char* message;
    } sizes[] = { { 65536, 1, "GifEncoder: 帧尺寸非法" }, { 1, 0, "GifEncoder: 帧尺寸非法" },
        { -1, 5, "GifEncoder: 帧尺寸非法" }, { 65535, 65535, "GifEncoder: 帧像素过多" } };
    for (const auto& s : sizes) {
        error.clear();
        EXPECT_EQ(GifEncoder::GifStreamBegin(s.width, s.height, 5, path("begin.gif"), &error), nullptr);
        EXPECT_EQ(error, s.message);
        error.clear();
        EXPECT_EQ(GifEncoder::GifDiffStreamBegin(s.width, s.height, path("begin.gif"), 2, &error), nullptr);
        EXPECT_EQ(error, s.message);
        EXPECT_FALSE(QFileInfo::exists(qpath("begin.gif")));
    }

    const GifEncoder::FrameInput good { pixels.data(), 4, 4, 2, int(pixels.size()) };
    GifEncoder::FrameInput shortBuffer = good;
    shortBuffer.byteLength -= 1;
    GifEncoder::FrameInput narrower = good;
    narrower.width = 3;
    GifEncoder::FrameInput noPixels = good;
    noPixels.pixels = nullptr;
    GifEncoder::FrameInput wide = good;
    wide.width = 65536;
    const struct {
        std::vector<GifEncoder::FrameInput> frames;
        const char* message;
    } lists[] = {
        { {}, "GifEncoder: 帧列表为空" },
        { { wide }, "GifEncoder: 帧尺寸非法" },
        { { good, narrower }, "GifEncoder: 帧尺寸不一致" },
        { { good, shortBuffer }, "GifEncoder: 帧像素缓冲不足（byteLength < width*height*bpp）" },
        { { noPixels }, "GifEncoder: 帧像素缓冲不足（byteLength < width*height*bpp）" },
    };
    for (const auto& l : lists) {
        error.clear();
        EXPECT_EQ(GifEncoder::Encode(l.frames, 5, path("encode.gif"), &error), -1);
        EXPECT_EQ(error, l.message);
        EXPECT_FALSE(QFileInfo::exists(qpath("encode.gif")));
    }
    EXPECT_EQ(GifEncoder::GifStreamBegin(4, 4, 5, path("no/such/folder.gif"), &error), nullptr);
    EXPECT_EQ(error, "GifEncoder: 打开输出文件失败 " + path("no/such/folder.gif"));
}

// A refused frame writes nothing: the file equals one made without it, and
// readers read the frames written before.
TEST_F(GifEncoderTest, RefusedFramesWriteNothing)
{
    const QImage a = screenLikePicture(64, 48, 0);
    const QImage b = screenLikePicture(64, 48, 1);
    const auto pa = rgbaOf(a);
    const auto pb = rgbaOf(b);
    const std::vector<std::uint8_t> narrow(63 * 48 * 4, 0);
    std::string error;
    GifEncoder::GifStream* stream = GifEncoder::GifStreamBegin(64, 48, 10, path("refused.gif"), &error);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(GifEncoder::GifStreamAddFrame(stream, pa.data(), 2, 64, 48, &error), 0);
    EXPECT_EQ(GifEncoder::GifStreamAddFrame(stream, narrow.data(), 2, 63, 48, &error), -1);
    EXPECT_EQ(error, "GifEncoder: 帧尺寸与流不一致");
    EXPECT_EQ(GifEncoder::GifStreamAddFrame(stream, nullptr, 2, 64, 48, &error), -1);
    EXPECT_EQ(error, "GifEncoder: 流未初始化或帧数据为空");
    EXPECT_EQ(GifEncoder::GifStreamAddFrame(stream, pb.data(), 2, 64, 48, &error), 0);
    EXPECT_EQ(GifEncoder::GifStreamEnd(stream, &error), 0);
    EXPECT_EQ(GifEncoder::GifStreamEnd(nullptr, &error), 0);
    EXPECT_EQ(GifEncoder::GifStreamAddFrame(nullptr, pa.data(), 2, 64, 48, &error), -1);

    const std::vector<GifEncoder::FrameInput> frames { { pa.data(), 64, 48, 2, int(pa.size()) },
        { pb.data(), 64, 48, 2, int(pb.size()) } };
    ASSERT_EQ(GifEncoder::Encode(frames, 10, path("clean.gif"), &error), 0);
    EXPECT_EQ(fileBytes(qpath("refused.gif")), fileBytes(qpath("clean.gif")));
    EXPECT_EQ(qtFrames(qpath("refused.gif")).size(), 2);
    EXPECT_EQ(identifyFrames(qpath("refused.gif")).size(), 2);
}

// A full disk is a failure, never a truncated file reported as written.
TEST_F(GifEncoderTest, WriteErrorsFail)
{
    const QImage picture = screenLikePicture(320, 240);
    const auto pixels = rgbaOf(picture);
    std::string error;

    GifEncoder::GifStream* stream = GifEncoder::GifStreamBegin(320, 240, 10, "/dev/full", &error);
    ASSERT_NE(stream, nullptr) << error;
    for (int i = 0; i < 3; ++i)
        GifEncoder::GifStreamAddFrame(stream, pixels.data(), 2, 320, 240, &error);
    error.clear();
    EXPECT_EQ(GifEncoder::GifStreamEnd(stream, &error), -1);
    EXPECT_EQ(error, "GifEncoder: 写入输出文件失败");

    const GifEncoder::FrameInput frame { pixels.data(), 320, 240, 2, int(pixels.size()) };
    error.clear();
    EXPECT_EQ(GifEncoder::Encode({ frame, frame }, 10, "/dev/full", &error), -1);
    EXPECT_EQ(error, "GifEncoder: 写入输出文件失败");

    GifEncoder::GifDiffStream* diff = GifEncoder::GifDiffStreamBegin(320, 240, "/dev/full", 2, &error);
    ASSERT_NE(diff, nullptr) << error;
    GifEncoder::GifDiffStreamAddFrame(diff, pixels.data(), 2, 320, 240, 10, &error);
    error.clear();
    EXPECT_EQ(GifEncoder::GifDiffStreamEnd(diff, &error), -1);
    EXPECT_EQ(error, "GifEncoder: 写入输出文件失败");

    struct stat info { };
    ASSERT_EQ(::stat("/dev/full", &info), 0); // the device is never removed
    EXPECT_TRUE(S_ISCHR(info.st_mode));
}

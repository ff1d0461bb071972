// GIF preview stills decoded side by side, against giflib's whole-file
// reading (the calls of DGifSlurp, each image laid over as soon as it is
// decoded) on clean and damaged files, and against Qt's GIF reader, whose
// pictures the program showed until now, on clean ones: synthetic GIFs
// written by giflib, GIFs of the project's writer and one of ffmpeg.

#include "GifSequential.h"
#include "net/cloud/GifStills.h"
#include "support/FileBytes.h"
#include "support/TestEnv.h"
#include "video/gif/GifEncoder.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <optional>

using namespace kivrel::app;

namespace {

// ---- GIFs written by giflib ----

struct Image {
    QRect rect;
    int disposal = 1;
    int transparent = -1;
    bool control = true; // with a graphic control block
    bool interlace = false;
    int localColours = 0; // a palette of its own of this many colours
};

struct GifSpec {
    QSize screen;
    int colours = 16; // the global palette's; 0: none
    int background = 0;
    std::vector<Image> images;
};

QRgb paletteColour(int table, int i)
{
    return qRgb((i * 37 + table * 91) & 255, (i * 73 + table * 17) & 255, (i * 151 + table * 53) & 255);
}

ColorMapObject* makeMap(int table, int count)
{
    std::vector<GifColorType> colours(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const QRgb c = paletteColour(table, i);
        colours[size_t(i)] = { GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c)) };
    }
    return GifMakeMapObject(count, colours.data());
}

int writeBytes(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// Pixels that change from image to image, with runs of the transparent
// index where an image has one.
int indexAt(int frame, int x, int y, int colours, int transparent)
{
    if (transparent >= 0 && ((x / 3 + y / 2 + frame) % 3) == 0)
        return transparent;
    return (x * 3 + y * 5 + frame * 7) % colours;
}

QByteArray writeGif(const GifSpec& spec)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, writeBytes, &error);
    if (!gif)
        return {};
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = spec.colours > 0 ? makeMap(0, spec.colours) : nullptr;
    bool ok = EGifPutScreenDesc(gif, spec.screen.width(), spec.screen.height(), 8, spec.background, global)
        == GIF_OK;
    GifFreeMapObject(global);
    for (size_t frame = 0; ok && frame < spec.images.size(); ++frame) {
        const Image& image = spec.images[frame];
        if (image.control) {
            GraphicsControlBlock control { image.disposal, false, 5, image.transparent };
            GifByteType block[4];
            EGifGCBToExtension(&control, block);
            ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, block) == GIF_OK;
        }
        ColorMapObject* local
            = image.localColours > 0 ? makeMap(int(frame) + 1, image.localColours) : nullptr;
        // giflib's writer drops its copy of the palette of the image before
        // without freeing it when this image has none.
        if (!local && gif->Image.ColorMap) {
            GifFreeMapObject(gif->Image.ColorMap);
            gif->Image.ColorMap = nullptr;
        }
        const int colours = image.localColours > 0 ? image.localColours : std::max(spec.colours, 2);
        ok = ok
            && EGifPutImageDesc(gif, image.rect.left(), image.rect.top(), image.rect.width(),
                   image.rect.height(), image.interlace, local)
                == GIF_OK;
        GifFreeMapObject(local);
        std::vector<int> rows;
        if (image.interlace) {
            for (const auto& [first, step] : { std::pair { 0, 8 }, { 4, 8 }, { 2, 4 }, { 1, 2 } })
                for (int y = first; y < image.rect.height(); y += step)
                    rows.push_back(y);
        } else {
            for (int y = 0; y < image.rect.height(); ++y)
                rows.push_back(y);
        }
        std::vector<GifPixelType> line(size_t(image.rect.width()));
        for (const int y : rows) {
            for (int x = 0; x < image.rect.width(); ++x)
                line[size_t(x)] = GifPixelType(indexAt(int(frame), x, y, colours, image.transparent));
            ok = ok && EGifPutLine(gif, line.data(), image.rect.width()) == GIF_OK;
        }
    }
    EGifCloseFile(gif, &error);
    return ok ? bytes : QByteArray();
}

// Same format, same bits (the unused byte of RGB32 too).
testing::AssertionResult samePicture(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return testing::AssertionFailure()
            << "size or format differs: " << a.width() << "x" << a.height() << " " << a.format()
            << " against " << b.width() << "x" << b.height() << " " << b.format();
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0) {
            for (int x = 0; x < a.width(); ++x) {
                const QRgb pa = reinterpret_cast<const QRgb*>(a.constScanLine(y))[x];
                const QRgb pb = reinterpret_cast<const QRgb*>(b.constScanLine(y))[x];
                if (pa != pb)
                    return testing::AssertionFailure()
                        << "pixel " << x << "," << y << ": " << std::hex << pa << " against " << pb;
            }
        }
    }
    return testing::AssertionSuccess();
}

class GifStillsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString save(const QString& name, const QByteArray& bytes)
    {
        return kivrel::test::writeBytesFile(QDir(dir.path()), name, bytes);
    }

    // The stills side by side and one by one against the whole-file reading.
    void expectAsSequential(const QByteArray& bytes, const QString& name)
    {
        SCOPED_TRACE(qPrintable(name));
        const QString path = save(name, bytes);
        const int imageCount = readGifStills(path, 1, 1).imageCount;
        const QList<int> shown = gifStillIndexes(imageCount, 8) + gifStillIndexes(imageCount, 12);
        const kivrel::test::SequentialGif sequential
            = kivrel::test::readGifSequentially(bytes, [&](int index) { return shown.contains(index); });
        for (const int threads : { 1, 4 }) {
            SCOPED_TRACE(threads);
            for (const int count : { 8, 12 }) {
                const GifStills stills = readGifStills(path, count, threads);
                // Every image of the file is found, and none past the
                // damage is shown.
                ASSERT_GE(stills.imageCount, sequential.pictures.size());
                if (!sequential.damaged) {
                    EXPECT_EQ(stills.imageCount, sequential.pictures.size());
                }
                QList<int> expected;
                for (const int index : gifStillIndexes(stills.imageCount, count)) {
                    if (index < sequential.pictures.size())
                        expected << index;
                }
                ASSERT_EQ(stills.indexes, expected);
                ASSERT_EQ(stills.pictures.size(), expected.size());
                for (qsizetype i = 0; i < expected.size(); ++i)
                    ASSERT_TRUE(samePicture(stills.pictures.at(i), sequential.pictures.at(expected.at(i))))
                        << "image " << expected.at(i);
                EXPECT_EQ(!stills.error.isEmpty(), sequential.damaged) << qPrintable(stills.error);
            }
        }
    }

    // Qt's reader's picture after every image.
    static QList<QImage> qtPictures(const QString& path)
    {
        QImageReader reader(path, "gif");
        QList<QImage> pictures;
        for (;;) {
            const QImage picture = reader.read();
            if (picture.isNull())
                break;
            pictures.append(picture);
        }
        return pictures;
    }

    void expectAsQt(const QString& path)
    {
        SCOPED_TRACE(qPrintable(QFileInfo(path).fileName()));
        const QList<QImage> qt = qtPictures(path);
        ASSERT_FALSE(qt.isEmpty());
        const GifStills stills = readGifStills(path, 12);
        EXPECT_TRUE(stills.error.isEmpty()) << qPrintable(stills.error);
        EXPECT_EQ(stills.imageCount, qt.size());
        ASSERT_EQ(stills.indexes, gifStillIndexes(int(qt.size()), 12));
        for (qsizetype i = 0; i < stills.indexes.size(); ++i)
            EXPECT_TRUE(samePicture(stills.pictures.at(i), qt.at(stills.indexes.at(i))))
                << "image " << stills.indexes.at(i);
    }

    QTemporaryDir dir;
};

// Images of many kinds; Qt's reader lays all of them over each other the
// same way (its own handling of interlaced images that leave the screen or
// are 3 or 4 rows high, and of a first image with a palette of its own not
// covering the screen, is not followed).
std::vector<std::pair<const char*, GifSpec>> cleanSpecs()
{
    const QSize s(40, 24);
    std::vector<std::pair<const char*, GifSpec>> specs;
    specs.push_back(
        { "opaque", { s, 16, 0, { { { 0, 0, 40, 24 } }, { { 4, 2, 20, 10 } }, { { 0, 0, 40, 24 } } } } });
    specs.push_back({ "transparent",
        { s, 16, 3,
            { { { 0, 0, 40, 24 }, 1, 5 }, { { 2, 2, 30, 20 }, 1, 5 }, { { 10, 4, 12, 8 }, 1, 0 },
                { { 0, 0, 40, 24 }, 0, 15 } } } });
    specs.push_back({ "background disposal",
        { s, 16, 7,
            { { { 0, 0, 40, 24 }, 2 }, { { 5, 5, 10, 10 }, 2, 1 }, { { 20, 3, 15, 15 }, 2 },
                { { 1, 1, 8, 8 }, 1 } } } });
    specs.push_back({ "previous disposal",
        { s, 16, 0,
            { { { 0, 0, 40, 24 }, 1 }, { { 5, 5, 10, 10 }, 3, 2 }, { { 8, 2, 20, 12 }, 3 },
                { { 0, 0, 20, 20 }, 1, 4 }, { { 3, 3, 5, 5 }, 0 } } } });
    specs.push_back({ "first image smaller",
        { s, 16, 9, { { { 6, 4, 20, 10 } }, { { 0, 0, 10, 10 }, 1, 2 }, { { 30, 10, 10, 14 } } } } });
    specs.push_back({ "first image smaller, transparent",
        { s, 16, 9, { { { 6, 4, 20, 10 }, 1, 4 }, { { 0, 0, 10, 10 }, 2, 4 }, { { 30, 10, 10, 14 } } } } });
    specs.push_back({ "no control block keeps the transparent index",
        { s, 16, 0,
            { { { 0, 0, 40, 24 }, 1, 6 }, { { 0, 0, 40, 24 }, 1, 6, false },
                { { 4, 4, 20, 10 }, 1, -1, false } } } });
    specs.push_back({ "local palettes",
        { s, 4, 0,
            { { { 0, 0, 40, 24 } }, { { 2, 2, 30, 16 }, 1, 3, true, false, 32 },
                { { 0, 0, 40, 24 }, 1, -1, true, false, 2 }, { { 10, 10, 12, 12 }, 2, 1 } } } });
    specs.push_back({ "interlaced",
        { s, 16, 0,
            { { { 0, 0, 40, 24 }, 1, -1, true, true }, { { 3, 1, 30, 21 }, 1, 2, true, true },
                { { 0, 0, 40, 9 }, 1, -1, true, true } } } });
    specs.push_back({ "images past the screen's edges",
        { s, 16, 0,
            { { { 0, 0, 40, 24 } }, { { 30, 10, 20, 20 }, 2, 1 }, { { 35, 0, 10, 5 }, 3 },
                { { 0, 20, 6, 10 }, 1, 2 }, { { 0, 0, 40, 24 }, 1, 0 } } } });
    specs.push_back({ "image beyond the screen",
        { s, 16, 0, { { { 0, 0, 40, 24 } }, { { 50, 30, 8, 8 }, 2 }, { { 2, 2, 8, 8 }, 1 } } } });
    specs.push_back({ "no global palette",
        { s, 0, 0,
            { { { 0, 0, 40, 24 }, 1, -1, true, false, 8 }, { { 4, 4, 8, 8 }, 1, -1, true, false, 4 } } } });
    return specs;
}

TEST_F(GifStillsTest, CleanGifsAsQtsReaderAndAsTheWholeFileReading)
{
    for (const auto& [name, spec] : cleanSpecs()) {
        const QByteArray bytes = writeGif(spec);
        ASSERT_FALSE(bytes.isEmpty()) << name;
        expectAsSequential(bytes, QString::fromLatin1(name));
        expectAsQt(save(QStringLiteral("qt.gif"), bytes));
    }
    // A screen of no size takes the first image's far corner.
    GifSpec zero { { 0, 0 }, 16, 0, { { { 2, 3, 20, 10 } }, { { 0, 0, 8, 8 }, 1, 1 } } };
    const QByteArray bytes = writeGif(zero);
    expectAsSequential(bytes, QStringLiteral("zero screen"));
    const GifStills stills = readGifStills(save(QStringLiteral("zero.gif"), bytes), 8);
    ASSERT_EQ(stills.pictures.size(), 2);
    EXPECT_EQ(stills.pictures.at(0).size(), QSize(22, 13));
}

TEST_F(GifStillsTest, ProjectAndFfmpegGifsAsQtsReader)
{
    // The project's writer: full pictures, then changed parts over them.
    std::vector<QImage> pictures;
    for (int i = 0; i < 30; ++i) {
        QImage picture(64, 40, QImage::Format_RGB888);
        picture.fill(QColor(20, 40, 60));
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 64; ++x) {
                if ((x + y + i * 3) % 17 < 5 || (x > i && x < i + 12 && y > 8 && y < 30))
                    picture.setPixelColor(x, y, QColor((x * 4 + i * 9) & 255, (y * 6) & 255, (i * 20) & 255));
            }
        }
        pictures.push_back(picture);
    }
    std::vector<GifEncoder::FrameInput> frames;
    for (const QImage& picture : pictures)
        frames.push_back(
            { picture.constBits(), picture.width(), picture.height(), 4, int(picture.sizeInBytes()) });
    const QString project = dir.filePath(QStringLiteral("project.gif"));
    std::string error;
    ASSERT_EQ(GifEncoder::Encode(frames, 10, QFile::encodeName(project).toStdString(), &error), 0) << error;
    expectAsQt(project);
    expectAsSequential(kivrel::test::fileBytes(project), QStringLiteral("project"));

    // ffmpeg's own GIF writer: one palette, changed rectangles with a
    // transparent index.
    const QString ffmpeg = dir.filePath(QStringLiteral("ffmpeg.gif"));
    const kivrel::test::ProcessResult made = kivrel::test::runProgram(QStringLiteral("ffmpeg"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-y"),
            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc2=s=160x90:r=10"), QStringLiteral("-t"), QStringLiteral("4"), ffmpeg });
    ASSERT_TRUE(made.finished && made.exitCode == 0) << made.err.constData();
    expectAsQt(ffmpeg);
    expectAsSequential(kivrel::test::fileBytes(ffmpeg), QStringLiteral("ffmpeg"));
}

// Where an image's data or the blocks break, the stills before it are kept
// and the error says so; decoding side by side changes nothing.
TEST_F(GifStillsTest, DamagedGifsAsTheWholeFileReading)
{
    const GifSpec spec = cleanSpecs().at(3).second; // previous disposal, five images
    const QByteArray clean = writeGif(spec);
    ASSERT_FALSE(clean.isEmpty());

    // Cut short anywhere.
    for (qsizetype keep = 0; keep < clean.size(); keep += 7)
        expectAsSequential(clean.left(keep), QStringLiteral("cut at %1").arg(keep));

    // Broken data: bytes changed one at a time past the header.
    const qsizetype head = 13 + 3 * 16;
    for (qsizetype at = head; at < clean.size(); at += 5) {
        for (const uchar value : { uchar(0x00), uchar(0xff), uchar(0x3b), uchar(0x21) }) {
            QByteArray broken = clean;
            broken[at] = char(value);
            expectAsSequential(broken, QStringLiteral("byte %1 = %2").arg(at).arg(value));
        }
    }
}

// Image descriptors patched to what no writer makes: no size, far outside
// the screen, sizes giflib or the picture limit refuse.
TEST_F(GifStillsTest, HostileSizesAsTheWholeFileReading)
{
    const GifSpec spec { { 40, 24 }, 16, 0,
        { { { 0, 0, 40, 24 } }, { { 4, 4, 8, 8 }, 1, 1 }, { { 0, 0, 40, 24 } } } };
    const QByteArray clean = writeGif(spec);
    // The second image's descriptor: after the first image's data and the
    // second control block.
    QList<qsizetype> descriptors;
    for (qsizetype at = clean.indexOf(','); at >= 0; at = clean.indexOf(',', at + 1)) {
        if (at >= 8 && clean.at(at - 8) == '!' && uchar(clean.at(at - 7)) == 0xf9)
            descriptors << at;
    }
    ASSERT_EQ(descriptors.size(), 3);
    const auto patched = [&](qsizetype at, int field, quint16 value) {
        QByteArray bytes = clean;
        bytes[at + 1 + field * 2] = char(value & 0xff);
        bytes[at + 2 + field * 2] = char(value >> 8);
        return bytes;
    };
    struct Case {
        const char* name;
        int image;
        int field; // left, top, width, height
        quint16 value;
    };
    const Case cases[] = {
        { "no width", 1, 2, 0 },
        { "no height", 1, 3, 0 },
        { "first image with no width", 0, 2, 0 },
        { "left far outside", 1, 0, 60000 },
        { "top far outside", 2, 1, 40000 },
        { "huge width", 1, 2, 65535 },
        { "huge height", 2, 3, 65535 },
    };
    for (const Case& c : cases)
        expectAsSequential(patched(descriptors.at(c.image), c.field, c.value), QString::fromLatin1(c.name));

    // A screen beyond what one picture may take gives nothing, and says so.
    for (const quint16 side : { quint16(65535), quint16(20000) }) {
        QByteArray huge = clean;
        huge[6] = huge[8] = char(side & 0xff);
        huge[7] = huge[9] = char(side >> 8);
        const GifStills stills = readGifStills(save(QStringLiteral("huge.gif"), huge), 8);
        EXPECT_TRUE(stills.pictures.isEmpty());
        EXPECT_FALSE(stills.error.isEmpty());
    }
    // A screen of no size whose first image lies far out takes its corner.
    QByteArray zero = patched(descriptors.at(0), 0, 30000);
    zero[6] = zero[7] = zero[8] = zero[9] = 0;
    expectAsSequential(zero, QStringLiteral("zero screen, first image far out"));
}

TEST_F(GifStillsTest, FuzzerInputsAsTheWholeFileReading)
{
    int inputs = 0;
    for (const char* folder : { KIVREL_GIF_STILLS_CORPUS, KIVREL_GIF_STILLS_REGRESSIONS }) {
        const QDir inputDir(QString::fromUtf8(folder));
        for (const QString& name : inputDir.entryList(QDir::Files)) {
            expectAsSequential(kivrel::test::fileBytes(inputDir.filePath(name)), name);
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

TEST_F(GifStillsTest, StillIndexesAreEvenlySpaced)
{
    EXPECT_EQ(gifStillIndexes(30, 8), QList<int>({ 0, 4, 8, 12, 16, 20, 24, 29 }));
    EXPECT_EQ(gifStillIndexes(1800, 8), QList<int>({ 0, 257, 514, 771, 1028, 1285, 1542, 1799 }));
    EXPECT_EQ(gifStillIndexes(5, 8), QList<int>({ 0, 1, 2, 3, 4 }));
    EXPECT_EQ(gifStillIndexes(30, 1), QList<int>({ 0 }));
    EXPECT_EQ(gifStillIndexes(1, 8), QList<int>({ 0 }));
    EXPECT_EQ(gifStillIndexes(30, 50).size(), 12);
    EXPECT_TRUE(gifStillIndexes(0, 8).isEmpty());
}

} // namespace

// The store's picture reader against Qt's own reader: for every file, made by
// Qt's writer or by hand with each line filter, plain or with a flaw, it
// gives what QImage(path) gives (format, pixels, resolution, or nothing).

#include "history/ImageFileReader.h"

#include "annotate/ParallelBands.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <functional>

using namespace kivrel;

namespace {

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (24 - 8 * i)) & 0xff);
    return bytes;
}

QByteArray chunk(const char* type, const QByteArray& body)
{
    QByteArray named = QByteArray(type, 4) + body;
    const auto crc = quint32(crc32(0, reinterpret_cast<const Bytef*>(named.constData()), uInt(named.size())));
    return bigEndian(quint32(body.size())) + named + bigEndian(crc);
}

QByteArray zlibStream(const QByteArray& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    QByteArray out(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.constData()),
        uLong(raw.size()), 6);
    out.resize(qsizetype(size));
    return out;
}

int paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The filtered image data of `pixels` (RGB or RGBA bytes a line), line y
// filtered with filters[y % size].
QByteArray filtered(const QList<QByteArray>& lines, int channels, const QList<int>& filters)
{
    QByteArray out;
    QByteArray above(lines.first().size(), '\0');
    for (int y = 0; y < lines.size(); ++y) {
        const QByteArray& line = lines.at(y);
        const int filter = filters.at(y % filters.size());
        out += char(filter);
        for (int i = 0; i < line.size(); ++i) {
            const int x = quint8(line[i]);
            const int a = i >= channels ? quint8(line[i - channels]) : 0;
            const int b = quint8(above[i]);
            const int c = i >= channels ? quint8(above[i - channels]) : 0;
            const int predicted = filter == 1 ? a
                : filter == 2                 ? b
                : filter == 3                 ? (a + b) / 2
                : filter == 4                 ? paeth(a, b, c)
                                              : 0;
            out += char((x - predicted) & 0xff);
        }
        above = line;
    }
    return out;
}

struct HandMade {
    int width = 37;
    int height = 23;
    int channels = 3;
    QList<int> filters { 0, 1, 2, 3, 4 };
    int depth = 8;
    int interlace = 0;
    // Chunks put before the image data, and after it.
    QByteArray before = chunk("pHYs", bigEndian(2835) + bigEndian(2835) + QByteArray(1, '\1'));
    QByteArray after;
    // The image data split into this many chunks.
    int dataChunks = 3;
    std::function<void(QByteArray&)> spoilData;
    std::function<void(QByteArray&)> spoilFile;
};

QByteArray handMadePng(const HandMade& made)
{
    QRandomGenerator random(11);
    QList<QByteArray> lines;
    for (int y = 0; y < made.height; ++y) {
        QByteArray line;
        for (int x = 0; x < made.width; ++x) {
            for (int c = 0; c < made.channels; ++c) {
                // Smooth runs with noise, a few coarse levels (ties for the
                // Paeth predictor), and in RGBA every kind of alpha.
                const int smooth = (x * (c + 1) * 5 + y * 2 + int(random.bounded(9))) % 256;
                const int value = c == 3 ? (x * 7 + y * 3) % 256
                    : x % 3 == 0         ? int(random.bounded(3)) * 60
                                         : smooth;
                line += char(value);
            }
        }
        lines << line;
    }
    QByteArray data = zlibStream(filtered(lines, made.channels, made.filters));
    if (made.spoilData)
        made.spoilData(data);
    QByteArray header = bigEndian(quint32(made.width)) + bigEndian(quint32(made.height));
    header += char(made.depth);
    header += char(made.channels == 4 ? 6 : 2);
    header += QByteArray(2, '\0');
    header += char(made.interlace);
    QByteArray file = QByteArray::fromHex("89504e470d0a1a0a") + chunk("IHDR", header) + made.before;
    const qsizetype piece = data.size() / made.dataChunks + 1;
    for (qsizetype at = 0; at < data.size(); at += piece)
        file += chunk("IDAT", data.mid(at, piece));
    file += made.after + chunk("IEND", {});
    if (made.spoilFile)
        made.spoilFile(file);
    return file;
}

// A picture the writer's adaptive filtering chooses every filter for.
QImage variedPicture(int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QRandomGenerator random(5);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = x % 97 < 30 ? int(random.bounded(64)) : 0;
            line[x] = qRgba((x + noise) % 256, (y * 3) % 256, (x * y) % 256, alpha ? (x + y) % 256 : 255);
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, width, height), Qt::AlignCenter, QStringLiteral("Kivrel 截图"));
    return image;
}

class ImageFileReaderTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    }

    QString save(const QString& name, const QImage& image) const
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    // Read with threads for the work and with this thread alone, which
    // converts each line as soon as it is unfiltered.
    static void expectAsQt(const QString& path, const char* what)
    {
        SCOPED_TRACE(what);
        expectAsQtOnce(path);
        SCOPED_TRACE("one thread");
        const BandThreadLimit oneThread(1);
        expectAsQtOnce(path);
    }

    static void expectAsQtOnce(const QString& path)
    {
        const QImage expected(path);
        const QImage read = readImageFile(path);
        EXPECT_EQ(read.isNull(), expected.isNull());
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_EQ(read.size(), expected.size());
        EXPECT_TRUE(read == expected);
        EXPECT_EQ(read.dotsPerMeterX(), expected.dotsPerMeterX());
        EXPECT_EQ(read.dotsPerMeterY(), expected.dotsPerMeterY());
        const QImage premultiplied = readImageFile(path, true);
        if (expected.isNull()) {
            EXPECT_TRUE(premultiplied.isNull());
            return;
        }
        EXPECT_EQ(premultiplied.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_TRUE(premultiplied == expected.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        EXPECT_EQ(premultiplied.dotsPerMeterX(), expected.dotsPerMeterX());
    }

    QTemporaryDir m_dir;
};

} // namespace

// Files of Qt's writer: opaque and with alpha, small and large enough for
// large-picture memory, and one line or one column.
TEST_F(ImageFileReaderTest, FilesOfQtsWriterReadAsQtReadsThem)
{
    const struct {
        const char* name;
        QSize size;
        bool alpha;
    } cases[] = {
        { "opaque", QSize(301, 157), false },
        { "alpha", QSize(301, 157), true },
        { "large-opaque", QSize(2200, 1300), false },
        { "large-alpha", QSize(1900, 1200), true },
        { "one-line", QSize(513, 1), false },
        { "one-column", QSize(1, 77), true },
    };
    for (const auto& c : cases) {
        QImage image = variedPicture(c.size.width(), c.size.height(), c.alpha);
        image.setDotsPerMeterX(5905);
        image.setDotsPerMeterY(3937);
        expectAsQt(save(QString::fromLatin1(c.name) + QStringLiteral(".png"), image), c.name);
    }
}

// Hand-made files: each line filter alone and mixed, for RGB and RGBA, with
// the image data in one or many chunks, without a resolution or with one in
// no unit.
TEST_F(ImageFileReaderTest, EveryLineFilterDecodesAsQtDecodesIt)
{
    const QList<QList<int>> filterSets { { 0 }, { 1 }, { 2 }, { 3 }, { 4 }, { 4, 3, 2, 1, 0 } };
    // 23 lines are converted as one piece, 300 in several.
    for (const int height : { 23, 300 }) {
        for (const int channels : { 3, 4 }) {
            for (const QList<int>& filters : filterSets) {
                HandMade made;
                made.height = height;
                made.channels = channels;
                made.filters = filters;
                const QString name = QStringLiteral("f%1-%2-%3.png")
                                         .arg(channels)
                                         .arg(filters.size() == 1 ? filters.first() : 9)
                                         .arg(height);
                expectAsQt(write(name, handMadePng(made)), qPrintable(name));
            }
        }
    }
    HandMade oneChunk;
    oneChunk.dataChunks = 1;
    expectAsQt(write(QStringLiteral("one-chunk.png"), handMadePng(oneChunk)), "one data chunk");
    HandMade noResolution;
    noResolution.before.clear();
    expectAsQt(write(QStringLiteral("no-phys.png"), handMadePng(noResolution)), "no resolution");
    HandMade noUnit;
    noUnit.before = chunk("pHYs", bigEndian(2) + bigEndian(1) + QByteArray(1, '\0'));
    expectAsQt(write(QStringLiteral("no-unit.png"), handMadePng(noUnit)), "resolution without unit");
    HandMade tiny;
    tiny.width = 1;
    tiny.height = 1;
    expectAsQt(write(QStringLiteral("tiny.png"), handMadePng(tiny)), "one pixel");
}

// Wide pictures are undone in strips side by side, a thread each, every
// strip after the first starting from the pixels its left neighbour undid:
// each filter alone and mixed, RGB and RGBA, with two to five strips of
// unequal widths (widths that do not divide), and a picture just too low
// for strips.
TEST_F(ImageFileReaderTest, WidePicturesDecodeAsQtInStrips)
{
    const QList<QList<int>> filterSets { { 1 }, { 3 }, { 4 }, { 4, 3, 2, 1, 0 } };
    for (const int channels : { 3, 4 }) {
        for (const QList<int>& filters : filterSets) {
            HandMade made;
            made.width = 1283;
            made.height = 97;
            made.channels = channels;
            made.filters = filters;
            const QString name = QStringLiteral("wide%1-%2.png")
                                     .arg(channels)
                                     .arg(filters.size() == 1 ? filters.first() : 9);
            const QString path = write(name, handMadePng(made));
            SCOPED_TRACE(qPrintable(name));
            for (const int threads : { 2, 3, 5 }) {
                SCOPED_TRACE(threads);
                const BandThreadLimit limit(threads);
                expectAsQtOnce(path);
            }
        }
    }
    HandMade low;
    low.width = 1283;
    low.height = 63;
    const QString path = write(QStringLiteral("low.png"), handMadePng(low));
    const BandThreadLimit limit(4);
    expectAsQt(path, "too low for strips");
}

// Other kinds of PNG and damaged files: whatever Qt's reader makes of them
// (a picture, or nothing), the store's reader makes too; nothing crashes.
TEST_F(ImageFileReaderTest, OtherAndDamagedFilesReadAsQtReadsThem)
{
    const auto flipByte
        = [](qsizetype at) { return [at](QByteArray& bytes) { bytes[at] = char(bytes[at] ^ 0x5a); }; };
    const QByteArray gamma = chunk("gAMA", bigEndian(45455));
    const QByteArray text = chunk("tEXt", QByteArray("Title\0Kivrel", 12));
    const QByteArray transparent = chunk("tRNS", QByteArray::fromHex("000a000a000a"));
    const struct {
        const char* name;
        std::function<void(HandMade&)> change;
    } cases[] = {
        { "gamma", [&](HandMade& m) { m.before += gamma; } },
        { "text-after", [&](HandMade& m) { m.after = text; } },
        { "transparent-colour", [&](HandMade& m) { m.before += transparent; } },
        { "sixteen-bit", [](HandMade& m) { m.depth = 16; } },
        { "interlaced", [](HandMade& m) { m.interlace = 1; } },
        { "data-crc", [&](HandMade& m) { m.spoilFile = flipByte(8 + 25 + 21 + 20); } },
        { "header-crc", [&](HandMade& m) { m.spoilFile = flipByte(8 + 8 + 13); } },
        { "header-size", [&](HandMade& m) { m.spoilFile = flipByte(8 + 3); } },
        { "truncated",
            [](HandMade& m) { m.spoilFile = [](QByteArray& bytes) { bytes.chop(bytes.size() / 3); }; } },
        { "no-end", [](HandMade& m) { m.spoilFile = [](QByteArray& bytes) { bytes.chop(12); }; } },
        { "short-data",
            [](HandMade& m) { m.spoilData = [](QByteArray& d) { d = zlibStream(QByteArray(100, '\0')); }; } },
        { "long-data",
            [](HandMade& m) {
                m.spoilData = [](QByteArray& d) { d = zlibStream(QByteArray(100000, '\0')); };
            } },
        { "trailing-data",
            [](HandMade& m) { m.spoilData = [](QByteArray& d) { d += QByteArray(7, 'x'); }; } },
        { "bad-stream",
            [](HandMade& m) {
                m.spoilData = [](QByteArray& d) { d[d.size() / 2] = char(d[d.size() / 2] ^ 0xff); };
            } },
        { "bad-checksum",
            [](HandMade& m) {
                m.spoilData = [](QByteArray& d) { d[d.size() - 1] = char(d[d.size() - 1] ^ 1); };
            } },
        { "unknown-filter",
            [](HandMade& m) {
                m.filters = { 0, 1, 7 };
            } },
        { "data-then-resolution",
            [](HandMade& m) {
                m.after = m.before;
                m.before.clear();
            } },
        { "zero-width", [](HandMade& m) { m.width = 0; } },
    };
    for (const auto& c : cases) {
        HandMade made;
        c.change(made);
        expectAsQt(write(QString::fromLatin1(c.name) + QStringLiteral(".png"), handMadePng(made)), c.name);
    }
    expectAsQt(write(QStringLiteral("empty.png"), {}), "empty file");
    expectAsQt(
        write(QStringLiteral("signature.png"), QByteArray::fromHex("89504e470d0a1a0a")), "signature only");
    expectAsQt(m_dir.filePath(QStringLiteral("missing.png")), "missing file");
    QImage photo = variedPicture(64, 48, false);
    const QString jpeg = m_dir.filePath(QStringLiteral("photo.png"));
    ASSERT_TRUE(photo.save(jpeg, "JPG"));
    expectAsQt(jpeg, "a JPEG named .png");
    const QString palette = m_dir.filePath(QStringLiteral("palette.png"));
    ASSERT_TRUE(photo.convertToFormat(QImage::Format_Indexed8).save(palette, "PNG"));
    expectAsQt(palette, "palette");
    const QString grey = m_dir.filePath(QStringLiteral("grey.png"));
    ASSERT_TRUE(photo.convertToFormat(QImage::Format_Grayscale8).save(grey, "PNG"));
    expectAsQt(grey, "grey");
}

// The reader's limit on one picture's memory holds on this path too.
TEST_F(ImageFileReaderTest, PicturesBeyondTheAllocationLimitAreRefused)
{
    const QString path = save(QStringLiteral("big.png"), variedPicture(1100, 1000, false)); // 4.2 MB decoded
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(4);
    const QImage refused = readImageFile(path);
    QImageReader::setAllocationLimit(5);
    const QImage allowed = readImageFile(path);
    QImageReader::setAllocationLimit(limit);
    EXPECT_TRUE(refused.isNull());
    EXPECT_FALSE(allowed.isNull());
}

// The fuzzer's seeds and every input it ever failed on (kept in
// regressions/image-file): read as Qt reads them, without a crash.
TEST_F(ImageFileReaderTest, FuzzerInputsReadAsQtReadsThem)
{
    int inputs = 0;
    for (const char* folder : { KIVREL_IMAGE_FILE_CORPUS, KIVREL_IMAGE_FILE_REGRESSIONS }) {
        const QDir dir(QString::fromUtf8(folder));
        for (const QString& name : dir.entryList(QDir::Files)) {
            const QString path = dir.filePath(name);
            const QImage expected(path);
            for (const bool premultiplied : { false, true }) {
                const QImage read = readImageFile(path, premultiplied);
                if (!read.isNull() && !expected.isNull()) {
                    EXPECT_TRUE(read == expected.convertToFormat(read.format())) << name.toStdString();
                }
            }
            ++inputs;
        }
    }
    EXPECT_GE(inputs, 4) << "the seed corpus is missing";
}

// The conversion kept on the calling thread gives what Qt's gives, whatever
// the source format (a colour table, 1, 8, 16, 24 and 64 bits a pixel) and
// wherever its strips end: a width that leaves a part row over, a single
// column of many strips, a picture smaller than one strip; its resolution,
// offset, pixel ratio and texts come along.
TEST(ConvertedOnThisThreadTest, GivesQtsConversionForEveryFormatAndSize)
{
    const QList<QImage::Format> formats { QImage::Format_Mono, QImage::Format_Indexed8,
        QImage::Format_Grayscale8, QImage::Format_RGB16, QImage::Format_RGB888, QImage::Format_ARGB32,
        QImage::Format_RGBA64 };
    const QList<QSize> sizes { QSize(3001, 70), QSize(1, 70000), QSize(7, 5), QSize(300, 301) };
    QImage source(3001, 301, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba((x * 7) % 256, (y * 13) % 256, (x + y) % 256, (x * y) % 256));
    }
    for (const QImage::Format format : formats) {
        for (const QSize& size : sizes) {
            QImage picture = source.copy(QRect(QPoint(0, 0), size.boundedTo(source.size())))
                                 .scaled(size)
                                 .convertToFormat(format);
            picture.setDotsPerMeterX(5000);
            picture.setDotsPerMeterY(6000);
            picture.setDevicePixelRatio(2.0);
            picture.setOffset(QPoint(3, -4));
            picture.setText(QStringLiteral("Title"), QStringLiteral("step"));
            const QImage expected = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QImage converted = convertedOnThisThread(picture, QImage::Format_ARGB32_Premultiplied);
            const std::string what = std::to_string(int(format)) + " at " + std::to_string(size.width()) + "x"
                + std::to_string(size.height());
            ASSERT_EQ(converted.format(), QImage::Format_ARGB32_Premultiplied) << what;
            EXPECT_TRUE(converted == expected) << what;
            EXPECT_EQ(converted.dotsPerMeterX(), 5000) << what;
            EXPECT_EQ(converted.dotsPerMeterY(), 6000) << what;
            EXPECT_EQ(converted.devicePixelRatio(), 2.0) << what;
            EXPECT_EQ(converted.offset(), QPoint(3, -4)) << what;
            EXPECT_EQ(converted.text(QStringLiteral("Title")), QStringLiteral("step")) << what;
        }
    }
    EXPECT_TRUE(convertedOnThisThread(QImage(), QImage::Format_RGB32).isNull());
    const QImage same(4, 4, QImage::Format_RGB32);
    EXPECT_EQ(convertedOnThisThread(same, QImage::Format_RGB32).cacheKey(), same.cacheKey());
}

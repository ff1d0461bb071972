// The artwork and engine tools run from the real kivrel executable; what
// they write is read back with Qt's PNG reader.

#include "ocr/OcrFixtures.h"
#include "support/TestEnv.h"
#include "ui/EditorGlyphs.h"
#include "ui/ToolIcons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kivrel::test::builtProgram;
using kivrel::test::ProcessResult;
using kivrel::test::runProgram;

namespace {

// Renderers need no display: they run on Qt's offscreen platform.
ProcessResult runTool(const QStringList& arguments, bool offscreen = true)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("KIVREL_ALLOW_MULTI"));
    if (offscreen)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return runProgram(builtProgram(QStringLiteral("kivrel")), arguments,
        std::chrono::milliseconds(kivrel::test::kHangGuardMs), env);
}

QString outText(const ProcessResult& result)
{
    return QString::fromUtf8(result.out);
}

QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    return reader.read();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 crc32Of(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A valid PNG whose header claims 200000 x 200000 pixels: more than Qt
// allocates for one image.
void writeOversizedPng(const QString& path)
{
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::gray);
    ASSERT_TRUE(small.save(path, "png"));
    QByteArray bytes = fileBytes(path);
    // Signature (8), length (4), "IHDR" at 12, width at 16, height at 20.
    for (const int at : { 16, 20 }) {
        const quint32 size = 200000;
        bytes[at] = static_cast<char>(size >> 24);
        bytes[at + 1] = static_cast<char>(size >> 16);
        bytes[at + 2] = static_cast<char>(size >> 8);
        bytes[at + 3] = static_cast<char>(size);
    }
    const quint32 crc = crc32Of(bytes.mid(12, 17));
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Light grey with a dark bar at 100,80 60x30: something plain to erase.
QImage barFixture()
{
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(QColor(220, 224, 230));
    QPainter painter(&image);
    painter.fillRect(QRect(100, 80, 60, 30), QColor(30, 30, 40));
    painter.end();
    return image;
}

} // namespace

TEST(ArtTools, UsageAndExitCodes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    {
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture\n");
    }
    const QString huge = dir.filePath(QStringLiteral("huge.png"));
    writeOversizedPng(huge);
    const QString missing = dir.filePath(QStringLiteral("missing.png"));
    const QString noFolder = dir.filePath(QStringLiteral("no/such/out.png"));

    const struct {
        QStringList arguments;
        int exitCode;
        const char* firstLine; // what the output starts with
    } cases[] = {
        { { "--render-app-icon" }, 2, "用法: --render-app-icon <iconsetDir>\n" },
        { { "--render-icon-sheet", "" }, 2, "用法: --render-icon-sheet <out.png>\n" },
        { { "--render-glyph-sheet" }, 2, "用法: --render-glyph-sheet <out.png> [name ...]\n" },
        { { "--render-smart-erase-preview" }, 2, "用法: --render-smart-erase-preview <out.png>\n" },
        { { "--erase-image" }, 2, "用法: --erase-image <图片> <x,y,w,h> [输出前缀]" },
        { { "--erase-image", missing }, 2, "用法: --erase-image" },
        // The rectangle is checked before the picture is looked for.
        { { "--erase-image", missing, "1,2,3" }, 2, "矩形格式错误" },
        { { "--erase-image", missing, "1,2,3,4,5" }, 2, "矩形格式错误" },
        { { "--erase-image", missing, "a,2,3,4" }, 2, "矩形格式错误" },
        { { "--erase-image", missing, "1,2,3,4.5" }, 2, "矩形格式错误" },
        { { "--erase-image", missing, "2147483000,0,2000,10" }, 2, "矩形格式错误" },
        { { "--erase-image", missing, "0,0,1000001,10" }, 2, "矩形格式错误" },
        { { "--erase-image", missing, "-1000001,0,10,10" }, 2, "矩形格式错误" },
        { { "--erase-image", missing, "1,2,3,4" }, 3, "无法读取 " },
        { { "--erase-image", text, "1,2,3,4" }, 3, "无法读取 " },
        { { "--erase-image", huge, "1,2,3,4" }, 3, "无法读取 " },
        { { "--ocr-image" }, 2, "无法读取图片: \n" },
        { { "--ocr-image", missing }, 2, "无法读取图片: " },
        { { "--ocr-image", text }, 2, "无法读取图片: " },
        { { "--ocr-image", huge }, 2, "无法读取图片: " },
        { { "--render-smart-erase-preview", noFolder }, 1, "框 0:" },
        { { "--render-glyph-sheet", noFolder }, 1, "FAILED " },
        { { "--render-icon-sheet", noFolder }, 1, "FAILED " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.arguments.join(u' ')));
        const ProcessResult result = runTool(c.arguments);
        ASSERT_TRUE(kivrel::test::ranToEnd(result));
        EXPECT_EQ(result.exitCode, c.exitCode) << result.out.constData() << result.err.constData();
        EXPECT_TRUE(outText(result).startsWith(QString::fromUtf8(c.firstLine))) << result.out.constData();
    }
    // A sheet that is not written stops the tool: one line, no second sheet.
    const ProcessResult sheet = runTool({ "--render-icon-sheet", noFolder });
    EXPECT_EQ(outText(sheet), QStringLiteral("FAILED ") + noFolder + u'\n');
    // Nothing was written for an unreadable picture.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("erase-image-before.png")));
}

TEST(ArtTools, AppIconSetHasTheTenSizes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("Kivrel.iconset"));
    const ProcessResult result = runTool({ "--render-app-icon", folder });
    EXPECT_EQ(result.exitCode, 0) << result.out.constData();
    EXPECT_EQ(outText(result), QStringLiteral("iconset=") + folder + u'\n');
    const struct {
        const char* name;
        int size;
    } files[] = { { "icon_16x16.png", 16 }, { "icon_16x16@2x.png", 32 }, { "icon_32x32.png", 32 },
        { "icon_32x32@2x.png", 64 }, { "icon_128x128.png", 128 }, { "icon_128x128@2x.png", 256 },
        { "icon_256x256.png", 256 }, { "icon_256x256@2x.png", 512 }, { "icon_512x512.png", 512 },
        { "icon_512x512@2x.png", 1024 } };
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        const QImage icon = readPng(QDir(folder).filePath(QString::fromLatin1(file.name)));
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.size(), QSize(file.size, file.size));
        // Drawn inset: the corner is clear, the middle is painted.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_GT(qAlpha(icon.pixel(file.size / 2, file.size / 2)), 200);
    }
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 10);

    // A folder that cannot be made (a file stands where its parent would be):
    // one FAILED line for the first file and no more.
    const QString blocker = dir.filePath(QStringLiteral("file"));
    QFile(blocker).open(QIODevice::WriteOnly);
    const QString blocked = blocker + QStringLiteral("/set");
    const ProcessResult failed = runTool({ "--render-app-icon", blocked });
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_EQ(outText(failed), QStringLiteral("FAILED ") + blocked + QStringLiteral("/icon_16x16.png\n"));
}

TEST(ArtTools, IconSheetsAreReadBack)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("icons.png"));
    const ProcessResult result = runTool({ "--render-icon-sheet", out });
    ASSERT_EQ(result.exitCode, 0) << result.out.constData();
    const QString attr = dir.filePath(QStringLiteral("icons-attr.png"));
    const QString extra = dir.filePath(QStringLiteral("icons-extra.png"));
    EXPECT_EQ(outText(result), QStringLiteral("saved=%1\nsaved=%2\nsaved=%3\n").arg(out, attr, extra));

    const QImage tools = readPng(out);
    ASSERT_EQ(tools.size(), QSize(1320, 520));
    EXPECT_EQ(tools.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(tools.pixel(2, 242), qRgb(0x28, 0x28, 0x2C));
    EXPECT_EQ(tools.pixel(2, 482), qRgb(255, 255, 255));
    // Each of the 22 large squares holds ink on both bands.
    for (int i = 0; i < 22; ++i) {
        const QRect light(12 + 120 * (i % 11), i < 11 ? 12 : 132, 96, 96);
        int inked = 0;
        for (int y = light.top(); y <= light.bottom(); y += 2) {
            for (int x = light.left(); x <= light.right(); x += 2)
                inked += tools.pixel(x, y) != qRgb(255, 255, 255) ? 1 : 0;
        }
        EXPECT_GT(inked, 10) << "tool " << i;
    }

    const int rows = (static_cast<int>(kivrel::ui::attrIconNames().size()) + 9) / 10;
    const QImage attrSheet = readPng(attr);
    ASSERT_EQ(attrSheet.size(), QSize(760, rows * 152 + 70));
    EXPECT_EQ(attrSheet.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(attrSheet.pixel(2, rows * 76 + 2), qRgb(0x28, 0x28, 0x2C));
    EXPECT_EQ(qAlpha(attrSheet.pixel(2, attrSheet.height() - 1)), 0);

    const QImage extraSheet = readPng(extra);
    ASSERT_FALSE(extraSheet.isNull());
    EXPECT_EQ(extraSheet.width(), 920);
}

TEST(ArtTools, GlyphSheetNamesAndSizes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int editorRows = (static_cast<int>(kivrel::ui::editorGlyphNames().size()) + 9) / 10;
    const struct {
        QStringList names;
        QSize size;
    } cases[] = {
        { {}, QSize(920, 3 * 220) }, // the 29 default glyphs
        { { "crop", "trash", "plus", "minus", "play", "pause", "fit", "move", "mic", "check", "folder" },
            QSize(920, 440) },
        { { "ed" }, QSize(920, editorRows * 220) },
        { { "ed", "crop" }, QSize(920, 220) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.names.join(u' ')));
        const QString out = dir.filePath(QStringLiteral("glyphs.png"));
        const ProcessResult result = runTool(QStringList { "--render-glyph-sheet", out } + c.names);
        ASSERT_EQ(result.exitCode, 0) << result.out.constData();
        EXPECT_EQ(outText(result), QStringLiteral("saved=") + out + u'\n');
        const QImage sheet = readPng(out);
        EXPECT_EQ(sheet.size(), c.size);
    }

    // A name the glyph set does not know keeps its cell and its caption.
    const QString out = dir.filePath(QStringLiteral("unknown.png"));
    ASSERT_EQ(runTool({ "--render-glyph-sheet", out, "crop", "noSuchGlyph" }).exitCode, 0);
    const QImage sheet = readPng(out);
    ASSERT_EQ(sheet.size(), QSize(920, 220));
    int captionInk = 0;
    for (int y = 88; y < 104; ++y) {
        for (int x = 92; x < 184; ++x)
            captionInk += qGray(sheet.pixel(x, y)) < 160 ? 1 : 0;
    }
    EXPECT_GT(captionInk, 10);
    EXPECT_EQ(sheet.pixel(92 + 46, 30), qRgb(255, 255, 255)); // no glyph drawn
    EXPECT_EQ(sheet.pixel(2, 112), qRgb(0x24, 0x25, 0x29));

    // A link planted at the output name is replaced; its target stays.
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QString linked = dir.filePath(QStringLiteral("linked.png"));
    ASSERT_TRUE(QFile::link(target, linked));
    ASSERT_EQ(runTool({ "--render-glyph-sheet", linked, "crop" }).exitCode, 0);
    EXPECT_EQ(fileBytes(target), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(linked).isSymLink());
    EXPECT_EQ(readPng(linked).size(), QSize(920, 220));
}

TEST(ArtTools, SmartErasePreviewRemovesTheButtonAndText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("erase.png"));
    const ProcessResult result = runTool({ "--render-smart-erase-preview", out });
    ASSERT_EQ(result.exitCode, 0) << result.out.constData();
    const QStringList lines = outText(result).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("框 0: "))) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("框 1: "))) << qPrintable(lines[1]);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(lines[i].contains(QStringLiteral("  框内亮度 "))) << qPrintable(lines[i]);
    EXPECT_EQ(lines[2], QStringLiteral("saved=") + out);

    const QImage image = readPng(out).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(560, 648));
    EXPECT_EQ(image.pixel(100, 195), qRgb(233, 62, 78)); // the demo's button
    EXPECT_EQ(image.pixel(60, 106), qRgb(122, 128, 142)); // a word mark
    for (int y = 320; y < 328; ++y) {
        for (const int x : { 0, 279, 559 })
            EXPECT_EQ(image.pixel(x, y), qRgb(40, 40, 40)) << x << "," << y;
    }
    // The card around the boxes is as it was.
    EXPECT_EQ(image.pixel(300, 60 + 328), image.pixel(300, 60));
    // The button's red is gone.
    for (int y = 186; y < 232; y += 3) {
        for (int x = 54; x < 204; x += 3) {
            const QRgb pixel = image.pixel(x, y + 328);
            EXPECT_LT(qRed(pixel) - qGreen(pixel), 30) << x << "," << y;
        }
    }
    // The text rows are flat: no word mark stands out of the card.
    for (const int y : { 104, 108, 111, 126, 130, 133 }) {
        int lowest = 255;
        int highest = 0;
        for (int x = 54; x < 480; ++x) {
            const int gray = qGray(image.pixel(x, y + 328));
            lowest = std::min(lowest, gray);
            highest = std::max(highest, gray);
        }
        EXPECT_LE(highest - lowest, 12) << "row " << y;
    }
}

TEST(ArtTools, EraseImageOnAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString picture = dir.filePath(QStringLiteral("bar.png"));
    ASSERT_TRUE(barFixture().save(picture, "png"));
    const QString prefix = dir.filePath(QStringLiteral("diag"));

    const ProcessResult result = runTool({ "--erase-image", picture, "90,70,80,50", prefix });
    ASSERT_EQ(result.exitCode, 0) << result.out.constData();
    const QString out = outText(result);
    EXPECT_TRUE(out.startsWith(QStringLiteral("图 300x200  框 90,70 80x50  工作矩形 "))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("\n分支："))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("\n主体分割："))) << qPrintable(out);
    EXPECT_TRUE(
        out.endsWith(QStringLiteral("saved=") + prefix + QStringLiteral("-{before,after,mask}.png\n")));
    const QImage before = readPng(prefix + QStringLiteral("-before.png"));
    const QImage after = readPng(prefix + QStringLiteral("-after.png"));
    const QImage mask = readPng(prefix + QStringLiteral("-mask.png"));
    const QImage subject = readPng(prefix + QStringLiteral("-subject.png"));
    ASSERT_FALSE(before.isNull());
    EXPECT_EQ(after.size(), before.size());
    EXPECT_EQ(mask.size(), before.size());
    EXPECT_EQ(subject.size(), before.size());
    // The working area's centre is the bar's centre: dark before, light after,
    // and covered by the mask.
    const QPoint centre(before.width() / 2, before.height() / 2);
    EXPECT_LT(qGray(before.pixel(centre)), 60);
    EXPECT_GT(qGray(after.pixel(centre)), 190);
    EXPECT_EQ(mask.pixel(centre), qRgb(0, 0, 0));
    EXPECT_EQ(mask.pixel(0, 0), qRgb((220 + 255) / 2, (224 + 255) / 2, (230 + 255) / 2));

    // A box partly outside: the working area stops at the picture's edge and
    // the shrunk box's outside part reads as black.
    const ProcessResult outside = runTool({ "--erase-image", picture, "270,170,60,60", prefix });
    ASSERT_EQ(outside.exitCode, 0) << outside.out.constData();
    EXPECT_TRUE(outText(outside).contains(QStringLiteral("框内亮度 前 0..")));
    const QImage clipped = readPng(prefix + QStringLiteral("-before.png"));
    // Grown by 7 + 5 + 34 on every side, then cut at 300 x 200.
    EXPECT_TRUE(outText(outside).contains(QStringLiteral("工作矩形 224,124 76x76\n")))
        << outside.out.constData();
    EXPECT_EQ(clipped.size(), QSize(76, 76));

    // Boxes at the edge of what is accepted: the whole picture and more (its
    // outside counts as black without being walked), and one far past it
    // (no working area, so no files).
    const struct {
        const char* box;
        int exitCode;
        const char* shows;
    } edges[] = {
        { "0,0,1000000,1000000", 0, "工作矩形 0,0 300x200\n" },
        { "-1000000,-1000000,1000000,1000000", 0, "框内亮度 前 0..0 → 后 0..0\n" },
        { "5000,5000,10,10", 1, "工作矩形 0,0 0x0\n" },
    };
    for (const auto& edge : edges) {
        SCOPED_TRACE(edge.box);
        const ProcessResult run = runTool({ "--erase-image", picture, edge.box, prefix });
        ASSERT_TRUE(kivrel::test::ranToEnd(run));
        EXPECT_EQ(run.exitCode, edge.exitCode) << run.out.constData();
        EXPECT_TRUE(outText(run).contains(QString::fromUtf8(edge.shows))) << run.out.constData();
    }

    // A box of width 0 runs through and finds nothing.
    const ProcessResult empty = runTool({ "--erase-image", picture, "100,80,,30", prefix });
    ASSERT_EQ(empty.exitCode, 0) << empty.out.constData();
    EXPECT_TRUE(
        outText(empty).contains(QStringLiteral("掩膜：稀疏（0 px，前景 0 px）  环带色偏 0.00  阈值 0\n")));
    EXPECT_TRUE(outText(empty).contains(QStringLiteral("框内亮度 前 255..0 → 后 255..0\n")));
    EXPECT_FALSE(outText(empty).contains(QStringLiteral("最暗残留")));

    // A link planted at an output name is replaced; its target stays.
    const QString target = dir.filePath(QStringLiteral("target.txt"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    const QString linkPrefix = dir.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(target, linkPrefix + QStringLiteral("-before.png")));
    ASSERT_EQ(runTool({ "--erase-image", picture, "90,70,80,50", linkPrefix }).exitCode, 0);
    EXPECT_EQ(fileBytes(target), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo(linkPrefix + QStringLiteral("-before.png")).isSymLink());

    // A prefix in a missing folder: the result line says FAILED.
    const QString lost = dir.filePath(QStringLiteral("no/such/diag"));
    const ProcessResult failed = runTool({ "--erase-image", picture, "90,70,80,50", lost });
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(outText(failed).endsWith(
        QStringLiteral("FAILED ") + lost + QStringLiteral("-{before,after,mask}.png\n")));

    // Without a prefix the files go to the current folder as "erase-image-…".
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const ProcessResult plain = runTool({ "--erase-image", QStringLiteral("bar.png"), "90,70,80,50" });
    QDir::setCurrent(previous);
    EXPECT_EQ(plain.exitCode, 0) << plain.out.constData();
    for (const char* suffix : { "subject", "before", "after", "mask" })
        EXPECT_TRUE(
            QFileInfo::exists(dir.filePath(QStringLiteral("erase-image-%1.png").arg(QLatin1String(suffix)))))
            << suffix;
}

TEST(ArtTools, EraseImageOnTheScreen)
{
    if (!kivrel::test::haveX11Display())
        GTEST_SKIP() << "needs the test desktop";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.filePath(QStringLiteral("screen"));
    const ProcessResult result = runTool({ "--erase-image", "-", "20,20,80,40", prefix }, false);
    ASSERT_EQ(result.exitCode, 0) << result.out.constData() << result.err.constData();
    EXPECT_TRUE(outText(result).startsWith(QStringLiteral("已抓取当前屏幕 "))) << result.out.constData();
    EXPECT_FALSE(readPng(prefix + QStringLiteral("-after.png")).isNull());
}

TEST(ArtTools, OcrImageReadsAFixtureAndABlankPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const kivrel::ocr::fixtures::OcrFixture fixture = kivrel::ocr::fixtures::englishParagraph();
    const QString page = dir.filePath(QStringLiteral("page.png"));
    ASSERT_TRUE(fixture.image.save(page, "png"));

    const ProcessResult result = runTool({ "--ocr-image", page });
    ASSERT_EQ(result.exitCode, 0) << result.out.constData() << result.err.constData();
    const QStringList lines = outText(result).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 4) << result.out.constData();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("OCR 可用=1 模型目录=/"))) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("加载 "))) << qPrintable(lines[1]);
    const QStringList truth = fixture.truth.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("第 1 次：ok=1 行数=%1 det=").arg(truth.size())))
        << qPrintable(lines[2]);
    // One line per recognised line, "  [x,y wxh] conf=c  text", in reading order.
    const QRegularExpression shape(QStringLiteral("^  \\[\\d+,\\d+ \\d+x\\d+\\] conf=[0-9.]+  (.+)$"));
    ASSERT_EQ(lines.size(), 3 + truth.size() + 1) << result.out.constData();
    for (int i = 0; i < truth.size(); ++i) {
        const QRegularExpressionMatch match = shape.match(lines[3 + i]);
        ASSERT_TRUE(match.hasMatch()) << qPrintable(lines[3 + i]);
        // Recognition may differ in a character; the line's first words may not.
        EXPECT_EQ(match.captured(1).section(u' ', 0, 2), truth[i].section(u' ', 0, 2))
            << qPrintable(lines[3 + i]);
    }
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("第 2 次：ok=1 行数=%1 det=").arg(truth.size())))
        << qPrintable(lines.last());

    QImage blankImage(320, 120, QImage::Format_RGB32);
    blankImage.fill(Qt::white);
    const QString blank = dir.filePath(QStringLiteral("blank.png"));
    ASSERT_TRUE(blankImage.save(blank, "png"));
    const ProcessResult empty = runTool({ "--ocr-image", blank });
    EXPECT_EQ(empty.exitCode, 0) << empty.out.constData();
    const QStringList emptyLines = outText(empty).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(emptyLines.size(), 4) << empty.out.constData();
    EXPECT_TRUE(emptyLines[2].startsWith(QStringLiteral("第 1 次：ok=1 行数=0 ")))
        << qPrintable(emptyLines[2]);
    EXPECT_TRUE(emptyLines[3].startsWith(QStringLiteral("第 2 次：ok=1 行数=0 ")))
        << qPrintable(emptyLines[3]);
}

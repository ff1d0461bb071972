// The export helpers and step rendering: labels, file names, escaping for
// HTML, XML and Markdown (read back by cmark), the PNG or JPEG choice, and
// annotations painted where they were drawn.

#include "CommonMark.h"
#include "ExportCorpus.h"
#include "annotate/AnnotationManager.h"
#include "steps/ExportItem.h"
#include "steps/OfficePackage.h"
#include "steps/StepDocExporter.h"

#include <QBuffer>
#include <QImageReader>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace kivrel;
using namespace kivrel::steps;
using namespace kivrel::steps::exportdetail;

namespace {

ExportItem step(int number, int sub = 0, Callout callout = Callout::Plain)
{
    ExportItem item;
    item.number = number;
    item.sub = sub;
    item.callout = callout;
    return item;
}

} // namespace

TEST(StepExportHelpers, LabelsAndImageFileNames)
{
    struct Row {
        ExportItem item;
        const char* label;
        const char* file;
    };
    const Row rows[] = {
        { step(4), "4", "step-04.png" },
        { step(4, 2), "4.2", "step-04-2.png" },
        { step(7, 3), "7.3", "step-07-3.png" },
        { step(100), "100", "step-100.png" },
        { step(0), "", "step-00.png" },
        { step(2, 0, Callout::Tip), "", "step-02.png" },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.item.label(), QString::fromUtf8(row.label));
        EXPECT_EQ(imageFileName(row.item), QString::fromUtf8(row.file));
    }

    // Two items with one label never share a file; text blocks and items
    // without an image get none.
    QImage image(4, 4, QImage::Format_RGB32);
    QList<ExportItem> items = { step(1), step(1), step(2), step(0, 0, Callout::Note), step(1), step(3) };
    for (int i : { 0, 1, 2, 3, 4 })
        items[i].image = image;
    EXPECT_EQ(uniqueImageFileNames(items),
        (QList<QString> { "step-01.png", "step-01_2.png", "step-02.png", "", "step-01_3.png", "" }));

    QList<ExportItem> counted
        = { step(1), step(2), step(2, 1), step(3), step(0, 0, Callout::Tip), step(0, 0, Callout::Warning) };
    EXPECT_EQ(stepCount(counted), 4);

    ExportItem warning = step(0, 0, Callout::Warning);
    warning.title = QStringLiteral("  ");
    EXPECT_EQ(calloutTitle(warning), StepDocExporter::calloutLabel(Callout::Warning));
    warning.title = QStringLiteral(" Careful ");
    EXPECT_EQ(calloutTitle(warning), QStringLiteral("Careful"));
    EXPECT_EQ(calloutCssClass(Callout::Tip), QStringLiteral("tip"));
    EXPECT_EQ(calloutCssClass(Callout::Note), QStringLiteral("note"));
    QColor fill;
    QColor border;
    StepDocExporter::calloutColors(Callout::Warning, &fill, &border);
    EXPECT_EQ(fill, QColor(0xFF, 0xF3, 0xE0));
    EXPECT_EQ(border, QColor(0xE6, 0x7E, 0x00));

    ExportItem plainOnly = step(1);
    plainOnly.descRich = QStringLiteral("<script>x</script>");
    plainOnly.desc = QStringLiteral("a<b");
    EXPECT_EQ(descHtml(plainOnly), QStringLiteral("<p>a&lt;b</p>"));
}

TEST(StepExportHelpers, EscapingTables)
{
    struct Row {
        QString input;
        QString html;
        QString line;
        QString xml;
    };
    const QString surrogateLone = QString(QChar(0xD83D)) + QStringLiteral("x") + QString(QChar(0xDE00));
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const Row rows[] = {
        { QStringLiteral("a\nb<"), QStringLiteral("a<br>b&lt;"), QStringLiteral("a b&lt;"),
            QStringLiteral("a\nb&lt;") },
        { QString::fromUtf8("a<b>&\"c'\x01\t"), QString::fromUtf8("a&lt;b&gt;&amp;&quot;c'\x01\t"),
            QString::fromUtf8("a&lt;b&gt;&amp;&quot;c'\x01\t"), QStringLiteral("a&lt;b&gt;&amp;&quot;c'\t") },
        { QStringLiteral("%1 %2\r\n"), QStringLiteral("%1 %2\r<br>"), QStringLiteral("%1 %2  "),
            QStringLiteral("%1 %2\r\n") },
        { surrogateLone + emoji, surrogateLone + emoji, surrogateLone + emoji, QStringLiteral("x") + emoji },
        { QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFFFD),
            QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFFFD),
            QString(QChar(0xFFFE)) + QChar(0xFFFF) + QChar(0xFFFD), QString(QChar(0xFFFD)) },
    };
    for (const Row& row : rows) {
        EXPECT_EQ(htmlText(row.input), row.html) << qPrintable(row.input);
        EXPECT_EQ(htmlLine(row.input), row.line) << qPrintable(row.input);
        EXPECT_EQ(xmlText(row.input), row.xml) << qPrintable(row.input);
    }

    // Markdown text stays text whatever it holds.
    const QString hostile[] = {
        QStringLiteral("<img src=x onerror=alert(1)>"),
        QStringLiteral("\"><svg onload=alert(1)>"),
        QStringLiteral("](javascript:alert(1)) [x](http://e.com)"),
        QStringLiteral("# heading\n- list\n> quote"),
        QStringLiteral("**bold** _it_ `code` &amp; &lt;"),
        QStringLiteral("1. item"),
    };
    for (const QString& text : hostile) {
        const QString html = commonMarkHtml(QStringLiteral("para ") + markdownText(text));
        EXPECT_FALSE(html.contains(QStringLiteral("<img")) || html.contains(QStringLiteral("<svg"))
            || html.contains(QStringLiteral("<a ")) || html.contains(QStringLiteral("<strong"))
            || html.contains(QStringLiteral("<code")) || html.contains(QStringLiteral("<h1")))
            << qPrintable(html);
        EXPECT_EQ(html.count(QStringLiteral("<p>")), 1) << qPrintable(html);
    }
    EXPECT_EQ(markdownLinkPath(QStringLiteral("Install Guide_images/step-01.png")),
        QStringLiteral("Install%20Guide_images/step-01.png"));
    EXPECT_EQ(markdownLinkPath(QStringLiteral("a)(b<c>_images/x.png")),
        QStringLiteral("a%29%28b%3Cc%3E_images/x.png"));

    struct Accent {
        QColor colour;
        const char* hex;
    };
    const Accent accents[] = { { QColor(0x00, 0x7D, 0xFF), "#007DFF" }, { QColor(), "#007DFF" },
        { QColor(18, 171, 205), "#12ABCD" } };
    for (const Accent& accent : accents) {
        ExportOptions options;
        options.accent = accent.colour;
        EXPECT_EQ(accentHex(options), QString::fromLatin1(accent.hex));
    }
}

TEST(StepExportHelpers, PngOrJpegChoice)
{
    // A photo-like picture above the threshold becomes a smaller JPEG, its
    // transparent squares white, not black; black-and-white noise, whose
    // JPEG comes out larger than its PNG, stays PNG.
    QImage photo(1600, 1600, QImage::Format_ARGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int grain = int(random.bounded(48));
            line[x] = (x / 40 + y / 40) % 2 ? qRgba(x / 6 + grain, y / 6 + grain, 128 + grain, 255)
                                            : qRgba(0, 0, 0, 0);
        }
    }
    QImage bits(4000, 4000, QImage::Format_RGB32);
    for (int y = 0; y < bits.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(bits.scanLine(y));
        for (int x = 0; x < bits.width(); x += 32) {
            const quint32 word = random.generate();
            for (int b = 0; b < 32; ++b)
                line[x + b] = (word >> b) & 1 ? 0xFFFFFFFFu : 0xFF000000u;
        }
    }
    const QImage noise = exportcorpus::noise(900, 900, 7);
    struct Row {
        QImage image;
        int maxWidth;
        const char* mime;
    };
    const Row rows[] = {
        { photo, 2000, "image/jpeg" },
        { bits, 4000, "image/png" },
        { QImage(10, 10, QImage::Format_RGB32), 2000, "image/png" },
    };
    for (const Row& row : rows) {
        const QByteArray png = pngBytes(row.image, 0);
        QString mime;
        const QByteArray bytes
            = QByteArray::fromBase64(encodeImageBase64(row.image, row.maxWidth, &mime).toLatin1());
        EXPECT_EQ(mime, QString::fromLatin1(row.mime));
        const QImage decoded = QImage::fromData(bytes);
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.size(), row.image.size());
        if (mime == QLatin1String("image/jpeg")) {
            EXPECT_GT(png.size(), 1536000);
            EXPECT_LT(bytes.size(), png.size());
            EXPECT_GT(qGray(decoded.pixel(20, 20)), 240); // a transparent square
        } else if (row.image.width() > 100) {
            EXPECT_GT(png.size(), 1536000);
            EXPECT_EQ(bytes, png);
        }
    }
    // Scaled to the width given.
    QString mime;
    const QImage scaled
        = QImage::fromData(QByteArray::fromBase64(encodeImageBase64(noise, 300, &mime).toLatin1()));
    EXPECT_EQ(scaled.size(), QSize(300, 300));
    EXPECT_TRUE(pngBytes(QImage(), 0).isEmpty());
}

TEST(StepExportHelpers, ParallelPngEncodingMatchesOneByOne)
{
    // More pictures than cores, of several sizes and limits, and a null one:
    // the bytes in each slot are those of encoding that picture alone.
    QList<std::pair<QImage, int>> pictures;
    for (int i = 0; i < 24; ++i) {
        const QImage image
            = i == 5 ? QImage() : exportcorpus::screenshot(300 + 97 * i, 200 + 31 * i, Qt::white, i);
        pictures.append({ image, i % 3 == 0 ? 0 : 600 });
    }
    const QList<QByteArray> encoded = encodePngs(pictures);
    ASSERT_EQ(encoded.size(), pictures.size());
    for (qsizetype i = 0; i < pictures.size(); ++i)
        EXPECT_EQ(encoded.at(i), pngBytes(pictures.at(i).first, pictures.at(i).second)) << i;
    EXPECT_TRUE(encoded.at(5).isEmpty());
}

TEST(StepExportHelpers, RenderStepPaintsTheClickRingWhereClicked)
{
    QImage shot(400, 300, QImage::Format_RGB32);
    shot.fill(Qt::white);
    EXPECT_TRUE(StepDocExporter::renderStep(QImage(), QStringLiteral("[]"), QString()).isNull());
    const QImage plain = StepDocExporter::renderStep(shot, QString(), QString());
    ASSERT_EQ(plain.size(), shot.size());
    EXPECT_EQ(plain.pixel(200, 150), qRgb(255, 255, 255));

    AnnotationManager manager;
    manager.setTool(ToolType::Circle);
    manager.setColor(QStringLiteral("#FF0000"));
    manager.setThickness(4);
    const QPoint click(250, 120);
    manager.handleTouchStart(click.x() - 20, click.y() - 20, 4);
    manager.handleTouchMove(click.x() - 20, click.y() - 20, click.x() + 20, click.y() + 20, false);
    manager.handleTouchEnd();
    const QImage ring
        = StepDocExporter::renderStep(shot, manager.serializeAnnotations(), manager.serializeSeqCounter());
    ASSERT_EQ(ring.size(), shot.size());
    const QColor edge = ring.pixelColor(click.x() + 20, click.y());
    EXPECT_GT(edge.red(), 200);
    EXPECT_LT(edge.green(), 90);
    EXPECT_EQ(ring.pixel(click), qRgb(255, 255, 255)); // the ring is hollow
    EXPECT_EQ(ring.pixel(50, 250), qRgb(255, 255, 255));

    // Absurd geometry neither allocates nor hangs, and the picture stays.
    const QString absurd = QStringLiteral(
        R"([{"type":"mosaic","id":"a","x":-1e9,"y":-1e9,"w":1e9,"h":1e9,"mosaicMode":"pixelate","mosaicIntensity":1e9},)"
        R"({"type":"rect","id":"b","x":1e308,"y":5,"w":1e12,"h":-1e15,"thickness":1e9,"color":"#00FF00"},)"
        R"({"type":"circle","id":"c","x":0,"y":0,"w":3e9,"h":3e9,"thickness":1e6}])");
    const QImage clamped = StepDocExporter::renderStep(shot, absurd, QStringLiteral("{\"number\":1e300}"));
    EXPECT_EQ(clamped.size(), shot.size());
    EXPECT_FALSE(StepDocExporter::renderStep(shot, QStringLiteral("not json"), QString()).isNull());
}

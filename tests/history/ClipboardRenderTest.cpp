#include "history/ClipboardRender.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kivrel::clipboard;

namespace {

// Renderings land here for a person to look at.
QString outputFolder()
{
    const QString folder = QStringLiteral(KIVREL_BINARY_DIR "/test-output/clipboard-render");
    QDir().mkpath(folder);
    return folder;
}

void keep(const QImage& image, const QString& name)
{
    ASSERT_FALSE(image.isNull()) << name.toStdString();
    EXPECT_TRUE(image.save(outputFolder() + QLatin1Char('/') + name + QStringLiteral(".png")));
}

QSizeF logicalSize(const QImage& image)
{
    return QSizeF(image.width() / image.devicePixelRatio(), image.height() / image.devicePixelRatio());
}

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

RenderResult renderUrls(const QStringList& paths, double dpr = 1.0)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    return renderMimeData(&data, dpr, 760);
}

const QColor kLight(0xFF, 0xFF, 0xFF);
const QColor kDark(0x1E, 0x23, 0x30);

} // namespace

TEST(ClipboardRender, LooksLikeCode)
{
    struct Case {
        const char* text;
        bool code;
    };
    const Case cases[] = {
        { "int x = 1;", false }, // a single line never
        { "int x = 1;\nreturn x;", true }, // two lines ending with ;
        { "plain words here\nand some more", false },
        { "Shopping list:\nmilk and bread", true }, // one of two lines: 50 %
        { "<div>\nhello there\nplain text", false }, // one of three: 33 %
        { "def run():\n    pass\n\nprint the result", true },
        { "#include <vector>\nstatic int n;\nnothing here\nat all", true }, // 2 of 4
        { "\n\n  \nonly one line of words", false },
        { "@Override\nsome words\nmore words\nwords", false }, // 1 of 4
        { "const a = b\nlet c\nvar d\nplain", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(looksLikeCode(QString::fromUtf8(c.text)), c.code) << c.text;
}

TEST(ClipboardRender, TextAndCodeCards)
{
    const QString prose = QStringLiteral(
        "Pinned notes stay above every window, so a recipe, a phone number or a paragraph of a contract can "
        "be "
        "read while typing elsewhere.\n\nSecond paragraph: 中文也可以显示，长句会自动换行。");
    QMimeData data;
    data.setText(prose + QStringLiteral("\n\n  \n"));
    const RenderResult text = renderMimeData(&data, 2.0, 760);
    EXPECT_EQ(text.kind, ContentKind::Text);
    EXPECT_EQ(text.image.devicePixelRatio(), 2.0);
    EXPECT_LE(logicalSize(text.image).width(), 760 + 1);
    EXPECT_EQ(text.image.pixelColor(4, 4), kLight);
    keep(text.image, QStringLiteral("text-prose"));

    const QString code = QStringLiteral(
        "#include <cstdio>\n\nint main()\n{\n\tfor (int i = 0; i < 3; ++i)\n\t\tstd::printf(\"%d\\n\", i);\n"
        "\treturn 0;\n}\n");
    data.setText(code);
    const RenderResult codeCard = renderMimeData(&data, 1.0, 760);
    EXPECT_EQ(codeCard.kind, ContentKind::Text);
    EXPECT_EQ(codeCard.image.pixelColor(4, 4), kDark);
    keep(codeCard.image, QStringLiteral("text-code"));

    // Trailing line feeds and spaces go; a trailing tab stays (a wider card).
    const QImage plain = renderText(QStringLiteral("short"), false, 1.0, 760);
    const QImage spaces = renderText(QStringLiteral("short \n\n  "), false, 1.0, 760);
    EXPECT_EQ(plain.size(), spaces.size());
    const QImage tab = renderText(QStringLiteral("short\t"), false, 1.0, 760);
    EXPECT_EQ(tab.height(), plain.height());

    // A dpr of 0 renders at 1; a narrow limit acts as 100.
    data.setText(QStringLiteral("x"));
    EXPECT_EQ(renderMimeData(&data, 0.0, 760).image.devicePixelRatio(), 1.0);
    const QImage narrow = renderText(QStringLiteral("a b c d e f g h i j k l m n o p"), false, 1.0, 50);
    EXPECT_EQ(narrow.width(), 100 + 40) << "never narrower than 140";
    EXPECT_GT(narrow.height(), 100) << "wrapped within 60 px";
    const QImage tiny = renderText(QStringLiteral("x"), false, 1.0, 760);
    EXPECT_EQ(tiny.width(), 140);

    // 25,000 characters: laid out from the first 20,000; a very tall card is
    // cut at 6,000.
    QString many;
    for (int i = 0; i < 2500; ++i)
        many += QStringLiteral("line %1\n").arg(i, 3);
    const QImage tall = renderText(many, false, 1.0, 760);
    EXPECT_EQ(tall.height(), 6000);
    keep(tall.copy(0, 0, tall.width(), 400), QStringLiteral("text-tall-top"));
    const QImage first20k = renderText(many.left(20000), false, 1.0, 760);
    EXPECT_EQ(first20k.size(), tall.size());

    data.setText(QStringLiteral("  \n\t "));
    const RenderResult blank = renderMimeData(&data, 1.0, 760);
    EXPECT_TRUE(blank.image.isNull());
    EXPECT_EQ(blank.kind, ContentKind::None);
    EXPECT_EQ(renderMimeData(nullptr, 1.0, 760).kind, ContentKind::None);
}

TEST(ClipboardRender, HtmlCardsFollowTheirColours)
{
    QMimeData data;
    data.setHtml(
        QStringLiteral("<h2>Release notes</h2><p>The <b>pin</b> window now supports <i>click-through</i> "
                       "and <a href='https://example.org'>links</a>.</p><ul><li>one</li><li>two</li></ul>"));
    const RenderResult html = renderMimeData(&data, 1.0, 760);
    EXPECT_EQ(html.kind, ContentKind::Html);
    EXPECT_EQ(html.image.pixelColor(4, 4), kLight);
    keep(html.image, QStringLiteral("html-light"));

    const QImage darkBody = renderHtml(
        QStringLiteral("<body style='background-color:#202840'><p>Dark page, light ink.</p></body>"), 1.0,
        760);
    EXPECT_EQ(darkBody.pixelColor(4, 4), QColor(0x20, 0x28, 0x40));
    keep(darkBody, QStringLiteral("html-dark-background"));

    const QImage whiteInk = renderHtml(
        QStringLiteral("<p><span style='color:#ffffff'>White text copied from a dark web page.</span></p>"),
        1.0, 760);
    EXPECT_EQ(whiteInk.pixelColor(4, 4), kDark) << "mostly light text gets the dark card";
    keep(whiteInk, QStringLiteral("html-white-text"));

    // HTML with no text falls through to the text branch.
    data.setHtml(QStringLiteral("<img src='nothing.png'>"));
    data.setText(QStringLiteral("fallback text"));
    EXPECT_EQ(renderMimeData(&data, 1.0, 760).kind, ContentKind::Text);
    data.setText(QStringLiteral("   "));
    EXPECT_EQ(renderMimeData(&data, 1.0, 760).kind, ContentKind::None);
}

TEST(ClipboardRender, ImagesWinOverText)
{
    QMimeData data;
    QImage image(30, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    image.setDevicePixelRatio(2.0);
    data.setImageData(image);
    data.setText(QStringLiteral("also text"));
    const RenderResult result = renderMimeData(&data, 1.0, 760);
    EXPECT_EQ(result.kind, ContentKind::Image);
    EXPECT_EQ(result.image.size(), QSize(30, 20));
    EXPECT_EQ(result.image.devicePixelRatio(), 2.0) << "unchanged";
}

TEST(ClipboardRender, FilesByContentsOrAsAList)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    // An image file: its pixels, upright as its metadata says.
    QImage photo(40, 20, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    const QString photoPath = dir.filePath(QStringLiteral("photo.data"));
    QImageWriter writer(photoPath, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(photo));
    const RenderResult image = renderUrls({ photoPath });
    EXPECT_EQ(image.kind, ContentKind::Files);
    if (writer.supportsOption(QImageIOHandler::ImageTransformation)) {
        EXPECT_EQ(image.image.size(), QSize(20, 40)) << "turned upright";
    }

    const QString md = writeFile(dir, QStringLiteral("NOTES.MD"),
        "# Notes\n\n- **bold** item\n- `code` item\n\n| a | b |\n|---|---|\n| 1 | 2 |\n");
    const RenderResult markdown = renderUrls({ md });
    EXPECT_EQ(markdown.kind, ContentKind::Files);
    EXPECT_EQ(markdown.image.pixelColor(4, 4), kLight);
    keep(markdown.image, QStringLiteral("file-markdown"));

    QByteArray json = "{\n  \"name\": \"kivrel\",\n  \"pins\": [1, 2, 3]\n}\n";
    const RenderResult jsonCard = renderUrls({ writeFile(dir, QStringLiteral("small.json"), json) });
    EXPECT_EQ(jsonCard.image.pixelColor(4, 4), kDark) << "shown as code";
    keep(jsonCard.image, QStringLiteral("file-json"));

    QByteArray limit(kMaxFileBytes, 'a');
    limit[0] = '"';
    const RenderResult atLimit = renderUrls({ writeFile(dir, QStringLiteral("limit.json"), limit) });
    EXPECT_EQ(atLimit.image.pixelColor(4, 4), kDark);
    const RenderResult over = renderUrls({ writeFile(dir, QStringLiteral("over.json"), limit + "a") });
    EXPECT_EQ(over.image.pixelColor(4, 4), kLight) << "a one-row file list instead";
    EXPECT_LT(over.image.height(), 140);
    keep(over.image, QStringLiteral("file-list-one"));

    const QString log = writeFile(dir, QStringLiteral("run.log"), "started\nfinished\n");
    EXPECT_EQ(renderUrls({ log }).image.pixelColor(4, 4), kLight) << "logs are prose";
    const QString other = writeFile(dir, QStringLiteral("blob.bin"), QByteArray(100, '\x01'));
    EXPECT_EQ(renderUrls({ other }).image.pixelColor(4, 4), kLight);
    EXPECT_EQ(renderUrls({ dir.path() }).kind, ContentKind::Files);
    keep(renderUrls({ dir.path() }).image, QStringLiteral("file-list-folder"));
    // A file that is gone is no file card; Qt offers the URL as text instead.
    EXPECT_NE(renderUrls({ dir.filePath(QStringLiteral("missing.txt")) }).kind, ContentKind::Files);

    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve << writeFile(dir, QStringLiteral("file-%1.txt").arg(i), QByteArray(1536 * i, 'x'));
    const RenderResult list = renderUrls(twelve, 2.0);
    EXPECT_EQ(list.kind, ContentKind::Files);
    keep(list.image, QStringLiteral("file-list-twelve"));
    const RenderResult ten = renderUrls(twelve.mid(0, 10), 2.0);
    EXPECT_LT(ten.image.height(), list.image.height()) << "no '… +2' row";
    EXPECT_EQ(renderUrls(twelve.mid(0, 11), 2.0).image.height(), list.image.height());

    struct SizeCase {
        qint64 bytes;
        const char* text;
    };
    for (const SizeCase& c :
        { SizeCase { 1536, "1.5 KB" }, SizeCase { 1048576, "1.0 MB" }, SizeCase { 0, "0.0 KB" } })
        EXPECT_EQ(fileSizeText(c.bytes), QString::fromLatin1(c.text));
    const QString html = fileListHtml(twelve);
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), 11);
    EXPECT_TRUE(html.contains(QStringLiteral("… +2")));
    EXPECT_FALSE(fileListHtml(twelve.mid(0, 10)).contains(QStringLiteral("… +")));
    EXPECT_TRUE(fileListHtml({ writeFile(dir, QStringLiteral("<b>.txt"), "x") })
                    .contains(QStringLiteral("&lt;b&gt;.txt")));
}

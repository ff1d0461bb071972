// One hostile guide written in every format and read back by the programs
// people open these files with: Python's HTML parser, cmark and pandoc, jq,
// and poppler's PDF tools. A failed export leaves the previous file whole.

#include "ExportCorpus.h"
#include "ExportTools.h"
#include "steps/StepDocExporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

using namespace kivrel::steps;
using namespace kivrel::steps::exportcorpus;
using namespace kivrel::steps::exporttools;

namespace {

QString artifactDir()
{
    const QString dir = QStringLiteral(KIVREL_STEPS_ARTIFACTS);
    QDir().mkpath(dir);
    return dir;
}

// Counts of what Python's HTML parser finds in a page, as JSON.
constexpr const char* kHtmlCensus = R"py(
import sys, json
from html.parser import HTMLParser
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.tags = {}; self.events = []; self.text = []; self.stack = []; self.titles = []
    def handle_starttag(self, tag, attrs):
        self.tags[tag] = self.tags.get(tag, 0) + 1
        self.stack.append(tag)
        for k, v in attrs:
            if k.startswith('on'): self.events.append(k)
            if k in ('src', 'href') and v and v.strip().lower().startswith('javascript'): self.events.append(v)
    def handle_endtag(self, tag):
        if self.stack and self.stack[-1] == tag: self.stack.pop()
    def handle_data(self, data):
        self.text.append(data)
        if self.stack and self.stack[-1] == 'title': self.titles.append(data)
p = P(); p.feed(sys.stdin.read())
print(json.dumps({'tags': p.tags, 'events': p.events, 'text': ''.join(p.text), 'title': ''.join(p.titles)}))
)py";

} // namespace

TEST(StepExportFormats, HtmlPageReadByAParser)
{
    const Corpus corpus = corpusGuide();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("guide.html"));
    QString error;
    ASSERT_TRUE(StepDocExporter::writeHtml(path, corpus.title, corpus.items, 1600, &error, corpus.options))
        << qPrintable(error);
    const QByteArray page = readAll(path);
    EXPECT_EQ(
        QString::fromUtf8(page), StepDocExporter::toHtml(corpus.title, corpus.items, 1600, corpus.options));
    QFile::copy(path, artifactDir() + QStringLiteral("/guide.html"));

    const auto census
        = run(QStringLiteral("python3"), { QStringLiteral("-c"), QString::fromLatin1(kHtmlCensus) }, page);
    if (!census)
        GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(census->exitCode, 0);
    const QJsonObject result = QJsonDocument::fromJson(census->out).object();
    const QJsonObject tags = result.value(QStringLiteral("tags")).toObject();
    EXPECT_EQ(tags.value(QStringLiteral("h1")).toInt(), 1);
    EXPECT_EQ(tags.value(QStringLiteral("header")).toInt(), 1);
    EXPECT_EQ(tags.value(QStringLiteral("img")).toInt(), 5); // the logo and four shots
    EXPECT_EQ(tags.value(QStringLiteral("aside")).toInt(), 3);
    EXPECT_EQ(tags.value(QStringLiteral("section")).toInt(), 5);
    EXPECT_FALSE(tags.contains(QStringLiteral("script")));
    EXPECT_FALSE(tags.contains(QStringLiteral("svg")));
    EXPECT_TRUE(result.value(QStringLiteral("events")).toArray().isEmpty());
    const QString text = result.value(QStringLiteral("text")).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=x onerror=alert(1)> %1 %2")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"><svg onload=alert(1)>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<script>alert(1)</script>")));
    EXPECT_TRUE(text.contains(QStringLiteral("line200 of the long description")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("IT team \xC2\xB7 2026-12-15")));
    // The title element holds the title on one line, no "<br>" shown as text.
    EXPECT_EQ(result.value(QStringLiteral("title")).toString(),
        QString::fromUtf8("安装指南 <img src=x onerror=alert(1)> %1 %2 second"));
    EXPECT_FALSE(page.contains("alt=\"<") || page.contains("&lt;br&gt;"));
    EXPECT_TRUE(page.contains("--accent:#12ABCD}"));
    EXPECT_TRUE(page.contains("<img class=\"logo\" alt=\"\" src=\"data:image/png;base64,"));

    // What a browser makes of it: the same elements, no script, and a
    // picture kept for a person to look at.
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        return;
    const QStringList browser
        = { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
              QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")) };
    const auto dom = run(chromium,
        browser + QStringList { QStringLiteral("--dump-dom"), QUrl::fromLocalFile(path).toString() });
    ASSERT_TRUE(dom);
    const QString tree = QString::fromUtf8(dom->out);
    if (!tree.isEmpty()) {
        EXPECT_EQ(tree.count(QStringLiteral("<h1")), 1);
        EXPECT_EQ(tree.count(QStringLiteral("<img")), 5);
        EXPECT_EQ(tree.count(QStringLiteral("<script")), 0);
        EXPECT_EQ(tree.count(QStringLiteral("<svg")), 0);
        EXPECT_TRUE(tree.contains(QStringLiteral("&lt;img src=x onerror=alert(1)&gt; %1 %2<br>second</h1>")));
    }
    run(chromium,
        browser
            + QStringList {
                QStringLiteral("--screenshot=") + artifactDir() + QStringLiteral("/guide-html.png"),
                QStringLiteral("--window-size=1000,1400"), QUrl::fromLocalFile(path).toString() });
}

TEST(StepExportFormats, HtmlEdgeCases)
{
    ExportOptions options;
    const auto source = [](int index, const ExportItem&) { return QStringLiteral("img%1").arg(index); };
    QList<ExportItem> items(3);
    items[0].callout = Callout::Tip;
    items[0].image = QImage(2, 2, QImage::Format_RGB32); // a block never shows one
    items[1].number = 1;
    items[1].title = QStringLiteral("a&b");
    items[1].image = QImage(2, 2, QImage::Format_RGB32);
    items[2].number = 2;
    const QString page = exportdetail::buildHtmlDocument(QStringLiteral("T"), items, options, source,
        QStringLiteral("<!--head-->"), QStringLiteral("<!--body-->"));
    EXPECT_EQ(page.count(QStringLiteral("<img")), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("<img alt=\"a&amp;b\" src=\"img1\">\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("<!--head--></head>\n<body>\n<main>\n<h1>T</h1>\n")));
    EXPECT_TRUE(page.endsWith(
        QStringLiteral("<div id=\"guide-end\"></div>\n</main>\n<!--body--></body>\n</html>\n")));
    EXPECT_FALSE(page.contains(QStringLiteral("<header")));
    EXPECT_FALSE(page.contains(QStringLiteral("<div class=\"desc\"")));
    EXPECT_FALSE(page.contains(QStringLiteral("<div class=\"callout-body\"")));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"zh-CN\">")));

    options.lang = QStringLiteral("en\"><script>");
    options.cover = true;
    const QString cover = exportdetail::buildHtmlDocument(QStringLiteral("T"), {}, options, source, {}, {});
    EXPECT_TRUE(cover.contains(QStringLiteral("<html lang=\"en&quot;&gt;&lt;script&gt;\">")));
    EXPECT_TRUE(cover.contains(
        QStringLiteral("<header class=\"cover\">\n<h1>T</h1>\n<div class=\"bar\"></div>\n</header>\n")));
}

TEST(StepExportFormats, MarkdownReadByCmarkAndPandoc)
{
    const Corpus corpus = corpusGuide();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Install Guide.md"));
    QString error;
    ASSERT_TRUE(StepDocExporter::writeMarkdown(path, corpus.title, corpus.items, &error, corpus.options))
        << qPrintable(error);
    const QByteArray markdown = readAll(path);
    EXPECT_TRUE(markdown.startsWith("# "));
    EXPECT_FALSE(markdown.startsWith("\xEF\xBB\xBF"));

    const auto cmark = run(QStringLiteral("cmark"), { QStringLiteral("--unsafe") }, markdown);
    ASSERT_TRUE(cmark && cmark->exitCode == 0);
    const QString html = QString::fromUtf8(cmark->out);
    EXPECT_EQ(html.count(QStringLiteral("<h1>")), 1);
    EXPECT_EQ(html.count(QStringLiteral("<h2>")), 4);
    EXPECT_EQ(html.count(QStringLiteral("<h3>")), 1);
    EXPECT_EQ(html.count(QStringLiteral("<blockquote>")), 3);
    EXPECT_FALSE(html.contains(QStringLiteral("onerror")) && html.contains(QStringLiteral("<img src=\"x\"")));
    EXPECT_FALSE(html.contains(QStringLiteral("<script")));
    EXPECT_FALSE(html.contains(QStringLiteral("<svg")));
    EXPECT_FALSE(html.contains(QStringLiteral("href=\"javascript")));
    EXPECT_TRUE(html.contains(QStringLiteral("line200 of the long description")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;img src=x onerror=alert(1)&gt; %1 %2 second</h1>")));

    const QRegularExpression imgSrc(QStringLiteral("<img src=\"([^\"]*)\""));
    QStringList sources;
    for (auto it = imgSrc.globalMatch(html); it.hasNext();)
        sources.append(it.next().captured(1));
    EXPECT_EQ(sources.size(), 4);
    for (const QString& source : sources) {
        const QString file = dir.filePath(QUrl::fromPercentEncoding(source.toUtf8()));
        EXPECT_TRUE(QFileInfo(file).isFile()) << qPrintable(source);
        EXPECT_TRUE(source.startsWith(QStringLiteral("Install%20Guide_images/")));
    }
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Install Guide_images"))).entryList(QDir::Files).size(), 4);

    const auto pandoc = run(QStringLiteral("pandoc"),
        { QStringLiteral("-f"), QStringLiteral("commonmark"), QStringLiteral("-t"), QStringLiteral("html") },
        markdown);
    if (pandoc) {
        ASSERT_EQ(pandoc->exitCode, 0);
        const QString pandocHtml = QString::fromUtf8(pandoc->out);
        EXPECT_EQ(pandocHtml.count(QStringLiteral("<img ")), sources.size());
        EXPECT_FALSE(pandocHtml.contains(QStringLiteral("<script")));
        EXPECT_FALSE(pandocHtml.contains(QStringLiteral("<svg")));
    }

    // A guide without images makes no folder.
    QList<ExportItem> textOnly = { corpus.items.at(3), corpus.items.at(6) };
    const QString plainPath = dir.filePath(QStringLiteral("plain.2024.md"));
    ASSERT_TRUE(
        StepDocExporter::writeMarkdown(plainPath, QStringLiteral("T"), textOnly, &error, ExportOptions()));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("plain.2024_images"))));
}

TEST(StepExportFormats, JsonReadByJq)
{
    const Corpus corpus = corpusGuide();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("setup.json"));
    QString error;
    ASSERT_TRUE(StepDocExporter::writeJson(path, corpus.title, corpus.items, &error, corpus.options))
        << qPrintable(error);
    const auto jq = run(QStringLiteral("jq"),
        { QStringLiteral("-e"), QStringLiteral("-r"),
            QStringLiteral(R"jq(select(.format == "kivrel-guide" and .version == 1 and .stepCount == 5
                and (.items | length) == 8 and .author == "IT team" and .date == "2026-12-15")
                | .items[] | select(.image) | "\(.image) \(.imageWidth) \(.imageHeight)")jq"),
            path });
    ASSERT_TRUE(jq);
    ASSERT_EQ(jq->exitCode, 0) << jq->out.constData();
    const QStringList lines = QString::fromUtf8(jq->out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    for (const QString& line : lines) {
        const QStringList parts = line.split(QLatin1Char(' '));
        QImageReader reader(dir.filePath(parts.at(0)));
        EXPECT_EQ(reader.size(), QSize(parts.at(1).toInt(), parts.at(2).toInt())) << qPrintable(line);
    }
    const QJsonObject root = QJsonDocument::fromJson(readAll(path)).object();
    const QJsonArray items = root.value(QStringLiteral("items")).toArray();
    EXPECT_EQ(root.value(QStringLiteral("title")).toString(), corpus.title);
    EXPECT_EQ(items.at(2).toObject().value(QStringLiteral("title")).toString(), corpus.items.at(2).title);
    EXPECT_EQ(items.at(2).toObject().value(QStringLiteral("label")).toString(), QStringLiteral("2.1"));
    EXPECT_EQ(items.at(4).toObject().value(QStringLiteral("callout")).toString(), QStringLiteral("warning"));
    EXPECT_FALSE(items.at(4).toObject().contains(QStringLiteral("number")));
    EXPECT_TRUE(items.at(7)
                    .toObject()
                    .value(QStringLiteral("descriptionHtml"))
                    .toString()
                    .contains(QStringLiteral("<strong>")));
}

TEST(StepExportFormats, PdfReadByPoppler)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    const Corpus corpus = corpusGuide();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("guide.pdf"));
    QString error;
    ASSERT_TRUE(StepDocExporter::writePdf(path, corpus.title, corpus.items, &error, corpus.options))
        << qPrintable(error);

    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), { path })->out);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Creator:\\s+Kivrel")))) << qPrintable(info);
    // A4 in whole points, as Qt writes the media box.
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842 pts (A4)"))) << qPrintable(info);
    QFile::remove(artifactDir() + QStringLiteral("/guide.pdf"));
    QFile::copy(path, artifactDir() + QStringLiteral("/guide.pdf"));
    const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
    const int pages = pagesLine.match(info).captured(1).toInt();
    EXPECT_GE(pages, 6); // cover, heading and steps, and two 200-line descriptions that continue

    const QString text
        = QString::fromUtf8(run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") })->out);
    EXPECT_TRUE(text.contains(QString::fromUtf8("安装指南"))) << qPrintable(text.left(400));
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8("共\\s*5\\s*步"))));
    EXPECT_TRUE(text.contains(QStringLiteral("onerror=alert(1)")));
    EXPECT_TRUE(text.contains(QStringLiteral("%1 %2")));
    EXPECT_TRUE(text.contains(QStringLiteral("IT team")));
    EXPECT_TRUE(text.contains(QStringLiteral("Save"))); // "first" may come out with a ligature
    for (int i = 1; i <= 200; ++i) {
        const QString line = QStringLiteral("line%1 of the long description").arg(i, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(text.count(line), 2) << qPrintable(line); // in the step and in the warning block
    }

    const QString fonts = QString::fromUtf8(run(QStringLiteral("pdffonts"), { path })->out);
    EXPECT_TRUE(fonts.contains(
        QRegularExpression(QStringLiteral("CJK.*yes"), QRegularExpression::CaseInsensitiveOption)))
        << qPrintable(fonts);
    const QString images
        = QString::fromUtf8(run(QStringLiteral("pdfimages"), { QStringLiteral("-list"), path })->out);
    EXPECT_GE(images.count(QStringLiteral("image ")), 5) << qPrintable(images); // the logo and four shots

    const auto rendered = run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), path,
            dir.filePath(QStringLiteral("page")) });
    ASSERT_TRUE(rendered && rendered->exitCode == 0);
    const QStringList pngs
        = QDir(dir.path()).entryList({ QStringLiteral("page*.png") }, QDir::Files, QDir::Name);
    EXPECT_EQ(pngs.size(), pages);
    for (const QString& png : pngs) {
        const QImage page(dir.filePath(png));
        ASSERT_FALSE(page.isNull());
        int inked = 0;
        for (int y = 0; y < page.height(); y += 2) {
            for (int x = 0; x < page.width(); x += 2)
                inked += qGray(page.pixel(x, y)) < 245;
        }
        EXPECT_GT(inked, 20) << qPrintable(png) << " is blank";
    }
    if (!pngs.isEmpty()) {
        QFile::remove(artifactDir() + QStringLiteral("/guide-pdf-page2.png"));
        QFile::copy(dir.filePath(pngs.value(1, pngs.first())),
            artifactDir() + QStringLiteral("/guide-pdf-page2.png"));
    }
}

// Titles and descriptions of a megabyte (a guide made by hand or by
// another tool) are cut with a visible "…" in the PDF; what comes after
// them is all there.
TEST(StepExportFormats, PdfCutsHugeTextsVisibly)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils is not installed";
    QString words;
    for (int i = 0; words.size() < (1 << 20); ++i)
        words += QStringLiteral("w%1 ").arg(i, 6, 10, QLatin1Char('0'));
    const QString oneWord(1 << 20, QLatin1Char('x'));
    struct Case {
        const char* name;
        QString guideTitle;
        QString stepTitle;
        QString desc;
        QString descRich;
    } cases[] = {
        { "guide title", words, QStringLiteral("first"), {}, {} },
        { "step title", QStringLiteral("Guide"), words, {}, {} },
        { "description", QStringLiteral("Guide"), QStringLiteral("first"), words, {} },
        { "rich description", QStringLiteral("Guide"), QStringLiteral("first"), {},
            QStringLiteral("<p><b>") + words + QStringLiteral("</b></p>") },
        { "one word", QStringLiteral("Guide"), QStringLiteral("first"), oneWord, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportItem huge;
        huge.number = 1;
        huge.title = c.stepTitle;
        huge.desc = c.desc;
        huge.descRich = c.descRich;
        ExportItem after;
        after.number = 2;
        after.title = QStringLiteral("the step after");
        after.desc = QStringLiteral("closing words");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("guide.pdf"));
        QString error;
        ASSERT_TRUE(StepDocExporter::writePdf(path, c.guideTitle, { huge, after }, &error, ExportOptions()))
            << qPrintable(error);
        const QString text
            = QString::fromUtf8(run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") })->out);
        EXPECT_TRUE(text.contains(QChar(0x2026))) << "no visible cut";
        EXPECT_TRUE(text.contains(QStringLiteral("the step after")));
        EXPECT_TRUE(text.contains(QStringLiteral("closing words")));
        if (c.desc == words || !c.descRich.isEmpty()) {
            // The description flows over pages up to the cut, in order.
            EXPECT_TRUE(text.contains(QStringLiteral("w000000")));
            EXPECT_TRUE(text.contains(QStringLiteral("w010000")));
            EXPECT_FALSE(text.contains(QStringLiteral("w100000")));
        }
    }
}

TEST(StepExportFormats, FailuresKeepThePreviousFile)
{
    const Corpus corpus = corpusGuide();
    QTemporaryDir dir;
    // The images folder cannot be made: a file takes its name.
    const QString md = dir.filePath(QStringLiteral("guide.md"));
    const QString json = dir.filePath(QStringLiteral("guide.json"));
    for (const QString& path : { md, json }) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("previous");
    }
    QFile blocker(dir.filePath(QStringLiteral("guide_images")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QString error;
    EXPECT_FALSE(StepDocExporter::writeMarkdown(md, corpus.title, corpus.items, &error, corpus.options));
    EXPECT_TRUE(error.contains(dir.filePath(QStringLiteral("guide_images")))) << qPrintable(error);
    error.clear();
    EXPECT_FALSE(StepDocExporter::writeJson(json, corpus.title, corpus.items, &error, corpus.options));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(md), QByteArray("previous"));
    EXPECT_EQ(readAll(json), QByteArray("previous"));

    // A folder that cannot exist: every format fails with a message.
    const QString missing = blocker.fileName() + QStringLiteral("/sub/guide");
    const QList<std::function<bool(const QString&, QString*)>> writers = {
        [&](const QString& p, QString* e) {
            return StepDocExporter::writeHtml(
                p + ".html", corpus.title, corpus.items, 1600, e, corpus.options);
        },
        [&](const QString& p, QString* e) {
            return StepDocExporter::writePdf(p + ".pdf", corpus.title, corpus.items, e, corpus.options);
        },
        [&](const QString& p, QString* e) {
            return StepDocExporter::writeMarkdown(p + ".md", corpus.title, {}, e, corpus.options);
        },
        [&](const QString& p, QString* e) {
            return StepDocExporter::writeJson(p + ".json", corpus.title, {}, e, corpus.options);
        },
    };
    for (const auto& write : writers) {
        error.clear();
        EXPECT_FALSE(write(missing, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(StepExportFormats, FullDiskKeepsThePreviousFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("unshare")).isEmpty())
        GTEST_SKIP() << "no unshare";
    QTemporaryDir dir;
    const QString mount = dir.filePath(QStringLiteral("disk"));
    QDir().mkpath(mount);
    // A 256 KiB disk holding a previous export of each format; the new
    // exports need more room than is left.
    const QString script
        = QStringLiteral("mount -t tmpfs -o size=256k tmpfs \"$0\" || exit 99;"
                         "files='guide.pdf guide.html guide.md guide.json guide.docx guide.pptx guide.zip';"
                         "for f in $files; do echo previous > \"$0/$f\"; done;"
                         "\"$1\" \"$0\" || exit $?;"
                         "for f in $files; do cat \"$0/$f\"; done; ls -A \"$0\" | grep -c tmp;"
                         "ls -A \"$0\" | grep _images || true");
    QProcess process;
    process.start(QStringLiteral("unshare"),
        { QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"), script, mount,
            QStringLiteral(KIVREL_STEPS_EXPORT_CHILD) });
    ASSERT_TRUE(process.waitForFinished(120000));
    if (process.exitCode() == 99)
        GTEST_SKIP() << "no user namespaces for a private tmpfs here";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    // Every previous file is whole, and no temporary file or picture folder
    // is left beside them.
    EXPECT_EQ(process.readAllStandardOutput(), QByteArray("previous\n").repeated(7) + "0\n");
}

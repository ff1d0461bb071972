// The DOCX, PPTX and SCORM packages of a guide, read back by the programs
// people and learning systems open them with: unzip and zipinfo, xmllint,
// python-docx, pandoc, LibreOffice (to PDF, read by poppler) and a headless
// browser playing the learning management system.

#include "ExportCorpus.h"
#include "ExportTools.h"
#include "steps/StepDocExporter.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kivrel::steps;
using namespace kivrel::steps::exportcorpus;
using namespace kivrel::steps::exporttools;

namespace {

using Writer
    = bool (*)(const QString&, const QString&, const QList<ExportItem>&, QString*, const ExportOptions&);

// Debian's interpreter, which sees the python3-docx and python3-websocket packages.
QString python()
{
    return QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                 : QStringLiteral("python3");
}

QString script(const char* name)
{
    return QStringLiteral(KIVREL_STEPS_TEST_SCRIPTS "/") + QLatin1String(name);
}

ExportItem item(int number, int sub, Callout callout, const QString& title, const QString& desc, QSize shot)
{
    ExportItem it;
    it.number = number;
    it.sub = sub;
    it.callout = callout;
    it.title = title;
    it.desc = desc;
    if (shot.isValid())
        it.image = screenshot(shot.width(), shot.height(), QColor(235, 240, 250), quint32(number * 10 + sub));
    return it;
}

// Cover with logo, a step, a sub-step with a list and a link, a tip, a
// second step whose title has markup characters and a line feed, and an
// untitled warning.
Corpus outlineGuide()
{
    Corpus guide;
    guide.title = QStringLiteral("Set up backups & <restore>");
    guide.items.append(item(1, 0, Callout::Plain, QStringLiteral("Open settings"),
        QStringLiteral("Click the gear."), QSize(4000, 3000)));
    ExportItem sub
        = item(1, 1, Callout::Plain, QStringLiteral("Pick a folder"), QString(), QSize(1000, 5000));
    sub.descRich = QStringLiteral("<p>Choose <b>one</b> of <a href=\"https://example.com/\">these</a>:</p>"
                                  "<ul><li>Home</li><li>Disk</li></ul>");
    guide.items.append(sub);
    guide.items.append(item(0, 0, Callout::Tip, QString(), QStringLiteral("Save first"), QSize()));
    guide.items.append(item(2, 0, Callout::Plain, QStringLiteral("Check <it> & done\nthen close"),
        QStringLiteral("Line one\nLine two"), QSize(400, 300)));
    guide.items.append(item(0, 0, Callout::Warning, QString(), QStringLiteral("Do not unplug"), QSize()));
    guide.options.cover = true;
    guide.options.subtitle = QStringLiteral("For new users");
    guide.options.author = QStringLiteral("IT team");
    guide.options.dateText = QStringLiteral("2026-12-15");
    guide.options.logo = corpusGuide().options.logo;
    return guide;
}

struct Written {
    QString path;
    Corpus guide;
};

// Writes each guide with `write` into `dir` as name + suffix.
QList<Written> writeAll(
    Writer write, const QDir& dir, const QString& suffix, const QList<std::pair<QString, Corpus>>& guides)
{
    QList<Written> written;
    for (const auto& [name, guide] : guides) {
        const QString path = dir.filePath(name + suffix);
        QString error;
        EXPECT_TRUE(write(path, guide.title, guide.items, &error, guide.options)) << qPrintable(error);
        written.append({ path, guide });
    }
    return written;
}

QList<std::pair<QString, Corpus>> testGuides()
{
    Corpus empty;
    empty.title = QStringLiteral("Empty");
    return { { QStringLiteral("outline"), outlineGuide() }, { QStringLiteral("corpus"), corpusGuide() },
        { QStringLiteral("empty"), empty } };
}

QJsonObject officeCheck(const QList<Written>& files)
{
    QStringList arguments { script("office_check.py") };
    for (const Written& file : files)
        arguments.append(file.path);
    const auto checked = run(python(), arguments);
    EXPECT_TRUE(checked && checked->exitCode == 0) << (checked ? checked->err.constData() : "no python3");
    return checked ? QJsonDocument::fromJson(checked->out).object() : QJsonObject();
}

void expectUnzipAccepts(const QString& path)
{
    const auto tested = run(QStringLiteral("unzip"), { QStringLiteral("-tq"), path });
    if (!tested)
        return;
    EXPECT_EQ(tested->exitCode, 0) << tested->out.constData();
}

// What every package must be: a sound archive of parsing XML parts whose
// relationships all point at entries.
void expectSoundPackage(const QString& path, const QJsonObject& report)
{
    SCOPED_TRACE(qPrintable(path));
    expectUnzipAccepts(path);
    EXPECT_TRUE(report.value(QStringLiteral("badEntry")).isNull());
    for (const char* list : { "unparsed", "danglingTargets", "undeclared" })
        EXPECT_TRUE(report.value(QLatin1String(list)).toArray().isEmpty()) << list;
}

QStringList texts(const QJsonArray& paragraphs)
{
    QStringList list;
    for (const QJsonValue& paragraph : paragraphs)
        list.append(paragraph.toObject().value(QStringLiteral("text")).toString());
    return list;
}

TEST(StepPackageExport, DocxReadByWordReaders)
{
    QTemporaryDir dir;
    const QList<Written> files
        = writeAll(&StepDocExporter::writeDocx, QDir(dir.path()), ".docx", testGuides());
    if (!QFileInfo::exists(QStringLiteral("/usr/lib/python3/dist-packages/docx")))
        GTEST_SKIP() << "python3-docx is not installed";
    const QJsonObject reports = officeCheck(files);
    for (const Written& file : files) {
        const QJsonObject report = reports.value(file.path).toObject();
        expectSoundPackage(file.path, report);
        EXPECT_TRUE(report.value(QStringLiteral("misordered")).toArray().isEmpty())
            << QJsonDocument(report.value(QStringLiteral("misordered")).toArray()).toJson().constData();
        // A4 with 2 cm margins, in EMU.
        EXPECT_EQ(report.value(QStringLiteral("page")).toArray(), QJsonArray({ 7560310, 10692130, 720090 }));
        QList<int> ids;
        for (const QJsonValue& id : report.value(QStringLiteral("drawingIds")).toArray())
            ids.append(id.toInt());
        EXPECT_EQ(QSet<int>(ids.begin(), ids.end()).size(), ids.size()) << "drawing ids repeat";
    }

    // The worked outline: styles, texts, indents, colours and picture sizes.
    const QJsonObject outline = reports.value(files.at(0).path).toObject();
    const QJsonArray paragraphs = outline.value(QStringLiteral("paragraphs")).toArray();
    QStringList styled;
    for (const QJsonValue& value : paragraphs) {
        const QJsonObject paragraph = value.toObject();
        const QString style = paragraph.value(QStringLiteral("style")).toString();
        if (style != QLatin1String("Normal"))
            styled.append(style + QLatin1Char('|') + paragraph.value(QStringLiteral("text")).toString());
    }
    EXPECT_EQ(styled,
        QStringList({ QStringLiteral("Title|Set up backups & <restore>"),
            QStringLiteral("Subtitle|For new users"), QStringLiteral("Heading 1|1.  Open settings"),
            QStringLiteral("Heading 2|1.1.  Pick a folder"),
            QStringLiteral("Heading 1|2.  Check <it> & done\nthen close") }));
    const QStringList all = texts(paragraphs);
    EXPECT_TRUE(all.contains(QString::fromUtf8("IT team \xC2\xB7 2026-12-15")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("共 3 步")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("提示")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("警告")));
    EXPECT_TRUE(all.contains(QStringLiteral("Line one\nLine two")));
    for (const QJsonValue& value : paragraphs) {
        const QJsonObject paragraph = value.toObject();
        const QString text = paragraph.value(QStringLiteral("text")).toString();
        const QJsonArray indents = paragraph.value(QStringLiteral("indents")).toArray();
        if (text.startsWith(QString::fromUtf8("\u2022  "))) { // a list item of the sub-step
            EXPECT_EQ(indents, QJsonArray({ QStringLiteral("840") })) << qPrintable(text);
            EXPECT_EQ(
                paragraph.value(QStringLiteral("runColors")).toArray().first(), QStringLiteral("6E6E73"));
        }
        if (text.startsWith(QStringLiteral("Choose one of these"))) {
            EXPECT_EQ(indents, QJsonArray({ QStringLiteral("480") }));
            // The link is drawn in the accent colour and underlined.
            const QJsonArray colors = paragraph.value(QStringLiteral("runColors")).toArray();
            const QJsonArray underlined = paragraph.value(QStringLiteral("underlined")).toArray();
            ASSERT_GE(colors.size(), 4);
            EXPECT_EQ(colors.at(3), QStringLiteral("007DFF"));
            EXPECT_TRUE(underlined.at(3).toBool());
            EXPECT_FALSE(underlined.at(0).toBool());
        }
    }
    // Logo at most 3600 twips wide; 4000x3000 and 1000x5000 shots as the
    // sizes the layout fixes; 400x300 at its own size.
    EXPECT_EQ(outline.value(QStringLiteral("pictures")).toArray(),
        QJsonArray({ QJsonArray({ 2286000, 914400 }), QJsonArray({ 6120130, 4590097 }),
            QJsonArray({ 1480000, 7400000 }), QJsonArray({ 3810000, 2857500 }) }));

    // The hostile corpus: its texts survive as text; the empty guide is a title and a count.
    const QStringList corpusTexts
        = texts(reports.value(files.at(1).path).toObject().value("paragraphs").toArray());
    EXPECT_TRUE(
        corpusTexts.contains(QString::fromUtf8("安装指南 <img src=x onerror=alert(1)> %1 %2\nsecond")));
    EXPECT_TRUE(corpusTexts.contains(QStringLiteral("<script>alert(1)</script>")));
    EXPECT_TRUE(corpusTexts.contains(QStringLiteral("1.  \"><svg onload=alert(1)>")));
    EXPECT_EQ(texts(reports.value(files.at(2).path).toObject().value("paragraphs").toArray()),
        QStringList({ QStringLiteral("Empty"), QString::fromUtf8("共 0 步") }));
    EXPECT_EQ(reports.value(files.at(2).path).toObject().value("names").toArray().size(), 5);

    // pandoc reads the same titles.
    const auto plain = run(QStringLiteral("pandoc"),
        { QStringLiteral("-f"), QStringLiteral("docx"), QStringLiteral("-t"), QStringLiteral("plain"),
            files.at(0).path });
    if (plain) {
        ASSERT_EQ(plain->exitCode, 0) << plain->err.constData();
        const QString text = QString::fromUtf8(plain->out);
        for (const char* expected : { "Set up backups & <restore>", "1. Open settings", "1.1. Pick a folder",
                 "Save first", "Do not unplug" })
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << qPrintable(text);
    }
}

TEST(StepPackageExport, PptxSlidesAndParts)
{
    QTemporaryDir dir;
    Corpus fit;
    fit.title = QStringLiteral("Fit");
    fit.items.append(
        item(1, 0, Callout::Plain, QStringLiteral("Wide"), QStringLiteral("with text"), QSize(1600, 900)));
    fit.items.append(item(2, 0, Callout::Plain, QStringLiteral("Very wide"), QString(), QSize(4000, 500)));
    Corpus noLogo = outlineGuide();
    noLogo.options.logo = QImage();
    QList<std::pair<QString, Corpus>> guides = testGuides();
    guides.append({ QStringLiteral("fit"), fit });
    guides.append({ QStringLiteral("nologo"), noLogo });
    const QList<Written> files = writeAll(&StepDocExporter::writePptx, QDir(dir.path()), ".pptx", guides);
    const QJsonObject reports = officeCheck(files);
    for (const Written& file : files)
        expectSoundPackage(file.path, reports.value(file.path).toObject());

    const auto slidesOf
        = [&](int file) { return reports.value(files.at(file).path).toObject().value("slides").toArray(); };
    const auto shape = [](const QJsonArray& slides, int slide, int index) {
        return slides.at(slide).toArray().at(index).toObject();
    };
    // Outline: cover, two steps, tip, step, warning.
    const QJsonArray outline = slidesOf(0);
    ASSERT_EQ(outline.size(), 6);
    EXPECT_EQ(shape(outline, 0, 0).value("kind"), QStringLiteral("pic"));
    EXPECT_EQ(shape(outline, 0, 1).value("paragraphs").toArray(),
        QJsonArray({ QStringLiteral("Set up backups & <restore>") }));
    EXPECT_EQ(shape(outline, 1, 1).value("paragraphs").toArray(),
        QJsonArray({ QStringLiteral("1.  Open settings") }));
    EXPECT_EQ(shape(outline, 2, 1).value("paragraphs").toArray(),
        QJsonArray({ QStringLiteral("1.1.  Pick a folder") }));
    // The sub-step has no plain description: its picture starts under the title.
    EXPECT_EQ(shape(outline, 2, 2).value("box").toArray().at(1), 960000);
    EXPECT_EQ(shape(outline, 3, 2).value("paragraphs").toArray(), QJsonArray({ QString::fromUtf8("提示") }));
    EXPECT_EQ(shape(outline, 4, 1).value("paragraphs").toArray(),
        QJsonArray({ QStringLiteral("2.  Check <it> & done"), QStringLiteral("then close") }));
    // Shape ids are unique on each slide.
    for (const QJsonValue& slide : outline) {
        QSet<int> ids;
        for (const QJsonValue& s : slide.toArray())
            ids.insert(s.toObject().value("id").toInt());
        EXPECT_EQ(ids.size(), slide.toArray().size());
    }
    // No cover and no items: one empty slide.
    const QJsonArray empty = slidesOf(2);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty.at(0).toArray().isEmpty());
    // A 1600x900 shot under a description, and a very wide one.
    const QJsonArray fitted = slidesOf(3);
    EXPECT_EQ(shape(fitted, 0, 3).value("box").toArray(), QJsonArray({ 1724444, 1660000, 8743111, 4918000 }));
    EXPECT_EQ(shape(fitted, 1, 2).value("box").toArray().at(0), 457200);
    EXPECT_EQ(shape(fitted, 1, 2).value("box").toArray().at(2), 11277600);
    // A cover without a logo starts with the title box, id 2.
    EXPECT_EQ(shape(slidesOf(4), 0, 0).value("id").toInt(), 2);
    EXPECT_EQ(shape(slidesOf(4), 0, 0).value("kind"), QStringLiteral("sp"));
}

TEST(StepPackageExport, OpenedByLibreOffice)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "LibreOffice or poppler-utils is not installed";
    QTemporaryDir dir;
    const QList<std::pair<QString, Corpus>> guides = testGuides();
    const QList<Written> documents
        = writeAll(&StepDocExporter::writeDocx, QDir(dir.path()), "-doc.docx", guides);
    const QList<Written> decks
        = writeAll(&StepDocExporter::writePptx, QDir(dir.path()), "-deck.pptx", guides);
    // One start of LibreOffice for every file, with a profile of its own.
    QStringList arguments { QStringLiteral("-env:UserInstallation=file://")
            + dir.filePath(QStringLiteral("profile")),
        QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
        QStringLiteral("--outdir"), dir.filePath(QStringLiteral("pdf")) };
    for (const Written& file : documents + decks)
        arguments.append(file.path);
    const auto converted = run(soffice, arguments);
    ASSERT_TRUE(converted && converted->exitCode == 0) << (converted ? converted->err.constData() : "");
    const auto pdfOf = [&](const Written& file) {
        return dir.filePath(
            QStringLiteral("pdf/") + QFileInfo(file.path).completeBaseName() + QStringLiteral(".pdf"));
    };
    const auto pdfText = [](const QString& pdf, int page) {
        QStringList arguments { QStringLiteral("-enc"), QStringLiteral("UTF-8") };
        if (page > 0)
            arguments += { QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page) };
        const auto text
            = run(QStringLiteral("pdftotext"), arguments + QStringList { pdf, QStringLiteral("-") });
        return text ? QString::fromUtf8(text->out).simplified() : QString();
    };
    const auto pages = [](const QString& pdf) {
        const auto info = run(QStringLiteral("pdfinfo"), { pdf });
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                                  .match(QString::fromUtf8(info ? info->out : ""));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    const auto images = [](const QString& pdf) { // pictures, not their transparency masks
        const auto list = run(QStringLiteral("pdfimages"), { QStringLiteral("-list"), pdf });
        int count = 0;
        for (const QString& line : QString::fromUtf8(list ? list->out : "").split(QLatin1Char('\n')))
            count += line.simplified().section(QLatin1Char(' '), 2, 2) == QLatin1String("image") ? 1 : 0;
        return count;
    };
    // Kept for a person to look at.
    const QString artifacts = QStringLiteral(KIVREL_STEPS_ARTIFACTS);
    QDir().mkpath(artifacts);
    for (const Written& file : documents + decks) {
        ASSERT_TRUE(QFileInfo::exists(pdfOf(file))) << qPrintable(file.path) << " was not converted";
        for (const QString& path : { file.path, pdfOf(file) }) {
            const QString kept = artifacts + QStringLiteral("/guide-") + QFileInfo(path).fileName();
            QFile::remove(kept);
            QFile::copy(path, kept);
        }
    }

    // The documents: titles, step headings and the count line.
    const QString outlineText = pdfText(pdfOf(documents.at(0)), 0);
    for (const char* expected : { "Set up backups & <restore>", "1. Open settings", "1.1. Pick a folder",
             "Do not unplug", "IT team" })
        EXPECT_TRUE(outlineText.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                       << qPrintable(outlineText);
    EXPECT_EQ(images(pdfOf(documents.at(0))), 4);
    const QString corpusText = pdfText(pdfOf(documents.at(1)), 0);
    // poppler joins the count line's CJK characters and digit without spaces.
    EXPECT_TRUE(QString(outlineText).remove(QLatin1Char(' ')).contains(QString::fromUtf8("共3步")));
    EXPECT_TRUE(QString(corpusText).remove(QLatin1Char(' ')).contains(QString::fromUtf8("共5步")));
    EXPECT_TRUE(corpusText.contains(QStringLiteral("line200 of the long description")));
    EXPECT_TRUE(
        pdfText(pdfOf(documents.at(2)), 0).remove(QLatin1Char(' ')).contains(QString::fromUtf8("共0步")));

    // The decks: one page per slide, each with its title, and the pictures.
    const QStringList outlineTitles { QStringLiteral("Set up backups"), QStringLiteral("1. Open settings"),
        QStringLiteral("1.1. Pick a folder"), QString::fromUtf8("提示"),
        QStringLiteral("2. Check <it> & done"), QString::fromUtf8("警告") };
    ASSERT_EQ(pages(pdfOf(decks.at(0))), outlineTitles.size());
    for (int page = 1; page <= outlineTitles.size(); ++page) {
        EXPECT_TRUE(pdfText(pdfOf(decks.at(0)), page).contains(outlineTitles.at(page - 1)))
            << page << ": " << qPrintable(pdfText(pdfOf(decks.at(0)), page));
    }
    EXPECT_EQ(images(pdfOf(decks.at(0))), 4);
    EXPECT_EQ(pages(pdfOf(decks.at(1))), 1 + corpusGuide().items.size());
    EXPECT_EQ(pages(pdfOf(decks.at(2))), 1);
}

TEST(StepPackageExport, ScormManifestDeclaresTheEntries)
{
    QTemporaryDir dir;
    Corpus twice = outlineGuide();
    // Items that share a number and sub-number still get entries of their own.
    twice.items.append(twice.items.at(0));
    twice.items.append(twice.items.at(1));
    Corpus empty;
    empty.title = QStringLiteral("Empty");
    const QList<Written> files = writeAll(&StepDocExporter::writeScorm, QDir(dir.path()), ".zip",
        { { QStringLiteral("outline"), outlineGuide() }, { QStringLiteral("twice"), twice },
            { QStringLiteral("empty"), empty }, { QStringLiteral("again"), outlineGuide() } });
    const QJsonObject reports = officeCheck(files);
    const auto report = [&](int i) { return reports.value(files.at(i).path).toObject(); };
    const auto strings = [](const QJsonValue& value) {
        QStringList list;
        for (const QJsonValue& v : value.toArray())
            list.append(v.toString());
        return list;
    };
    for (int i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(qPrintable(files.at(i).path));
        const QJsonObject r = report(i);
        expectUnzipAccepts(files.at(i).path);
        EXPECT_TRUE(r.value("badEntry").isNull());
        EXPECT_TRUE(r.value("stored").toBool());
        EXPECT_TRUE(r.value("utf8Flag").toBool());
        EXPECT_TRUE(r.value("manifestParses").toBool());
        EXPECT_EQ(
            r.value("rootTag"), QStringLiteral("{http://www.imsproject.org/xsd/imscp_rootv1p1p2}manifest"));
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^kivrel-guide-[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"))
                .match(r.value("identifier").toString())
                .hasMatch());
        EXPECT_EQ(r.value("schemaLocation").toString().split(QLatin1Char(' ')).size(), 6);
        EXPECT_EQ(r.value("defaultOrg"), QStringLiteral("org1"));
        EXPECT_EQ(r.value("itemRef"), QStringLiteral("res1"));
        EXPECT_EQ(strings(r.value("resource")),
            QStringList({ QStringLiteral("res1"), QStringLiteral("webcontent"), QStringLiteral("sco"),
                QStringLiteral("index.html") }));
        // Every declared file is an entry, and every entry but the manifest is declared once.
        QStringList entries = strings(r.value("names"));
        entries.removeOne(QStringLiteral("imsmanifest.xml"));
        const QStringList declared = strings(r.value("files"));
        EXPECT_EQ(QSet<QString>(declared.begin(), declared.end()).size(), declared.size());
        EXPECT_EQ(
            QSet<QString>(declared.begin(), declared.end()), QSet<QString>(entries.begin(), entries.end()));
    }
    EXPECT_EQ(strings(report(0).value("titles")),
        QStringList(
            { QStringLiteral("Set up backups & <restore>"), QStringLiteral("Set up backups & <restore>") }));
    EXPECT_TRUE(readAll(files.at(0).path).contains("<title>Set up backups &amp; &lt;restore&gt;</title>"));
    EXPECT_EQ(strings(report(0).value("files")),
        QStringList({ QStringLiteral("index.html"), QStringLiteral("images/step-01.png"),
            QStringLiteral("images/step-01-1.png"), QStringLiteral("images/step-02.png"),
            QStringLiteral("images/logo.png") }));
    EXPECT_EQ(strings(report(1).value("files")).size(), 7);
    EXPECT_EQ(strings(report(2).value("files")), QStringList({ QStringLiteral("index.html") }));
    // Two exports differ only in the identifier.
    EXPECT_NE(report(0).value("identifier"), report(3).value("identifier"));

    // The page shows what the package holds: every picture it names is an entry.
    const auto listed = run(
        QStringLiteral("unzip"), { QStringLiteral("-p"), files.at(1).path, QStringLiteral("index.html") });
    ASSERT_TRUE(listed);
    const QStringList entries = strings(report(1).value("names"));
    QRegularExpressionMatchIterator sources
        = QRegularExpression(QStringLiteral("src=\"([^\"]+)\"")).globalMatch(QString::fromUtf8(listed->out));
    int pictures = 0;
    while (sources.hasNext()) {
        const QString source = sources.next().captured(1);
        EXPECT_TRUE(entries.contains(source)) << qPrintable(source);
        ++pictures;
    }
    EXPECT_EQ(pictures, 6); // five shots and the logo
}

TEST(StepPackageExport, ScormPageReportsProgressToTheLms)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "chromium is not installed";
    QTemporaryDir dir;
    const Corpus guide = outlineGuide();
    const QString path = dir.filePath(QStringLiteral("guide.zip"));
    QString error;
    ASSERT_TRUE(StepDocExporter::writeScorm(path, guide.title, guide.items, &error, guide.options))
        << qPrintable(error);
    const auto driven = run(python(), { script("scorm_runtime.py"), path, chromium, dir.path() });
    ASSERT_TRUE(driven && driven->exitCode == 0) << (driven ? driven->err.constData() : "no python3");
    const QJsonObject report = QJsonDocument::fromJson(driven->out).object();
    const auto calls = [](const QJsonObject& state) {
        QStringList list;
        for (const QJsonValue& call : state.value("log").toArray()) {
            QStringList parts;
            for (const QJsonValue& part : call.toArray())
                parts.append(part.toString());
            list.append(parts.join(QLatin1Char(' ')));
        }
        return list;
    };
    const QStringList opening { QStringLiteral("LMSInitialize "),
        QStringLiteral("LMSGetValue cmi.core.lesson_status"),
        QStringLiteral("LMSSetValue cmi.core.lesson_status incomplete"), QStringLiteral("LMSCommit ") };
    const QStringList completing { QStringLiteral("LMSSetValue cmi.core.lesson_status completed"),
        QStringLiteral("LMSCommit ") };
    const QStringList leaving { QStringLiteral("LMSCommit "), QStringLiteral("LMSFinish ") };
    // With and without IntersectionObserver (the scroll fallback): incomplete
    // until the end is seen, completed once, finished once on leaving.
    for (const char* top : { "top-lms.html", "top-noio.html" }) {
        SCOPED_TRACE(top);
        const QJsonObject run = report.value(QLatin1String(top)).toObject();
        EXPECT_EQ(calls(run.value("beforeScroll").toObject()), opening);
        EXPECT_EQ(calls(run.value("after").toObject()), opening + completing + leaving);
        EXPECT_EQ(run.value("after").toObject().value("messages").toArray(),
            QJsonArray({ QStringLiteral("ready") }));
    }
    // Already passed: nothing is set, but leaving still commits and finishes.
    EXPECT_EQ(calls(report.value("top-passed.html").toObject()),
        QStringList(
            { QStringLiteral("LMSInitialize "), QStringLiteral("LMSGetValue cmi.core.lesson_status") })
            + leaving);
    // No API anywhere, or a parent of another origin: no call and no error.
    for (const char* top : { "top-noapi.html", "top-cross.html" }) {
        SCOPED_TRACE(top);
        const QJsonObject state = report.value(QLatin1String(top)).toObject();
        EXPECT_TRUE(calls(state).isEmpty());
        EXPECT_EQ(state.value("messages").toArray(), QJsonArray({ QStringLiteral("ready") }));
    }
    // The error probe itself reports what a broken script does.
    EXPECT_TRUE(report.value("top-broken.html")
                    .toObject()
                    .value("messages")
                    .toArray()
                    .first()
                    .toString()
                    .startsWith(QStringLiteral("error:")));
}

TEST(StepPackageExport, FailedExportsKeepThePreviousFile)
{
    QTemporaryDir dir;
    const Corpus guide = outlineGuide();
    const QList<std::pair<const char*, Writer>> writers = { { "guide.docx", &StepDocExporter::writeDocx },
        { "guide.pptx", &StepDocExporter::writePptx }, { "guide.zip", &StepDocExporter::writeScorm } };
    for (const auto& [name, write] : writers) {
        SCOPED_TRACE(name);
        QString error;
        // A folder that does not exist: the system's reason.
        EXPECT_FALSE(write(dir.filePath(QStringLiteral("missing/") + QLatin1String(name)), guide.title,
            guide.items, &error, guide.options));
        EXPECT_EQ(error, QStringLiteral("No such file or directory"));
        // A previous file, and a disk that fills while the new archive is
        // written: the export fails and the file stays byte for byte.
        const QString path = dir.filePath(QLatin1String(name));
        QFile previous(path);
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous export");
        previous.close();
        error.clear();
        {
            kivrel::test::FileSizeLimit full(2048);
            EXPECT_FALSE(write(path, guide.title, guide.items, &error, guide.options));
        }
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(readAll(path), QByteArray("previous export"));
        // Once there is room the export replaces it, keeping its permissions,
        // even with a folder standing where its temporary usually goes.
        ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".tmp/held")));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        EXPECT_TRUE(write(path, guide.title, guide.items, &error, guide.options)) << qPrintable(error);
        EXPECT_TRUE(readAll(path).startsWith("PK"));
        EXPECT_EQ(QFileInfo(path).permissions() & QFile::Permissions(0x7077),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
        EXPECT_TRUE(QFileInfo(path + QStringLiteral(".tmp/held")).isDir());
        EXPECT_EQ(
            QDir(dir.path())
                .entryList({ QLatin1String(name) + QStringLiteral(".*") }, QDir::AllEntries | QDir::Hidden),
            QStringList { QLatin1String(name) + QStringLiteral(".tmp") });
    }
}

} // namespace

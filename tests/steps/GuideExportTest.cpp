// What a whole-guide export is made from: the items of the visible steps,
// the options taken from the cover, the proposed file names, and cancelled
// writes that leave the target as it was.

#include "ExportTools.h"
#include "steps/GuideExport.h"
#include "steps/StepDocStore.h"
#include "steps/StepTitles.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivrel::steps {
namespace {

QImage picture(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

Step step(const QString& image, const QString& title, bool hidden = false, bool sub = false,
    Callout callout = Callout::Plain)
{
    Step s;
    s.id = newStepId();
    s.image = image;
    s.title = title;
    s.hidden = hidden;
    s.sub = sub;
    s.callout = callout;
    s.click = QPointF(-1, -1);
    return s;
}

StepDocument guide(int imageSteps)
{
    StepDocument doc;
    doc.title = QStringLiteral("指南");
    doc.created = QDateTime(QDate(2026, 3, 4), QTime(9, 30));
    for (int i = 1; i <= imageSteps; ++i)
        doc.steps.append(step(QStringLiteral("step-%1.png").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("第 %1 步").arg(i)));
    return doc;
}

StepImageSource pictures()
{
    return [](const QString& name) {
        return name == QLatin1String("missing.png") ? QImage() : picture(320, 200, Qt::darkCyan);
    };
}

TEST(GuideExport, ItemsFollowTheNumbersOfTheStepList)
{
    StepDocument doc;
    Step untitledText = step(QString(), QString());
    untitledText.desc = QStringLiteral("正文");
    untitledText.descRich = QStringLiteral("<p><b>正文</b></p>");
    doc.steps = {
        step(QStringLiteral("a.png"), QStringLiteral("一")),
        step(QStringLiteral("h.png"), QStringLiteral("隐藏"), true),
        step(QStringLiteral("b.png"), QStringLiteral("二")),
        step(QStringLiteral("c.png"), QStringLiteral("三")),
        step(QStringLiteral("d.png"), QStringLiteral("三之一"), false, true),
        untitledText,
        step(QString(), QString(), false, false, Callout::Tip),
        step(QStringLiteral("e.png"), QStringLiteral("带图的提示"), false, false, Callout::Warning),
        step(QStringLiteral("missing.png"), QStringLiteral("缺图")),
    };
    const QList<ExportItem> items = buildExportItems(doc, QString(), pictures());
    struct Expected {
        QString label;
        QString title;
        Callout callout;
        bool image;
    };
    const QList<Expected> expected = {
        { QStringLiteral("1"), QStringLiteral("一"), Callout::Plain, true },
        { QStringLiteral("2"), QStringLiteral("二"), Callout::Plain, true },
        { QStringLiteral("3"), QStringLiteral("三"), Callout::Plain, true },
        { QStringLiteral("3.1"), QStringLiteral("三之一"), Callout::Plain, true },
        { QStringLiteral("4"), defaultStepTitle(untitledText), Callout::Plain, false },
        { QString(), QString(), Callout::Tip, false },
        { QStringLiteral("5"), QStringLiteral("带图的提示"), Callout::Plain, true },
        { QStringLiteral("6"), QStringLiteral("缺图"), Callout::Plain, false },
    };
    ASSERT_EQ(items.size(), expected.size());
    EXPECT_FALSE(defaultStepTitle(untitledText).isEmpty());
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items.at(i).label(), expected.at(i).label);
        EXPECT_EQ(items.at(i).title, expected.at(i).title);
        EXPECT_EQ(items.at(i).callout, expected.at(i).callout);
        EXPECT_EQ(!items.at(i).image.isNull(), expected.at(i).image);
    }
    EXPECT_EQ(items.at(0).image.size(), QSize(320, 200)) << "rendered at full size";
    EXPECT_EQ(items.at(4).desc, QStringLiteral("正文"));
    EXPECT_EQ(items.at(4).descRich, QStringLiteral("<p><b>正文</b></p>"));
}

TEST(GuideExport, ItemsStopOnceCancelled)
{
    const StepDocument doc = guide(6);
    std::atomic<bool> cancel { false };
    QList<int> seen;
    const QList<ExportItem> items
        = buildExportItems(doc, QString(), pictures(), &cancel, [&](int done, int total) {
              seen.append(done);
              EXPECT_EQ(total, 6);
              if (done == 2)
                  cancel = true;
          });
    EXPECT_EQ(items.size(), 2);
    EXPECT_EQ(seen, (QList<int> { 1, 2 }));
}

TEST(GuideExport, OptionsFromTheCover)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(
        StepDocStore::writeImage(dir.path(), QStringLiteral("cover-logo.png"), picture(40, 30, Qt::red)));
    struct Case {
        const char* name;
        QString accent;
        QString date;
        QDateTime created;
        bool enabled;
        QString logo;
        QColor wantAccent;
        QString wantDate;
        bool wantLogo;
    };
    const QDateTime created(QDate(2026, 3, 4), QTime(23, 59));
    const QColor fallback(0x00, 0x7D, 0xFF);
    const QList<Case> cases = {
        { "not a colour", QStringLiteral("#12345"), QString(), created, true, QString(), fallback,
            QStringLiteral("2026-03-04"), false },
        { "empty accent", QString(), QStringLiteral("  "), created, false, QStringLiteral("cover-logo.png"),
            fallback, QStringLiteral("2026-03-04"), false },
        { "lower-case hex", QStringLiteral("#12abcd"), QStringLiteral(" 2025 年春 "), created, true,
            QStringLiteral("cover-logo.png"), QColor(0x12, 0xAB, 0xCD), QStringLiteral("2025 年春"), true },
        { "no creation time", QStringLiteral("#FF0000"), QString(), QDateTime(), true,
            QStringLiteral("gone.png"), QColor(Qt::red), QString(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepDocument doc;
        doc.created = c.created;
        doc.cover.enabled = c.enabled;
        doc.cover.subtitle = QStringLiteral("副标题");
        doc.cover.author = QStringLiteral("<b>作者</b>");
        doc.cover.accent = c.accent;
        doc.cover.dateText = c.date;
        doc.cover.logo = c.logo;
        const ExportOptions options = exportOptionsFor(doc, dir.path());
        EXPECT_EQ(options.cover, c.enabled);
        EXPECT_EQ(options.subtitle, QStringLiteral("副标题"));
        EXPECT_EQ(options.author, QStringLiteral("<b>作者</b>")) << "markup is escaped by the writers";
        EXPECT_EQ(options.accent, c.wantAccent);
        EXPECT_EQ(options.dateText, c.wantDate);
        EXPECT_EQ(!options.logo.isNull(), c.wantLogo);
        EXPECT_TRUE(options.lang.isEmpty());
        EXPECT_EQ(options.cancel, nullptr);
    }
}

TEST(GuideExport, ProposedFileNames)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    struct Case {
        QString title;
        QString suffix;
        QString expected;
    };
    const QList<Case> cases = {
        { QStringLiteral("a/b:c"), QStringLiteral("pdf"), QStringLiteral("a-b-c.pdf") },
        { QStringLiteral("x\\y*z?\"<>|"), QStringLiteral("md"), QStringLiteral("x-y-z-----.md") },
        { QStringLiteral("   "), QStringLiteral("html"), QStringLiteral("steps.html") },
        { QString(), QStringLiteral("zip"), QStringLiteral("steps.zip") },
        { QStringLiteral("  指南  "), QStringLiteral("docx"), QStringLiteral("指南.docx") },
        { QString(100, u'长'), QStringLiteral("pptx"), QString(80, u'长') + QStringLiteral(".pptx") },
        // The 80th character is an emoji: kept whole, not cut in half.
        { QString(79, u'a') + emoji + QStringLiteral("bbb"), QStringLiteral("json"),
            QString(79, u'a') + emoji + QStringLiteral(".json") },
        { emoji.repeated(100), QStringLiteral("pdf"), emoji.repeated(80) + QStringLiteral(".pdf") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const QString name = exportFileName(c.title, c.suffix);
        EXPECT_EQ(name, c.expected);
        EXPECT_TRUE(name.isValidUtf16()) << "no surrogate half left";
    }
}

// Every format with the cancel flag raised before the writer starts and
// while it writes: nothing replaces the file that was there, no images
// folder is left beside it, and the error is empty.
TEST(GuideExport, CancelledWritesLeaveTheTargetAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const StepDocument doc = guide(3);
    const QList<ExportItem> items = buildExportItems(doc, QString(), pictures());
    const QByteArray old("the file that was there\n");
    for (int f = 0; f <= int(GuideFormat::Json); ++f) {
        const auto format = GuideFormat(f);
        SCOPED_TRACE(exportSuffix(format).toStdString());
        const QString path = dir.filePath(QStringLiteral("out-%1.%2").arg(f).arg(exportSuffix(format)));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(old);
        }
        std::atomic<bool> cancel { true };
        ExportOptions options;
        options.cover = true;
        options.cancel = &cancel;
        QString error = QStringLiteral("untouched");
        EXPECT_FALSE(writeGuide(format, path, doc.title, items, options, &error));
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();

        // The writers' own checks, past writeGuide's first one.
        error = QStringLiteral("untouched");
        bool ok = true;
        switch (format) {
        case GuideFormat::Html:
            ok = StepDocExporter::writeHtml(path, doc.title, items, 800, &error, options);
            break;
        case GuideFormat::Pdf:
            ok = StepDocExporter::writePdf(path, doc.title, items, &error, options);
            break;
        case GuideFormat::Markdown:
            ok = StepDocExporter::writeMarkdown(path, doc.title, items, &error, options);
            break;
        case GuideFormat::Docx:
            ok = StepDocExporter::writeDocx(path, doc.title, items, &error, options);
            break;
        case GuideFormat::Pptx:
            ok = StepDocExporter::writePptx(path, doc.title, items, &error, options);
            break;
        case GuideFormat::Scorm:
            ok = StepDocExporter::writeScorm(path, doc.title, items, &error, options);
            break;
        case GuideFormat::Json:
            ok = StepDocExporter::writeJson(path, doc.title, items, &error, options);
            break;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(exporttools::readAll(path), old);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out-%1_images").arg(f))));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
        int(GuideFormat::Json) + 1)
        << "no temporary file left behind";
}

// The job as the editor runs it: cancelled while the items are made, it
// writes nothing; left alone, it writes the file and reports the writing
// as the last step of its progress.
TEST(GuideExport, JobCancelledWhileRenderingWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GuideExportJob job;
    job.doc = guide(4);
    job.dir = dir.path();
    for (const Step& s : job.doc.steps)
        ASSERT_TRUE(StepDocStore::writeImage(dir.path(), s.image, picture(200, 120, Qt::blue)));
    job.format = GuideFormat::Pdf;
    job.path = dir.filePath(QStringLiteral("guide.pdf"));
    job.title = QStringLiteral("指南");

    std::atomic<bool> cancel { false };
    GuideExportResult result = runGuideExport(job, &cancel, [&](int done, int total) {
        EXPECT_EQ(total, 5);
        if (done == 1)
            cancel = true;
    });
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(job.path));

    cancel = false;
    QList<int> seen;
    result = runGuideExport(job, &cancel, [&](int done, int) { seen.append(done); });
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(seen, (QList<int> { 1, 2, 3, 4, 5 }));
    EXPECT_TRUE(exporttools::readAll(job.path).startsWith("%PDF"));
}

} // namespace
} // namespace kivrel::steps

// The demo data the window scenes open: the four-step guide written through
// the guide store and the twelve-record history written through the history
// store, both read back as the windows would read them.

#include "devtools/history/DemoHistory.h"
#include "devtools/render/HistoryScenes.h"
#include "devtools/render/StepScenes.h"
#include "history/CaptureHistory.h"
#include "history/HistoryQuery.h"
#include "steps/StepDocStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kivrel;

namespace {

QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    return reader.read();
}

// The box of the pixels in which two pictures of one size differ.
QRect differingBox(const QImage& a, const QImage& b)
{
    QRect box;
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            if (first.pixel(x, y) != second.pixel(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// Switches the working folder for a scope.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& path)
        : m_previous(QDir::currentPath())
    {
        QDir::setCurrent(path);
    }
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    QString m_previous;
};

} // namespace

TEST(DemoGuide, FourStepsThroughTheGuideStore)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = render::buildDemoGuide(root.filePath(QStringLiteral("guides")));
    ASSERT_FALSE(folder.isEmpty());
    steps::StepDocument guide;
    QString error;
    ASSERT_TRUE(steps::StepDocStore::load(folder, &guide, &error)) << error.toStdString();
    EXPECT_EQ(guide.title, QStringLiteral("Turn on email alerts"));
    EXPECT_EQ(guide.appName, QStringLiteral("Acme"));
    EXPECT_EQ(guide.scope, steps::RecordScope::App);
    const struct {
        const char* id;
        const char* image;
        const char* title;
        QPointF click;
    } expected[] = {
        { "s1", "step-001.png", "Open Settings", QPointF(1118, 28) },
        { "s2", "step-002.png", "Select Notifications", QPointF(110, 167) },
        { "s3", "step-003.png", "Turn on Email alerts", QPointF(1079, 197) },
        { "s4", "step-004.png", "Click Save changes", QPointF(1000, 588) },
    };
    ASSERT_EQ(guide.steps.size(), 4);
    QList<QImage> shots;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const steps::Step& step = guide.steps.at(i);
        EXPECT_EQ(step.id, QLatin1String(expected[i].id));
        EXPECT_EQ(step.image, QLatin1String(expected[i].image));
        EXPECT_EQ(step.title, QLatin1String(expected[i].title));
        EXPECT_EQ(step.click, expected[i].click);
        EXPECT_EQ(step.app, QStringLiteral("Acme"));
        EXPECT_EQ(step.kind, steps::StepKind::Click);
        // The click marker: one circle of radius 26 around the click.
        const QJsonArray marks = QJsonDocument::fromJson(step.ann.toUtf8()).array();
        ASSERT_EQ(marks.size(), 1) << step.ann.toStdString();
        const QJsonObject mark = marks.at(0).toObject();
        EXPECT_EQ(mark.value(QStringLiteral("type")).toString(), QStringLiteral("circle"));
        EXPECT_DOUBLE_EQ(mark.value(QStringLiteral("startX")).toDouble(), expected[i].click.x() - 26);
        EXPECT_DOUBLE_EQ(mark.value(QStringLiteral("startY")).toDouble(), expected[i].click.y() - 26);
        EXPECT_DOUBLE_EQ(mark.value(QStringLiteral("endX")).toDouble(), expected[i].click.x() + 26);
        EXPECT_DOUBLE_EQ(mark.value(QStringLiteral("endY")).toDouble(), expected[i].click.y() + 26);
        shots << readPng(QDir(folder).filePath(step.image));
        EXPECT_EQ(shots.last().size(), QSize(1200, 760));
    }
    // The home page, then the notifications page twice alike; the last only
    // with its e-mail switch on (its track and knob, nothing else).
    EXPECT_FALSE(differingBox(shots[0], shots[1]).isEmpty());
    EXPECT_TRUE(differingBox(shots[1], shots[2]).isEmpty());
    const QRect changed = differingBox(shots[2], shots[3]);
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_TRUE(QRect(1049, 182, 60, 30).contains(changed))
        << changed.x() << ',' << changed.y() << ' ' << changed.width() << 'x' << changed.height();
    // The switch: a blue track left of the knob when on, a grey one right
    // of it when off.
    EXPECT_EQ(shots[3].pixel(1062, 197), QColor(0x00, 0x71, 0xE3).rgba());
    EXPECT_EQ(shots[2].pixel(1098, 197), QColor(0xCE, 0xD2, 0xDE).rgba());
    EXPECT_EQ(shots[3].pixel(1098, 197), QColor(Qt::white).rgba());

    // A second guide under the same root gets a folder of its own.
    const QString second = render::buildDemoGuide(root.filePath(QStringLiteral("guides")));
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(second, folder);
}

// A root that cannot be made, or none at all, writes nothing, least of all
// the guide's pictures into the working folder.
TEST(DemoGuide, UncreatableRootWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString working = dir.filePath(QStringLiteral("working"));
    ASSERT_TRUE(QDir().mkpath(working));
    {
        const WorkingFolder inside(working);
        for (const QString& root : QStringList { blocker + QStringLiteral("/guides"), QString() }) {
            SCOPED_TRACE(root.toStdString());
            EXPECT_TRUE(render::buildDemoGuide(root).isEmpty());
        }
    }
    EXPECT_TRUE(QDir(working).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QFile file(blocker);
    EXPECT_EQ(file.size(), 0);
}

TEST(DemoHistory, TwelveShowcaseRecords)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const dev::DemoHistoryResult written = dev::writeDemoHistory(dir.path(), render::historyScenesTable());
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    ASSERT_TRUE(written.ok()) << written.errors.join(u'\n').toStdString();
    EXPECT_EQ(written.written, 12);

    const QList<HistoryRecord> records = CaptureHistory(dir.path()).loadAll();
    ASSERT_EQ(records.size(), 12);
    const char* const titles[] = { "Acme Dashboard", "Invoice #2041", "Onboarding flow", "Launch thread",
        "Build error", "Pricing page", "Invoice #2038", "Meeting notes", "Customers list", "Icon set",
        "Deploy log", "Webhooks docs" };
    const char* const apps[] = { "Safari", "Mail", "Figma", "Slack", "Xcode", "Safari", "Preview", "Notes",
        "Safari", "Figma", "Terminal", "Safari" };
    QList<int> uploaded;
    QList<int> favourites;
    for (int i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const HistoryRecord& record = records.at(i);
        EXPECT_EQ(record.sourceTitle, QString::fromLatin1(titles[i]));
        EXPECT_EQ(record.sourceApp, QString::fromLatin1(apps[i]));
        EXPECT_EQ(record.action, QStringLiteral("copy"));
        EXPECT_EQ(record.ocrState, QStringLiteral("done"));
        EXPECT_FALSE(record.ocrText.isEmpty());
        EXPECT_EQ(record.rect, QRectF(0, 0, 480, 300));
        EXPECT_EQ(record.tags.size(), i == 7 || i == 11 ? 0 : 1);
        EXPECT_TRUE(record.kind.isEmpty());
        if (!record.shareUrl.isEmpty()) {
            uploaded << i;
            EXPECT_EQ(record.cloudObjectId, QStringLiteral("o%1").arg(i));
            EXPECT_GE(record.shareExpiresAt, before + 432000000);
            EXPECT_LE(record.shareExpiresAt, after + 432000000);
            EXPECT_FALSE(record.sharePassword);
        }
        if (record.favorite)
            favourites << i;
        if (i > 0) {
            EXPECT_LT(record.createdAt, records.at(i - 1).createdAt);
        }
    }
    EXPECT_EQ(uploaded, (QList<int> { 0, 1, 3 }));
    EXPECT_EQ(favourites, (QList<int> { 0, 5, 10 }));
    EXPECT_EQ(records.at(0).shareUrl, records.at(3).shareUrl);
    // Fifty whole days and eleven quarters of an hour between the first and
    // the last.
    EXPECT_EQ(records.at(11).createdAt.secsTo(records.at(0).createdAt), 50 * 86400 + 11 * 900);

    // The searches the history scene types.
    const struct {
        const char* search;
        QList<int> rows;
    } searches[] = {
        { "#design", { 2, 5, 9 } },
        { "is:fav", { 0, 5, 10 } },
        { "is:uploaded", { 0, 1, 3 } },
        { "invoice", { 1, 6, 7 } },
    };
    for (const auto& s : searches) {
        SCOPED_TRACE(s.search);
        const HistoryQuery query = HistoryQuery::parse(QString::fromLatin1(s.search));
        QList<int> found;
        for (int i = 0; i < records.size(); ++i) {
            if (query.matches(records.at(i)))
                found << i;
        }
        EXPECT_EQ(found, s.rows);
    }
}

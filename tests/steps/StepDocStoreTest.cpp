// The guide folder store on real folders: naming, saving and loading,
// image names, importing, listing, removing and file modes.

#include "steps/StepDocStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace kivrel::steps;

namespace {

const QDateTime kWhen(QDate(2026, 1, 2), QTime(3, 4, 5));

int modeOf(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QImage testImage(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

Step imageStep(const QString& image)
{
    Step s;
    s.id = newStepId();
    s.image = image;
    s.click = QPointF(10, 20);
    s.title = QStringLiteral("title");
    s.role = QStringLiteral("push button");
    s.t = 42;
    s.ann = QStringLiteral("[]");
    s.seq = QStringLiteral("{}");
    s.annHistory = { QStringLiteral("[]") };
    s.annIndex = 0;
    return s;
}

class StepDocStoreTest : public testing::Test {
protected:
    QTemporaryDir temp;
    QString root() const { return temp.filePath(QStringLiteral("steps")); }
};

} // namespace

TEST_F(StepDocStoreTest, FoldersAreNamedAfterTheTimeAndNeverShared)
{
    EXPECT_EQ(StepDocStore::defaultRoot(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/steps"));
    EXPECT_TRUE(StepDocStore::defaultRoot().endsWith(QStringLiteral("brumel.cn/Kivrel/steps")));

    const QString first = StepDocStore::createDocDir(root(), kWhen);
    EXPECT_EQ(first, QDir(root()).filePath(QStringLiteral("20260102-030405")));
    EXPECT_EQ(StepDocStore::createDocDir(root(), kWhen), first + QStringLiteral("-2"));
    // A plain file takes a name as well as a folder does.
    writeBytes(first + QStringLiteral("-3"), "x");
    EXPECT_EQ(StepDocStore::createDocDir(root(), kWhen), first + QStringLiteral("-4"));
    EXPECT_EQ(modeOf(first), 0700);
    EXPECT_EQ(modeOf(root()), 0700);
    writeBytes(temp.filePath(QStringLiteral("blocker")), "x");
    EXPECT_TRUE(StepDocStore::createDocDir(temp.filePath(QStringLiteral("blocker")), kWhen).isEmpty());

    // Processes starting guides in the same second each get folders of their own.
    const QString shared = temp.filePath(QStringLiteral("shared"));
    constexpr int kProcesses = 4;
    constexpr int kEach = 25;
    QList<QProcess*> children;
    for (int i = 0; i < kProcesses; ++i) {
        auto* child = new QProcess;
        child->start(QStringLiteral(KIVREL_STEPS_CHILD), { shared, QString::number(kEach) });
        children.append(child);
    }
    QSet<QString> paths;
    for (QProcess* child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitCode(), 0);
        for (const QByteArray& line : child->readAllStandardOutput().split('\n')) {
            if (!line.isEmpty())
                paths.insert(QString::fromLocal8Bit(line));
        }
        delete child;
    }
    EXPECT_EQ(paths.size(), kProcesses * kEach);
    EXPECT_FALSE(paths.contains(QString()));
    EXPECT_TRUE(
        paths.contains(QDir(shared).filePath(QStringLiteral("20260102-030405-%1").arg(kProcesses * kEach))));
}

TEST_F(StepDocStoreTest, SaveAndLoadAreAtomicAndPrivate)
{
    const QString dir = StepDocStore::createDocDir(root(), kWhen);
    StepDocument doc;
    doc.title = QStringLiteral("guide");
    doc.created = kWhen;
    doc.steps = { imageStep(QStringLiteral("step-001.png")) };
    QString error = QStringLiteral("untouched");
    ASSERT_TRUE(StepDocStore::save(doc, dir, &error));
    EXPECT_EQ(error, QStringLiteral("untouched"));
    const QString file = QDir(dir).filePath(StepDocStore::kDocFileName);
    EXPECT_EQ(modeOf(file), 0600);
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray bytes = stored.readAll();
    EXPECT_FALSE(bytes.contains('\n'));

    StepDocument back;
    ASSERT_TRUE(StepDocStore::load(dir, &back, &error));
    EXPECT_EQ(back, doc);
    EXPECT_TRUE(StepDocStore::load(dir, nullptr));

    EXPECT_FALSE(StepDocStore::save(doc, QString(), &error));
    EXPECT_EQ(error, QStringLiteral("cannot create dir"));
    // A folder that cannot be made (a file stands in the way).
    EXPECT_FALSE(StepDocStore::save(doc, file + QStringLiteral("/sub"), &error));
    EXPECT_EQ(error, QStringLiteral("cannot create dir"));

    // Bad files: a clear error, the passed document untouched.
    StepDocument kept = doc;
    const QString other = temp.filePath(QStringLiteral("other"));
    QDir().mkpath(other);
    const QString otherDoc = QDir(other).filePath(StepDocStore::kDocFileName);
    struct Bad {
        const char* name;
        std::function<void()> make;
    };
    const Bad bad[] = {
        { "missing", [] {} },
        { "truncated", [&] { writeBytes(otherDoc, bytes.left(bytes.size() / 2)); } },
        { "an array", [&] { writeBytes(otherDoc, "[1,2]"); } },
        { "a bare value", [&] { writeBytes(otherDoc, "7"); } },
        { "a folder",
            [&] {
                QFile::remove(otherDoc);
                QDir().mkpath(otherDoc);
            } },
        { "a pipe",
            [&] {
                QDir(otherDoc).removeRecursively();
                ASSERT_EQ(::mkfifo(QFile::encodeName(otherDoc).constData(), 0600), 0);
            } },
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        b.make();
        error.clear();
        EXPECT_FALSE(StepDocStore::load(other, &kept, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(kept, doc);
    }

    // A failed save keeps the old file: the folder refuses new files.
    ASSERT_TRUE(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    StepDocument changed = doc;
    changed.title = QStringLiteral("changed");
    const bool saved = StepDocStore::save(changed, dir, &error);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (::geteuid() != 0) {
        EXPECT_FALSE(saved);
        ASSERT_TRUE(StepDocStore::load(dir, &back));
        EXPECT_EQ(back.title, QStringLiteral("guide"));
    }
}

TEST_F(StepDocStoreTest, ImageNamesStayInsideTheFolder)
{
    const QString dir = StepDocStore::createDocDir(root(), kWhen);
    EXPECT_EQ(StepDocStore::imagePath(QStringLiteral("/g"), QStringLiteral("../../x.png")),
        QStringLiteral("/g/x.png"));
    for (const char* refused : { "", ".", "..", "a/..", "x/" })
        EXPECT_TRUE(StepDocStore::imagePath(dir, QString::fromLatin1(refused)).isEmpty()) << refused;

    QString error;
    EXPECT_FALSE(StepDocStore::writeImage(dir, QString(), testImage(4, 4, 0xff0000), &error));
    EXPECT_EQ(error, QStringLiteral("empty image"));
    EXPECT_FALSE(StepDocStore::writeImage(dir, QStringLiteral("a.png"), QImage(), &error));
    EXPECT_EQ(error, QStringLiteral("empty image"));
    EXPECT_FALSE(StepDocStore::writeImage(dir, QStringLiteral(".."), testImage(4, 4, 0xff0000), &error));
    EXPECT_FALSE(StepDocStore::writeImage(
        temp.filePath(QStringLiteral("none")), QStringLiteral("a.png"), testImage(4, 4, 0xff0000), &error));

    ASSERT_TRUE(
        StepDocStore::writeImage(dir, QStringLiteral("../step-001.png"), testImage(8, 6, 0xff336699)));
    EXPECT_EQ(modeOf(QDir(dir).filePath(QStringLiteral("step-001.png"))), 0600);
    const QImage read = StepDocStore::readImage(dir, QStringLiteral("sub/step-001.png"));
    EXPECT_EQ(read.size(), QSize(8, 6));
    EXPECT_EQ(read.pixel(3, 3), 0xff336699);
    EXPECT_TRUE(StepDocStore::readImage(dir, QString()).isNull());
    EXPECT_TRUE(StepDocStore::readImage(dir, QStringLiteral("..")).isNull());
    EXPECT_TRUE(StepDocStore::readImage(dir, QStringLiteral("missing.png")).isNull());

    // For painting: premultiplied, the translucent pixels of the file too,
    // from the fast path and from the general reader (a JPEG) alike.
    QImage translucent(5, 3, QImage::Format_ARGB32);
    translucent.fill(qRgba(200, 100, 50, 128));
    ASSERT_TRUE(StepDocStore::writeImage(dir, QStringLiteral("step-002.png"), translucent));
    ASSERT_TRUE(testImage(16, 8, 0xff808080).save(QDir(dir).filePath(QStringLiteral("step-003.jpg"))));
    for (const char* name : { "step-001.png", "step-002.png", "step-003.jpg" }) {
        const QImage plain = StepDocStore::readImage(dir, QString::fromLatin1(name));
        const QImage paint = StepDocStore::readPaintImage(dir, QString::fromLatin1(name));
        ASSERT_FALSE(plain.isNull()) << name;
        EXPECT_EQ(paint.format(), QImage::Format_ARGB32_Premultiplied) << name;
        EXPECT_TRUE(paint == plain.convertToFormat(QImage::Format_ARGB32_Premultiplied)) << name;
    }
    EXPECT_TRUE(StepDocStore::readPaintImage(dir, QStringLiteral("..")).isNull());
    EXPECT_TRUE(StepDocStore::readPaintImage(dir, QStringLiteral("missing.png")).isNull());

    // Free names: the first gap; every entry takes its name, a dangling link too.
    const QString names = temp.filePath(QStringLiteral("names"));
    QDir().mkpath(names);
    EXPECT_EQ(StepDocStore::nextImageName(names), QStringLiteral("step-001.png"));
    writeBytes(QDir(names).filePath(QStringLiteral("step-001.png")), "x");
    writeBytes(QDir(names).filePath(QStringLiteral("step-003.png")), "x");
    EXPECT_EQ(StepDocStore::nextImageName(names), QStringLiteral("step-002.png"));
    QFile::link(QStringLiteral("/nonexistent"), QDir(names).filePath(QStringLiteral("step-002.png")));
    QDir(names).mkdir(QStringLiteral("step-004.png"));
    EXPECT_EQ(StepDocStore::nextImageName(names), QStringLiteral("step-005.png"));
    for (int n = 5; n <= 999; ++n)
        writeBytes(QDir(names).filePath(QStringLiteral("step-%1.png").arg(n, 3, 10, QLatin1Char('0'))), "");
    EXPECT_EQ(StepDocStore::nextImageName(names), QStringLiteral("step-1000.png"));
}

// A step picture is read only from a file of the guide folder itself: a
// link (to a picture outside, to one inside, dangling), a folder and a pipe
// under a step's name give no picture, so nothing from elsewhere is shown
// or exported.
TEST_F(StepDocStoreTest, ReadImageRefusesLinksAndSpecialFiles)
{
    const QString dir = StepDocStore::createDocDir(root(), kWhen);
    ASSERT_TRUE(StepDocStore::writeImage(dir, QStringLiteral("step-001.png"), testImage(6, 4, 0xff112233)));
    const QString outside = temp.filePath(QStringLiteral("private.png"));
    ASSERT_TRUE(testImage(9, 9, 0xffff0000).save(outside));
    const QDir folder(dir);
    ASSERT_TRUE(QFile::link(outside, folder.filePath(QStringLiteral("step-002.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("step-001.png"), folder.filePath(QStringLiteral("step-003.png"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent"), folder.filePath(QStringLiteral("step-004.png"))));
    ASSERT_TRUE(folder.mkdir(QStringLiteral("step-005.png")));
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("step-006.png"))).constData(), 0600), 0);

    writeBytes(folder.filePath(QStringLiteral("step-007.png")), "no picture");

    EXPECT_EQ(StepDocStore::readImage(dir, QStringLiteral("step-001.png")).pixel(1, 1), 0xff112233);
    EXPECT_EQ(StepDocStore::readImageSize(dir, QStringLiteral("step-001.png")), QSize(6, 4));
    for (const char* refused :
        { "step-002.png", "step-003.png", "step-004.png", "step-005.png", "step-006.png", "step-007.png" }) {
        EXPECT_TRUE(StepDocStore::readImage(dir, QString::fromLatin1(refused)).isNull()) << refused;
        EXPECT_FALSE(StepDocStore::readImageSize(dir, QString::fromLatin1(refused)).isValid()) << refused;
    }
}

// Step pictures read as Qt's reader reads them, whichever way they are
// decoded: the plain 8-bit RGB and RGBA files this program writes, and other
// kinds; a picture beyond the bounds by its header is refused, also when it
// is of the plain kind, and a picture asked for smaller still comes scaled.
TEST_F(StepDocStoreTest, ReadImageDecodesAsQtAndKeepsTheBounds)
{
    const QString dir = StepDocStore::createDocDir(root(), kWhen);
    QImage opaque(301, 203, QImage::Format_RGB32);
    QImage translucent(64, 40, QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        for (int x = 0; x < opaque.width(); ++x)
            opaque.setPixel(x, y, qRgb((x * 7 + y) & 255, (y * 5) & 255, (x ^ y) & 255));
    }
    for (int y = 0; y < translucent.height(); ++y) {
        for (int x = 0; x < translucent.width(); ++x)
            translucent.setPixel(x, y, qRgba(x * 4, y * 6, 200, (x * 9 + y) & 255));
    }
    struct Case {
        const char* name;
        QImage image;
        bool refused;
    };
    const Case cases[] = {
        { "step-001.png", opaque, false },
        { "step-002.png", translucent, false },
        // Not of the plain kind: a palette and 16 bits a channel.
        { "step-003.png", opaque.convertToFormat(QImage::Format_Indexed8), false },
        { "step-004.png", translucent.convertToFormat(QImage::Format_RGBA64), false },
        // Plain, but wider than any picture the program takes in.
        { "step-005.png", testImage(65536, 1, 0xff336699), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        ASSERT_TRUE(c.image.save(StepDocStore::imagePath(dir, name), "PNG"));
        const QImage read = StepDocStore::readImage(dir, name);
        if (c.refused) {
            EXPECT_TRUE(read.isNull());
            continue;
        }
        const QImage expected(StepDocStore::imagePath(dir, name));
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(read.format(), expected.format());
        EXPECT_EQ(read, expected);
    }
    const QImage scaled = StepDocStore::readImage(dir, QStringLiteral("step-001.png"), QSize(100, 100));
    EXPECT_EQ(scaled.size(), QSize(100, 67));
}

TEST_F(StepDocStoreTest, ImportCopiesSharedImagesOnce)
{
    const QString source = StepDocStore::createDocDir(root(), kWhen);
    const QString target = StepDocStore::createDocDir(root(), kWhen);
    ASSERT_TRUE(
        StepDocStore::writeImage(source, QStringLiteral("step-004.png"), testImage(5, 5, 0xff00ff00)));
    ASSERT_TRUE(
        StepDocStore::writeImage(target, QStringLiteral("step-001.png"), testImage(5, 5, 0xff0000ff)));
    // A link in an imported guide must not hand another file to the target.
    writeBytes(temp.filePath(QStringLiteral("secret")), "secret");
    QFile::link(
        temp.filePath(QStringLiteral("secret")), QDir(source).filePath(QStringLiteral("step-009.png")));

    StepDocument doc;
    doc.steps = { imageStep(QStringLiteral("step-004.png")), imageStep(QStringLiteral("missing.png")),
        imageStep(QStringLiteral("../source/step-004.png")), imageStep(QString()),
        imageStep(QStringLiteral("step-009.png")), imageStep(QStringLiteral("..")) };
    doc.steps[1].desc = QStringLiteral("kept text");
    ASSERT_TRUE(StepDocStore::save(doc, source));

    QString error;
    const QList<Step> all = StepDocStore::importSteps(source, {}, target, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(all.size(), doc.steps.size());
    EXPECT_EQ(all[0].image, QStringLiteral("step-002.png"));
    EXPECT_EQ(all[2].image, QStringLiteral("step-002.png"));
    EXPECT_EQ(StepDocStore::readImage(target, QStringLiteral("step-002.png")).pixel(0, 0), 0xff00ff00);
    EXPECT_EQ(modeOf(QDir(target).filePath(QStringLiteral("step-002.png"))), 0600);
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 2) << "one copy for both steps, none for the rest";
    for (const int i : { 1, 4, 5 }) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(all[i].image.isEmpty());
        EXPECT_EQ(all[i].click, QPointF(-1, -1));
        EXPECT_TRUE(all[i].ann.isEmpty());
        EXPECT_TRUE(all[i].seq.isEmpty());
        EXPECT_TRUE(all[i].annHistory.isEmpty());
        EXPECT_EQ(all[i].title, QStringLiteral("title"));
        EXPECT_EQ(all[i].t, 42);
    }
    EXPECT_EQ(all[1].desc, QStringLiteral("kept text"));
    EXPECT_TRUE(all[3].image.isEmpty());
    EXPECT_EQ(all[3].click, QPointF(10, 20));
    QSet<QString> ids;
    for (int i = 0; i < all.size(); ++i) {
        EXPECT_NE(all[i].id, doc.steps[i].id);
        ids.insert(all[i].id);
    }
    EXPECT_EQ(ids.size(), all.size());

    const QList<Step> some = StepDocStore::importSteps(source, { doc.steps[3].id, doc.steps[1].id }, target);
    ASSERT_EQ(some.size(), 2);
    EXPECT_EQ(some[0].desc, QStringLiteral("kept text")); // source order
    EXPECT_TRUE(StepDocStore::importSteps(source, { QStringLiteral("nope") }, target, &error).isEmpty());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_TRUE(StepDocStore::importSteps(target, {}, source, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    StepDocument unchanged;
    ASSERT_TRUE(StepDocStore::load(source, &unchanged));
    EXPECT_EQ(unchanged, doc);
}

TEST_F(StepDocStoreTest, RecentDocsAndRemoval)
{
    QStringList made;
    for (int i = 0; i < 4; ++i) {
        const QString dir = StepDocStore::createDocDir(root(), kWhen.addSecs(i * 60));
        ASSERT_TRUE(StepDocStore::save(StepDocument(), dir));
        made.append(dir);
    }
    const QString suffixed = StepDocStore::createDocDir(root(), kWhen);
    ASSERT_TRUE(StepDocStore::save(StepDocument(), suffixed));
    const QString empty = StepDocStore::createDocDir(root(), kWhen.addDays(1)); // no doc.json
    writeBytes(QDir(root()).filePath(QStringLiteral("30000101-000000")), "a file");
    QDir(root()).mkdir(QStringLiteral(".29990101-000000"));
    writeBytes(QDir(root()).filePath(QStringLiteral(".29990101-000000/doc.json")), "{}");

    EXPECT_EQ(
        StepDocStore::recentDocs(root(), 10), QStringList({ made[3], made[2], made[1], suffixed, made[0] }));
    EXPECT_EQ(StepDocStore::recentDocs(root(), 2), QStringList({ made[3], made[2] }));
    EXPECT_TRUE(StepDocStore::recentDocs(root(), 0).isEmpty());
    EXPECT_TRUE(StepDocStore::recentDocs(temp.filePath(QStringLiteral("none")), 5).isEmpty());

    // Removal: only what is plainly a guide folder.
    EXPECT_FALSE(StepDocStore::removeDoc(QString()));
    EXPECT_FALSE(StepDocStore::removeDoc(root()));
    const QString link = QDir(root()).filePath(QStringLiteral("20990101-000000"));
    ASSERT_TRUE(QFile::link(made[0], link));
    EXPECT_FALSE(StepDocStore::removeDoc(link));
    EXPECT_TRUE(QFileInfo::exists(QDir(made[0]).filePath(StepDocStore::kDocFileName)));
    const QString foreign = QDir(root()).filePath(QStringLiteral("20990101-000001"));
    QDir().mkpath(foreign + QStringLiteral("/photos"));
    writeBytes(foreign + QStringLiteral("/notes.txt"), "mine");
    EXPECT_FALSE(StepDocStore::removeDoc(foreign));
    EXPECT_TRUE(QFileInfo::exists(foreign + QStringLiteral("/notes.txt")));
    const QString misnamed = temp.filePath(QStringLiteral("holiday"));
    ASSERT_TRUE(StepDocStore::save(StepDocument(), misnamed));
    EXPECT_FALSE(StepDocStore::removeDoc(misnamed));

    EXPECT_TRUE(StepDocStore::removeDoc(made[1]));
    EXPECT_FALSE(QFileInfo::exists(made[1]));
    // A recording discarded before its first save: images only, or nothing.
    ASSERT_TRUE(StepDocStore::writeImage(empty, QStringLiteral("step-001.png"), testImage(2, 2, 0xff000000)));
    EXPECT_TRUE(StepDocStore::removeDoc(empty));
    EXPECT_FALSE(QFileInfo::exists(empty));
    const QString fresh = StepDocStore::createDocDir(root(), kWhen.addDays(2));
    EXPECT_TRUE(StepDocStore::removeDoc(fresh));
    EXPECT_TRUE(QFileInfo::exists(made[0])) << "the link's target stays";
}

#include "HistoryTestSupport.h"

#include "history/SaveService.h"

#include <QImageReader>
#include <QRegularExpression>
#include <QThread>

#include <sys/stat.h>

using namespace kivrel;
using kivrel::test::filledImage;
using kivrel::test::readFile;
using kivrel::test::writeFile;

namespace {

const QDateTime kTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89));

QString expand(const QString& templ, const FilenameContext& context = {})
{
    return SaveService::expandFilenameTemplate(templ, kTime, context);
}

FilenameContext windowed(const QString& title)
{
    FilenameContext context;
    context.windowTitle = title;
    return context;
}

} // namespace

TEST(FilenameTemplate, TokensTable)
{
    FilenameContext app;
    app.appName = QStringLiteral("Firefox");
    FilenameContext twelve;
    twelve.index = 12;
    FilenameContext negative;
    negative.index = -3;
    const struct {
        const char* templ;
        FilenameContext context;
        QString expected;
    } cases[] = {
        { "   ", {}, QStringLiteral("Kivrel_20260304_050607") },
        { "{{window}}", {}, QStringLiteral("Kivrel") },
        { "a{{}}b", {}, QStringLiteral("a{{}}b") },
        { "{{a{b}}", {}, QStringLiteral("{{a{b}}") },
        { "{single}", {}, QStringLiteral("{single}") },
        { "{{app}}-{{index}}", app, QStringLiteral("Firefox-1") },
        { "{{index}}", twelve, QStringLiteral("12") },
        { "{{index}}", negative, QStringLiteral("1") },
        { "{{yyyy/MM/dd}}", {}, QStringLiteral("2026_03_04") },
        { "{{yyyy-MM-dd HH.mm.ss}}.{{zzz}}", {}, QStringLiteral("2026-03-04 05.06.07.089") },
        { "{{window}}", windowed(QStringLiteral("a:b?c")), QStringLiteral("a_b_c") },
        { "{{App}}", app, kTime.toString(QStringLiteral("App")) },
        { "{{ index }}", twelve, kTime.toString(QStringLiteral(" index ")).trimmed() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(expand(QString::fromUtf8(c.templ), c.context), c.expected) << c.templ;
}

TEST(FilenameTemplate, UtcAndRandom)
{
    const QDateTime local = QDateTime::currentDateTime();
    FilenameContext utc;
    utc.useUtc = true;
    EXPECT_EQ(SaveService::expandFilenameTemplate(QStringLiteral("{{HH}}"), local, utc),
        local.toUTC().toString(QStringLiteral("HH")));
    const QString a = expand(QStringLiteral("{{random}}"));
    const QString b = expand(QStringLiteral("{{random}}"));
    static const QRegularExpression six(QStringLiteral("^[a-z0-9]{6}$"));
    EXPECT_TRUE(six.match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

TEST(FilenameTemplate, HostileWindowTitles)
{
    const QString rlo = QString(QChar(0x202E));
    const struct {
        QString title;
        QString expected;
    } cases[] = {
        { QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd") },
        { QStringLiteral("C:\\Windows\\x"), QStringLiteral("C__Windows_x") },
        { QStringLiteral(".bashrc"), QStringLiteral("bashrc") },
        { QStringLiteral(".."), QStringLiteral("Kivrel") },
        { QStringLiteral(" . . hidden"), QStringLiteral("hidden") },
        { QStringLiteral("line\nbreak\ttab"), QStringLiteral("line_break_tab") },
        { QStringLiteral("bell\x07") + QChar(0x7F) + QChar(0x85) + QStringLiteral("end"),
            QStringLiteral("bell_end") },
        { QStringLiteral("invoice") + rlo + QStringLiteral("gpj.exe"), QStringLiteral("invoicegpj.exe") },
        { QString(QChar(0x2066)) + QStringLiteral("x") + QChar(0x2069) + QChar(0x200F), QStringLiteral("x") },
        { QStringLiteral("<script>|*?\""), QStringLiteral("_script_____") },
        { QStringLiteral("报告 2026"), QStringLiteral("报告 2026") },
    };
    for (const auto& c : cases)
        EXPECT_EQ(expand(QStringLiteral("{{window}}"), windowed(c.title)), c.expected)
            << c.title.toStdString();
}

TEST(FilenameTemplate, LongNamesAreCutWithRoomForTheSuffix)
{
    const QString cjk = QString(300, QChar(0x6587)); // 3 bytes each in UTF-8
    const QString emoji = QString(120, QChar(0x20)).replace(QChar(0x20), QStringLiteral("\U0001F600"));
    for (const QString& title : { QString(1000, QLatin1Char('a')), cjk, emoji }) {
        const QString name = expand(QStringLiteral("{{window}}"), windowed(title));
        EXPECT_LE(name.toUtf8().size(), SaveService::kMaxNameBytes);
        EXPECT_GE(name.toUtf8().size(), SaveService::kMaxNameBytes - 3);
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name); // no character split
    }
    QTemporaryDir dir;
    SaveOptions options;
    options.directory = dir.path();
    options.filenameTemplate = QStringLiteral("{{window}}");
    options.context = windowed(cjk);
    options.retinaSuffix = true;
    QString error;
    const QString path = SaveService::saveImage(filledImage(4, 4, Qt::red, 2.0), options, kTime, &error);
    EXPECT_FALSE(path.isEmpty()) << error.toStdString();
    EXPECT_TRUE(QFileInfo(path).fileName().endsWith(QStringLiteral("@2x.png")));
}

TEST(SaveService, UniquePath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("name.png")), "x"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("name_1.png")), "x"));
    EXPECT_EQ(SaveService::uniquePath(dir.path(), QStringLiteral("name"), QStringLiteral("png")),
        dir.filePath(QStringLiteral("name_2.png")));
    QDir(dir.path()).mkdir(QStringLiteral("folder.png"));
    EXPECT_EQ(SaveService::uniquePath(dir.path(), QStringLiteral("folder"), QStringLiteral("png")),
        dir.filePath(QStringLiteral("folder_1.png")));
}

TEST(SaveService, FormatsSuffixesAndFolders)
{
    QTemporaryDir dir;
    SaveOptions options;
    options.directory = dir.filePath(QStringLiteral("new/deeper"));
    options.filenameTemplate = QStringLiteral("shot");
    options.format = QStringLiteral("JPEG");
    options.retinaSuffix = true;
    QImage transparent = filledImage(40, 20, Qt::transparent, 2.0);
    const QString jpg = SaveService::saveImage(transparent, options, kTime);
    EXPECT_EQ(QFileInfo(jpg).fileName(), QStringLiteral("shot@2x.jpg"));
    const QImage read(jpg);
    EXPECT_EQ(read.size(), QSize(40, 20));
    EXPECT_GT(qRed(read.pixel(20, 10)), 245); // transparent turns white
    EXPECT_GT(qBlue(read.pixel(20, 10)), 245);

    options.format = QStringLiteral("bmp");
    const QString png = SaveService::saveImage(filledImage(4, 4, Qt::red, 1.25), options, kTime);
    EXPECT_EQ(QFileInfo(png).fileName(), QStringLiteral("shot.png"));
    EXPECT_EQ(QImageReader(png).format(), QByteArray("png"));
    struct stat st { };
    ::stat(QFile::encodeName(png).constData(), &st);
    const mode_t mask = ::umask(022);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(SaveService, NeverOverwritesAndRacesTakeTheNextName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("same.png")), "keep me"));
    SaveOptions options;
    options.directory = dir.path();
    options.filenameTemplate = QStringLiteral("same");
    constexpr int kThreads = 8;
    QStringList paths;
    QMutex mutex;
    QList<QThread*> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.append(QThread::create([&, i] {
            const QString path
                = SaveService::saveImage(filledImage(300, 300, QColor(i * 30, 0, 0)), options, kTime);
            QMutexLocker locker(&mutex);
            paths.append(path);
        }));
    }
    for (QThread* thread : threads)
        thread->start();
    for (QThread* thread : threads) {
        thread->wait();
        delete thread;
    }
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("same.png"))), QByteArray("keep me"));
    const QSet<QString> unique(paths.cbegin(), paths.cend());
    EXPECT_EQ(unique.size(), kThreads);
    for (const QString& path : paths) {
        EXPECT_FALSE(path.isEmpty());
        EXPECT_EQ(QImage(path).size(), QSize(300, 300)) << path.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), kThreads + 1); // no leftovers
}

// A file the user picked: replaced whole in the format its name asks for,
// keeping its permission bits; a failure names the file and leaves it.
TEST(SaveService, WritingOverAChosenFile)
{
    QTemporaryDir dir;
    const struct {
        const char* name;
        QByteArray format;
    } cases[] = { { "a.png", "png" }, { "b.JPEG", "jpeg" }, { "c.jpg", "jpeg" }, { "d", "png" },
        { "e.bmp", "png" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(writeFile(path, "old"));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        QString error;
        ASSERT_TRUE(SaveService::writeImage(path, filledImage(30, 20, Qt::transparent, 2.0), &error))
            << error.toStdString();
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), c.format);
        const QImage read = reader.read();
        EXPECT_EQ(read.size(), QSize(30, 20));
        if (c.format == "jpeg") {
            EXPECT_GT(qRed(read.pixel(15, 10)), 245); // transparent turns white
        }
        struct stat st { };
        ::stat(QFile::encodeName(path).constData(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), int(std::size(cases)));

    // A folder in the file's place, and a file where its folder should be.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.png")));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("plain")), "x"));
    for (const QString& name : { QStringLiteral("taken.png"), QStringLiteral("plain/x.png") }) {
        const QString path = dir.filePath(name);
        QString error;
        EXPECT_FALSE(SaveService::writeFile(path, "new", &error));
        EXPECT_TRUE(error.startsWith(QStringLiteral("写入文件失败：") + path + QLatin1Char('\n')))
            << error.toStdString();
        EXPECT_FALSE(SaveService::writeImage(path, filledImage(2, 2), &error));
        EXPECT_FALSE(SaveService::writeImage(path, QImage(), &error));
        EXPECT_EQ(error, QStringLiteral("没有可保存的图片"));
    }
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("taken.png"))).isDir());
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("plain"))), QByteArray("x"));
}

TEST(SaveService, Failures)
{
    QTemporaryDir dir;
    SaveOptions options;
    options.directory = dir.path();
    QString error;
    EXPECT_TRUE(SaveService::saveImage(QImage(), options, kTime, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("没有可保存的图片"));
    options.directory.clear();
    EXPECT_TRUE(SaveService::saveImage(filledImage(2, 2), options, kTime, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("未指定保存目录"));
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("file")), "x"));
    options.directory = dir.filePath(QStringLiteral("file/sub"));
    EXPECT_TRUE(SaveService::saveImage(filledImage(2, 2), options, kTime, &error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("无法创建目录：%1").arg(options.directory));
}

// A media file copied where the user chose: streamed in pieces, the file
// that was there replaced only by a whole copy, never by a failed one, and
// a copy onto itself leaves the file as it was.
TEST(SaveService, CopyingAFileToAChosenPath)
{
    QTemporaryDir dir;
    QByteArray video;
    for (int i = 0; video.size() < 3 * (1 << 20) + 17; ++i)
        video += QByteArray::number(i) + ' ';
    const QString source = dir.filePath(QStringLiteral("clip.mp4"));
    ASSERT_TRUE(writeFile(source, video));
    const QString existing = dir.filePath(QStringLiteral("existing.mp4"));
    ASSERT_TRUE(writeFile(existing, "old"));
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0640), 0);
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("plain")), "x"));

    const struct {
        const char* name;
        QString from;
        QString to;
        bool ok;
        QByteArray after; // the target's content afterwards
    } cases[] = {
        { "new file", source, dir.filePath(QStringLiteral("new.mp4")), true, video },
        { "over an existing file", source, existing, true, video },
        { "onto itself", source, source, true, video },
        { "from a missing file", dir.filePath(QStringLiteral("gone.mp4")), existing, false, video },
        { "into a file's place as folder", source, dir.filePath(QStringLiteral("plain/x.mp4")), false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(SaveService::copyFile(c.from, c.to, &error), c.ok);
        if (c.ok) {
            EXPECT_TRUE(error.isEmpty());
            EXPECT_EQ(readFile(c.to), c.after);
        } else {
            EXPECT_TRUE(error.startsWith(QStringLiteral("写入文件失败：") + c.to)) << error.toStdString();
            if (!c.after.isEmpty()) {
                EXPECT_EQ(readFile(c.to), c.after);
            }
        }
    }
    struct stat st { };
    ::stat(QFile::encodeName(existing).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readFile(source), video);
    EXPECT_EQ(QDir(dir.path()).entryList({ QStringLiteral("*.tmp") }, QDir::Files | QDir::Hidden).size(), 0);
}

#include "config/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace kivrel;

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// How a writer puts new bytes at `target`.
struct Writer {
    const char* name;
    std::function<bool(const QString& dir, const QString& target, const QByteArray& bytes)> write;
};

const Writer kWriters[] = {
    { "copy",
        [](const QString& dir, const QString& target, const QByteArray& bytes) {
            const QString source = dir + QStringLiteral("/source.bin");
            return writeFile(source, bytes) && copyFileAtomically(source, target);
        } },
    { "stream",
        [](const QString&, const QString& target, const QByteArray& bytes) {
            const QString temporary = temporaryPathFor(target);
            return writeFile(temporary, bytes) && replaceWithTemporary(temporary, target, true);
        } },
    { "replace",
        [](const QString&, const QString& target, const QByteArray& bytes) {
            return replaceFileWithBytes(target, bytes, userFileMode(), true);
        } },
};

// What is found under "<target>.tmp" before the write.
enum class Beside { Nothing, LinkToVictim, DanglingLink, HardLinkToVictim, Folder, OwnLeftover };

struct Case {
    const char* name;
    Beside beside;
};

const Case kCases[] = {
    { "nothing", Beside::Nothing },
    { "a link to another file", Beside::LinkToVictim },
    { "a link to nothing yet", Beside::DanglingLink },
    { "a hard link to another file", Beside::HardLinkToVictim },
    { "a folder", Beside::Folder },
    { "what a killed write left", Beside::OwnLeftover },
};

} // namespace

// A stream writer's temporary sits beside the target under a name others can
// foresee. Whatever stands there beforehand must never be written through:
// the other file keeps its bytes and the target gets the new ones.
TEST(AtomicFile, NothingBesideTheTargetIsWrittenThrough)
{
    for (const Writer& writer : kWriters) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(writer.name) + " with " + c.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString target = dir.filePath(QStringLiteral("shot.png"));
            const QString beside = target + QStringLiteral(".tmp");
            const QString victim = dir.filePath(QStringLiteral("victim.txt"));
            const QString missing = dir.filePath(QStringLiteral("made-by-us.txt"));
            ASSERT_TRUE(writeFile(victim, "precious"));
            switch (c.beside) {
            case Beside::Nothing:
                break;
            case Beside::LinkToVictim:
                ASSERT_TRUE(QFile::link(victim, beside));
                break;
            case Beside::DanglingLink:
                ASSERT_TRUE(QFile::link(missing, beside));
                break;
            case Beside::HardLinkToVictim:
                ASSERT_EQ(
                    ::link(QFile::encodeName(victim).constData(), QFile::encodeName(beside).constData()), 0);
                break;
            case Beside::Folder:
                ASSERT_TRUE(QDir().mkdir(beside));
                break;
            case Beside::OwnLeftover:
                ASSERT_TRUE(writeFile(beside, "half a file from before"));
                break;
            }

            ASSERT_TRUE(writer.write(dir.path(), target, "new bytes"));

            EXPECT_EQ(readAll(target), "new bytes");
            EXPECT_FALSE(QFileInfo(target).isSymLink());
            EXPECT_EQ(readAll(victim), "precious");
            EXPECT_FALSE(QFileInfo::exists(missing));
            // A new file has the mode any file of the user's gets.
            struct stat st { };
            ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
            EXPECT_EQ(int(st.st_mode & 07777), userFileMode());
            // Nothing is left of the write itself: only what stood beside the
            // target before (never followed, never removed) or nothing.
            const QStringList temporaries
                = QDir(dir.path())
                      .entryList({ QStringLiteral("shot.png.*") }, QDir::AllEntries | QDir::System);
            if (c.beside == Beside::Nothing || c.beside == Beside::OwnLeftover)
                EXPECT_TRUE(temporaries.isEmpty()) << temporaries.join(u' ').toStdString();
            else
                EXPECT_EQ(temporaries, QStringList { QStringLiteral("shot.png.tmp") });
        }
    }
}

// The name stays "<target>.tmp" whenever it is free or holds this user's own
// leftover: a recording's salvage after a crash looks for it there.
TEST(AtomicFile, TheUsualTemporaryNameIsKeptWhenItIsSafe)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("video.mp4"));
    EXPECT_EQ(temporaryPathFor(target), target + QStringLiteral(".tmp"));
    ASSERT_TRUE(writeFile(target + QStringLiteral(".tmp"), "left by a crash"));
    EXPECT_EQ(temporaryPathFor(target), target + QStringLiteral(".tmp"));

    ASSERT_TRUE(QFile::remove(target + QStringLiteral(".tmp")));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere")), target + QStringLiteral(".tmp")));
    const QString other = temporaryPathFor(target);
    EXPECT_NE(other, target + QStringLiteral(".tmp"));
    EXPECT_TRUE(other.startsWith(target + u'.')) << other.toStdString();
    EXPECT_TRUE(other.endsWith(QStringLiteral(".tmp"))) << other.toStdString();
    // Made for this writer, so nobody can put a link there in between.
    const QFileInfo made(other);
    EXPECT_TRUE(made.isFile());
    EXPECT_FALSE(made.isSymLink());
    EXPECT_NE(temporaryPathFor(target), other);
}

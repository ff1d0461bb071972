#include "OcrTestSupport.h"

#include "ocr/PpOcrEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace kivrel::ocr {
namespace {

const QString kDet = QStringLiteral("PP-OCRv6_tiny_det_onnx/inference.onnx");
const QString kRec = QStringLiteral("PP-OCRv6_tiny_rec_onnx/inference.onnx");
const QString kYml = QStringLiteral("PP-OCRv6_tiny_rec_onnx/inference.yml");

bool writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A model folder in a private temporary folder. Files are links to the real
// models unless replaced.
struct ModelFolder {
    QTemporaryDir dir;

    explicit ModelFolder(const QStringList& files = { kDet, kRec, kYml })
    {
        for (const QString& file : files) {
            QDir().mkpath(QFileInfo(path(file)).absolutePath());
            QFile::link(QDir(testing::sourceModelRoot()).filePath(file), path(file));
        }
    }
    QString root() const { return dir.path(); }
    QString path(const QString& file) const { return QDir(dir.path()).filePath(file); }
};

std::string show(const QStringList& list)
{
    return QStringLiteral("[%1]").arg(list.join(QStringLiteral("|"))).toStdString();
}

TEST(CharacterDict, ParsingTable)
{
    const struct {
        const char* name;
        const char* yaml;
        QStringList expected;
    } cases[] = {
        { "no character_dict key", "Global:\n  name: x\n", {} },
        { "plain entries until a blank line", "PostProcess:\n  character_dict:\n  - a\n  - b\n\n  - c\n",
            { "a", "b" } },
        { "ends at the next key", "character_dict:\n- a\nnext: 1\n- b\n", { "a" } },
        { "ends at a comment", "character_dict:\n- a\n# c\n- b\n", { "a" } },
        { "any indentation, CRLF line ends", "   character_dict:   \r\n    -  x \r\n\t- y\r\n",
            { "x", "y" } },
        { "something after the colon is not the key", "character_dict: []\n- a\n", {} },
        { "three single quotes give one quote", "character_dict:\n- '''\n", { "'" } },
        { "doubled quotes inside single quotes", "character_dict:\n- 'it''s'\n", { "it's" } },
        { "double-quoted unicode escape", "character_dict:\n- \"\\u4e2d\"\n", { QStringLiteral("中") } },
        { "bad unicode escape keeps the text", "character_dict:\n- \"\\uxyz1\"\n", { "xyz1" } },
        { "short unicode escape", "character_dict:\n- \"a\\u12\"\n", { "a12" } },
        { "double-quoted escapes",
            "character_dict:\n- \"\\n\"\n- \"\\t\"\n- \"\\\\\"\n- \"\\\"\"\n- \"a\\\"\n",
            { "\n", "\t", "\\", "\"", "a\\" } },
        { "single-quoted space", "character_dict:\n- ' '\n", { " " } },
        { "single-quoted space with a comment after it", "character_dict:\n- ' '  # space\n", { " " } },
        { "dash and spaces give an empty entry", "character_dict:\n-    \n- a\n", { "", "a" } },
        { "bare dash gives an empty entry", "character_dict:\n-\n", { "" } },
        { "unquoted entries are trimmed", "character_dict:\n-   ab  \n", { "ab" } },
        { "multi-character entries stay whole", "character_dict:\n- ab\n- 中文\n",
            { "ab", QStringLiteral("中文") } },
        { "a lone quote stays", "character_dict:\n- '\n- \"\n", { "'", "\"" } },
        { "end of text ends the list", "character_dict:\n- a\n- b", { "a", "b" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(show(PpOcrEngine::parseCharacterDict(QByteArray(c.yaml))), show(c.expected)) << c.name;
}

TEST(CharacterDict, GeneratedModelConfigReadsBackEveryKey)
{
    QFile yml(QDir(testing::sourceModelRoot()).filePath(kYml));
    ASSERT_TRUE(yml.open(QIODevice::ReadOnly)) << "run scripts/setup";
    const QStringList dict = PpOcrEngine::parseCharacterDict(yml.readAll());
    EXPECT_EQ(dict.size(), 6623);
    EXPECT_EQ(dict.front(), QStringLiteral("'"));
    for (const QString& entry : { QStringLiteral("\\"), QStringLiteral("#"), QStringLiteral("\""),
             QStringLiteral(":"), QStringLiteral("-"), QStringLiteral("中") })
        EXPECT_TRUE(dict.contains(entry)) << entry.toStdString();
    for (const QString& entry : dict)
        EXPECT_FALSE(entry.isEmpty());
}

TEST(EngineLoad, MissingFilesAreNamedInOrder)
{
    const struct {
        QStringList present;
        QString missing;
    } cases[] = {
        { { kRec, kYml }, kDet },
        { { kDet, kYml }, kRec },
        { { kDet, kRec }, kYml },
        { {}, kDet },
    };
    for (const auto& c : cases) {
        ModelFolder folder(c.present);
        PpOcrEngine engine;
        QString error;
        EXPECT_FALSE(engine.load(folder.root(), &error));
        EXPECT_EQ(error,
            QStringLiteral("缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）")
                .arg(folder.path(c.missing)));
        EXPECT_FALSE(engine.isLoaded());
    }
}

TEST(EngineLoad, FolderWithoutConfigStillCountsAsModelRoot)
{
    ModelFolder folder({ kDet, kRec });
    EXPECT_TRUE(PpOcrEngine::hasModelFiles(folder.root()));
    ModelFolder onlyDet({ kDet });
    EXPECT_FALSE(PpOcrEngine::hasModelFiles(onlyDet.root()));
}

TEST(EngineLoad, UnreadableAndEmptyConfigs)
{
    ModelFolder folder({ kDet, kRec });
    const QString yml = folder.path(kYml);
    ASSERT_TRUE(writeFile(yml, "Global:\n  character_dict:\n\n  - a\n"));
    PpOcrEngine engine;
    QString error;
    EXPECT_FALSE(engine.load(folder.root(), &error));
    EXPECT_EQ(error, QStringLiteral("rec 字典为空：%1").arg(yml));

    if (geteuid() != 0) { // root reads any file
        ::chmod(QFile::encodeName(yml).constData(), 0);
        EXPECT_FALSE(engine.load(folder.root(), &error));
        EXPECT_EQ(error, QStringLiteral("无法读取 %1").arg(yml));
    }
    QDir().remove(yml);
    QDir().mkpath(yml); // a folder in place of the file cannot be read as one
    EXPECT_FALSE(engine.load(folder.root(), &error));
    EXPECT_EQ(error, QStringLiteral("无法读取 %1").arg(yml));
}

TEST(EngineLoad, RefusedModelIsReportedAndLoadCanBeRetried)
{
    ModelFolder folder({ kRec, kYml });
    ASSERT_TRUE(writeFile(folder.path(kDet), "this is not an ONNX model"));
    PpOcrEngine engine;
    QString error;
    EXPECT_FALSE(engine.load(folder.root(), &error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("加载 OCR 模型失败："))) << error.toStdString();
    EXPECT_GT(error.size(), QStringLiteral("加载 OCR 模型失败：").size());
    EXPECT_FALSE(engine.isLoaded());
    EXPECT_EQ(engine.recognize(QImage(20, 20, QImage::Format_RGB32)).error, QStringLiteral("引擎未就绪"));

    EXPECT_TRUE(engine.load(testing::sourceModelRoot(), &error));
    EXPECT_TRUE(engine.isLoaded());
}

TEST(EngineLoad, SecondLoadReturnsAtOnce)
{
    PpOcrEngine engine;
    QString error = QStringLiteral("untouched");
    ASSERT_TRUE(engine.load(testing::sourceModelRoot(), &error));
    EXPECT_EQ(error, QStringLiteral("untouched"));
    EXPECT_EQ(engine.dictionarySize(), 6623 + 2);
    // Even a folder without models: the loaded models stay in use.
    QTemporaryDir empty;
    EXPECT_TRUE(engine.load(empty.path(), &error));
    EXPECT_EQ(error, QStringLiteral("untouched"));
    EXPECT_TRUE(engine.load(empty.path(), nullptr));
}

TEST(EngineLoad, DictionaryHasBlankFirstAndSpaceLast)
{
    ModelFolder folder({ kDet, kRec });
    ASSERT_TRUE(writeFile(folder.path(kYml), "character_dict:\n- a\n- b\n- c\n"));
    PpOcrEngine engine;
    ASSERT_TRUE(engine.load(folder.root(), nullptr));
    EXPECT_EQ(engine.dictionarySize(), 5);
}

TEST(EngineState, UnloadedEngineAnswersNotReady)
{
    PpOcrEngine engine;
    EXPECT_FALSE(engine.isLoaded());
    EXPECT_TRUE(PpOcrEngine::isAvailable());
    const OcrResult result = engine.recognize(QImage(100, 100, QImage::Format_RGB32));
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("引擎未就绪"));
}

// Inference threads follow the processors this thread may run on, at most 4.
TEST(EngineState, InferenceThreadsFollowTheUsableProcessors)
{
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    std::vector<int> usable;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &original))
            usable.push_back(cpu);
    }
    for (const int count : { 1, 2, 3, 4, 5, int(usable.size()) }) {
        if (count > int(usable.size()))
            continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int i = 0; i < count; ++i)
            CPU_SET(usable[std::size_t(i)], &some);
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(PpOcrEngine::inferenceThreadCount(), std::min(count, 4)) << count << " processors";
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
}

TEST(OcrResultText, JoinsLinesWithLineFeeds)
{
    OcrResult result;
    EXPECT_EQ(result.text(), QString());
    result.lines
        = { { QRect(0, 0, 5, 5), 0.9f, QStringLiteral("one") }, { QRect(), 0.5f, QStringLiteral("two") } };
    EXPECT_EQ(result.text(), QStringLiteral("one\ntwo"));
    const OcrLine fresh;
    EXPECT_TRUE(fresh.box.isNull());
    EXPECT_EQ(fresh.confidence, 0.0f);
}

// Model lookup. Each case sets KIVREL_OCR_MODELS; the executable's own folder
// and its ancestors lead to the source tree's models when nothing else wins.
class ModelLookup : public ::testing::Test {
protected:
    void TearDown() override { qunsetenv("KIVREL_OCR_MODELS"); }
};

TEST_F(ModelLookup, EnvironmentFolderWinsAsGiven)
{
    ModelFolder folder({ kDet, kRec });
    const QString given = folder.root() + QStringLiteral("/./");
    qputenv("KIVREL_OCR_MODELS", QFile::encodeName(given));
    EXPECT_EQ(PpOcrEngine::findModelRoot(), given);
}

TEST_F(ModelLookup, EnvironmentFolderWithoutModelsIsIgnored)
{
    QTemporaryDir empty;
    qputenv("KIVREL_OCR_MODELS", QFile::encodeName(empty.path()));
    const QString found = PpOcrEngine::findModelRoot();
    EXPECT_NE(found, empty.path());
    EXPECT_TRUE(found.isEmpty() || PpOcrEngine::hasModelFiles(found));
}

TEST_F(ModelLookup, ExecutableAncestorsLeadToTheSourceTreeModels)
{
    if (!QDir(QStringLiteral(KIVREL_BINARY_DIR))
             .absolutePath()
             .startsWith(QStringLiteral(KIVREL_SOURCE_DIR "/")))
        GTEST_SKIP() << "build folder outside the source tree";
    EXPECT_EQ(PpOcrEngine::findModelRoot(), QDir::cleanPath(testing::sourceModelRoot()));
}

TEST_F(ModelLookup, FoldersOthersCanWriteAreSkipped)
{
    const struct {
        const char* name;
        QString relative; // "" is the root itself
    } cases[] = {
        { "world-writable root", QString() },
        { "world-writable model sub-folder", QStringLiteral("PP-OCRv6_tiny_rec_onnx") },
        { "world-writable model file", kDet },
        { "world-writable config", kYml },
    };
    for (const auto& c : cases) {
        ModelFolder folder({ kDet, kRec });
        ASSERT_TRUE(writeFile(folder.path(kYml), "character_dict:\n- a\n"));
        // Links cannot carry modes of their own: use a real file.
        QFile::remove(folder.path(kDet));
        ASSERT_TRUE(QFile::copy(QDir(testing::sourceModelRoot()).filePath(kDet), folder.path(kDet)));
        qputenv("KIVREL_OCR_MODELS", QFile::encodeName(folder.root()));
        ASSERT_EQ(PpOcrEngine::findModelRoot(), folder.root()) << c.name;

        const QByteArray target
            = QFile::encodeName(c.relative.isEmpty() ? folder.root() : folder.path(c.relative));
        struct stat st { };
        ASSERT_EQ(::stat(target.constData(), &st), 0);
        ASSERT_EQ(::chmod(target.constData(), (st.st_mode & 07777) | S_IWOTH), 0);
        EXPECT_NE(PpOcrEngine::findModelRoot(), folder.root()) << c.name;
        ::chmod(target.constData(), st.st_mode & 07777);
        ASSERT_EQ(PpOcrEngine::findModelRoot(), folder.root()) << c.name << ", restored";

        if (geteuid() == 0) {
            // Group-writable is fine for the owner's private group (root's
            // "root"), not for a shared one.
            ::chmod(target.constData(), (st.st_mode & 07777) | S_IWGRP);
            EXPECT_EQ(PpOcrEngine::findModelRoot(), folder.root()) << c.name << ", private group";
            ASSERT_EQ(::lchown(target.constData(), uid_t(-1), 65534), 0); // nogroup
            EXPECT_NE(PpOcrEngine::findModelRoot(), folder.root()) << c.name << ", shared group";
        }
    }
}

TEST_F(ModelLookup, FolderUnderAParentOthersCanWriteIsSkipped)
{
    // Whoever can write the parent can put a folder of their own in the
    // model folder's place; a sticky parent (as /tmp) forbids that.
    QTemporaryDir parent;
    ASSERT_TRUE(parent.isValid());
    const QString root = QDir(parent.path()).filePath(QStringLiteral("models"));
    for (const QString& file : { kDet, kRec }) {
        QDir().mkpath(QFileInfo(QDir(root).filePath(file)).absolutePath());
        ASSERT_TRUE(QFile::link(QDir(testing::sourceModelRoot()).filePath(file), QDir(root).filePath(file)));
    }
    qputenv("KIVREL_OCR_MODELS", QFile::encodeName(root));
    ASSERT_EQ(PpOcrEngine::findModelRoot(), root);
    const QByteArray native = QFile::encodeName(parent.path());
    struct stat st { };
    ASSERT_EQ(::stat(native.constData(), &st), 0);
    const struct {
        const char* name;
        mode_t mode;
        bool used;
    } cases[] = {
        { "world-writable parent", 0777, false },
        { "world-writable sticky parent", 01777, true },
        { "private parent", 0700, true },
    };
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(native.constData(), c.mode), 0);
        EXPECT_EQ(PpOcrEngine::findModelRoot() == root, c.used) << c.name;
    }
    ::chmod(native.constData(), st.st_mode & 07777);
}

TEST_F(ModelLookup, FolderOwnedByAnotherUserIsSkipped)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    ModelFolder folder({ kDet, kRec });
    qputenv("KIVREL_OCR_MODELS", QFile::encodeName(folder.root()));
    ASSERT_EQ(PpOcrEngine::findModelRoot(), folder.root());
    ASSERT_EQ(::lchown(QFile::encodeName(folder.root()).constData(), 65534, 65534), 0); // nobody
    EXPECT_NE(PpOcrEngine::findModelRoot(), folder.root());
}

} // namespace
} // namespace kivrel::ocr

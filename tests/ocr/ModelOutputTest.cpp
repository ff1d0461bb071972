// The engine against models whose outputs are not what it expects: tiny
// one-operator models written by the test.

#include "TinyOnnx.h"

#include "ocr/PpOcrEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivrel::ocr {
namespace {

using testing::OnnxAttribute;
using testing::TinyModel;

// Identity on a black image: the blue plane stays below the text threshold.
const TinyModel kNoText{"Identity", {}, false};

struct EngineWith
{
    QTemporaryDir dir;
    PpOcrEngine engine;
    QString error;

    EngineWith(const TinyModel& det, const TinyModel& rec)
    {
        const QDir root(dir.path());
        testing::writeTinyOnnxModel(root.filePath(QStringLiteral("PP-OCRv6_tiny_det_onnx/inference.onnx")), det);
        testing::writeTinyOnnxModel(root.filePath(QStringLiteral("PP-OCRv6_tiny_rec_onnx/inference.onnx")), rec);
        QFile yml(root.filePath(QStringLiteral("PP-OCRv6_tiny_rec_onnx/inference.yml")));
        if (yml.open(QIODevice::WriteOnly))
            yml.write("character_dict:\n- a\n- b\n");
        yml.close();
        engine.load(dir.path(), &error);
    }
};

QImage black(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

TEST(ModelOutput, DetectionFailures)
{
    const struct
    {
        const char* name;
        TinyModel det;
        QString error; // exact, or the start of it for a runtime failure
    } cases[] = {
        {"map smaller than its input",
         {"MaxPool", {{"kernel_shape", {2, 2}}, {"strides", {2, 2}}}},
         QStringLiteral("det 输出尺寸小于输入")},
        {"output of one dimension",
         {"ReduceMax", {{"axes", {1, 2, 3}}, {"keepdims", {0}, true}}},
         QStringLiteral("det 输出形状异常")},
        {"input of another type", {"Identity", {}, true}, QStringLiteral("det 推理失败：")},
    };
    for (const auto& c : cases) {
        EngineWith fixture(c.det, kNoText);
        ASSERT_TRUE(fixture.engine.isLoaded()) << c.name << ": " << fixture.error.toStdString();
        const OcrResult result = fixture.engine.recognize(black(100, 40));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_TRUE(result.error.startsWith(c.error)) << c.name << ": " << result.error.toStdString();
        EXPECT_EQ(result.boxCount, 0) << c.name;
        EXPECT_FALSE(result.wholeImageFallback) << c.name;
        EXPECT_TRUE(result.lines.isEmpty()) << c.name;
    }
}

TEST(ModelOutput, RecognitionFailures)
{
    const struct
    {
        const char* name;
        TinyModel rec;
        QString error;
    } cases[] = {
        {"no time steps", {"Slice", {{"axes", {2}}, {"starts", {0}}, {"ends", {0}}}}, QStringLiteral("rec 输出为空")},
        {"output of one dimension",
         {"ReduceMax", {{"axes", {1, 2, 3}}, {"keepdims", {0}, true}}},
         QStringLiteral("rec 输出形状异常")},
        {"input of another type", {"Identity", {}, true}, QStringLiteral("rec 推理失败：")},
    };
    for (const auto& c : cases) {
        EngineWith fixture(kNoText, c.rec);
        ASSERT_TRUE(fixture.engine.isLoaded()) << c.name << ": " << fixture.error.toStdString();
        const OcrResult result = fixture.engine.recognize(black(100, 40));
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_TRUE(result.error.startsWith(c.error)) << c.name << ": " << result.error.toStdString();
        EXPECT_TRUE(result.wholeImageFallback) << c.name;
        EXPECT_EQ(result.recMs, 0.0) << c.name;
    }
}

TEST(ModelOutput, SingleClassOutputDecodesToNothing)
{
    EngineWith fixture(kNoText, {"ReduceMax", {{"axes", {3}}, {"keepdims", {1}, true}}});
    ASSERT_TRUE(fixture.engine.isLoaded()) << fixture.error.toStdString();
    const OcrResult result = fixture.engine.recognize(black(100, 40));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.wholeImageFallback);
    EXPECT_TRUE(result.lines.isEmpty());
}

} // namespace
} // namespace kivrel::ocr

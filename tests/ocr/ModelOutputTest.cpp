// The engine against models whose outputs are not what it expects: tiny
// one-operator models written by the test.

#include "TinyOnnx.h"

#include "ocr/PpOcrEngine.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kivrel::ocr {
namespace {

using testing::OnnxAttribute;
using testing::TinyModel;

// Identity on a black image: the blue plane stays below the text threshold.
const TinyModel kNoText { "Identity", {}, false };

struct EngineWith {
    QTemporaryDir dir;
    PpOcrEngine engine;
    QString error;

    // dictionarySize entries "c1", "c2", ... instead of "a" and "b".
    EngineWith(const TinyModel& det, const TinyModel& rec, int dictionarySize = 0)
    {
        const QDir root(dir.path());
        testing::writeTinyOnnxModel(
            root.filePath(QStringLiteral("PP-OCRv6_tiny_det_onnx/inference.onnx")), det);
        testing::writeTinyOnnxModel(
            root.filePath(QStringLiteral("PP-OCRv6_tiny_rec_onnx/inference.onnx")), rec);
        QFile yml(root.filePath(QStringLiteral("PP-OCRv6_tiny_rec_onnx/inference.yml")));
        QByteArray dictionary("character_dict:\n");
        for (int i = 1; i <= dictionarySize; ++i)
            dictionary += "- c" + QByteArray::number(i) + "\n";
        if (yml.open(QIODevice::WriteOnly))
            yml.write(dictionarySize > 0 ? dictionary : QByteArray("character_dict:\n- a\n- b\n"));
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
    const struct {
        const char* name;
        TinyModel det;
        QString error; // exact, or the start of it for a runtime failure
    } cases[] = {
        { "map smaller than its input",
            { "MaxPool", { { "kernel_shape", { 2, 2 } }, { "strides", { 2, 2 } } } },
            QStringLiteral("det 输出尺寸小于输入") },
        { "output of one dimension",
            { "ReduceMax", { { "axes", { 1, 2, 3 } }, { "keepdims", { 0 }, true } } },
            QStringLiteral("det 输出形状异常") },
        { "input of another type", { "Identity", {}, true }, QStringLiteral("det 推理失败：") },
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
    const struct {
        const char* name;
        TinyModel rec;
        QString error;
    } cases[] = {
        { "no time steps", { "Slice", { { "axes", { 2 } }, { "starts", { 0 } }, { "ends", { 0 } } } },
            QStringLiteral("rec 输出为空") },
        { "output of one dimension",
            { "ReduceMax", { { "axes", { 1, 2, 3 } }, { "keepdims", { 0 }, true } } },
            QStringLiteral("rec 输出形状异常") },
        { "input of another type", { "Identity", {}, true }, QStringLiteral("rec 推理失败：") },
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
    EngineWith fixture(kNoText, { "ReduceMax", { { "axes", { 3 } }, { "keepdims", { 1 }, true } } });
    ASSERT_TRUE(fixture.engine.isLoaded()) << fixture.error.toStdString();
    const OcrResult result = fixture.engine.recognize(black(100, 40));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.wholeImageFallback);
    EXPECT_TRUE(result.lines.isEmpty());
}

// Lines are kept up to the first one that cannot be read. Detection passes
// the image through (bright boxes are text); the recognition model takes a
// batch of one only, so the two short lines, read together in one run, fail,
// while the long first line is read alone and its text (for each row the
// column where it is brightest, a class of the large dictionary) stays.
TEST(ModelOutput, EarlierLinesAreKeptWhenALaterLineFails)
{
    EngineWith fixture({ "Identity", {}, false }, { "Identity", {}, false }, 4000);
    ASSERT_TRUE(fixture.engine.isLoaded()) << fixture.error.toStdString();
    QImage image = black(400, 240);
    {
        QPainter painter(&image);
        QLinearGradient ramp(20, 0, 380, 0); // each row is brightest at its right end
        ramp.setColorAt(0, QColor(160, 160, 160));
        ramp.setColorAt(1, Qt::white);
        painter.fillRect(QRect(20, 20, 360, 12), ramp); // a long line, read alone
        painter.fillRect(QRect(20, 110, 40, 30), Qt::white); // two short lines, read together
        painter.fillRect(QRect(20, 180, 40, 30), Qt::white);
    }
    const OcrResult result = fixture.engine.recognize(image);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.startsWith(QStringLiteral("rec 推理失败："))) << result.error.toStdString();
    EXPECT_EQ(result.boxCount, 3);
    ASSERT_EQ(result.lines.size(), 1) << result.text().toStdString();
    EXPECT_FALSE(result.lines.first().text.isEmpty());
    EXPECT_TRUE(result.lines.first().box.intersects(QRect(20, 20, 360, 12)));
}

} // namespace
} // namespace kivrel::ocr

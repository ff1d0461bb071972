// The set-up rewrites the shipped networks (scripts/prepare_ocr_model.py)
// into the engine's model folder. The rewrite must not change what they
// compute: the same inputs give the same outputs, up to float rounding.

#include "OcrFixtures.h"
#include "OcrTestSupport.h"

#include "ocr/TensorFill.h"

#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <onnxruntime_cxx_api.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace kivrel::ocr {
namespace {

struct Tensor {
    std::vector<float> values;
    std::array<int64_t, 4> shape {};
};

struct Output {
    std::vector<float> values;
    std::vector<int64_t> shape;
};

Output run(const QString& path, const Tensor& input)
{
    static Ort::Env env(ORT_LOGGING_LEVEL_WARNING, "prepared-model-test");
    Ort::SessionOptions options;
    options.SetIntraOpNumThreads(2);
    options.SetGraphOptimizationLevel(GraphOptimizationLevel::ORT_ENABLE_ALL);
    Ort::Session session(env, QFile::encodeName(path).constData(), options);
    Ort::AllocatorWithDefaultOptions allocator;
    const Ort::AllocatedStringPtr inName = session.GetInputNameAllocated(0, allocator);
    const Ort::AllocatedStringPtr outName = session.GetOutputNameAllocated(0, allocator);
    const char* inputName = inName.get();
    const char* outputName = outName.get();
    std::vector<float> data = input.values;
    const Ort::MemoryInfo memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
    const Ort::Value in = Ort::Value::CreateTensor<float>(
        memory, data.data(), data.size(), input.shape.data(), input.shape.size());
    std::vector<Ort::Value> out
        = session.Run(Ort::RunOptions { nullptr }, &inputName, &in, 1, &outputName, 1);
    const Ort::TensorTypeAndShapeInfo info = out.front().GetTensorTypeAndShapeInfo();
    const float* p = out.front().GetTensorData<float>();
    return { std::vector<float>(p, p + info.GetElementCount()), info.GetShape() };
}

Tensor imageTensor(const QImage& source, int width, int height)
{
    static constexpr float kHalf[3] = { 0.5f, 0.5f, 0.5f };
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    Tensor t;
    t.shape = { 1, 3, height, width };
    t.values.assign(std::size_t(3) * std::size_t(width) * std::size_t(height), 0.0f);
    fillImageTensor({ reinterpret_cast<const quint32*>(image.constBits()), int(image.bytesPerLine() / 4), 0,
        0, image.width(), image.height(), width, height, t.values.data(),
        std::size_t(width) * std::size_t(height), width, kHalf, kHalf });
    return t;
}

Tensor noiseTensor(int width, int height)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-1.0f, 1.0f);
    Tensor t;
    t.shape = { 1, 3, height, width };
    t.values.resize(std::size_t(3) * std::size_t(width) * std::size_t(height));
    for (float& v : t.values)
        v = value(random);
    return t;
}

QImage textLine()
{
    QImage image(640, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(28);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect().adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
        QStringLiteral("Kivrel 长截图 OCR: 0123456789 quick fox"));
    return image;
}

double largestDifference(const Output& a, const Output& b)
{
    double largest = 0.0;
    for (std::size_t i = 0; i < a.values.size(); ++i)
        largest = std::max(largest, double(std::fabs(a.values[i] - b.values[i])));
    return largest;
}

class PreparedModel : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& path : { shippedDet, shippedRec, preparedDet, preparedRec }) {
            if (!QFile::exists(path))
                FAIL() << path.toStdString() << " is missing (run scripts/setup)";
        }
    }

    const QString root = testing::sourceModelRoot();
    const QString shippedDet = root + QStringLiteral("/source/ch_PP-OCRv4_det_infer.onnx");
    const QString shippedRec = root + QStringLiteral("/source/ch_PP-OCRv4_rec_infer.onnx");
    const QString preparedDet = root + QStringLiteral("/PP-OCRv6_tiny_det_onnx/inference.onnx");
    const QString preparedRec = root + QStringLiteral("/PP-OCRv6_tiny_rec_onnx/inference.onnx");
};

// Class probabilities per time step: the same, and the same winner at every
// step (what decoding reads), for a rendered line and for noise, at a width
// that is no multiple of the network's blocks.
TEST_F(PreparedModel, RecognitionGivesTheSameScores)
{
    const struct {
        const char* name;
        Tensor input;
    } cases[] = {
        { "rendered line", imageTensor(textLine(), 640, 48) },
        { "noise", noiseTensor(452, 48) },
    };
    for (const auto& c : cases) {
        const Output shipped = run(shippedRec, c.input);
        const Output prepared = run(preparedRec, c.input);
        ASSERT_EQ(shipped.shape, prepared.shape) << c.name;
        ASSERT_GE(shipped.shape.size(), 2u);
        EXPECT_LT(largestDifference(shipped, prepared), 1e-4) << c.name;
        const auto classes = std::ptrdiff_t(shipped.shape.back());
        int otherWinners = 0;
        for (std::ptrdiff_t at = 0; at < std::ptrdiff_t(shipped.values.size()); at += classes) {
            const auto a = shipped.values.begin() + at;
            const auto b = prepared.values.begin() + at;
            otherWinners
                += std::max_element(a, a + classes) - a != std::max_element(b, b + classes) - b ? 1 : 0;
        }
        EXPECT_EQ(otherWinners, 0) << c.name << ": steps whose most likely class differs";
    }
}

// The text-probability map: the same at every pixel, borders included (the
// rewrite keeps the shift before padded convolutions for them).
TEST_F(PreparedModel, DetectionGivesTheSameMap)
{
    const QImage page = fixtures::englishParagraph().image;
    const struct {
        const char* name;
        Tensor input;
    } cases[] = {
        { "rendered paragraph", imageTensor(page, 640, 320) },
        { "noise", noiseTensor(224, 96) },
    };
    for (const auto& c : cases) {
        const Output shipped = run(shippedDet, c.input);
        const Output prepared = run(preparedDet, c.input);
        ASSERT_EQ(shipped.shape, prepared.shape) << c.name;
        EXPECT_LT(largestDifference(shipped, prepared), 1e-4) << c.name;
    }
}

} // namespace
} // namespace kivrel::ocr

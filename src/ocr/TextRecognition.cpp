#include "ocr/TextRecognition.h"

#include "ocr/TensorFill.h"

#include <QCoreApplication>

#include <onnxruntime_cxx_api.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kivrel::ocr {

namespace {

constexpr int kModelHeight = 48;
constexpr int kMaxWindowColumns = 3200;
constexpr int kMinTensorWidth = 320;
constexpr float kHalf[3] = {0.5f, 0.5f, 0.5f};

} // namespace

std::vector<DecodedChar> decodeGreedy(const float* scores, int steps, int classes, int tensorWidth,
                                      int dictionarySize)
{
    std::vector<DecodedChar> chars;
    const float stepWidth = float(tensorWidth) / float(steps);
    int prev = -1;
    for (int t = 0; t < steps; ++t) {
        const float* row = scores + std::ptrdiff_t(t) * classes;
        int idx = 0;
        float prob = 0.0f;
        if (classes >= 2) {
            prob = row[0];
            for (int k = 1; k < classes; ++k) {
                if (row[k] > prob) {
                    prob = row[k];
                    idx = k;
                }
            }
        }
        if (idx != prev && idx != 0 && idx < dictionarySize)
            chars.push_back({idx, prob, (float(t) + 0.5f) * stepWidth});
        prev = idx;
    }
    return chars;
}

int recognitionTargetWidth(int w, int h)
{
    const double tw = std::ceil(double(w) * kModelHeight / double(h));
    return int(std::clamp(tw, 1.0, double(kMaxWindowColumns)));
}

std::vector<LineWindow> lineWindows(int bw, int bh)
{
    constexpr float kUnbounded = std::numeric_limits<float>::infinity();
    const double tw = std::ceil(double(bw) * kModelHeight / double(bh));
    if (tw <= kMaxWindowColumns)
        return {{0, bw, 0.0f, kUnbounded}};

    const int window = std::max(2 * bh, int(std::trunc(double(bh) * kMaxWindowColumns / kModelHeight)));
    const int overlap = bh < 2 ? 1 : bh;
    int step = window - overlap;
    if (step < 2)
        step = 1;
    const float halfOverlap = float(overlap) * 0.5f;
    std::vector<LineWindow> windows;
    for (qint64 offset = 0;; offset += step) {
        const qint64 end = offset + window;
        LineWindow win;
        win.offset = int(offset);
        win.width = int(std::min<qint64>(end, bw) - offset);
        win.lo = offset > 0 ? halfOverlap : 0.0f;
        win.hi = end < bw ? float(win.width) - halfOverlap : kUnbounded;
        windows.push_back(win);
        if (end >= bw)
            break;
    }
    return windows;
}

bool recognizeTextLine(const RecognitionModel& model, int dictionarySize, const ImagePixels& image, int x, int y,
                       int w, int h, std::vector<DecodedChar>& chars, QString& error)
{
    const int tw = recognitionTargetWidth(w, h);
    const int tensorWidth = std::max(tw, kMinTensorWidth);
    const std::size_t plane = std::size_t(kModelHeight) * std::size_t(tensorWidth);
    std::vector<float> tensor(3 * plane, -1.0f);
    fillImageTensor({image.pixels, image.stride, x, y, w, h, tw, kModelHeight, tensor.data(), plane, tensorWidth,
                     kHalf, kHalf});

    try {
        const Ort::MemoryInfo memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
        const std::array<int64_t, 4> shape{1, 3, kModelHeight, tensorWidth};
        const Ort::Value in = Ort::Value::CreateTensor<float>(memory, tensor.data(), tensor.size(), shape.data(),
                                                              shape.size());
        std::vector<Ort::Value> out =
            model.session->Run(Ort::RunOptions{nullptr}, &model.inputName, &in, 1, &model.outputName, 1);
        if (out.empty() || !out.front().IsTensor()) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "rec 没有输出");
            return false;
        }
        const Ort::TensorTypeAndShapeInfo info = out.front().GetTensorTypeAndShapeInfo();
        const std::vector<int64_t> dims = info.GetShape();
        if (dims.size() < 2 || info.GetElementType() != ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "rec 输出形状异常");
            return false;
        }
        const int64_t steps = dims[dims.size() - 2];
        const int64_t classes = dims[dims.size() - 1];
        if (steps <= 0 || classes <= 0) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "rec 输出为空");
            return false;
        }
        // Leading dimensions of 0 would leave fewer values than T x C.
        if (info.GetElementCount() < std::size_t(steps) * std::size_t(classes)) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "rec 输出形状异常");
            return false;
        }
        chars = decodeGreedy(out.front().GetTensorData<float>(), int(steps), int(classes), tensorWidth,
                             dictionarySize);
    } catch (const Ort::Exception& e) {
        error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "rec 推理失败：%1")
                    .arg(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

bool recognizeLine(const RecognitionModel& model, const QStringList& dictionary, const ImagePixels& image, int x,
                   int y, int bw, int bh, LineText& line, QString& error)
{
    const float backScale = float(bh) / float(kModelHeight);
    std::vector<DecodedChar> kept;
    std::vector<DecodedChar> chars;
    for (const LineWindow& win : lineWindows(bw, bh)) {
        if (!recognizeTextLine(model, int(dictionary.size()), image, x + win.offset, y, win.width, bh, chars, error))
            return false;
        for (const DecodedChar& c : chars) {
            const float at = c.position * backScale;
            if (at >= win.lo && at < win.hi)
                kept.push_back(c);
        }
    }
    QString text;
    float sum = 0.0f;
    for (const DecodedChar& c : kept) {
        text += dictionary.at(c.index);
        sum += c.probability;
    }
    line.text = text;
    line.confidence = kept.empty() ? 0.0f : sum / float(kept.size());
    return true;
}

} // namespace kivrel::ocr

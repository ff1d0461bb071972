#include "ocr/TextRecognition.h"

#include "ocr/TensorFill.h"

#include <QCoreApplication>

#include <onnxruntime_cxx_api.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivrel::ocr {

namespace {

constexpr int kModelHeight = 48;
constexpr int kMaxWindowColumns = 3200;
constexpr int kMinTensorWidth = 320;
constexpr float kHalf[3] = { 0.5f, 0.5f, 0.5f };
// Columns right of the resized line hold the model's neutral value (mid
// grey), as in the recogniser's training; black padding is read as an extra
// glyph after short dark-on-light lines.
constexpr float kPaddingValue = 0.0f;

// Reading rows: a pixel is ink when its luminance differs from the box's
// background by more than kInkContrast; the ink band is the rows holding at
// least kCoreRowShare of the fullest row's ink (a neighbour's descenders
// cut by the box do not count); the band may fill kInkBandShare of the crop.
constexpr int kInkContrast = 60;
constexpr double kCoreRowShare = 0.05;
constexpr double kInkBandShare = 0.5;

int luminance(quint32 rgb)
{
    return int(((rgb >> 16 & 0xff) * 77 + (rgb >> 8 & 0xff) * 150 + (rgb & 0xff) * 29) >> 8);
}

// The box's background: the mean of the fullest of 16 luminance bins.
int backgroundLuminance(const ImagePixels& image, int x, int y, int w, int h)
{
    std::array<int, 16> count {};
    std::array<qint64, 16> sum {};
    for (int r = y; r < y + h; ++r) {
        const quint32* row = image.pixels + std::ptrdiff_t(r) * image.stride;
        for (int c = x; c < x + w; ++c) {
            const int l = luminance(row[c]);
            ++count[std::size_t(l >> 4)];
            sum[std::size_t(l >> 4)] += l;
        }
    }
    const auto fullest = std::size_t(std::max_element(count.begin(), count.end()) - count.begin());
    return int(sum[fullest] / std::max(1, count[fullest]));
}

int inkInRow(const ImagePixels& image, int background, int x, int w, int r)
{
    const quint32* row = image.pixels + std::ptrdiff_t(r) * image.stride;
    int ink = 0;
    for (int c = x; c < x + w; ++c)
        ink += std::abs(luminance(row[c]) - background) > kInkContrast ? 1 : 0;
    return ink;
}

} // namespace

RowSpan lineReadingRows(const ImagePixels& image, int imageHeight, int x, int y, int w, int h)
{
    RowSpan rows { y, y + h };
    if (w <= 0 || h <= 0)
        return rows;
    const int background = backgroundLuminance(image, x, y, w, h);
    std::vector<int> ink(std::size_t(h), 0);
    for (int r = 0; r < h; ++r)
        ink[std::size_t(r)] = inkInRow(image, background, x, w, y + r);
    const int fullest = *std::max_element(ink.begin(), ink.end());
    if (fullest == 0)
        return rows;
    const double core = std::max(1.0, kCoreRowShare * fullest);
    int first = -1;
    int last = -1;
    for (int r = 0; r < h; ++r) {
        if (ink[std::size_t(r)] >= core) {
            if (first < 0)
                first = r;
            last = r;
        }
    }
    const int band = last - first + 1;
    const int wanted = int(std::ceil(double(band) / kInkBandShare));
    if (wanted <= h) {
        // A loose box: the rows around the ink band, centred on it.
        const int top = y + std::max(0, first - (wanted - band) / 2);
        return { top, std::min(y + h, top + wanted) };
    }
    int up = (wanted - h) / 2;
    int down = wanted - h - up;
    while (up-- > 0 && rows.top > 0 && inkInRow(image, background, x, w, rows.top - 1) == 0)
        --rows.top;
    while (down-- > 0 && rows.bottom < imageHeight && inkInRow(image, background, x, w, rows.bottom) == 0)
        ++rows.bottom;
    return rows;
}

namespace {

// The first index holding the largest of count values, as a scan that moves
// on only when a value is strictly greater: NaN never wins, and a NaN first
// value wins alone. A line's 150 steps over 6,625 classes were 3 ms of plain
// scanning; this finds the maximum four lanes at a time and then its first
// position.
int firstLargest(const float* values, int count)
{
#if defined(__SSE2__)
    if (count >= 8 && !std::isnan(values[0])) {
        // _mm_max_ps(x, acc) keeps acc when x is NaN.
        __m128 acc0 = _mm_set1_ps(values[0]);
        __m128 acc1 = acc0;
        int k = 0;
        for (; k + 8 <= count; k += 8) {
            acc0 = _mm_max_ps(_mm_loadu_ps(values + k), acc0);
            acc1 = _mm_max_ps(_mm_loadu_ps(values + k + 4), acc1);
        }
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, _mm_max_ps(acc0, acc1));
        float largest = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
        for (; k < count; ++k)
            largest = values[k] > largest ? values[k] : largest;
        const __m128 wanted = _mm_set1_ps(largest);
        int j = 0;
        for (; j + 4 <= count; j += 4) {
            const int hits = _mm_movemask_ps(_mm_cmpeq_ps(_mm_loadu_ps(values + j), wanted));
            if (hits != 0)
                return j + __builtin_ctz(unsigned(hits));
        }
        for (; j < count; ++j) {
            if (values[j] == largest)
                return j;
        }
    }
#endif
    int best = 0;
    for (int k = 1; k < count; ++k) {
        if (values[k] > values[best])
            best = k;
    }
    return best;
}

} // namespace

std::vector<DecodedChar> decodeGreedy(
    const float* scores, int steps, int classes, int tensorWidth, int dictionarySize)
{
    std::vector<DecodedChar> chars;
    const float stepWidth = float(tensorWidth) / float(steps);
    int prev = -1;
    for (int t = 0; t < steps; ++t) {
        const float* row = scores + std::ptrdiff_t(t) * classes;
        const int idx = classes >= 2 ? firstLargest(row, classes) : 0;
        if (idx != prev && idx != 0 && idx < dictionarySize)
            chars.push_back({ idx, row[idx], (float(t) + 0.5f) * stepWidth });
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
        return { { 0, bw, 0.0f, kUnbounded } };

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

namespace {

QString translatedError(const char* text)
{
    return QCoreApplication::translate("kivrel::ocr::PpOcrEngine", text);
}

// Reads the windows in one run of batch size windows.size(), each resized to
// its target width and padded to tensorWidth columns; chars[i] receives the
// characters of windows[i].
bool recognizeWindows(const RecognitionModel& model, int dictionarySize, const ImagePixels& image,
    const std::vector<LineRect>& windows, int tensorWidth, std::vector<std::vector<DecodedChar>>& chars,
    QString& error)
{
    const std::size_t plane = std::size_t(kModelHeight) * std::size_t(tensorWidth);
    const std::size_t sample = 3 * plane;
    std::vector<float> tensor(sample * windows.size(), kPaddingValue);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const LineRect& r = windows[i];
        fillImageTensor({ image.pixels, image.stride, r.x, r.y, r.w, r.h, recognitionTargetWidth(r.w, r.h),
            kModelHeight, tensor.data() + i * sample, plane, tensorWidth, kHalf, kHalf });
    }

    try {
        const Ort::MemoryInfo memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
        const std::array<int64_t, 4> shape { int64_t(windows.size()), 3, kModelHeight, tensorWidth };
        const Ort::Value in = Ort::Value::CreateTensor<float>(
            memory, tensor.data(), tensor.size(), shape.data(), shape.size());
        std::vector<Ort::Value> out
            = model.session->Run(Ort::RunOptions { nullptr }, &model.inputName, &in, 1, &model.outputName, 1);
        if (out.empty() || !out.front().IsTensor()) {
            error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 没有输出"));
            return false;
        }
        const Ort::TensorTypeAndShapeInfo info = out.front().GetTensorTypeAndShapeInfo();
        const std::vector<int64_t> dims = info.GetShape();
        if (dims.size() < 2 || info.GetElementType() != ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT) {
            error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 输出形状异常"));
            return false;
        }
        const int64_t steps = dims[dims.size() - 2];
        const int64_t classes = dims[dims.size() - 1];
        if (steps <= 0 || classes <= 0) {
            error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 输出为空"));
            return false;
        }
        // Leading dimensions of 0, or fewer than one T x C block per window,
        // would be read out of bounds.
        const std::size_t block = std::size_t(steps) * std::size_t(classes);
        if (info.GetElementCount() < block * windows.size()) {
            error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 输出形状异常"));
            return false;
        }
        const float* scores = out.front().GetTensorData<float>();
        chars.resize(windows.size());
        for (std::size_t i = 0; i < windows.size(); ++i)
            chars[i]
                = decodeGreedy(scores + i * block, int(steps), int(classes), tensorWidth, dictionarySize);
    } catch (const Ort::Exception& e) {
        error = translatedError(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 推理失败：%1"))
                    .arg(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

LineText lineTextOf(const QStringList& dictionary, const std::vector<DecodedChar>& chars)
{
    LineText line;
    float sum = 0.0f;
    for (const DecodedChar& c : chars) {
        line.text += dictionary.at(c.index);
        sum += c.probability;
    }
    line.confidence = chars.empty() ? 0.0f : sum / float(chars.size());
    return line;
}

} // namespace

bool recognizeTextLine(const RecognitionModel& model, int dictionarySize, const ImagePixels& image, int x,
    int y, int w, int h, std::vector<DecodedChar>& chars, QString& error)
{
    const int tensorWidth = std::max(recognitionTargetWidth(w, h), kMinTensorWidth);
    std::vector<std::vector<DecodedChar>> read;
    if (!recognizeWindows(model, dictionarySize, image, { { x, y, w, h } }, tensorWidth, read, error))
        return false;
    chars = std::move(read.front());
    return true;
}

bool recognizeLine(const RecognitionModel& model, const QStringList& dictionary, const ImagePixels& image,
    int x, int y, int bw, int bh, LineText& line, QString& error)
{
    const float backScale = float(bh) / float(kModelHeight);
    std::vector<DecodedChar> kept;
    std::vector<DecodedChar> chars;
    for (const LineWindow& win : lineWindows(bw, bh)) {
        if (!recognizeTextLine(
                model, int(dictionary.size()), image, x + win.offset, y, win.width, bh, chars, error))
            return false;
        for (const DecodedChar& c : chars) {
            const float at = c.position * backScale;
            if (at >= win.lo && at < win.hi)
                kept.push_back(c);
        }
    }
    line = lineTextOf(dictionary, kept);
    return true;
}

bool isShortLine(int w, int h)
{
    return recognitionTargetWidth(w, h) <= kMinTensorWidth;
}

bool recognizeShortLines(const RecognitionModel& model, const QStringList& dictionary,
    const ImagePixels& image, const std::vector<LineRect>& lines, std::vector<LineText>& texts,
    QString& error)
{
    std::vector<std::vector<DecodedChar>> chars;
    if (!recognizeWindows(model, int(dictionary.size()), image, lines, kMinTensorWidth, chars, error))
        return false;
    texts.clear();
    for (const std::vector<DecodedChar>& c : chars)
        texts.push_back(lineTextOf(dictionary, c));
    return true;
}

} // namespace kivrel::ocr

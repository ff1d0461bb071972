#include "ocr/TextDetection.h"

#include "ocr/TensorFill.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <onnxruntime_cxx_api.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace kivrel::ocr {

namespace {

constexpr float kMean[3] = {0.485f, 0.456f, 0.406f};
constexpr float kStd[3] = {0.229f, 0.224f, 0.225f};
constexpr float kPixelThreshold = 0.2f;
constexpr float kBoxThreshold = 0.4f;
constexpr float kUnclipRatio = 1.4f;

struct TextRun
{
    int row = 0;
    int start = 0;
    int end = 0;
    float sum = 0.0f;
};

struct TextComponent
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    qint64 pixelCount = 0;
    double probabilitySum = 0.0;
};

// Union-find over run indexes; the smaller index becomes the root.
struct RunSets
{
    std::vector<int> parent;

    explicit RunSets(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }

    int find(int i)
    {
        int root = i;
        while (parent[root] != root)
            root = parent[root];
        while (parent[i] != root) {
            const int next = parent[i];
            parent[i] = root;
            i = next;
        }
        return root;
    }

    void unite(int a, int b)
    {
        a = find(a);
        b = find(b);
        if (a == b)
            return;
        if (a < b)
            parent[b] = a;
        else
            parent[a] = b;
    }
};

std::vector<TextRun> collectRuns(const float* map, int mapStride, int width, int height,
                                 std::vector<int>& rowStart)
{
    std::vector<TextRun> runs;
    runs.reserve(4096);
    rowStart.assign(std::size_t(height) + 1, 0);
    for (int y = 0; y < height; ++y) {
        rowStart[y] = int(runs.size());
        const float* row = map + std::ptrdiff_t(y) * mapStride;
        int x = 0;
        while (x < width) {
            if (!(row[x] > kPixelThreshold)) {
                ++x;
                continue;
            }
            TextRun run{y, x, x, 0.0f};
            while (x < width && row[x] > kPixelThreshold)
                run.sum += row[x++];
            run.end = x;
            runs.push_back(run);
        }
    }
    rowStart[height] = int(runs.size());
    return runs;
}

// Joins runs of neighbouring rows that overlap or touch at a corner.
void uniteRows(const std::vector<TextRun>& runs, const std::vector<int>& rowStart, int height, RunSets& sets)
{
    for (int y = 0; y + 1 < height; ++y) {
        int p = rowStart[y];
        const int pEnd = rowStart[y + 1];
        int c = rowStart[y + 1];
        const int cEnd = rowStart[y + 2];
        while (p < pEnd && c < cEnd) {
            if (runs[c].end < runs[p].start) {
                ++c;
            } else if (runs[p].end < runs[c].start) {
                ++p;
            } else {
                sets.unite(p, c);
                if (runs[p].end < runs[c].end)
                    ++p;
                else
                    ++c;
            }
        }
    }
}

std::vector<TextComponent> components(const std::vector<TextRun>& runs, RunSets& sets)
{
    std::vector<TextComponent> list;
    std::vector<int> componentOfRoot(runs.size(), -1);
    for (int i = 0; i < int(runs.size()); ++i) {
        const TextRun& run = runs[i];
        int& index = componentOfRoot[sets.find(i)];
        if (index < 0) {
            index = int(list.size());
            list.push_back({run.start, run.row, run.end, run.row + 1, 0, 0.0});
        }
        TextComponent& comp = list[index];
        comp.left = std::min(comp.left, run.start);
        comp.top = std::min(comp.top, run.row);
        comp.right = std::max(comp.right, run.end);
        comp.bottom = std::max(comp.bottom, run.row + 1);
        comp.pixelCount += run.end - run.start;
        comp.probabilitySum += run.sum;
    }
    return list;
}

// Filters the components and expands the survivors (in model input space).
std::vector<TextBox> expandedBoxes(const std::vector<TextComponent>& comps, int inputW, int inputH)
{
    std::vector<TextBox> boxes;
    for (const TextComponent& comp : comps) {
        if (comp.pixelCount < 4)
            continue;
        const int width = comp.right - comp.left;
        const int height = comp.bottom - comp.top;
        if (width < 3 || height < 3)
            continue;
        const float score = float(comp.probabilitySum / double(comp.pixelCount));
        if (score < kBoxThreshold)
            continue;
        const float d = float(width) * float(height) * kUnclipRatio / (2.0f * float(width + height));
        TextBox box;
        box.left = std::max(0, int(std::floor(float(comp.left) - d)));
        box.top = std::max(0, int(std::floor(float(comp.top) - d)));
        box.right = std::min(inputW, int(std::ceil(float(comp.right) + d)));
        box.bottom = std::min(inputH, int(std::ceil(float(comp.bottom) + d)));
        if (box.right - box.left < 3 || box.bottom - box.top < 3)
            continue;
        box.score = score;
        box.pixelCount = int(std::min<qint64>(comp.pixelCount, std::numeric_limits<int>::max()));
        boxes.push_back(box);
    }
    return boxes;
}

std::vector<TextBox> toImagePixels(const std::vector<TextBox>& input, int inputW, int inputH, int w, int h)
{
    const float sx = float(w) / float(inputW);
    const float sy = float(h) / float(inputH);
    std::vector<TextBox> boxes;
    boxes.reserve(input.size());
    for (TextBox box : input) {
        box.left = std::max(0, int(std::floor(float(box.left) * sx)));
        box.top = std::max(0, int(std::floor(float(box.top) * sy)));
        box.right = std::min(w, int(std::ceil(float(box.right) * sx)));
        box.bottom = std::min(h, int(std::ceil(float(box.bottom) * sy)));
        if (box.right - box.left < 3 || box.bottom - box.top < 3)
            continue;
        boxes.push_back(box);
    }
    return boxes;
}

// Joins word boxes that share a line into line boxes.
std::vector<TextBox> joinWords(std::vector<TextBox> boxes)
{
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const TextBox& a, const TextBox& b) { return a.score > b.score; });
    std::vector<TextBox> joined;
    for (const TextBox& b : boxes) {
        bool absorbed = false;
        for (TextBox& m : joined) {
            const int overlap = std::min(m.bottom, b.bottom) - std::max(m.top, b.top);
            if (overlap < 1)
                continue;
            const int mh = m.bottom - m.top;
            const int bh = b.bottom - b.top;
            if (double(overlap) < 0.5 * std::min(mh, bh))
                continue;
            const int gap = std::max(m.left, b.left) - std::min(m.right, b.right);
            if (double(gap) > 0.8 * std::max(mh, bh))
                continue;
            m.score = (m.score * float(m.pixelCount) + b.score * float(b.pixelCount))
                    / float(std::max(1, m.pixelCount + b.pixelCount));
            m.pixelCount += b.pixelCount;
            m.left = std::min(m.left, b.left);
            m.top = std::min(m.top, b.top);
            m.right = std::max(m.right, b.right);
            m.bottom = std::max(m.bottom, b.bottom);
            absorbed = true;
            break;
        }
        if (!absorbed)
            joined.push_back(b);
    }
    return joined;
}

// Groups line boxes into rows and returns them in reading order.
std::vector<TextBox> readingOrder(std::vector<TextBox> boxes)
{
    std::stable_sort(boxes.begin(), boxes.end(), [](const TextBox& a, const TextBox& b) { return a.top < b.top; });
    std::vector<std::vector<TextBox>> rows;
    for (const TextBox& b : boxes) {
        const double cy = (b.top + b.bottom) * 0.5;
        const double bh = b.bottom - b.top;
        std::vector<TextBox>* home = nullptr;
        for (std::vector<TextBox>& row : rows) {
            double centres = 0.0;
            double heights = 0.0;
            for (const TextBox& r : row) {
                centres += (r.top + r.bottom) * 0.5;
                heights += r.bottom - r.top;
            }
            const double c = centres / double(row.size());
            const double hgt = heights / double(row.size());
            if (std::abs(cy - c) <= 0.6 * std::max(hgt, bh)) {
                home = &row;
                break;
            }
        }
        if (home)
            home->push_back(b);
        else
            rows.push_back({b});
    }
    auto rowTop = [](const std::vector<TextBox>& row) {
        int top = row.front().top;
        for (const TextBox& b : row)
            top = std::min(top, b.top);
        return top;
    };
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const std::vector<TextBox>& a, const std::vector<TextBox>& b) { return rowTop(a) < rowTop(b); });
    std::vector<TextBox> ordered;
    ordered.reserve(boxes.size());
    for (std::vector<TextBox>& row : rows) {
        std::stable_sort(row.begin(), row.end(), [](const TextBox& a, const TextBox& b) { return a.left < b.left; });
        ordered.insert(ordered.end(), row.begin(), row.end());
    }
    return ordered;
}

} // namespace

QSize detectionInputSize(int w, int h)
{
    const double scale = std::min(960.0 / double(std::max(w, h)), 32.0);
    const auto side = [scale](int v) { return std::max(32, int(32 * std::lround(double(v) * scale / 32.0))); };
    return {side(w), side(h)};
}

void boxesFromProbabilityMap(const float* map, int mapStride, int inputW, int inputH, int w, int h,
                             std::vector<TextBox>& boxes, int& boxCount)
{
    std::vector<int> rowStart;
    const std::vector<TextRun> runs = collectRuns(map, mapStride, inputW, inputH, rowStart);
    RunSets sets(runs.size());
    uniteRows(runs, rowStart, inputH, sets);
    const std::vector<TextBox> expanded = expandedBoxes(components(runs, sets), inputW, inputH);
    boxCount = int(expanded.size());
    boxes = readingOrder(joinWords(toImagePixels(expanded, inputW, inputH, w, h)));
}

bool detectTextBoxes(Ort::Session& session, const char* inputName, const char* outputName,
                     const quint32* pixels, int stride, int w, int h, DetectionOutput& output, QString& error)
{
    const QSize input = detectionInputSize(w, h);
    const int inW = input.width();
    const int inH = input.height();
    const std::size_t plane = std::size_t(inW) * std::size_t(inH);
    std::vector<float> tensor(3 * plane, 0.0f);
    fillImageTensor({pixels, stride, 0, 0, w, h, inW, inH, tensor.data(), plane, inW, kMean, kStd});

    try {
        QElapsedTimer clock;
        clock.start();
        const Ort::MemoryInfo memory = Ort::MemoryInfo::CreateCpu(OrtArenaAllocator, OrtMemTypeDefault);
        const std::array<int64_t, 4> shape{1, 3, inH, inW};
        const Ort::Value in = Ort::Value::CreateTensor<float>(memory, tensor.data(), tensor.size(), shape.data(),
                                                              shape.size());
        std::vector<Ort::Value> out = session.Run(Ort::RunOptions{nullptr}, &inputName, &in, 1, &outputName, 1);
        output.detMs = double(clock.nsecsElapsed()) / 1e6;

        if (out.empty() || !out.front().IsTensor()) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 没有输出");
            return false;
        }
        const Ort::TensorTypeAndShapeInfo info = out.front().GetTensorTypeAndShapeInfo();
        const std::vector<int64_t> dims = info.GetShape();
        if (dims.size() < 2 || info.GetElementType() != ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 输出形状异常");
            return false;
        }
        const int64_t outH = dims[dims.size() - 2];
        const int64_t outW = dims[dims.size() - 1];
        if (outH < inH || outW < inW) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 输出尺寸小于输入");
            return false;
        }
        // The map's leading dimensions may not leave room for one full plane.
        if (info.GetElementCount() < std::size_t(outH) * std::size_t(outW)) {
            error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 输出形状异常");
            return false;
        }
        boxesFromProbabilityMap(out.front().GetTensorData<float>(), int(outW), inW, inH, w, h, output.boxes,
                                output.boxCount);
    } catch (const Ort::Exception& e) {
        error = QCoreApplication::translate("kivrel::ocr::PpOcrEngine", "det 推理失败：%1").arg(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

} // namespace kivrel::ocr

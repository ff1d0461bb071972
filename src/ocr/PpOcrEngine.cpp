#include "ocr/PpOcrEngine.h"

#include "ocr/ModelFiles.h"

#include "ocr/TextDetection.h"
#include "ocr/TextRecognition.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <onnxruntime_cxx_api.h>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <vector>

namespace kivrel::ocr {

namespace {

using model::detModelPath;
using model::recConfigPath;
using model::recModelPath;
using model::translated;

// A guard against pathological pictures (noise read as thousands of boxes),
// not a limit for screens: a full page of small text, a code editor or a
// spreadsheet easily holds more than a hundred lines, and every one of them
// is the user's text. Beyond this, the first lines in reading order.
constexpr int kMaxLines = 2048;
constexpr int kMinImageSide = 6;
// Short lines (cells, labels, buttons) read in one model run; measured
// faster than one run each, while long lines gain nothing from batching.
constexpr std::size_t kShortLineBatch = 16;

} // namespace

struct PpOcrEngine::Private {
    mutable std::mutex mutex;
    Ort::Env env { ORT_LOGGING_LEVEL_WARNING, "kivrel-ocr" };
    // Every run's options: stop() ends the run in progress through them.
    Ort::RunOptions runOptions;
    std::atomic<bool> stopped { false };
    std::unique_ptr<Ort::Session> detSession;
    std::unique_ptr<Ort::Session> recSession;
    std::string detInputName;
    std::string detOutputName;
    std::string recInputName;
    std::string recOutputName;
    QStringList dictionary;
    LatinClasses latin;

    bool loaded() const { return detSession && recSession && !dictionary.isEmpty(); }

    ~Private()
    {
        dictionary.clear();
        recOutputName.clear();
        recInputName.clear();
        detOutputName.clear();
        detInputName.clear();
        recSession.reset();
        detSession.reset();
    }
};

PpOcrEngine::PpOcrEngine()
    : d(std::make_unique<Private>())
{ }

PpOcrEngine::~PpOcrEngine() = default;

bool PpOcrEngine::load(const QString& root, QString* error)
{
    std::lock_guard lock(d->mutex);
    if (d->loaded())
        return true;
    const auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };

    const QString detPath = detModelPath(root);
    const QString recPath = recModelPath(root);
    const QString ymlPath = recConfigPath(root);
    for (const QString& path : { detPath, recPath, ymlPath }) {
        if (!QFileInfo::exists(path))
            return fail(translated(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine",
                                       "缺少 OCR 模型文件：%1（运行 scripts/fetch_ocr_models.sh）"))
                            .arg(path));
    }
    QFile yml(ymlPath);
    if (!yml.open(QIODevice::ReadOnly))
        return fail(translated(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "无法读取 %1")).arg(ymlPath));
    const QStringList characters = parseCharacterDict(yml.readAll());
    if (characters.isEmpty())
        return fail(
            translated(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "rec 字典为空：%1")).arg(ymlPath));

    try {
        Ort::SessionOptions options;
        options.SetIntraOpNumThreads(inferenceThreadCount());
        options.SetGraphOptimizationLevel(GraphOptimizationLevel::ORT_ENABLE_ALL);
        auto det = std::make_unique<Ort::Session>(d->env, detPath.toUtf8().constData(), options);
        auto rec = std::make_unique<Ort::Session>(d->env, recPath.toUtf8().constData(), options);
        Ort::AllocatorWithDefaultOptions allocator;
        d->detInputName = det->GetInputNameAllocated(0, allocator).get();
        d->detOutputName = det->GetOutputNameAllocated(0, allocator).get();
        d->recInputName = rec->GetInputNameAllocated(0, allocator).get();
        d->recOutputName = rec->GetOutputNameAllocated(0, allocator).get();
        d->detSession = std::move(det);
        d->recSession = std::move(rec);
    } catch (const Ort::Exception& e) {
        d->detSession.reset();
        d->recSession.reset();
        return fail(translated(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "加载 OCR 模型失败：%1"))
                        .arg(QString::fromUtf8(e.what())));
    }

    d->dictionary.clear();
    d->dictionary.reserve(characters.size() + 2);
    d->dictionary << QString() << characters << QStringLiteral(" ");
    d->latin = latinClasses(d->dictionary);
    return true;
}

bool PpOcrEngine::isLoaded() const
{
    std::lock_guard lock(d->mutex);
    return d->loaded();
}

int PpOcrEngine::dictionarySize() const
{
    std::lock_guard lock(d->mutex);
    return int(d->dictionary.size());
}

void PpOcrEngine::stop()
{
    // Not under the mutex: the recognition in progress holds it. Setting the
    // flag is safe from any thread while runs use the options.
    d->stopped = true;
    d->runOptions.SetTerminate();
}

OcrResult PpOcrEngine::recognize(const QImage& image)
{
    OcrResult result;
    std::lock_guard lock(d->mutex);
    if (!d->loaded() || d->stopped) {
        result.error = translated(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "引擎未就绪"));
        return result;
    }
    if (image.isNull() || image.width() < kMinImageSide || image.height() < kMinImageSide) {
        result.error = translated(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "图像太小"));
        return result;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull()) {
        result.error = translated(QT_TRANSLATE_NOOP("kivrel::ocr::PpOcrEngine", "无法读取图像"));
        return result;
    }
    const ImagePixels pixels { reinterpret_cast<const quint32*>(rgb.constBits()),
        int(rgb.bytesPerLine() / 4) };
    const int w = rgb.width();
    const int h = rgb.height();

    DetectionOutput detection;
    if (!detectTextBoxes(*d->detSession, d->runOptions, d->detInputName.c_str(), d->detOutputName.c_str(),
            pixels.pixels, pixels.stride, w, h, detection, result.error)) {
        return result;
    }
    result.boxCount = detection.boxCount;
    result.detMs = detection.detMs;
    std::vector<TextBox>& boxes = detection.boxes;
    if (boxes.empty()) {
        result.wholeImageFallback = true;
        boxes.push_back({ 0, 0, w, h, 0.0f, w * h });
    }
    if (boxes.size() > std::size_t(kMaxLines))
        boxes.resize(kMaxLines);

    QElapsedTimer clock;
    clock.start();
    const RecognitionModel model { d->recSession.get(), &d->runOptions, d->recInputName.c_str(),
        d->recOutputName.c_str(), &d->latin };

    // The page's typical line height, the median box height: a lone glyph's
    // box may be smaller than the glyph.
    std::vector<int> heights;
    heights.reserve(boxes.size());
    for (const TextBox& box : boxes)
        heights.push_back(box.bottom - box.top);
    std::nth_element(heights.begin(), heights.begin() + std::ptrdiff_t(heights.size() / 2), heights.end());
    const int lineHeight = heights[heights.size() / 2];

    // What each box is read as: its reading rows, or nothing for an empty box.
    std::vector<std::optional<LineRect>> reading(boxes.size());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const TextBox& box = boxes[i];
        if (box.right <= box.left || box.bottom <= box.top)
            continue;
        const int boxWidth = box.right - box.left;
        const ReadingRows rows
            = lineReadingRows(pixels, h, box.left, box.top, boxWidth, box.bottom - box.top, lineHeight);
        const ColumnSpan columns = lineReadingColumns(pixels, w, box.left, boxWidth, rows);
        reading[i] = LineRect { columns.left, rows.top, columns.right - columns.left, rows.bottom - rows.top,
            rows.inkTop, rows.inkBottom, rows.background };
    }
    const auto isShort
        = [&reading](std::size_t i) { return reading[i] && isShortLine(reading[i]->w, reading[i]->h); };

    // Short lines are read kShortLineBatch at a time, when the first of them
    // is reached, so a failure still keeps exactly the lines before it.
    std::vector<std::optional<LineText>> shortTexts(boxes.size());
    DenseLines dense;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (!reading[i])
            continue;
        const LineRect& r = *reading[i];
        const TextBox& box = boxes[i];
        OcrLine line;
        line.box = QRect(QPoint(box.left, box.top), QPoint(box.right - 1, box.bottom - 1));
        LineText read;
        if (isShort(i)) {
            if (!shortTexts[i]) {
                std::vector<std::size_t> batch;
                std::vector<LineRect> rects;
                for (std::size_t j = i; j < boxes.size() && batch.size() < kShortLineBatch; ++j) {
                    if (isShort(j)) {
                        batch.push_back(j);
                        rects.push_back(*reading[j]);
                    }
                }
                std::vector<LineText> texts;
                if (!recognizeShortLines(model, d->dictionary, pixels, rects, texts, result.error))
                    return result;
                for (std::size_t k = 0; k < batch.size(); ++k)
                    shortTexts[batch[k]] = std::move(texts[k]);
            }
            read = *shortTexts[i];
        } else if (!recognizeLine(model, d->dictionary, pixels, r, read, result.error, &dense)) {
            return result;
        }
        line.text = read.text;
        line.confidence = read.confidence;
        if (!line.text.isEmpty())
            result.lines.append(line);
    }
    result.recMs = double(clock.nsecsElapsed()) / 1e6;
    result.ok = true;
    return result;
}

} // namespace kivrel::ocr

// Text recognition: model load, detection and whole recognition on rendered
// screenshots, and the same images through Tesseract in the same run, with
// the character error rate of each as a counter ("cer"). BM_*WholeSet reads
// every fixture once per iteration: its time is the whole set's, its "cer"
// the errors of all fixtures over their total length.
//
//   OMP_THREAD_LIMIT=4 build/bench/bench_ocr    # everything; Tesseract on 4 threads too
//   build/bench/bench_ocr --benchmark_filter='Recognize/[45]$'   # the 1080p screenshots
//   KIVREL_OCR_BENCH_PRINT=1 build/bench/bench_ocr ...  # print what was read wrong (each
//                                                        # fixture of a whole-set run too)
//   KIVREL_OCR_BENCH_BOXES=1 build/bench/bench_ocr ...  # print each line's box, confidence and text

#include "OcrFixtures.h"

#include "ocr/PpOcrEngine.h"
#include "ocr/TensorFill.h"
#include "ocr/TextDetection.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#ifdef KIVREL_BENCH_TESSERACT
#include <tesseract/baseapi.h>
#endif

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>

namespace {

using kivrel::ocr::OcrResult;
using kivrel::ocr::PpOcrEngine;
using namespace kivrel::ocr::fixtures;

const QString kModelRoot = QStringLiteral(KIVREL_SOURCE_DIR "/models/ocr");

const std::vector<OcrFixture>& allFixtures()
{
    static const std::vector<OcrFixture> list = [] {
        std::vector<OcrFixture> all = scoredFixtures();
        for (OcrFixture& f : screenFixtures())
            all.push_back(std::move(f));
        return all;
    }();
    return list;
}

void printMistakes(const char* engineName, const OcrFixture& fixture, const QString& text)
{
    if (!qEnvironmentVariableIsSet("KIVREL_OCR_BENCH_PRINT") || characterErrors(fixture.truth, text) == 0)
        return;
    std::fprintf(stderr, "--- %s, %s: cer %.4f\n%s\n--- truth\n%s\n", engineName, qPrintable(fixture.name),
        characterErrorRate(fixture.truth, text), qPrintable(text), qPrintable(fixture.truth));
}

PpOcrEngine& engine()
{
    static PpOcrEngine instance;
    static const bool loaded = [] {
        QString error;
        if (!instance.load(kModelRoot, &error))
            std::fprintf(stderr, "OCR models not loaded (run scripts/setup): %s\n", qPrintable(error));
        return true;
    }();
    (void)loaded;
    return instance;
}

void BM_PpOcrLoad(benchmark::State& state)
{
    for (auto _ : state) {
        PpOcrEngine fresh;
        QString error;
        if (!fresh.load(kModelRoot, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
}

void BM_PpOcrRecognize(benchmark::State& state)
{
    const OcrFixture& fixture = allFixtures().at(std::size_t(state.range(0)));
    state.SetLabel(fixture.name.toStdString());
    PpOcrEngine& ocr = engine();
    double detMs = 0;
    double recMs = 0;
    OcrResult result;
    for (auto _ : state) {
        result = ocr.recognize(fixture.image);
        detMs += result.detMs;
        recMs += result.recMs;
    }
    if (!result.ok) {
        state.SkipWithError(qPrintable(result.error));
        return;
    }
    const double n = double(state.iterations());
    state.counters["det_ms"] = detMs / n;
    state.counters["rec_ms"] = recMs / n;
    state.counters["lines"] = double(result.lines.size());
    state.counters["cer"] = characterErrorRate(fixture.truth, result.text());
    printMistakes("Kivrel", fixture, result.text());
    if (qEnvironmentVariableIsSet("KIVREL_OCR_BENCH_BOXES")) {
        for (const kivrel::ocr::OcrLine& line : result.lines)
            std::fprintf(stderr, "box %d,%d %dx%d confidence %.3f: %s\n", line.box.x(), line.box.y(),
                line.box.width(), line.box.height(), double(line.confidence), qPrintable(line.text));
    }
}

void BM_PpOcrWholeSet(benchmark::State& state)
{
    PpOcrEngine& ocr = engine();
    int errors = 0;
    int length = 0;
    for (auto _ : state) {
        errors = 0;
        length = 0;
        for (const OcrFixture& fixture : allFixtures()) {
            const OcrResult result = ocr.recognize(fixture.image);
            if (!result.ok) {
                state.SkipWithError(qPrintable(result.error));
                return;
            }
            errors += characterErrors(fixture.truth, result.text());
            length += scoredLength(fixture.truth);
            printMistakes("Kivrel", fixture, result.text());
        }
    }
    state.counters["cer"] = double(errors) / double(std::max(1, length));
    state.counters["fixtures"] = double(allFixtures().size());
}

// The detection input of a 1080p screenshot, on each path of the filler.
void BM_TensorFill(benchmark::State& state)
{
    const bool simd = state.range(0) != 0;
    if (simd && !kivrel::ocr::hasSse41()) {
        state.SkipWithError("no SSE4.1");
        return;
    }
    state.SetLabel(simd ? "SSE4.1" : "scalar");
    const QImage image = allFixtures().at(4).image.convertToFormat(QImage::Format_RGB32);
    const QSize input = kivrel::ocr::detectionInputSize(image.width(), image.height());
    const std::size_t plane = std::size_t(input.width()) * std::size_t(input.height());
    std::vector<float> out(3 * plane);
    const float mean[3] = { 0.485f, 0.456f, 0.406f };
    const float stddev[3] = { 0.229f, 0.224f, 0.225f };
    const kivrel::ocr::TensorFillArgs args { reinterpret_cast<const quint32*>(image.constBits()),
        int(image.bytesPerLine() / 4), 0, 0, image.width(), image.height(), input.width(), input.height(),
        out.data(), plane, input.width(), mean, stddev };
    for (auto _ : state) {
        if (simd)
            kivrel::ocr::fillImageTensorSse41(args);
        else
            kivrel::ocr::fillImageTensorScalar(args);
        benchmark::DoNotOptimize(out.data());
    }
}

#ifdef KIVREL_BENCH_TESSERACT

std::unique_ptr<tesseract::TessBaseAPI> tesseractFor(const QString& languages)
{
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    if (api->Init(nullptr, languages.toUtf8().constData()) != 0)
        return nullptr;
    return api;
}

void BM_TesseractLoad(benchmark::State& state)
{
    const QString languages = state.range(0) ? QStringLiteral("chi_sim+eng") : QStringLiteral("eng");
    state.SetLabel(languages.toStdString());
    for (auto _ : state) {
        if (!tesseractFor(languages)) {
            state.SkipWithError("Tesseract data missing (run scripts/setup)");
            return;
        }
    }
}

void BM_TesseractRecognize(benchmark::State& state)
{
    const OcrFixture& fixture = allFixtures().at(std::size_t(state.range(0)));
    state.SetLabel(
        QString(fixture.name + QStringLiteral(" [") + fixture.tesseract + QLatin1Char(']')).toStdString());
    const std::unique_ptr<tesseract::TessBaseAPI> api = tesseractFor(fixture.tesseract);
    if (!api) {
        state.SkipWithError("Tesseract data missing (run scripts/setup)");
        return;
    }
    const QImage rgba = fixture.image.convertToFormat(QImage::Format_RGBA8888);
    QString text;
    for (auto _ : state) {
        api->SetImage(rgba.constBits(), rgba.width(), rgba.height(), 4, int(rgba.bytesPerLine()));
        const std::unique_ptr<char[]> utf8(api->GetUTF8Text());
        text = QString::fromUtf8(utf8.get());
    }
    state.counters["cer"] = characterErrorRate(fixture.truth, text);
    printMistakes("Tesseract", fixture, text);
}

void BM_TesseractWholeSet(benchmark::State& state)
{
    std::map<QString, std::unique_ptr<tesseract::TessBaseAPI>> apis;
    std::vector<QImage> images;
    for (const OcrFixture& fixture : allFixtures()) {
        if (!apis.count(fixture.tesseract)) {
            apis[fixture.tesseract] = tesseractFor(fixture.tesseract);
            if (!apis[fixture.tesseract]) {
                state.SkipWithError("Tesseract data missing (run scripts/setup)");
                return;
            }
        }
        images.push_back(fixture.image.convertToFormat(QImage::Format_RGBA8888));
    }
    int errors = 0;
    int length = 0;
    for (auto _ : state) {
        errors = 0;
        length = 0;
        for (std::size_t i = 0; i < images.size(); ++i) {
            const OcrFixture& fixture = allFixtures().at(i);
            tesseract::TessBaseAPI& api = *apis.at(fixture.tesseract);
            const QImage& rgba = images[i];
            api.SetImage(rgba.constBits(), rgba.width(), rgba.height(), 4, int(rgba.bytesPerLine()));
            const std::unique_ptr<char[]> utf8(api.GetUTF8Text());
            errors += characterErrors(fixture.truth, QString::fromUtf8(utf8.get()));
            length += scoredLength(fixture.truth);
        }
    }
    state.counters["cer"] = double(errors) / double(std::max(1, length));
    state.counters["fixtures"] = double(images.size());
}

#endif

void registerBenchmarks()
{
    // After the application exists: the fixtures need its fonts.
    const auto fixtureArgs = [](benchmark::internal::Benchmark* b) {
        for (std::size_t i = 0; i < allFixtures().size(); ++i)
            b->Arg(int(i));
    };
    benchmark::RegisterBenchmark("BM_TensorFill", BM_TensorFill)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PpOcrLoad", BM_PpOcrLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RegisterBenchmark("BM_PpOcrRecognize", BM_PpOcrRecognize)
        ->Apply(fixtureArgs)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_PpOcrWholeSet", BM_PpOcrWholeSet)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
#ifdef KIVREL_BENCH_TESSERACT
    benchmark::RegisterBenchmark("BM_TesseractLoad", BM_TesseractLoad)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    benchmark::RegisterBenchmark("BM_TesseractRecognize", BM_TesseractRecognize)
        ->Apply(fixtureArgs)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_TesseractWholeSet", BM_TesseractWholeSet)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
#endif
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts for the rendered fixtures; no window is shown.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

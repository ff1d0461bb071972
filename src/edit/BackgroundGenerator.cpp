#include "edit/BackgroundGenerator.h"

#include "annotate/ParallelBands.h"
#include "edit/BackgroundSettings.h"
#include "edit/ColorBg.h"
#include "edit/ColorBgStyles.h"
#include "edit/ColorBgUniforms.h"
#include "edit/EditRenderer.h"
#include "edit/GenCatalogue.h"
#include "platform/KeptPictures.h"

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace kivrel::edit {

namespace {

// The per-pixel loops are built for AVX2 and for any x86-64, and the loader
// picks the one the processor runs. With AVX2 rounding down is one
// instruction instead of a call into the C library; neither build fuses
// multiplies and adds, so both give the same bytes.
// Clang builds (the fuzzers) take the one plain build: it makes no clones
// of function templates.
#if defined(__clang__)
#define KIVREL_BG_CLONES
#else
#define KIVREL_BG_CLONES __attribute__((target_clones("avx2", "default")))
#endif

// Stored settings may carry anything; the CPU branches read their own keys
// within these bounds, and non-finite values as the defaults.
double param(const BackgroundSettings& settings, const char* key, double fallback, double lo, double hi)
{
    const auto it = settings.genParams.constFind(QLatin1String(key));
    if (it == settings.genParams.constEnd() || !std::isfinite(it.value()))
        return fallback;
    return std::clamp(it.value(), lo, hi);
}

struct Rgb {
    double r = 1;
    double g = 1;
    double b = 1;
};

[[gnu::always_inline]] inline Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t };
}

[[gnu::always_inline]] inline QRgb toPixel(const Rgb& c)
{
    // Rounds half away from zero like lround, for the non-negative values
    // here: the fraction of x is exact.
    const auto channel = [](double v) {
        const double x = std::clamp(v, 0.0, 1.0) * 255;
        const int whole = int(x);
        return x - whole >= 0.5 ? whole + 1 : whole;
    };
    return qRgb(channel(c.r), channel(c.g), channel(c.b));
}

QColor toColor(const Rgb& c)
{
    return QColor::fromRgbF(
        float(std::clamp(c.r, 0.0, 1.0)), float(std::clamp(c.g, 0.0, 1.0)), float(std::clamp(c.b, 0.0, 1.0)));
}

std::vector<Rgb> cpuPalette(const BackgroundSettings& settings)
{
    std::vector<Rgb> palette;
    for (const QString& text : effectivePalette(settings)) {
        const QColor colour = QColor::fromString(text);
        if (colour.isValid())
            palette.push_back({ colour.redF(), colour.greenF(), colour.blueF() });
        else
            palette.push_back({});
    }
    if (palette.empty())
        palette.push_back({});
    return palette;
}

double latticeHash(uint32_t s, int32_t i, int32_t j)
{
    uint32_t h = s + uint32_t(i) * 374761393u + uint32_t(j) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xFFFFFFu) / 16777215.0;
}

// Seeded value noise. Neighbouring pixels mostly fall into one lattice cell,
// so the hashes of the last cell are kept.
class Noise {
public:
    explicit Noise(uint32_t seed)
        : seed_(seed)
    { }

    // Inlined into the loops, so that each build of a loop rounds down its own way.
    [[gnu::always_inline]] inline double at(double x, double y)
    {
        const double fi = std::floor(x);
        const double fj = std::floor(y);
        const auto i = int32_t(int64_t(fi));
        const auto j = int32_t(int64_t(fj));
        if (!known_ || i != i_ || j != j_) {
            i_ = i;
            j_ = j;
            known_ = true;
            h00_ = latticeHash(seed_, i, j);
            h10_ = latticeHash(seed_, i + 1, j);
            h01_ = latticeHash(seed_, i, j + 1);
            h11_ = latticeHash(seed_, i + 1, j + 1);
        }
        const double fx = x - fi;
        const double fy = y - fj;
        const double sx = fx * fx * (3 - 2 * fx);
        const double sy = fy * fy * (3 - 2 * fy);
        const double a = h00_ + (h10_ - h00_) * sx;
        const double b = h01_ + (h11_ - h01_) * sx;
        return a + (b - a) * sy;
    }

private:
    uint32_t seed_ = 0;
    bool known_ = false;
    int32_t i_ = 0;
    int32_t j_ = 0;
    double h00_ = 0;
    double h10_ = 0;
    double h01_ = 0;
    double h11_ = 0;
};

class Random {
public:
    explicit Random(int32_t seed)
        : engine_(uint32_t(seed))
    { }
    double uniform()
    {
        const uint64_t a = engine_();
        const uint64_t b = engine_();
        return double(a + (b << 32)) / 18446744073709551616.0;
    }
    size_t index(size_t n)
    {
        if (n <= 1)
            return 0;
        int width = 0;
        while (((n - 1) >> width) != 0)
            ++width;
        const uint64_t mask = width >= 32 ? 0xFFFFFFFFu : ((uint64_t(1) << width) - 1);
        for (;;) {
            const uint64_t v = engine_() & mask;
            if (v < n)
                return size_t(v);
        }
    }

private:
    std::mt19937 engine_;
};

// The picture a branch draws, every pixel of it: on the memory of a released
// picture of its size when there is one, which spares a fault a page.
QImage canvasFor(QSize size)
{
    QImage canvas = kivrel::platform::pictureOnKeptMemory(size);
    return canvas.isNull() ? QImage(size, QImage::Format_ARGB32_Premultiplied) : canvas;
}

// Rows a CPU thread takes at least where every pixel is computed, and pixels
// where painting fills whole spans (much cheaper per pixel).
constexpr int kMinRowBand = 16;
constexpr int kMinPaintPixels = 1 << 17;

// Runs `row(y)` for every row, split into bands over threads.
template <typename RowFn> void forRows(int height, int threads, const RowFn& row)
{
    forEachBand(height, threads, kMinRowBand, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            row(y);
    });
}

// Fills the canvas with `ground`, then runs `paint` once per band of rows,
// each band on its own painter clipped to it. Rows are whole spans in every
// band, so the pixels are those of one painter over the whole canvas.
template <typename PaintFn>
void paintInBands(QImage& canvas, const QColor& ground, int threads, const PaintFn& paint)
{
    QImage probe(1, 1, canvas.format());
    probe.fill(ground); // the pixel QImage::fill writes for the colour
    const QRgb groundPixel = *reinterpret_cast<const QRgb*>(probe.constBits());
    uchar* bits = canvas.bits();
    const int minRows = std::max(kMinRowBand, kMinPaintPixels / canvas.width());
    forEachBand(canvas.height(), threads, minRows, [&](int begin, int end) {
        for (int y = begin; y < end; ++y)
            std::fill_n(reinterpret_cast<QRgb*>(bits + qsizetype(y) * canvas.bytesPerLine()), canvas.width(),
                groundPixel);
        QImage view(bits, canvas.width(), canvas.height(), canvas.bytesPerLine(), canvas.format());
        QPainter painter(&view);
        painter.setClipRect(QRect(0, begin, canvas.width(), end - begin));
        paint(painter);
    });
}

QImage blurDot(const BackgroundSettings& settings, const std::vector<Rgb>& palette, QSize size, int threads)
{
    const int W = size.width();
    const int H = size.height();
    QImage canvas = canvasFor(size);
    const int count = int(param(settings, "count", 12, 0, 64));
    const double blur = param(settings, "blur", 0.6, 0, 4);
    Random random(settings.genSeed);
    struct Dot {
        QRectF box;
        QRadialGradient gradient;
    };
    std::vector<Dot> dots;
    const size_t N = palette.size();
    for (int k = 0; k < count; ++k) {
        const double cx = random.uniform() * W;
        const double cy = random.uniform() * H;
        const double R = (0.08 + 0.22 * random.uniform()) * std::max(W, H);
        QColor colour = toColor(palette[size_t(random.uniform() * double(N)) % N]);
        colour.setAlphaF(float(0.55 + 0.35 * random.uniform()));
        QRadialGradient gradient(QPointF(cx, cy), R);
        gradient.setColorAt(0, colour);
        QColor clear = colour;
        clear.setAlphaF(0);
        gradient.setColorAt(1, clear);
        dots.push_back({ QRectF(cx - R, cy - R, 2 * R, 2 * R), gradient });
    }
    // One painter for the whole canvas: Qt does not draw an antialiased
    // gradient in a band of rows exactly as over the whole canvas (now and
    // then a channel one off), and the picture must not depend on the number
    // of threads. The blur, by far the larger part, still runs on all.
    paintInBands(canvas, toColor(mix(palette[0], Rgb(), 0.55)), 1, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        for (const Dot& dot : dots) {
            painter.setBrush(dot.gradient);
            painter.drawEllipse(dot.box);
        }
    });
    return gaussianBlur(std::move(canvas), 2 * std::max(W, H) * 0.02 * blur, threads);
}

struct GradientRows {
    int W = 0;
    int H = 0;
    double warp = 0;
    double scale = 0;
    uint32_t A = 0;
    uint32_t B = 0;
    std::array<Rgb, 4> colours;
};

KIVREL_BG_CLONES void gradientRow(const GradientRows& rows, int y, QRgb* line)
{
    const auto& [W, H, warp, scale, A, B, c] = rows;
    const double v = double(y) / H;
    Noise noiseA(A);
    Noise noiseB(B);
    for (int x = 0; x < W; ++x) {
        const double u = double(x) / W;
        const double m1 = noiseA.at(3 * scale * u, 3 * scale * v);
        const double u2 = u + (m1 - 0.5) * warp * 0.6;
        const double m2 = noiseB.at(3 * scale * u2 + 17, 3 * scale * v + 9);
        const double v2 = v + (m2 - 0.5) * warp * 0.6;
        const double fx = std::clamp(u2, 0.0, 1.0);
        const double fy = std::clamp(v2, 0.0, 1.0);
        line[x] = toPixel(mix(mix(c[0], c[1], fx), mix(c[3], c[2], fx), fy));
    }
}

QImage blurGradient(
    const BackgroundSettings& settings, const std::vector<Rgb>& palette, QSize size, int threads)
{
    const int W = size.width();
    const int H = size.height();
    const double warp = param(settings, "warp", 0.5, 0, 4);
    const double scale = param(settings, "scale", 1.2, 0.01, 64);
    const uint32_t A = uint32_t(settings.genSeed) * 2246822519u;
    const uint32_t B = A + 2842855745u;
    const Rgb c0 = palette[0 % palette.size()];
    const Rgb c1 = palette[1 % palette.size()];
    const Rgb c2 = palette[2 % palette.size()];
    const Rgb c3 = palette[3 % palette.size()];
    const GradientRows rows { W, H, warp, scale, A, B, { c0, c1, c2, c3 } };
    QImage canvas = canvasFor(size);
    forRows(H, threads, [&](int y) { gradientRow(rows, y, reinterpret_cast<QRgb*>(canvas.scanLine(y))); });
    return canvas;
}

struct FluidRows {
    int W = 0;
    int H = 0;
    double warp = 0;
    double scale = 0;
    uint32_t A = 0;
    uint32_t A3 = 0;
    uint32_t A4 = 0;
    const Rgb* palette = nullptr;
    size_t N = 0;
};

KIVREL_BG_CLONES void fluidRow(const FluidRows& rows, int y, QRgb* line)
{
    const auto& [W, H, warp, scale, A, A3, A4, palette, N] = rows;
    const double Y = 2 * scale * y / H;
    Noise warpX(A);
    Noise warpY(A);
    Noise noise3(A3);
    Noise noise4(A4);
    for (int x = 0; x < W; ++x) {
        const double X = 2 * scale * x / W;
        const double qx = warp * warpX.at(X, Y);
        const double qy = warp * warpY.at(X + 5.2, Y + 1.3);
        const double m3 = noise3.at(X + 4 * qx, Y + 4 * qy);
        const double m4 = noise4.at(0.5 * X + 2 * qy, 0.5 * Y + 2 * qx);
        double f = 0.7 * m3 + 0.5 * m4;
        f -= std::floor(f);
        const double p = f * double(N);
        // p is below N but may round up to it: the index wraps without a
        // division (a fifth of this loop's time when written with %).
        const auto whole = size_t(p);
        const size_t i0 = whole < N ? whole : whole % N;
        const size_t i1 = i0 + 1 < N ? i0 + 1 : 0;
        line[x] = toPixel(mix(palette[i0], palette[i1], p - std::floor(p)));
    }
}

QImage aestheticFluid(
    const BackgroundSettings& settings, const std::vector<Rgb>& palette, QSize size, int threads)
{
    const int W = size.width();
    const int H = size.height();
    const double warp = param(settings, "warp", 0.6, 0, 4);
    const double scale = param(settings, "scale", 1.5, 0.01, 64);
    const uint32_t A = uint32_t(settings.genSeed) * 2246822519u;
    const uint32_t A3 = A + 932021353u;
    const uint32_t A4 = A - 184102071u;
    const FluidRows rows { W, H, warp, scale, A, A3, A4, palette.data(), palette.size() };
    QImage canvas = canvasFor(size);
    forRows(H, threads, [&](int y) { fluidRow(rows, y, reinterpret_cast<QRgb*>(canvas.scanLine(y))); });
    return gaussianBlur(std::move(canvas), 1.2, threads);
}

QImage mosaic(const BackgroundSettings& settings, const std::vector<Rgb>& palette, QSize size, int threads)
{
    const int W = size.width();
    const int H = size.height();
    const int n = int(param(settings, "cells", 7, 0, 64));
    const double soft = param(settings, "soft", 0.35, 0, 4);
    QImage canvas = canvasFor(size);
    if (n < 1) {
        canvas.fill(toColor(palette[0]));
        return canvas;
    }
    Random random(settings.genSeed);
    std::vector<QColor> cells;
    for (int k = 0; k < n * n; ++k)
        cells.push_back(toColor(palette[random.index(palette.size())]));
    paintInBands(canvas, toColor(palette[0]), threads, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const double cw = double(W) / n;
        const double ch = double(H) / n;
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i)
                painter.fillRect(QRectF(i * cw, j * ch, cw + 1, ch + 1), cells[size_t(j * n + i)]);
        }
    });
    return gaussianBlur(std::move(canvas), double(std::max(W, H)) / n * (0.15 + 0.9 * soft), threads);
}

// The request for the GPU: catalogue parameters within their slider ranges,
// others finite and bounded; non-finite values are left out.
ColorBg::ColorBgOptions gpuRequest(const BackgroundSettings& settings, QSize size)
{
    ColorBg::ColorBgOptions options;
    options.style = settings.genStyle.toStdString();
    options.seed = settings.genSeed;
    for (const QString& text : effectivePalette(settings))
        options.colors.push_back(text.toStdString());
    options.width = size.width();
    options.height = size.height();
    const QList<GenParam> ranges = genParams(settings.genStyle);
    for (auto it = settings.genParams.constBegin(); it != settings.genParams.constEnd(); ++it) {
        if (!std::isfinite(it.value()))
            continue;
        double value = std::clamp(it.value(), -1e4, 1e4);
        for (const GenParam& range : ranges) {
            if (range.key == it.key())
                value = std::clamp(it.value(), range.minValue, range.maxValue);
        }
        options.params[it.key().toStdString()] = float(value);
    }
    return options;
}

QImage gpuImage(const BackgroundSettings& settings, QSize size)
{
    if (qEnvironmentVariableIsSet("KIVREL_NO_GPU_BG"))
        return {};
    if (!ColorBg::GetStyleSpec(settings.genStyle.toStdString()))
        return {};
    QImage image;
    if (ColorBg::GenerateBackgroundImage(gpuRequest(settings, size), &image) != 0)
        return {};
    int w = 0;
    int h = 0;
    ColorBg::OutputSize(size.width(), size.height(), &w, &h);
    if (image.size() != QSize(w, h))
        return {};
    return image;
}

} // namespace

QSize backgroundOutputSize(int width, int height, int maxSide)
{
    const double w = std::max(width, 1);
    const double h = std::max(height, 1);
    const double scale = std::min(double(maxSide) / std::max(w, h), 1.0);
    return QSize(std::max(8, int(std::lround(w * scale))), std::max(8, int(std::lround(h * scale))));
}

QImage generateBackgroundCpu(const BackgroundSettings& settings, QSize size, int threads)
{
    const QSize out(std::max(8, size.width()), std::max(8, size.height()));
    const std::vector<Rgb> palette = cpuPalette(settings);
    if (settings.genStyle == QLatin1String("blur-dot"))
        return blurDot(settings, palette, out, threads);
    if (settings.genStyle == QLatin1String("blur-gradient"))
        return blurGradient(settings, palette, out, threads);
    if (settings.genStyle == QLatin1String("aesthetic-fluid"))
        return aestheticFluid(settings, palette, out, threads);
    return mosaic(settings, palette, out, threads);
}

void prepareBackgrounds()
{
    if (qEnvironmentVariableIsSet("KIVREL_NO_GPU_BG"))
        return;
    // Every style as the background panel previews it and at the size both
    // editors draw a 16:9 picture at (640 on the longer side): llvmpipe's
    // first render at a size it has not drawn yet costs more than later ones.
    std::vector<ColorBg::ColorBgOptions> requests;
    int count = 0;
    const ColorBg::StyleSpec* rows = ColorBg::StyleTable(&count);
    for (int k = 0; k < count; ++k) {
        BackgroundSettings preview;
        preview.type = BackgroundType::Generated;
        preview.genStyle = QString::fromStdString(rows[k].name);
        preview.genSeed = 1000;
        requests.push_back(gpuRequest(preview, backgroundOutputSize(96, 54, 96)));
        requests.push_back(gpuRequest(preview, backgroundOutputSize(1920, 1080, 640)));
    }
    ColorBg::PrepareInBackground(std::move(requests));
}

namespace {

class PrepareOnApproach : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter || event->type() == QEvent::FocusIn) {
            prepareBackgrounds();
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void prepareBackgroundsOnApproach(QObject* control)
{
    control->installEventFilter(new PrepareOnApproach(control));
}

QImage generateBackground(const BackgroundSettings& settings, int width, int height, int maxSide)
{
    const QSize size = backgroundOutputSize(width, height, maxSide);
    QImage image = gpuImage(settings, size);
    if (!image.isNull())
        return image;
    return generateBackgroundCpu(settings, size);
}

} // namespace kivrel::edit

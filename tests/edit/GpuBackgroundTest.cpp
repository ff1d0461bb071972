// The GPU background generator on the test desktop's real OpenGL (Mesa's
// llvmpipe under Xvfb); nothing here is mocked.
#include "edit/BackgroundGenerator.h"
#include "edit/BackgroundSettings.h"
#include "edit/ColorBg.h"
#include "edit/ColorBgStyles.h"
#include "edit/ColorBgUniforms.h"
#include "support/TestEnv.h"
#include "support/TestImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <future>
#include <limits>
#include <map>

// The OpenGL driver is unloaded when the display connection closes at exit,
// with what it holds: the leak check would report it under no module name.
bool kivrelTestChecksLeaks()
{
    return false;
}

using namespace kivrel::edit;
using kivrel::test::maxChannelDifference;

namespace {

class GpuBackground : public testing::Test {
protected:
    void SetUp() override
    {
        qunsetenv("KIVREL_NO_GPU_BG");
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP() << "the offscreen platform has no OpenGL";
    }
};

BackgroundSettings generated(const char* style)
{
    BackgroundSettings s;
    s.type = BackgroundType::Generated;
    s.genStyle = QString::fromLatin1(style);
    return s;
}

ColorBg::ColorBgOptions request(const char* style, int w, int h)
{
    ColorBg::ColorBgOptions options;
    options.style = style;
    options.seed = 1000;
    options.width = w;
    options.height = h;
    return options;
}

// Waits for `future` while the application thread keeps serving events.
template <typename T> T serveUntil(std::future<T>& future)
{
    while (future.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return future.get();
}

QStringList g_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

} // namespace

// Reference evaluations of two scene shaders, written from their formulas in
// single precision, to check what the GPU draws pixel by pixel.
namespace reference {

struct V2 {
    float x = 0, y = 0;
};
struct V3 {
    float x = 0, y = 0, z = 0;
};
using V4 = std::array<float, 4>;

V2 operator+(V2 a, V2 b)
{
    return { a.x + b.x, a.y + b.y };
}
V2 operator+(V2 a, float s)
{
    return { a.x + s, a.y + s };
}
V2 operator*(V2 a, float s)
{
    return { a.x * s, a.y * s };
}
V3 operator+(V3 a, V3 b)
{
    return { a.x + b.x, a.y + b.y, a.z + b.z };
}
V3 operator-(V3 a, V3 b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z };
}
V3 operator+(V3 a, float s)
{
    return { a.x + s, a.y + s, a.z + s };
}
V3 operator*(V3 a, float s)
{
    return { a.x * s, a.y * s, a.z * s };
}
float dot(V3 a, V3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float fract(float x)
{
    return x - std::floor(x);
}
float smooth(float e0, float e1, float x)
{
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
V3 mix(V3 a, V3 b, float t)
{
    return a + (b - a) * t;
}
float mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

struct Palette {
    std::array<V3, 6> c;
    float expand = 6;
    V3 lut(float x) const
    {
        if (x < 0 || x > 1)
            return c[0];
        const float stops[7] = { 0, 0.167f, 0.334f, 0.5f, 0.667f, 0.833f, 1 };
        V3 sum;
        for (int k = 0; k < 7; ++k)
            sum = sum + c[size_t(k % 6)] * smooth(1, 0, std::abs(x - stops[k]) * expand);
        return sum;
    }
};

float mod289(float x)
{
    return x - std::floor(x * (1.0f / 289.0f)) * 289.0f;
}
float permute(float x)
{
    return mod289((x * 34.0f + 1.0f) * x);
}

// Simplex noise in three dimensions: skewed cell, four corners, gradients
// from a 7 x 7 ring on an octahedron, falloff (0.6 - d^2)^4, factor 42.
float simplex(V3 v)
{
    const float skew = (v.x + v.y + v.z) / 3.0f;
    V3 i { std::floor(v.x + skew), std::floor(v.y + skew), std::floor(v.z + skew) };
    const float unskew = (i.x + i.y + i.z) / 6.0f;
    const V3 x0 = v - i + unskew;
    const V3 g { x0.x >= x0.y ? 1.0f : 0.0f, x0.y >= x0.z ? 1.0f : 0.0f, x0.z >= x0.x ? 1.0f : 0.0f };
    const V3 l { 1 - g.x, 1 - g.y, 1 - g.z };
    const V3 i1 { std::min(g.x, l.z), std::min(g.y, l.x), std::min(g.z, l.y) };
    const V3 i2 { std::max(g.x, l.z), std::max(g.y, l.x), std::max(g.z, l.y) };
    const std::array<V3, 4> corners { x0, x0 - i1 + 1.0f / 6.0f, x0 - i2 + 1.0f / 3.0f, x0 + -0.5f };
    const std::array<V3, 4> offsets { V3 {}, i1, i2, V3 { 1, 1, 1 } };
    i = { mod289(i.x), mod289(i.y), mod289(i.z) };
    float sum = 0;
    for (size_t k = 0; k < 4; ++k) {
        const float p
            = permute(permute(permute(i.z + offsets[k].z) + i.y + offsets[k].y) + i.x + offsets[k].x);
        const float n = 0.142857142857f;
        const float j = p - 49.0f * std::floor(p * n * n);
        const float xs = std::floor(j * n);
        const float ys = std::floor(j - 7.0f * xs);
        const float gx = xs * (2 * n) + (0.5f * n - 1);
        const float gy = ys * (2 * n) + (0.5f * n - 1);
        const float h = 1 - std::abs(gx) - std::abs(gy);
        const float sh = h <= 0 ? -1.0f : 0.0f;
        V3 grad { gx + (std::floor(gx) * 2 + 1) * sh, gy + (std::floor(gy) * 2 + 1) * sh, h };
        grad = grad * (1.79284291400159f - 0.85373472095314f * dot(grad, grad));
        float m = std::max(0.6f - dot(corners[k], corners[k]), 0.0f);
        m = m * m;
        sum += m * m * dot(grad, corners[k]);
    }
    return 42 * sum;
}

V3 simplex3(V3 v)
{
    return { simplex(v), simplex({ v.y - 19.1f, v.z + 33.4f, v.x + 47.2f }),
        simplex({ v.z + 74.2f, v.x - 124.5f, v.y + 99.4f }) };
}

V3 curl(V3 p)
{
    const float e = 0.1f;
    const V3 px0 = simplex3(p - V3 { e, 0, 0 });
    const V3 px1 = simplex3(p + V3 { e, 0, 0 });
    const V3 py0 = simplex3(p - V3 { 0, e, 0 });
    const V3 py1 = simplex3(p + V3 { 0, e, 0 });
    const V3 pz0 = simplex3(p - V3 { 0, 0, e });
    const V3 pz1 = simplex3(p + V3 { 0, 0, e });
    const V3 c { (py1.z - py0.z) - (pz1.y - pz0.y), (pz1.x - pz0.x) - (px1.z - px0.z),
        (px1.y - px0.y) - (py1.x - py0.x) };
    const V3 d = c * (1 / (2 * e));
    return d * (1 / std::sqrt(dot(d, d)));
}

struct Ambient {
    float resolution = 1024, stScale = 1, curlScale = 5, brightness = 0.2f, darkness = 0;
    V3 at(const Palette& palette, float fragX, float fragY) const
    {
        const V3 d
            = curl({ fragX / resolution * stScale, fragY / resolution * stScale, 0 }) * curlScale + 0.5f;
        const float alpha[6] = { d.x, d.y, d.z, d.x, d.y, d.z };
        V3 c { darkness, darkness, darkness };
        for (size_t k = 0; k < 6; ++k)
            c = c * (1.05f - alpha[k] * brightness) + palette.c[k] * (alpha[k] * brightness);
        return c;
    }
};

V2 rotate(V2 p)
{
    return { 0.8f * p.x - 0.6f * p.y, 0.6f * p.x + 0.8f * p.y };
}

struct Swirl {
    float scale = 8, random = 0, density = 1500;
    float hash(V2 p) const
    {
        const V2 a { fract(p.x * 0.6180339887f) * random * 20, fract(p.y * 0.6180339887f) * random * 20 };
        return fract(a.x * a.y * (a.x + a.y));
    }
    float value(V2 p) const
    {
        const V2 i { std::floor(p.x), std::floor(p.y) };
        const V2 f { p.x - i.x, p.y - i.y };
        const V2 u { f.x * f.x * (3 - 2 * f.x), f.y * f.y * (3 - 2 * f.y) };
        return mix(mix(hash(i), hash(i + V2 { 1, 0 }), u.x),
            mix(hash(i + V2 { 0, 1 }), hash(i + V2 { 1, 1 }), u.x), u.y);
    }
    float fbm4(V2 p) const
    {
        const float weights[4] = { 0.5f, 0.25f, 0.125f, 0.0625f };
        const float steps[3] = { 2.02f, 2.03f, 2.01f };
        float f = 0;
        for (int k = 0; k < 4; ++k) {
            f += weights[k] * (2 * value(p) - 1);
            if (k < 3)
                p = rotate(p) * steps[k];
        }
        return f / 0.9375f;
    }
    float fbm6(V2 p) const
    {
        const float weights[6] = { 0.5f, 0.25f, 0.125f, 0.0625f, 0.03125f, 0.015625f };
        const float steps[5] = { 2.02f, 2.03f, 2.01f, 2.04f, 2.01f };
        float f = 0;
        for (int k = 0; k < 6; ++k) {
            f += weights[k] * value(p);
            if (k < 5)
                p = rotate(p) * steps[k];
        }
        return f / 0.96875f;
    }
    V3 at(const Palette& palette, float u, float v) const
    {
        V2 q = V2 { u, v } * scale;
        const float length = std::hypot(q.x, q.y);
        q = q + V2 { 0.0015f * std::sin(10.11f + length * 11), 0.0015f * std::sin(0.13f + length * 11) };
        q = q * 0.1f;
        V2 o { 0.5f + 0.5f * fbm4(q + 1.0f), 0.5f + 0.5f * fbm4(q + 6.2f) };
        o = o + 0.02f * std::sin(0.8f * density * std::hypot(o.x, o.y));
        const V2 n { fbm6(o * 4.0f + 9.2f), fbm6(o * 4.0f + 5.7f) };
        const V2 p = q + n * 2.0f;
        float f = 0.5f + 0.5f * fbm4(p * 2.0f);
        f = mix(f, 3.5f * f * f * f, f * std::abs(n.x));
        f = f * (1 - 0.5f * std::pow(0.5f + 0.5f * std::sin(8 * p.x) * std::sin(8 * p.y), 8.0f));
        V3 col;
        col = mix(col, palette.c[1], 0.5f * f);
        col = mix(col, palette.c[2], (n.x * n.x + n.y * n.y) / 1.4f);
        col = mix(col, palette.c[3], 0.75f * o.y * o.y);
        col = mix(col, palette.c[5], 0.15f * smooth(1.2f, 1.3f, std::abs(n.x) + std::abs(n.y)));
        col = col * (2 * f);
        col = col * (0.5f + 0.5f * std::sqrt(16 * u * v * (1 - u) * (1 - v)));
        return palette.lut(col.x);
    }
};

} // namespace reference

TEST_F(GpuBackground, BadRequestsAndUnknownStylesNeedNoProbe)
{
    std::vector<uint8_t> buffer { 1, 2, 3 };
    EXPECT_EQ(ColorBg::GenerateBackground(request("wavy-waves", 0, 100), &buffer), ColorBg::kBadRequest);
    EXPECT_EQ(ColorBg::GenerateBackground(request("wavy-waves", 100, 100), nullptr), ColorBg::kBadRequest);
    EXPECT_EQ(
        ColorBg::GenerateBackground(request("no-such-style", 100, 100), &buffer), ColorBg::kUnknownStyle);
    EXPECT_FALSE(ColorBg::ProbeHasRun());
    EXPECT_EQ(buffer, (std::vector<uint8_t> { 1, 2, 3 }));
    ASSERT_TRUE(ColorBg::GpuAvailable());
}

TEST_F(GpuBackground, SizesPassesAndOrientation)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    const struct {
        int w, h, ew, eh;
    } sizes[] = { { 5000, 100, 4096, 81 }, { 3, 3, 8, 8 }, { 8, 1, 8, 8 }, { 9, 9, 9, 9 } };
    for (const auto& c : sizes) {
        std::vector<uint8_t> buffer;
        ASSERT_EQ(ColorBg::GenerateBackground(request("wavy-waves", c.w, c.h), &buffer), 0);
        EXPECT_EQ(buffer.size(), size_t(c.ew) * c.eh * 4) << c.w << "x" << c.h;
        for (size_t k = 3; k < buffer.size(); k += 4)
            ASSERT_EQ(buffer[k], 255);
    }
    EXPECT_EQ(ColorBg::LastRenderPasses(), 1);
    std::vector<uint8_t> buffer;
    ASSERT_EQ(ColorBg::GenerateBackground(request("blur-dot", 64, 36), &buffer), 0);
    EXPECT_EQ(ColorBg::LastRenderPasses(), 2);

    // Stepped grey rings around the bottom corners and above the top: the
    // first row read back is the top of the picture.
    const int W = 200;
    const int H = 100;
    ASSERT_EQ(ColorBg::GenerateBackground(request("step-gradient", W, H), &buffer), 0);
    const auto ring = [](double u, double v) {
        double a = std::cos(std::hypot(u, v) * 8) * 0.5 + 0.5;
        a += std::cos(std::hypot(u - 1, v) * 8) * 0.5 + 0.5;
        a += std::cos(std::hypot(u - 0.5, v - 1.3) * 8) * 0.5 + 0.5;
        return std::floor(a * 5) / 10 * 255;
    };
    const auto grey = [&](int x, int y) { return double(buffer[(size_t(y) * W + size_t(x)) * 4]); };
    EXPECT_NEAR(grey(0, 0), ring(0.5 / W, 1 - 0.5 / H), 16);
    EXPECT_NEAR(grey(0, H - 1), ring(0.5 / W, 0.5 / H), 16);
    EXPECT_GT(grey(0, H - 1) - grey(0, 0), 30);

    // A large request keeps the GPU picture: both sides agree on its size.
    const BackgroundSettings wavy = generated("wavy-waves");
    const QImage large = generateBackground(wavy, 4100, 3000, 5000);
    EXPECT_EQ(large.size(), QSize(4096, 2997));
    EXPECT_NE(large, generateBackgroundCpu(wavy, QSize(4096, 2997)));
}

TEST_F(GpuBackground, WorkerThreads)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    const BackgroundSettings s = generated("aesthetic-fluid");
    const QImage onGui = generateBackground(s, 320, 180, 640);
    ASSERT_NE(onGui, generateBackgroundCpu(s, QSize(320, 180)));

    // Several pool threads at once, as the video exporter calls it.
    std::vector<std::future<QImage>> workers;
    for (int k = 0; k < 4; ++k)
        workers.push_back(
            std::async(std::launch::async, [s] { return generateBackground(s, 320, 180, 640); }));
    for (auto& worker : workers)
        EXPECT_EQ(serveUntil(worker), onGui);

    // The application thread waits for the worker: the worker draws on the
    // CPU after the hand-over wait instead of hanging.
    auto blocked = std::async(std::launch::async, [s] { return generateBackground(s, 320, 180, 640); });
    const QImage fallback = blocked.get();
    EXPECT_EQ(fallback, generateBackgroundCpu(s, QSize(320, 180)));
    QCoreApplication::processEvents(); // the late render runs and is dropped
    EXPECT_EQ(generateBackground(s, 320, 180, 640), onGui);
}

// grid-array's turns in degrees, of the whole canvas and of each cell, as
// the generator takes them (the panels offer less than a full turn): a full
// turn draws the unturned picture, other turns other pictures (a quarter
// turn of the square cells would not show).
TEST_F(GpuBackground, GridTurns)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    const auto draw = [](const char* key, float degrees) {
        ColorBg::ColorBgOptions options = request("grid-array", 320, 180);
        if (key)
            options.params[key] = degrees;
        QImage image;
        EXPECT_EQ(ColorBg::GenerateBackgroundImage(options, &image), 0);
        return image;
    };
    const QImage plain = draw(nullptr, 0);
    const struct {
        const char* key;
        float degrees;
        bool same;
    } cases[] = { { "rotateCanvas", 360, true }, { "rotateUnit", 360, true }, { "rotateCanvas", -360, true },
        { "rotateCanvas", 90, false }, { "rotateUnit", 45, false }, { "rotateCanvas", 30, false } };
    for (const auto& c : cases) {
        const QImage turned = draw(c.key, c.degrees);
        ASSERT_EQ(turned.size(), plain.size());
        if (c.same)
            EXPECT_LE(maxChannelDifference(turned, plain), 2) << c.key << " " << c.degrees;
        else
            EXPECT_GT(maxChannelDifference(turned, plain), 40) << c.key << " " << c.degrees;
    }
}

TEST_F(GpuBackground, NoiseAndHostileParameters)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    int count = 0;
    const ColorBg::StyleSpec* rows = ColorBg::StyleTable(&count);
    for (int k = 0; k < count; ++k) {
        const std::string& name = rows[k].name;
        std::vector<uint8_t> plain;
        std::vector<uint8_t> noisy;
        auto options = request(name.c_str(), 160, 90);
        ASSERT_EQ(ColorBg::GenerateBackground(options, &plain), 0) << name;
        options.params["noise"] = 0.3f;
        ASSERT_EQ(ColorBg::GenerateBackground(options, &noisy), 0) << name;
        const bool unaffected = name == "wavy-waves" || name == "blur-dot" || name == "aesthetic-fluid";
        EXPECT_EQ(plain == noisy, unaffected) << name;
    }

    for (const char* style : { "grid-array", "aesthetic-fluid", "blur-gradient" }) {
        for (double value : { 1e9, -1e9, std::numeric_limits<double>::quiet_NaN(),
                 std::numeric_limits<double>::infinity() }) {
            BackgroundSettings s = generated(style);
            for (const char* key : { "scale", "cellW", "cellH", "amplitude", "radius", "borderwidth",
                     "rotateCanvas", "rotateUnit", "noise", "wave" })
                s.genParams.insert(QString::fromLatin1(key), value);
            s.genColors = { QStringLiteral("#nothex") };
            EXPECT_EQ(generateBackground(s, 100000, 100000, 640).size(), QSize(640, 640)) << style;
        }
    }
}

// Each style at 320 x 180 against the pictures checked in (regenerate with
// KIVREL_WRITE_GOLDENS=1 after a deliberate change, and look at them).
void expectGoldenImages()
{
    const QDir dir(QStringLiteral(KIVREL_BACKGROUND_GOLDENS));
    int count = 0;
    const ColorBg::StyleSpec* rows = ColorBg::StyleTable(&count);
    for (int k = 0; k < count; ++k) {
        const QString name = QString::fromStdString(rows[k].name);
        const QImage image = generateBackground(generated(rows[k].name.c_str()), 320, 180, 640);
        ASSERT_EQ(image.size(), QSize(320, 180));
        const QString path = dir.filePath(name + QStringLiteral(".png"));
        if (qEnvironmentVariableIsSet("KIVREL_WRITE_GOLDENS"))
            image.save(path);
        const QImage golden = QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(golden.size(), image.size()) << name.toStdString();
        EXPECT_LE(maxChannelDifference(image, golden), 2) << name.toStdString();
    }
}

TEST_F(GpuBackground, GoldenImages)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    expectGoldenImages();
}

// The picture the editors get is read back as ARGB32 onto memory kept from
// released pictures, from targets kept from earlier renders (as large as the
// largest picture so far): whatever size and style came before, it is the
// request's RGBA bytes, converted, and a small picture is the golden one.
TEST_F(GpuBackground, PicturesAfterSizeAndStyleChanges)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    const auto fromBytes = [](const char* style, QSize size) {
        std::vector<uint8_t> rgba;
        EXPECT_EQ(ColorBg::GenerateBackground(request(style, size.width(), size.height()), &rgba), 0);
        EXPECT_EQ(rgba.size(), size_t(size.width()) * size_t(size.height()) * 4);
        return QImage(rgba.data(), size.width(), size.height(), size.width() * 4, QImage::Format_RGBA8888)
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    const QSize small(320, 180);
    const QSize large(1920, 1080);
    // One pass, two passes with a scene of the output's size, the fluid
    // plane with its depth buffer; large, small and large again.
    const struct {
        const char* style;
        QSize size;
    } steps[] = { { "wavy-waves", large }, { "grid-array", small }, { "grid-array", large },
        { "aesthetic-fluid", large }, { "wavy-waves", small }, { "aesthetic-fluid", small },
        { "wavy-waves", large }, { "grid-array", large } };
    const auto pictureOf = [](const char* style, QSize size) {
        QImage image;
        EXPECT_EQ(ColorBg::GenerateBackgroundImage(request(style, size.width(), size.height()), &image), 0);
        return image;
    };
    QImage held; // one picture still in use while the next is drawn
    for (const auto& step : steps) {
        const QImage picture = pictureOf(step.style, step.size);
        ASSERT_EQ(picture.size(), step.size) << step.style;
        EXPECT_EQ(picture.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(picture, fromBytes(step.style, step.size)) << step.style << " " << step.size.width();
        EXPECT_NE(picture.constBits(), held.constBits());
        held = picture;
    }
    // From a worker too, on memory the application thread's pictures left.
    auto worker = std::async(std::launch::async, [&] { return pictureOf("aesthetic-fluid", large); });
    EXPECT_EQ(serveUntil(worker), fromBytes("aesthetic-fluid", large));
    // Drawn in the corner of the large targets kept, the small pictures are
    // still those checked in.
    expectGoldenImages();
}

// Idle after large work: the kept targets go, and the next pictures, large
// and small, are drawn on new ones just as before.
TEST_F(GpuBackground, ReleasedTargetsAreMadeAgainForTheSamePictures)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    ColorBg::ReleaseKeptTargets(); // whatever an earlier case of this process drew
    const QSize large(1920, 1080);
    const struct {
        const char* style;
        QSize size;
    } pictures[]
        = { { "aesthetic-fluid", large }, { "grid-array", large }, { "wavy-waves", QSize(320, 180) } };
    std::vector<QImage> before;
    for (const auto& picture : pictures) {
        QImage image;
        ASSERT_EQ(ColorBg::GenerateBackgroundImage(
                      request(picture.style, picture.size.width(), picture.size.height()), &image),
            0);
        before.push_back(image.copy());
    }
    // The final targets of the fluid plane and the flat one, each 1920 x 1080.
    EXPECT_GE(ColorBg::ReleaseKeptTargets(), 2 * int64_t(large.width()) * large.height());
    EXPECT_EQ(ColorBg::ReleaseKeptTargets(), 0) << "released once";
    for (std::size_t i = 0; i < std::size(pictures); ++i) {
        QImage image;
        ASSERT_EQ(
            ColorBg::GenerateBackgroundImage(
                request(pictures[i].style, pictures[i].size.width(), pictures[i].size.height()), &image),
            0);
        EXPECT_EQ(image, before[i]) << pictures[i].style;
    }
    EXPECT_GT(ColorBg::ReleaseKeptTargets(), 0);
}

// Idle with no editor left: the whole context goes, with the code built
// for the styles, and the next pictures come from a new one just as before;
// a preparation runs again after it.
TEST_F(GpuBackground, AReleasedContextIsMadeAgainForTheSamePictures)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    const char* const styles[] = { "aesthetic-fluid", "wavy-waves" };
    std::vector<QImage> before;
    for (const char* style : styles) {
        QImage image;
        ASSERT_EQ(ColorBg::GenerateBackgroundImage(request(style, 320, 180), &image), 0);
        before.push_back(image.copy());
    }
    EXPECT_TRUE(ColorBg::ReleaseContext());
    EXPECT_FALSE(ColorBg::ReleaseContext()) << "released once";
    const auto drawsAsBefore = [&](const char* when) {
        for (std::size_t i = 0; i < std::size(styles); ++i) {
            QImage image;
            ASSERT_EQ(ColorBg::GenerateBackgroundImage(request(styles[i], 320, 180), &image), 0) << when;
            EXPECT_EQ(image, before[i]) << styles[i] << " " << when;
        }
    };
    drawsAsBefore("after a release");
    EXPECT_TRUE(ColorBg::ReleaseContext());

    prepareBackgrounds();
    ASSERT_TRUE(ColorBg::WaitForPreparation(3 * kivrel::test::kHangGuardMs));
    EXPECT_TRUE(ColorBg::GpuAvailable());
    drawsAsBefore("after a new preparation");
    EXPECT_TRUE(ColorBg::ReleaseContext());
}

// The context made and the styles built on the preparation thread draw the
// same pictures once they are on the application thread, whether it waited
// for the whole preparation or took the context over in the middle of it,
// and serve renders that workers hand over, also after a stop asked
// between its steps (the start of a quit). Each case runs in a process of
// its own: the preparation happens once per process.
enum class FirstRender { AfterPreparation, OnAppThreadMeanwhile, FromWorkerAfterwards, AfterAStop };

std::string firstRenderName(const testing::TestParamInfo<FirstRender>& info)
{
    static const char* const names[]
        = { "AfterPreparation", "OnAppThreadMeanwhile", "FromWorkerAfterwards", "AfterAStop" };
    return names[int(info.param)];
}

class PreparedBackground : public GpuBackground, public testing::WithParamInterface<FirstRender> { };

TEST_P(PreparedBackground, DrawsTheSamePictures)
{
    ASSERT_FALSE(ColorBg::ProbeHasRun());
    prepareBackgrounds();
    prepareBackgrounds(); // once per process
    const BackgroundSettings s = generated("curve-gradient");
    QImage first;
    if (GetParam() == FirstRender::OnAppThreadMeanwhile)
        first = generateBackground(s, 320, 180, 640);
    if (GetParam() == FirstRender::AfterAStop)
        ColorBg::StopPreparation(); // returns at once; the step in progress ends
    // The preparation runs ten steps below normal priority and compiles
    // every style: on a machine busy with other tests it gets only what they
    // leave, so its hang guard is longer than a minute.
    ASSERT_TRUE(ColorBg::WaitForPreparation(3 * kivrel::test::kHangGuardMs));
    if (GetParam() == FirstRender::FromWorkerAfterwards) {
        auto worker = std::async(std::launch::async, [s] { return generateBackground(s, 320, 180, 640); });
        first = serveUntil(worker);
    }
    if (GetParam() == FirstRender::AfterAStop) {
        prepareBackgrounds(); // a stopped preparation does not start again
        EXPECT_TRUE(ColorBg::WaitForPreparation(0));
        first = generateBackground(s, 320, 180, 640);
    }
    ASSERT_TRUE(ColorBg::GpuAvailable());
    if (!first.isNull()) {
        EXPECT_NE(first, generateBackgroundCpu(s, QSize(320, 180)));
        EXPECT_EQ(first, generateBackground(s, 320, 180, 640));
    }
    expectGoldenImages();
}

INSTANTIATE_TEST_SUITE_P(Cases, PreparedBackground,
    testing::Values(FirstRender::AfterPreparation, FirstRender::OnAppThreadMeanwhile,
        FirstRender::FromWorkerAfterwards, FirstRender::AfterAStop),
    firstRenderName);

// Setting KIVREL_NO_GPU_BG keeps the preparation away from GL altogether.
TEST_F(GpuBackground, NoPreparationWithoutTheGpuPath)
{
    qputenv("KIVREL_NO_GPU_BG", "1");
    prepareBackgrounds();
    qunsetenv("KIVREL_NO_GPU_BG");
    EXPECT_TRUE(ColorBg::WaitForPreparation(0));
    EXPECT_FALSE(ColorBg::ProbeHasRun());
}

// Two scene shaders against their formulas evaluated here: drawn at the
// scene's own size without grain, the picture is the scene texel for texel.
TEST_F(GpuBackground, AmbientLightAndSwirlingCurvesFollowTheirFormulas)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    const std::vector<std::string> colours { "#D1ADFF", "#98D69B", "#FAE390", "#FFACD8", "#7DD5FF",
        "#204060" };
    reference::Palette palette;
    for (size_t k = 0; k < 6; ++k) {
        const std::array<float, 3> rgb = ColorBg::ParseColorText(colours[k]);
        palette.c[k] = { rgb[0], rgb[1], rgb[2] };
    }
    const struct {
        const char* style;
        long long seed;
        std::map<std::string, float> params;
        bool flat; // the formula itself gives one colour almost everywhere
    } cases[] = {
        { "ambient-light", 1000, {}, false },
        { "ambient-light", 7,
            { { "patternScale", 3 }, { "curlScale", 2 }, { "brightness", 0.5f }, { "darkness", 0.2f } },
            false },
        // The default seed draws u_random 0.029: the hashes stay small and
        // the lookup sits on its first colour.
        { "swirling-curves", 1000, {}, true },
        { "swirling-curves", 1, {}, false },
        { "swirling-curves", 1, { { "scale", 12 }, { "density", 300 } }, false },
    };
    for (const auto& c : cases) {
        const bool ambient = std::string(c.style) == "ambient-light";
        const int side = ambient ? 512 : 1024;
        SCOPED_TRACE(std::string(c.style) + " seed " + std::to_string(c.seed));
        auto options = request(c.style, side, side);
        options.seed = c.seed;
        options.colors = colours;
        options.params = c.params;
        options.params["noise"] = 0;
        std::vector<uint8_t> buffer;
        ASSERT_EQ(ColorBg::GenerateBackground(options, &buffer), 0);
        ASSERT_EQ(buffer.size(), size_t(side) * side * 4);

        reference::Ambient light;
        const auto param = [&](const char* key, float fallback) {
            const auto it = c.params.find(key);
            return it == c.params.end() ? fallback : it->second;
        };
        light.stScale = param("patternScale", light.stScale);
        light.curlScale = param("curlScale", light.curlScale);
        light.brightness = param("brightness", light.brightness);
        light.darkness = param("darkness", light.darkness);
        reference::Swirl swirl;
        ColorBg::SeedRandom random(c.seed);
        random.Next();
        swirl.random = float(random.Next());
        swirl.scale = param("scale", swirl.scale);
        swirl.density = param("density", swirl.density);

        const int step = side / 64;
        int samples = 0;
        int far = 0;
        int varied = 0;
        int firstRed = -1;
        for (int y = step / 2; y < side; y += step) {
            for (int x = step / 2; x < side; x += step) {
                const float fx = float(x) + 0.5f;
                const float fy = float(y) + 0.5f;
                const reference::V3 v = ambient ? light.at(palette, fx, fy)
                                                : swirl.at(palette, fx / float(side), fy / float(side));
                const uint8_t* got = &buffer[(size_t(side - 1 - y) * side + size_t(x)) * 4];
                int worst = 0;
                const float expected[3] = { v.x, v.y, v.z };
                for (int k = 0; k < 3; ++k) {
                    const int want = int(std::lround(std::clamp(expected[k], 0.0f, 1.0f) * 255));
                    worst = std::max(worst, std::abs(int(got[k]) - want));
                }
                ++samples;
                far += worst > 3 ? 1 : 0;
                if (firstRed < 0)
                    firstRed = got[0];
                varied += std::abs(int(got[0]) - firstRed) > 10 ? 1 : 0;
            }
        }
        // Single-precision differences between the driver and this code
        // move a few pixels near steep edges.
        EXPECT_LE(far, samples / 100) << far << " of " << samples;
        if (!c.flat) {
            EXPECT_GT(varied, samples / 10);
        }
    }
}

// A driver that refuses a shader: one "colorbg" warning, the CPU draws, and
// the text is not compiled again.
TEST_F(GpuBackground, RefusedShaderFallsBackToTheCpuWithOneWarning)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    static const char* const kNotGlsl = "void main() { this is not a shader; }\n";
    static const char* const kNoMain
        = "varying vec2 vUv;\nvoid paint() { gl_FragColor = vec4(vUv, 0.0, 1.0); }\n";
    const BackgroundSettings s = generated("wavy-waves");
    const QImage cpu = generateBackgroundCpu(s, QSize(160, 90));
    for (const char* broken : { kNotGlsl, kNoMain }) {
        ASSERT_TRUE(ColorBg::ReplaceFragmentShaderForTests("wavy-waves", broken));
        g_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        const QImage first = generateBackground(s, 160, 90, 640);
        const QImage second = generateBackground(s, 160, 90, 640);
        std::vector<uint8_t> buffer { 7 };
        const int code = ColorBg::GenerateBackground(request("wavy-waves", 160, 90), &buffer);
        qInstallMessageHandler(previous);
        ColorBg::ReplaceFragmentShaderForTests("wavy-waves", nullptr);
        EXPECT_EQ(first, cpu);
        EXPECT_EQ(second, cpu);
        EXPECT_EQ(code, ColorBg::kShaderFailed);
        EXPECT_EQ(buffer, std::vector<uint8_t> { 7 });
        ASSERT_EQ(g_warnings.size(), 1) << g_warnings.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(g_warnings.first().startsWith(QLatin1String("colorbg")))
            << g_warnings.first().toStdString();
    }
    EXPECT_FALSE(ColorBg::ReplaceFragmentShaderForTests("no-such-style", kNotGlsl));
    EXPECT_NE(generateBackground(s, 160, 90, 640), cpu);
}

// Last in the file: it ends the application's event loop. Quitting while
// the preparation runs stops it; its step in progress ends on its own
// (the end does not wait for it), and the context goes all the same.
class QuitBackground : public GpuBackground, public testing::WithParamInterface<bool> { };

TEST_P(QuitBackground, NothingAfterQuit)
{
    const bool preparing = GetParam();
    if (preparing) {
        prepareBackgrounds();
    } else {
        ASSERT_TRUE(ColorBg::GpuAvailable());
    }
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    EXPECT_TRUE(ColorBg::WaitForPreparation(3 * kivrel::test::kHangGuardMs));
    EXPECT_TRUE(ColorBg::ProbeHasRun());
    std::vector<uint8_t> buffer;
    EXPECT_EQ(ColorBg::GenerateBackground(request("wavy-waves", 64, 64), &buffer), ColorBg::kNoContext);
    EXPECT_FALSE(ColorBg::GpuAvailable());
    auto worker = std::async(std::launch::async, [] {
        std::vector<uint8_t> pixels;
        return ColorBg::GenerateBackground(request("blur-dot", 64, 64), &pixels);
    });
    EXPECT_EQ(worker.get(), ColorBg::kNoContext);
    EXPECT_EQ(generateBackground(generated("blur-dot"), 64, 64, 640),
        generateBackgroundCpu(generated("blur-dot"), QSize(64, 64)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuitBackground, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "WhilePreparing" : "WithoutPreparation");
    });

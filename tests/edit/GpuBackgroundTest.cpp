// The GPU background generator on the test desktop's real OpenGL (Mesa's
// llvmpipe under Xvfb); nothing here is mocked.
#include "edit/BackgroundGenerator.h"
#include "edit/BackgroundSettings.h"
#include "edit/ColorBg.h"
#include "edit/ColorBgStyles.h"
#include "edit/ColorBgUniforms.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <future>
#include <limits>

using namespace kivrel::edit;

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

int maxChannelDifference(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            worst = std::max({ worst, std::abs(qRed(la[x]) - qRed(lb[x])),
                std::abs(qGreen(la[x]) - qGreen(lb[x])), std::abs(qBlue(la[x]) - qBlue(lb[x])) });
        }
    }
    return worst;
}

} // namespace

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
TEST_F(GpuBackground, GoldenImages)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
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

// Last in the file: it ends the application's event loop.
TEST_F(GpuBackground, NothingAfterQuit)
{
    ASSERT_TRUE(ColorBg::GpuAvailable());
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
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

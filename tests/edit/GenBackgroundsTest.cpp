// The generated backgrounds without a GPU: catalogue, palettes, uniforms and
// seeded numbers, meshes, theme colours and the CPU approximation.
#include "edit/BackgroundGenerator.h"
#include "edit/BackgroundSettings.h"
#include "edit/ColorBgMesh.h"
#include "edit/ColorBgStyles.h"
#include "edit/ColorBgTheme.h"
#include "edit/ColorBgUniforms.h"
#include "edit/GenCatalogue.h"

#include <QColor>
#include <QCryptographicHash>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <limits>
#include <vector>

using namespace kivrel::edit;

namespace {

BackgroundSettings generated(
    const char* style, std::initializer_list<std::pair<const char*, double>> params = {})
{
    BackgroundSettings s;
    s.type = BackgroundType::Generated;
    s.genStyle = QString::fromLatin1(style);
    for (const auto& [key, value] : params)
        s.genParams.insert(QString::fromLatin1(key), value);
    return s;
}

void expectHsv(const QString& text, double h, double s, double v)
{
    float ch = 0;
    float cs = 0;
    float cv = 0;
    QColor::fromString(text).getHsvF(&ch, &cs, &cv);
    const double tol = 1.0 / 255 + 1e-4;
    EXPECT_NEAR(std::fmod(ch + 1, 1.0), std::fmod(h + 1, 1.0), 0.01) << text.toStdString();
    EXPECT_NEAR(cs, s, tol * 2) << text.toStdString();
    EXPECT_NEAR(cv, v, tol) << text.toStdString();
}

std::vector<unsigned char> solid(int pixels, unsigned char r, unsigned char g, unsigned char b)
{
    std::vector<unsigned char> data;
    for (int k = 0; k < pixels; ++k)
        data.insert(data.end(), { r, g, b, 255 });
    return data;
}

} // namespace

TEST(GenCatalogue, TablesAndLookups)
{
    ASSERT_EQ(genStyles().size(), 4);
    EXPECT_EQ(genStyle(QStringLiteral("blur-dot"))->colorCount, 4);
    EXPECT_EQ(genStyle(QStringLiteral("Blur-Dot")), nullptr);
    EXPECT_EQ(genStyle(QStringLiteral("blur-gradient"))->defaultColors.first(), QStringLiteral("#667eea"));
    EXPECT_TRUE(genPresets(QStringLiteral("wavy-waves")).isEmpty());
    EXPECT_TRUE(genParams(QStringLiteral("blur-dot")).isEmpty());
    const QList<GenParam> grid = genParams(QStringLiteral("grid-array"));
    ASSERT_EQ(grid.size(), 9);
    EXPECT_EQ(grid.first().key, QStringLiteral("scale"));
    EXPECT_EQ(grid.last().key, QStringLiteral("noise"));
    QStringList keys;
    for (const GenStyle& style : genStyles()) {
        const QList<GenPreset> presets = genPresets(style.key);
        ASSERT_EQ(presets.size(), 6);
        for (const GenPreset& preset : presets) {
            EXPECT_EQ(preset.colors.size(), style.colorCount) << preset.key.toStdString();
            EXPECT_FALSE(keys.contains(preset.key));
            keys.append(preset.key);
        }
    }
    EXPECT_EQ(genPresets(QStringLiteral("aesthetic-fluid")).first().colors,
        genStyle(QStringLiteral("aesthetic-fluid"))->defaultColors);
    EXPECT_EQ(genMainColors().size(), 12);
}

TEST(GenCatalogue, Harmonize)
{
    const QString base = QStringLiteral("#4D96FF");
    float h = 0;
    float s = 0;
    float v = 0;
    QColor::fromString(base).getHsvF(&h, &s, &v);
    const QStringList one = harmonize(base, QStringLiteral("analogous"), 1);
    ASSERT_EQ(one.size(), 1);
    expectHsv(one[0], h - 0.125, s, v);
    EXPECT_EQ(harmonize(QStringLiteral("#4d96ff"), QStringLiteral("complementary"), 1), QStringList { base });
    EXPECT_EQ(harmonize(base, QStringLiteral("triadic"), 1), QStringList { base });
    expectHsv(harmonize(base, QStringLiteral("mono"), 1)[0], h, s, 0.35);
    const QStringList five = harmonize(base, QStringLiteral("analogous"), 5);
    for (int i = 0; i < 5; ++i)
        expectHsv(five[i], h - 0.125 + i * 0.0625, s, v);
    const QStringList mono = harmonize(QStringLiteral("no colour"), QStringLiteral("mono"), 3);
    ASSERT_EQ(mono.size(), 3);
    expectHsv(mono[0], h, s, 0.35);
    expectHsv(mono[1], h, 0.825 * s, 0.65);
    expectHsv(mono[2], h, 0.65 * s, 0.95);
    EXPECT_EQ(harmonize(QStringLiteral("#808080"), QStringLiteral("complementary"), 4),
        QStringList(4, QStringLiteral("#808080")));
    EXPECT_TRUE(harmonize(base, QStringLiteral("triadic"), 0).isEmpty());
}

TEST(GenCatalogue, EffectivePalette)
{
    BackgroundSettings grid = generated("grid-array");
    grid.genColors = { QStringLiteral("#000000") };
    EXPECT_EQ(effectivePalette(grid),
        (QStringList { "#000000", "#F3AA00", "#F6EE0B", "#39E90D", "#195ED2", "#F00911" }));
    BackgroundSettings wavy = generated("wavy-waves");
    EXPECT_EQ(effectivePalette(wavy), genStyle(QStringLiteral("blur-dot"))->defaultColors);
    for (int k = 0; k < 8; ++k)
        wavy.genColors.append(QStringLiteral("#0000%1").arg(k, 2, 10, QLatin1Char('0')));
    EXPECT_EQ(effectivePalette(wavy), wavy.genColors.mid(0, 4));
}

TEST(ColorBgRandom, KeyAndSequences)
{
    EXPECT_EQ(ColorBg::SeedKey(1000), (std::vector<uint8_t> { 49, 97, 145, 193, 193 }));
    const struct {
        long long seed;
        double first[3];
    } cases[] = {
        { 1000, { 0.741402, 0.028871, 0.37818 } },
        { 0, { 0.780356, 0.051445, 0.531757 } },
        { 1, { 0.269449, 0.434409, 0.874078 } },
        { -1, { 0.366276, 0.354714, 0.054708 } },
    };
    for (const auto& c : cases) {
        ColorBg::SeedRandom random(c.seed);
        ColorBg::SeedRandom again(c.seed);
        for (double expected : c.first) {
            const double value = random.Next();
            EXPECT_NEAR(value, expected, 5e-7) << "seed " << c.seed;
            EXPECT_EQ(value, again.Next());
        }
        EXPECT_EQ(random.G(0), 0u);
    }
}

TEST(ColorBgUniforms, PalettesAndColourTexts)
{
    using Palette = std::vector<std::string>;
    EXPECT_EQ(ColorBg::BuildPalette({}),
        (Palette { "#F00911", "#F3AA00", "#F6EE0B", "#39E90D", "#195ED2", "#F00911" }));
    EXPECT_EQ(ColorBg::BuildPalette({ "#111111", "#222222" }),
        (Palette { "#111111", "#222222", "#111111", "#222222", "#111111", "#222222" }));
    EXPECT_EQ(ColorBg::BuildPalette({ "1", "2", "3", "4", "5", "6", "7", "8" }),
        (Palette { "1", "2", "3", "4", "5", "6" }));
    const struct {
        const char* text;
        float r, g, b;
    } texts[] = {
        { "#ff8000", 1, 0.50196f, 0 },
        { "#FF8000", 1, 0.50196f, 0 },
        { "FF8000", 1, 0.50196f, 0 },
        { "#12", 0.07059f, 0, 0 },
        { "#GG0000", 0, 0, 0 },
        { "#FFF", 1, 0, 0 },
        { "", 0, 0, 0 },
    };
    for (const auto& t : texts) {
        const std::array<float, 3> rgb = ColorBg::ParseColorText(t.text);
        EXPECT_NEAR(rgb[0], t.r, 1e-5) << t.text;
        EXPECT_NEAR(rgb[1], t.g, 1e-5) << t.text;
        EXPECT_NEAR(rgb[2], t.b, 1e-5) << t.text;
    }
}

TEST(ColorBgUniforms, ScenesAndParameters)
{
    const auto prepare = [](const char* style, int w, int h, ColorBg::UniformBag* scene,
                             ColorBg::UniformBag* fin, int* sw, int* sh) {
        ColorBg::SeedRandom random(1000);
        return ColorBg::PrepareUniforms(
            *ColorBg::GetStyleSpec(style), w, h, 1000, ColorBg::BuildPalette({}), random, scene, fin, sw, sh);
    };
    ColorBg::UniformBag scene;
    ColorBg::UniformBag fin;
    int sw = 0;
    int sh = 0;
    ASSERT_TRUE(prepare("grid-array", 640, 360, &scene, &fin, &sw, &sh));
    EXPECT_EQ(sw, 1280);
    EXPECT_EQ(sh, 720);
    EXPECT_EQ(scene.Find("u_resolution")->values[0], 720);
    EXPECT_EQ(scene.Find("u_resolution")->values[1], 720);
    EXPECT_EQ(fin.Find("uNoiseFactor")->values[0], 0);
    scene = {};
    ASSERT_TRUE(prepare("grid-array", 3000, 1000, &scene, &fin, &sw, &sh));
    EXPECT_EQ(sw, 4096);
    EXPECT_EQ(sh, 1365);
    EXPECT_NEAR(scene.Find("u_resolution")->values[0], 1365.33, 0.01);
    scene = {};
    ASSERT_TRUE(prepare("blur-dot", 1600, 900, &scene, &fin, &sw, &sh));
    EXPECT_EQ(sw, 512);
    EXPECT_NEAR(scene.Find("u_ratio")->values[0], 1.7778, 1e-4);
    EXPECT_NEAR(scene.Find("u_p0x")->values[0], -0.5333, 1e-4);
    EXPECT_NEAR(scene.Find("u_p3x")->values[0], 0.5333, 1e-4);
    scene = {};
    ASSERT_TRUE(prepare("step-gradient", 99, 300, &scene, &fin, &sw, &sh));
    EXPECT_TRUE(scene.Find("u_x_num")->isInt);
    EXPECT_EQ(scene.Find("u_x_num")->intValue, 0);
    EXPECT_EQ(scene.Find("u_y_num")->intValue, 3);
    ColorBg::UniformBag wavy;
    ASSERT_TRUE(prepare("wavy-waves", 100, 100, &scene, &wavy, &sw, &sh));
    EXPECT_EQ(sw, 0);
    EXPECT_EQ(wavy.Find("u_color_5")->components, 3);

    scene = {};
    fin = {};
    ASSERT_TRUE(prepare("grid-array", 640, 360, &scene, &fin, &sw, &sh));
    ColorBg::ApplyParams(
        "grid-array", { { "cellW", 0.6f }, { "noise", 0.2f }, { "density", 9.0f } }, &scene, &fin);
    EXPECT_FLOAT_EQ(scene.Find("u_w")->values[0], 0.6f);
    EXPECT_FLOAT_EQ(scene.Find("u_x")->values[0], 0.2f);
    EXPECT_FLOAT_EQ(fin.Find("uNoiseFactor")->values[0], 0.2f);
    EXPECT_EQ(scene.Find("u_density"), nullptr);

    int w = 0;
    int h = 0;
    const struct {
        int w, h, ew, eh;
    } sizes[] = { { 5000, 100, 4096, 81 }, { 8192, 4096, 4096, 2048 }, { 4100, 3000, 4096, 2997 },
        { 3, 3, 8, 8 }, { 8, 1, 8, 8 }, { 9, 9, 9, 9 } };
    for (const auto& c : sizes) {
        ColorBg::OutputSize(c.w, c.h, &w, &h);
        EXPECT_EQ(w, c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.eh) << c.w << "x" << c.h;
    }
}

TEST(ColorBgStyles, Lookup)
{
    EXPECT_EQ(ColorBg::GetStyleSpec("wavy-waves")->sceneShader, nullptr);
    EXPECT_EQ(ColorBg::GetStyleSpec("Wavy-Waves"), nullptr);
    EXPECT_EQ(ColorBg::GetStyleSpec(""), nullptr);
    int count = 0;
    const ColorBg::StyleSpec* rows = ColorBg::StyleTable(&count);
    ASSERT_EQ(count, 10);
    for (int k = 0; k < count; ++k)
        EXPECT_NE(rows[k].fragmentShader, nullptr);
}

TEST(ColorBgMesh, PlaneAndFluidPlane)
{
    const ColorBg::PlaneData plane = ColorBg::PlaneGeometry(1, 1);
    EXPECT_EQ(plane.vertices,
        (std::vector<float> {
            -0.5f, 0.5f, 0, 0, 1, 0.5f, 0.5f, 0, 1, 1, -0.5f, -0.5f, 0, 0, 0, 0.5f, -0.5f, 0, 1, 0 }));
    EXPECT_EQ(plane.indices, (std::vector<uint16_t> { 0, 2, 1, 2, 3, 1 }));

    for (float side : { 640.0f, 4000.0f }) {
        const ColorBg::PlaneData fluid = ColorBg::FluidPlaneGeometry(side);
        ASSERT_EQ(fluid.vertices.size(), 50000u);
        ASSERT_EQ(fluid.indices.size(), 58806u);
        EXPECT_EQ(*std::max_element(fluid.indices.begin(), fluid.indices.end()), 9999);
        int moved = 0;
        for (int i = 0; i < 100; ++i) {
            for (int j = 0; j < 100; ++j) {
                const float* v = &fluid.vertices[size_t((i * 100 + j) * 5)];
                const float x = j * side / 99 - side / 2;
                const float y = side / 2 - i * side / 99;
                const bool still = v[0] == x && v[1] == y && v[2] == 0;
                const bool edge = i == 0 || j == 0 || i == 99 || j == 99;
                const bool far = std::hypot(x - 240, y + 200) >= 900 && std::hypot(x + 240, y - 200) >= 900;
                if (edge || far) {
                    EXPECT_TRUE(still) << i << "," << j;
                }
                moved += still ? 0 : 1;
                EXPECT_FLOAT_EQ(v[3], j / 99.0f);
            }
        }
        EXPECT_GT(moved, 100);
    }
}

TEST(ColorBgTheme, ExtractThemeColors)
{
    std::vector<std::string> out { "kept" };
    const auto red = solid(8, 255, 0, 0);
    EXPECT_EQ(ColorBg::ExtractThemeColors(red.data(), 8, 1, 0, 3, &out), -1);
    EXPECT_EQ(ColorBg::ExtractThemeColors(red.data(), 8, 1, 9, 3, &out), -1);
    EXPECT_EQ(ColorBg::ExtractThemeColors(red.data(), 0, 1, 4, 3, &out), -1);
    EXPECT_EQ(out, std::vector<std::string> { "kept" });

    const struct {
        int pixels;
        unsigned char r, g, b;
        const char* expected;
    } solids[] = { { 8, 255, 0, 0, "#F80000" }, { 1, 255, 0, 0, "#FF0101" }, { 8, 0, 0, 0, "#000000" },
        { 8, 255, 255, 255, "#F8F8F8" }, { 8, 128, 128, 128, "#808080" } };
    for (const auto& c : solids) {
        const auto data = solid(c.pixels, c.r, c.g, c.b);
        EXPECT_EQ(ColorBg::ExtractThemeColors(data.data(), c.pixels, 1, 4, 3, &out), 0);
        EXPECT_EQ(out, std::vector<std::string> { c.expected });
    }
    const auto blue = solid(8, 0, 0, 255);
    EXPECT_EQ(ColorBg::ExtractThemeColors(blue.data(), 8, 1, 4, 5, &out), 0);
    EXPECT_EQ(out, std::vector<std::string> { "#F80000" });

    // Sampling: only the last pixel is green; it is read at 8192 pixels, not at 8193.
    // (A lone pixel's box colour is 252, 4, 4 for red: every channel gets 4 / N.)
    for (const auto& [pixels, seen] : { std::pair { 8192, true }, std::pair { 8193, false } }) {
        auto data = solid(pixels, 0, 0, 0);
        data[size_t(pixels - 1) * 4 + 1] = 255;
        ASSERT_EQ(ColorBg::ExtractThemeColors(data.data(), pixels, 1, 2, 3, &out), 0);
        EXPECT_EQ(std::find(out.begin(), out.end(), "#01FF01") != out.end(), seen) << pixels;
    }

    // A varied picture: the generated gradient; no two results closer than 30.
    const QImage picture = generateBackgroundCpu(generated("blur-gradient"), QSize(320, 200))
                               .convertToFormat(QImage::Format_RGBA8888);
    ASSERT_EQ(ColorBg::ExtractThemeColors(picture.constBits(), 320, 200, 4, 3, &out), 0);
    ASSERT_GE(out.size(), 1u);
    ASSERT_LE(out.size(), 4u);
    for (size_t a = 0; a < out.size(); ++a) {
        for (size_t b = a + 1; b < out.size(); ++b) {
            const QColor ca = QColor::fromString(QString::fromStdString(out[a]));
            const QColor cb = QColor::fromString(QString::fromStdString(out[b]));
            const int d2 = (ca.red() - cb.red()) * (ca.red() - cb.red())
                + (ca.green() - cb.green()) * (ca.green() - cb.green())
                + (ca.blue() - cb.blue()) * (ca.blue() - cb.blue());
            EXPECT_GE(d2, 900);
        }
    }
}

TEST(GenerateBackgroundCpu, SizeRule)
{
    const struct {
        int w, h, maxSide, ew, eh;
    } cases[] = { { 1920, 1080, 640, 640, 360 }, { 300, 200, 640, 300, 200 }, { 96, 54, 96, 96, 54 },
        { 10, 1000, 640, 8, 640 }, { 0, -5, 640, 8, 8 }, { 1920, 1080, 0, 8, 8 }, { 1920, 1080, -3, 8, 8 },
        { 100000, 100000, 640, 640, 640 } };
    qputenv("KIVREL_NO_GPU_BG", "1");
    for (const auto& c : cases) {
        EXPECT_EQ(backgroundOutputSize(c.w, c.h, c.maxSide), QSize(c.ew, c.eh)) << c.w << "x" << c.h;
        EXPECT_EQ(generateBackground(generated("grid-array"), c.w, c.h, c.maxSide).size(), QSize(c.ew, c.eh));
    }
}

TEST(GenerateBackgroundCpu, DeterministicOnEveryThreadAndSeeded)
{
    qputenv("KIVREL_NO_GPU_BG", "1");
    for (const char* style : { "blur-dot", "blur-gradient", "aesthetic-fluid", "grid-array", "wavy-waves" }) {
        const BackgroundSettings s = generated(style);
        const QImage first = generateBackground(s, 320, 180, 640);
        ASSERT_EQ(first.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(first, generateBackground(s, 320, 180, 640)) << style;
        EXPECT_EQ(first, generateBackgroundCpu(s, QSize(320, 180), 1)) << style;
        EXPECT_EQ(first, generateBackgroundCpu(s, QSize(320, 180), 7)) << style;
        // Large enough for every band of painting, drawing and blurring to
        // get its own thread.
        EXPECT_EQ(
            generateBackgroundCpu(s, QSize(1100, 700), 1), generateBackgroundCpu(s, QSize(1100, 700), 0))
            << style;
        std::vector<std::future<QImage>> others;
        for (int k = 0; k < 4; ++k)
            others.push_back(
                std::async(std::launch::async, [s] { return generateBackground(s, 320, 180, 640); }));
        for (auto& other : others)
            EXPECT_EQ(other.get(), first) << style;
        BackgroundSettings reseeded = s;
        reseeded.genSeed = 1001;
        EXPECT_NE(generateBackground(reseeded, 320, 180, 640), first) << style;
        for (int y = 0; y < first.height(); y += 7) {
            for (int x = 0; x < first.width(); x += 7)
                ASSERT_EQ(qAlpha(first.pixel(x, y)), 255) << style;
        }
    }
}

// Painted dots with gradients at sizes and thread counts where painting the
// dots in bands of rows gave some channels one off from one thread's picture.
TEST(GenerateBackgroundCpu, SameBytesForAnyNumberOfThreads)
{
    const struct {
        int seed;
        double count;
        QSize size;
    } cases[] = { { -7, 1, QSize(1920, 1080) }, { 1000, 12, QSize(1920, 1080) } };
    for (const auto& c : cases) {
        BackgroundSettings s = generated("blur-dot", { { "count", c.count }, { "blur", 0 } });
        s.genSeed = c.seed;
        const QImage one = generateBackgroundCpu(s, c.size, 1);
        for (int threads : { 2, 3, 5, 8 })
            EXPECT_EQ(generateBackgroundCpu(s, c.size, threads), one)
                << c.seed << " " << threads << " threads";
    }
}

// The pictures already drawn into saved documents and exported videos stay
// as they were: the bytes of each branch (and of the box blur's narrow and
// wide windows) as first drawn, on one thread and on all.
TEST(GenerateBackgroundCpu, PicturesKeepTheirBytes)
{
    const std::initializer_list<std::pair<const char*, double>> strong { { "warp", 2.5 }, { "scale", 7 },
        { "cells", 13 }, { "soft", 1.5 }, { "count", 30 }, { "blur", 2 } };
    const std::initializer_list<std::pair<const char*, double>> extreme { { "warp", 4 }, { "scale", 64 },
        { "cells", 64 }, { "soft", 4 }, { "count", 64 }, { "blur", 4 } };
    const struct {
        BackgroundSettings settings;
        QSize size;
        const char* md5;
    } cases[] = {
        { generated("blur-dot"), QSize(333, 177), "5556f24f630e40bc92b31725e9c72f5c" },
        { generated("blur-dot", strong), QSize(1920, 1080), "d69e24f2b2d0fa55dcffacb14772826d" },
        { generated("blur-gradient"), QSize(1920, 1080), "caca5979b48ea861488ee050836b1367" },
        { generated("blur-gradient", extreme), QSize(333, 177), "a02251ac74dac96ff1e1f39c18530d86" },
        { generated("aesthetic-fluid"), QSize(1920, 1080), "d7df2c69b1af1e83f03e470145a236bb" },
        { generated("aesthetic-fluid", strong), QSize(333, 177), "8ab8b45c00bd9a0db89fe203f64f24f1" },
        { generated("aesthetic-fluid", extreme), QSize(1920, 1080), "17df0d2e2e1e6967ed40e65a7723c631" },
        { generated("grid-array"), QSize(333, 177), "f8d7d599bdaaa921c4f9fb2896f1f1da" },
        { generated("grid-array", strong), QSize(1920, 1080), "1e7db909873fd8eade558956cb3d8bb7" },
        { generated("grid-array", extreme), QSize(1920, 1080), "c985f5d08e842dd911191952adf43b45" },
    };
    for (const auto& c : cases) {
        for (int threads : { 1, 0 }) {
            const QImage image = generateBackgroundCpu(c.settings, c.size, threads);
            ASSERT_EQ(image.bytesPerLine(), c.size.width() * 4);
            const QByteArray md5 = QCryptographicHash::hash(
                QByteArrayView(image.constBits(), image.sizeInBytes()), QCryptographicHash::Md5)
                                       .toHex();
            EXPECT_EQ(md5.toStdString(), c.md5) << c.settings.genStyle.toStdString() << " " << c.size.width()
                                                << " on " << threads << " threads";
        }
    }
}

TEST(GenerateBackgroundCpu, Branches)
{
    qputenv("KIVREL_NO_GPU_BG", "1");
    // Without a GPU the default style is a blurred 7 x 7 mosaic of blur-dot's
    // colours (least softness, so that the cells' middles keep their colour).
    const QImage wavy = generateBackgroundCpu(generated("wavy-waves", { { "soft", 0 } }), QSize(700, 700));
    const QList<QColor> palette { QColor(0xF0, 0x09, 0x11), QColor(0xF3, 0xAA, 0x00),
        QColor(0xF6, 0xEE, 0x0B), QColor(0x39, 0xE9, 0x0D) };
    for (int j = 0; j < 7; ++j) {
        for (int i = 0; i < 7; ++i) {
            const QColor c = wavy.pixelColor(i * 100 + 50, j * 100 + 50);
            int best = 1 << 30;
            for (const QColor& p : palette) {
                best = std::min(best,
                    std::abs(c.red() - p.red()) + std::abs(c.green() - p.green())
                        + std::abs(c.blue() - p.blue()));
            }
            EXPECT_LE(best, 6) << i << "," << j;
        }
    }

    // No cells: a flat fill of the first colour.
    BackgroundSettings flat = generated("grid-array", { { "cells", 0 } });
    const QImage plain = generateBackgroundCpu(flat, QSize(64, 48));
    for (int y = 0; y < 48; y += 5) {
        for (int x = 0; x < 64; x += 5)
            ASSERT_EQ(plain.pixel(x, y), qRgb(0xF0, 0x09, 0x11));
    }

    // Hostile parameters and sizes come back with a picture (a hang is caught
    // by the test's time limit).
    const double hostile[]
        = { 1e9, -1e9, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() };
    for (const char* style : { "blur-dot", "blur-gradient", "aesthetic-fluid", "grid-array" }) {
        for (double value : hostile) {
            BackgroundSettings s = generated(style,
                { { "cells", value }, { "count", value }, { "blur", value }, { "warp", value },
                    { "scale", value }, { "soft", value }, { "noise", value } });
            s.genColors = { QStringLiteral("not a colour") };
            const QImage image = generateBackground(s, 100000, 100000, 640);
            EXPECT_EQ(image.size(), QSize(640, 640)) << style;
        }
    }
    BackgroundSettings white = generated("grid-array", { { "cells", 0 } });
    white.genColors = { QStringLiteral("#ZZZZZZ") };
    EXPECT_EQ(generateBackgroundCpu(white, QSize(16, 16)).pixel(3, 3), qRgb(255, 255, 255));

    // Without warp the gradient is exactly bilinear between the four corners.
    BackgroundSettings gradient = generated("blur-gradient", { { "warp", 0 } });
    gradient.genColors = { QStringLiteral("#000000"), QStringLiteral("#FF0000"), QStringLiteral("#FFFF00"),
        QStringLiteral("#00FF00") };
    const QImage bilinear = generateBackgroundCpu(gradient, QSize(256, 128));
    EXPECT_EQ(bilinear.pixel(0, 0), qRgb(0, 0, 0));
    for (const auto& [x, y] : { std::pair { 64, 32 }, std::pair { 128, 64 }, std::pair { 200, 100 } }) {
        const double u = x / 256.0;
        const double v = y / 128.0;
        const QColor c = bilinear.pixelColor(x, y);
        EXPECT_NEAR(c.red(), 255 * u, 1) << x;
        EXPECT_NEAR(c.green(), 255 * v, 1) << x;
        EXPECT_EQ(c.blue(), 0);
    }
}

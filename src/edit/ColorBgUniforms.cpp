#include "edit/ColorBgUniforms.h"

#include "edit/ColorBgStyles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ColorBg {

namespace {

Uniform floats(int components, float x, float y, float z, float w)
{
    Uniform u;
    u.components = components;
    u.values = { x, y, z, w };
    return u;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

} // namespace

void UniformBag::SetF(const char* name, float x)
{
    entries[name] = floats(1, x, 0, 0, 0);
}

void UniformBag::SetV2(const char* name, float x, float y)
{
    entries[name] = floats(2, x, y, 0, 0);
}

void UniformBag::SetV3(const char* name, float x, float y, float z)
{
    entries[name] = floats(3, x, y, z, 0);
}

void UniformBag::SetV4(const char* name, float x, float y, float z, float w)
{
    entries[name] = floats(4, x, y, z, w);
}

void UniformBag::SetI(const char* name, int x)
{
    Uniform u;
    u.isInt = true;
    u.intValue = x;
    entries[name] = u;
}

const Uniform* UniformBag::Find(const char* name) const
{
    const auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
}

std::vector<uint8_t> SeedKey(long long seed)
{
    std::string text = std::to_string(seed);
    text.push_back('\0');
    std::array<uint32_t, 256> key {};
    uint32_t smear = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        const uint32_t t = uint32_t(uint8_t(text[k])) + ((key[k % 256] * 19) ^ smear);
        key[k % 256] = t % 256;
        smear = t;
    }
    const size_t length = std::max<size_t>(1, std::min<size_t>(text.size(), 256));
    std::vector<uint8_t> bytes(length);
    for (size_t k = 0; k < length; ++k)
        bytes[k] = uint8_t(key[k]);
    return bytes;
}

SeedRandom::SeedRandom(long long seed)
{
    const std::vector<uint8_t> key = SeedKey(seed);
    for (uint32_t k = 0; k < 256; ++k)
        s_[k] = k;
    uint32_t j = 0;
    for (uint32_t k = 0; k < 256; ++k) {
        j = (j + s_[k] + key[k % key.size()]) % 256;
        std::swap(s_[k], s_[j]);
    }
    i_ = 0;
    j_ = 0;
    G(256);
}

uint64_t SeedRandom::G(int count)
{
    uint64_t r = 0;
    for (int k = 0; k < count; ++k) {
        i_ = (i_ + 1) % 256;
        j_ = (j_ + s_[i_]) % 256;
        std::swap(s_[i_], s_[j_]);
        r = r * 256 + s_[(s_[i_] + s_[j_]) % 256];
    }
    return r;
}

double SeedRandom::Next()
{
    constexpr double kTwo52 = 4503599627370496.0;
    constexpr double kTwo53 = 9007199254740992.0;
    double n = double(G(6));
    double d = 281474976710656.0; // 2^48
    uint64_t x = 0;
    while (n < kTwo52) {
        n = (n + double(x)) * 256;
        d *= 256;
        x = G(1);
    }
    while (n >= kTwo53) {
        n /= 2;
        d /= 2;
        x >>= 1;
    }
    return (n + double(x)) / d;
}

std::vector<std::string> BuildPalette(const std::vector<std::string>& colors)
{
    if (colors.empty())
        return { "#F00911", "#F3AA00", "#F6EE0B", "#39E90D", "#195ED2", "#F00911" };
    std::vector<std::string> palette;
    for (size_t k = 0; k < 6; ++k)
        palette.push_back(colors[k % colors.size()]);
    return palette;
}

std::array<float, 3> ParseColorText(const std::string& t)
{
    const size_t o = !t.empty() && t[0] == '#' ? 1 : 0;
    std::array<float, 3> rgb { 0, 0, 0 };
    for (size_t c = 0; c < 3; ++c) {
        const size_t at = o + 2 * c;
        if (at + 1 < t.size())
            rgb[c] = float(hexDigit(t[at]) * 16 + hexDigit(t[at + 1])) / 255.0f;
    }
    return rgb;
}

void SetColorUniforms(UniformBag* bag, const std::vector<std::string>& palette, int count)
{
    for (int i = 0; i < count && i < int(palette.size()); ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "u_color_%d", i);
        const std::array<float, 3> rgb = ParseColorText(palette[size_t(i)]);
        bag->SetV3(name, rgb[0], rgb[1], rgb[2]);
    }
}

void OutputSize(int width, int height, int* outWidth, int* outHeight)
{
    int w = std::max(width, 1);
    int h = std::max(height, 1);
    const int longer = std::max(w, h);
    if (longer > 4096) {
        const float f = 4096.0f / float(longer);
        w = int(float(w) * f);
        h = int(float(h) * f);
    }
    *outWidth = w < 9 ? 8 : w;
    *outHeight = h < 9 ? 8 : h;
}

void DoubledSceneSize(int width, int height, int* sceneWidth, int* sceneHeight, float* resolution)
{
    const int w2 = 2 * width;
    const int h2 = 2 * height;
    const float s = std::max(w2, h2) <= 4096 ? 1.0f : 4096.0f / float(std::max(w2, h2));
    *sceneWidth = std::max(8, int(float(w2) * s + 0.5f));
    *sceneHeight = std::max(8, int(float(h2) * s + 0.5f));
    *resolution = float(h2) * s;
}

bool PrepareUniforms(const StyleSpec& spec, int width, int height, long long seed,
    const std::vector<std::string>& palette, SeedRandom& random, UniformBag* sceneBag, UniformBag* finalBag,
    int* sceneWidth, int* sceneHeight)
{
    *sceneWidth = 0;
    *sceneHeight = 0;
    const std::string& name = spec.name;
    if (spec.sceneShader) {
        finalBag->SetI("tMap", 0);
        finalBag->SetF("uNoiseFactor", name == "grid-array" ? 0.0f : 0.1f);
        finalBag->SetF("uTime", 0);
    }
    const auto square = [&](int side) {
        *sceneWidth = side;
        *sceneHeight = side;
    };
    const float W = float(width);
    const float H = float(height);
    UniformBag* s = sceneBag;
    if (name == "wavy-waves") {
        finalBag->SetF("u_time", 0);
        finalBag->SetV2("u_resolution", W, H);
        finalBag->SetF("u_expand", 6);
        finalBag->SetF("u_scale", float(random.Next() * 10 + 5));
        SetColorUniforms(finalBag, palette, 6);
    } else if (name == "blur-dot") {
        square(512);
        const float a = W / H;
        s->SetF("u_time", 0);
        s->SetV2("u_resolution", 512, 512);
        s->SetF("u_ratio", a);
        s->SetF("u_p0x", -0.6f * a / 2);
        s->SetF("u_p0y", -0.15f);
        s->SetF("u_p1x", -0.3f * a / 2);
        s->SetF("u_p1y", 0.15f);
        s->SetF("u_p2x", 0.3f * a / 2);
        s->SetF("u_p2y", -0.15f);
        s->SetF("u_p3x", 0.6f * a / 2);
        s->SetF("u_p3y", 0.15f);
        s->SetF("u_p0_s", float(random.Next() + 0.8));
        s->SetF("u_p1_s", float(random.Next() + 0.8));
        s->SetF("u_p2_s", float(random.Next() + 0.8));
        s->SetF("u_p3_s", float(random.Next() + 0.8));
        for (int k = 0; k < 4; ++k)
            random.Next();
        SetColorUniforms(s, palette, 4);
        finalBag->SetF("uTime", 0);
    } else if (name == "blur-gradient") {
        square(512);
        s->SetF("u_time", 0);
        s->SetV2("u_resolution", 2 * W, 2 * H);
        s->SetF("u_scale", 1.3f);
        s->SetF("u_rand_1", float(random.Next() * 200 - 100));
        s->SetF("u_rand_2", float(random.Next() * 200 - 100));
        SetColorUniforms(s, palette, 4);
    } else if (name == "chaos-waves") {
        square(512);
        random.Next();
        s->SetF("u_time", 0);
        s->SetV2("u_resolution", 2 * W, 2 * H);
        s->SetF("u_expand", 6);
        s->SetF("u_random", float(random.Next()));
        SetColorUniforms(s, palette, 6);
    } else if (name == "ambient-light") {
        square(512);
        s->SetF("u_time", 0);
        s->SetV2("u_resolution", 1024, 1024);
        s->SetF("u_expand", 6);
        s->SetF("u_st_scale", 1);
        s->SetF("u_curl_scale", 5);
        s->SetF("u_brightness", 0.2f);
        s->SetF("u_darkness", 0);
        SetColorUniforms(s, palette, 6);
    } else if (name == "curve-gradient") {
        square(1024);
        random.Next();
        random.Next();
        s->SetF("u_time", 0);
        s->SetV2("u_resolution", 1024, 1024);
        s->SetF("u_expand", 6);
        s->SetF("u_scale", 1);
        SetColorUniforms(s, palette, 6);
    } else if (name == "swirling-curves") {
        square(1024);
        random.Next();
        s->SetF("u_time", 0);
        s->SetV2("u_resolution", 1024, 1024);
        s->SetF("u_expand", 6);
        s->SetF("u_scale", 8);
        s->SetF("u_density", 1500);
        s->SetF("u_random", float(random.Next()));
        SetColorUniforms(s, palette, 6);
    } else if (name == "grid-array" || name == "step-gradient") {
        float d = 0;
        DoubledSceneSize(width, height, sceneWidth, sceneHeight, &d);
        s->SetF("u_time", 0);
        s->SetV2("u_resolution", d, d);
        if (name == "grid-array") {
            s->SetF("u_seed", float(seed));
            s->SetF("u_scale", 100);
            s->SetF("u_w", 0.8f);
            s->SetF("u_h", 0.8f);
            s->SetF("u_x", 0.1f);
            s->SetF("u_y", 0.1f);
            s->SetF("u_amplitude", 0.5f);
            s->SetF("u_radius", 0.1f);
            s->SetF("u_borderwidth", 0.01f);
            s->SetF("u_rotateCanvas", 0);
            s->SetF("u_rotateUnit", 0);
        } else {
            s->SetV2("u_size", 0.8f, 0.8f);
            s->SetV2("u_pos", 0.1f, 0.1f);
            s->SetF("u_spacing", 50);
            s->SetF("u_radius", 0.1f);
            s->SetF("u_borderwidth", 0.01f);
            s->SetI("u_x_num", width / 100);
            s->SetI("u_y_num", height / 100);
        }
        SetColorUniforms(s, palette, 6);
    } else if (name == "aesthetic-fluid") {
        square(512);
        s->SetF("u_time", 0);
        s->SetV2("u_resolution", 512, 512);
        SetColorUniforms(s, palette, 6);
        for (int k = 0; k < 6; ++k) {
            char dye[24];
            std::snprintf(dye, sizeof dye, "u_dye_%d", k);
            const double x = random.Next();
            const double y = random.Next();
            const double inner = random.Next() * 0.1 + 0.1;
            const double outer = random.Next() * 0.3 + 0.3;
            s->SetV4(dye, float(x), float(y), float(inner), float(outer));
        }
        finalBag->SetI("tMap", 0);
        finalBag->SetF("uTime", 0);
        finalBag->SetF("uMagnitude", 0.15f);
    } else {
        return false;
    }
    return true;
}

void ApplyParams(const std::string& style, const std::map<std::string, float>& params, UniformBag* sceneBag,
    UniformBag* finalBag)
{
    const auto has = [&](const char* key, float* v) {
        const auto it = params.find(key);
        if (it == params.end())
            return false;
        *v = it->second;
        return true;
    };
    const bool grid = style == "grid-array";
    const bool swirl = style == "swirling-curves";
    const bool ambient = style == "ambient-light";
    const bool step = style == "step-gradient";
    float v = 0;
    if (has("noise", &v))
        finalBag->SetF("uNoiseFactor", v);
    if ((grid || swirl || style == "curve-gradient") && has("scale", &v))
        sceneBag->SetF("u_scale", v);
    if (swirl && has("density", &v))
        sceneBag->SetF("u_density", v);
    if (grid) {
        const std::pair<const char*, const char*> direct[]
            = { { "amplitude", "u_amplitude" }, { "radius", "u_radius" }, { "borderwidth", "u_borderwidth" },
                  { "rotateCanvas", "u_rotateCanvas" }, { "rotateUnit", "u_rotateUnit" } };
        for (const auto& [key, uniform] : direct) {
            if (has(key, &v))
                sceneBag->SetF(uniform, v);
        }
        if (has("cellW", &v)) {
            sceneBag->SetF("u_w", v);
            sceneBag->SetF("u_x", (1 - v) * 0.5f);
        }
        if (has("cellH", &v)) {
            sceneBag->SetF("u_h", v);
            sceneBag->SetF("u_y", (1 - v) * 0.5f);
        }
    }
    if (step) {
        if (has("size", &v))
            sceneBag->SetV2("u_size", v, v);
        if (has("spacing", &v))
            sceneBag->SetF("u_spacing", v);
    }
    if (ambient) {
        const std::pair<const char*, const char*> direct[] = { { "patternScale", "u_st_scale" },
            { "curlScale", "u_curl_scale" }, { "brightness", "u_brightness" }, { "darkness", "u_darkness" } };
        for (const auto& [key, uniform] : direct) {
            if (has(key, &v))
                sceneBag->SetF(uniform, v);
        }
    }
    if (style == "aesthetic-fluid" && has("wave", &v))
        finalBag->SetF("uMagnitude", v);
}

void DeriveUniforms(const std::string& style, UniformBag* sceneBag)
{
    if (style != "grid-array")
        return;
    const std::pair<const char*, const char*> turns[]
        = { { "u_rotateCanvas", "u_rotateCanvasTurn" }, { "u_rotateUnit", "u_rotateUnitTurn" } };
    for (const auto& [degrees, turn] : turns) {
        const Uniform* given = sceneBag->Find(degrees);
        // As GLSL's radians(): degrees times pi / 180 in single precision.
        const float a = (given ? given->values[0] : 0.0f) * 0.017453292f;
        sceneBag->SetV2(turn, std::cos(a), std::sin(a));
    }
}

} // namespace ColorBg

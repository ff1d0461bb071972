#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Inputs of the GPU background shaders: palettes, uniform values, style
// parameters and the seeded random numbers every render draws from.
namespace ColorBg {

struct StyleSpec;

struct Uniform {
    int components = 1; // 1 to 4 floats; 1 for an integer
    bool isInt = false;
    std::array<float, 4> values { 0, 0, 0, 0 };
    int intValue = 0;
};

// Uniform values by name, in byte-wise name order; setting a name again
// replaces its value.
struct UniformBag {
    std::map<std::string, Uniform> entries;

    void SetF(const char* name, float x);
    void SetV2(const char* name, float x, float y);
    void SetV3(const char* name, float x, float y, float z);
    void SetV4(const char* name, float x, float y, float z, float w);
    void SetI(const char* name, int x);
    const Uniform* Find(const char* name) const;
};

// An RC4 stream keyed by the seed's decimal text, 256 outputs dropped; Next()
// builds doubles in [0, 1) from 52 or 53 bits of it.
class SeedRandom {
public:
    explicit SeedRandom(long long seed);
    double Next();
    uint64_t G(int count);

private:
    std::array<uint32_t, 256> s_ {};
    uint32_t i_ = 0;
    uint32_t j_ = 0;
};

// The key bytes the seed's text mixes into (for tests).
std::vector<uint8_t> SeedKey(long long seed);

// The palette completed to exactly six colour texts.
std::vector<std::string> BuildPalette(const std::vector<std::string>& colors);
// The uniforms u_color_0 .. u_color_{count-1} read from the palette texts.
void SetColorUniforms(UniformBag* bag, const std::vector<std::string>& palette, int count);
// The colour of one text as the shaders get it (red, green, blue in 0..1).
std::array<float, 3> ParseColorText(const std::string& text);

// The size every GPU render produces for a request of width x height (both at
// least 1): the longer side capped at 4096, no side below 8.
void OutputSize(int width, int height, int* outWidth, int* outHeight);
// The scene size of the styles that draw their scene at twice the output
// size, capped at 4096; `resolution` receives the unrounded scene height.
void DoubledSceneSize(int width, int height, int* sceneWidth, int* sceneHeight, float* resolution);

// Fills both bags with the style's fixed values, palette colours and seeded
// random values and reports the scene size (0 x 0 without a scene pass).
bool PrepareUniforms(const StyleSpec& spec, int width, int height, long long seed,
    const std::vector<std::string>& palette, SeedRandom& random, UniformBag* sceneBag, UniformBag* finalBag,
    int* sceneWidth, int* sceneHeight);
// Lays the request's named parameters over the prepared values.
void ApplyParams(const std::string& style, const std::map<std::string, float>& params, UniformBag* sceneBag,
    UniformBag* finalBag);
// Adds, after the parameters, the values a shader would otherwise compute
// per pixel from uniforms alone: grid-array's turns (u_rotateCanvas and
// u_rotateUnit, degrees) as cosine and sine (u_rotateCanvasTurn,
// u_rotateUnitTurn).
void DeriveUniforms(const std::string& style, UniformBag* sceneBag);

} // namespace ColorBg

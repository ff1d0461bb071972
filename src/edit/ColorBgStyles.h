#pragma once

#include <string>

// The GPU background styles and their shaders.
namespace ColorBg {

struct StyleSpec {
    std::string name;
    int colorCount = 6; // palette colours the style reads, 4 or 6
    const char* fragmentShader = nullptr; // final pass; never null
    const char* sceneShader = nullptr; // first pass into a texture; null for one pass
    int sceneSize = 0; // 512 or 1024 square, 2 for twice the output, 0 without a scene
    bool squarePlane = false; // the final plane is max(W, H) square
    bool fluidPlane = false; // the final plane is the bent fluid plane
};

// The row named exactly `name`, or null.
const StyleSpec* GetStyleSpec(const std::string& name);
// Tests only, before any other thread renders: the row `name` draws its
// final pass with `fragmentShader` (null: its own again). False for an
// unknown name.
bool ReplaceFragmentShaderForTests(const std::string& name, const char* fragmentShader);
// Every row, in lookup order.
const StyleSpec* StyleTable(int* count);

// The vertex shader every program shares.
extern const char* const kVertexShader;

} // namespace ColorBg

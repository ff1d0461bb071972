#pragma once

#include <cstdint>
#include <vector>

// The textured planes a GPU background render draws. GL calls go through
// ColorBg::g_gl with the render's context current.
namespace ColorBg {

struct PlaneMesh {
    uint32_t vbo = 0;
    uint32_t ibo = 0;
    int indexCount = 0;
};

// Vertex data before upload: x, y, z, u, v per vertex; 16-bit indices of
// counter-clockwise triangles.
struct PlaneData {
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
};

// A w x h rectangle centred on the origin.
PlaneData PlaneGeometry(float w, float h);
// The 100 x 100 vertex square of side s bent by two bulges.
PlaneData FluidPlaneGeometry(float s);
// Pushes interior vertices of the 100 x 100 grid around `centre` toward
// `target`; the outline stays.
void DeformPlane(std::vector<float>* vertices, float centreX, float centreY, float targetX, float targetY);

PlaneMesh BuildPlane(float w, float h);
PlaneMesh BuildFluidPlane(float s);
void BindPlaneAttributes(const PlaneMesh& mesh);
void DrawPlane(const PlaneMesh& mesh);
void DestroyPlane(PlaneMesh* mesh);

} // namespace ColorBg

#include "edit/ColorBgMesh.h"

#include "edit/ColorBg.h"

#include <QOpenGLFunctions>

#include <algorithm>
#include <cmath>

namespace ColorBg {

namespace {

constexpr int kGrid = 100;
constexpr int kStride = 5;

PlaneMesh upload(const PlaneData& data)
{
    PlaneMesh mesh;
    g_gl->glGenBuffers(1, &mesh.vbo);
    g_gl->glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    g_gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(float)),
        data.vertices.data(), GL_STATIC_DRAW);
    g_gl->glGenBuffers(1, &mesh.ibo);
    g_gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    g_gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint16_t)),
        data.indices.data(), GL_STATIC_DRAW);
    g_gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    g_gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    mesh.indexCount = int(data.indices.size());
    return mesh;
}

} // namespace

PlaneData PlaneGeometry(float w, float h)
{
    PlaneData data;
    data.vertices = {
        -w / 2, h / 2, 0, 0, 1, // top left
        w / 2, h / 2, 0, 1, 1, // top right
        -w / 2, -h / 2, 0, 0, 0, // bottom left
        w / 2, -h / 2, 0, 1, 0, // bottom right
    };
    data.indices = { 0, 2, 1, 2, 3, 1 };
    return data;
}

PlaneData FluidPlaneGeometry(float s)
{
    PlaneData data;
    data.vertices.reserve(size_t(kGrid * kGrid * kStride));
    const float last = float(kGrid - 1);
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            data.vertices.insert(data.vertices.end(),
                { float(j) * s / last - s / 2, s / 2 - float(i) * s / last, 0.0f, float(j) / last,
                    1.0f - float(i) / last });
        }
    }
    data.indices.reserve(size_t((kGrid - 1) * (kGrid - 1) * 6));
    for (int i = 0; i + 1 < kGrid; ++i) {
        for (int j = 0; j + 1 < kGrid; ++j) {
            const auto a = uint16_t(i * kGrid + j);
            data.indices.insert(data.indices.end(),
                { a, uint16_t(a + kGrid), uint16_t(a + 1), uint16_t(a + kGrid), uint16_t(a + kGrid + 1),
                    uint16_t(a + 1) });
        }
    }
    DeformPlane(&data.vertices, 240, -200, 260, 160);
    DeformPlane(&data.vertices, -240, 200, -260, -160);
    return data;
}

void DeformPlane(std::vector<float>* vertices, float centreX, float centreY, float targetX, float targetY)
{
    if (!vertices || vertices->size() < size_t(kGrid * kGrid * kStride))
        return;
    std::vector<float>& v = *vertices;
    const auto at = [&](int i, int j) { return size_t((i * kGrid + j) * kStride); };
    std::vector<float> weights(size_t(kGrid * kGrid), 0.0f);
    for (int i = 1; i + 1 < kGrid; ++i) {
        for (int j = 1; j + 1 < kGrid; ++j) {
            const size_t p = at(i, j);
            const float dx = v[p] - centreX;
            const float dy = v[p + 1] - centreY;
            const float dz = v[p + 2];
            const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
            if (!(d < 900))
                continue;
            const auto distance = [&](size_t q) {
                return std::sqrt((v[p] - v[q]) * (v[p] - v[q]) + (v[p + 1] - v[q + 1]) * (v[p + 1] - v[q + 1])
                    + (v[p + 2] - v[q + 2]) * (v[p + 2] - v[q + 2]));
            };
            const float edge = std::min(distance(at(0, j)), distance(at(kGrid - 1, j)));
            const float r = d / 900;
            weights[size_t(i * kGrid + j)] = std::exp(-8 * r * r) * 1.5961738f / 1.6f - 5 / edge;
        }
    }
    for (size_t k = 0; k < weights.size(); ++k) {
        const float w = weights[k];
        if (!(w > 0.001f))
            continue;
        v[k * kStride] += w * (targetX - centreX);
        v[k * kStride + 1] += w * (targetY - centreY);
        v[k * kStride + 2] += w * 400;
    }
}

PlaneMesh BuildPlane(float w, float h)
{
    return upload(PlaneGeometry(w, h));
}

PlaneMesh BuildFluidPlane(float s)
{
    return upload(FluidPlaneGeometry(s));
}

void BindPlaneAttributes(const PlaneMesh& mesh)
{
    g_gl->glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    g_gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 20, nullptr);
    g_gl->glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 20, reinterpret_cast<const void*>(uintptr_t(12)));
    g_gl->glEnableVertexAttribArray(0);
    g_gl->glEnableVertexAttribArray(1);
    g_gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
}

void DrawPlane(const PlaneMesh& mesh)
{
    BindPlaneAttributes(mesh);
    g_gl->glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr);
    g_gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    g_gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void DestroyPlane(PlaneMesh* mesh)
{
    if (!mesh)
        return;
    if (mesh->ibo)
        g_gl->glDeleteBuffers(1, &mesh->ibo);
    if (mesh->vbo)
        g_gl->glDeleteBuffers(1, &mesh->vbo);
    mesh->ibo = 0;
    mesh->vbo = 0;
}

} // namespace ColorBg

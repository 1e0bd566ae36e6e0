#pragma once
// The merged static meshes on the GPU: one vertex array per batch, with a
// colour attribute (location 10) beside position, normal and uv, uploaded
// again whenever the batch's version changes.

#include <cstdint>
#include <deque>
#include <vector>

#include "frontend/gl/GpuCache.h"

namespace kb::frontend {

/// Attribute location of the per-vertex colour; single meshes leave it
/// disabled, so it reads the generic value (white) set once per frame.
inline constexpr GLuint kVertexColorAttribute = 10;
/// Floats per merged vertex: position 3, normal 3, uv 2, colour 4.
inline constexpr int kColouredFloatsPerVertex = 12;

class BatchMeshes {
public:
    BatchMeshes() = default;
    ~BatchMeshes() { clear(); }
    BatchMeshes(const BatchMeshes&) = delete;
    BatchMeshes& operator=(const BatchMeshes&) = delete;

    /// The batch at `index` on the GPU, uploaded now when its version is new;
    /// nullptr when it has no triangles. Bounds are the whole batch's sphere.
    const GpuMesh* mesh(size_t index, int version, const std::vector<float>& vertices,
                        const std::vector<uint32_t>& indices, Vec3 centre, float radius);
    void clear();

private:
    struct Entry {
        GpuMesh gpu;
        int version = -1;
        bool drawable = false;
    };
    std::deque<Entry> entries_;  // grows at the end only: handed-out meshes stay put
};

}  // namespace kb::frontend

#pragma once
// The sky behind the world for cameras that clear to it: a gradient from the
// ground colour through the horizon to the top, drifting clouds turned by the
// sky's rotation, a glow around the sun, all times the tint and exposure.
// Drawn after the opaque world at the far plane, so only sky pixels shade.

#include <string>

#include "frontend/gl/GlProgram.h"
#include "frontend/gl/GpuCache.h"
#include "frontend/render/SceneGather.h"

namespace kb::frontend {

class SkyRenderer {
public:
    SkyRenderer() = default;
    ~SkyRenderer();
    SkyRenderer(const SkyRenderer&) = delete;
    SkyRenderer& operator=(const SkyRenderer&) = delete;

    bool init(std::string& error);
    /// Draws over the pixels still at the far plane of the bound viewport.
    void draw(const Mat4& view, const Mat4& projection, const LightingState& lighting, GpuCache& cache);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    TexturePtr clouds_;
};

}  // namespace kb::frontend

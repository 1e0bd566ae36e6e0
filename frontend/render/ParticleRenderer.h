#pragma once
// Live particles of every playing system as soft round billboards facing
// the camera, blended over the world without writing depth.

#include <string>
#include <vector>

#include "frontend/gl/GlProgram.h"
#include "frontend/gl/GpuCache.h"
#include "frontend/gl/StreamBuffers.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace kb {
class Runtime;
}

namespace kb::frontend {

/// One billboard corner.
struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

/// The billboards of every active particle system seen from a camera pose
/// (six vertices per particle).
std::vector<ParticleVertex> buildParticleQuads(Runtime& runtime, const Vec3& cameraRight, const Vec3& cameraUp);

class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ~ParticleRenderer();
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    bool init(std::string& error);
    /// Draws into the bound viewport; the caller has set the depth buffer.
    void draw(Runtime& runtime, GpuCache& cache, const Mat4& viewProjection, const Quat& cameraRotation);
    /// Starts a frame (the vertex buffers may be filled again).
    void beginFrame() { buffers_.beginFrame(); }

private:
    GlProgram program_;
    GLuint vao_ = 0;
    StreamBuffers buffers_;
    TexturePtr disc_;
};

}  // namespace kb::frontend

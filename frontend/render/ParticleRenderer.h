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

/// One billboard corner (also a corner of a world label's quad).
struct ParticleVertex {
    Vec3 position;
    Vec2 uv;
    Color color;
};

/// The vertex shader of world-space quads made of ParticleVertex: position,
/// uv and colour (attributes 0, 1, 2) under uViewProjection; paired with
/// kTintedTextureFragment.
inline constexpr const char* kParticleVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

/// Points attributes 0-2 of the bound vertex array at ParticleVertex data in
/// the bound array buffer.
void setParticleVertexLayout();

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

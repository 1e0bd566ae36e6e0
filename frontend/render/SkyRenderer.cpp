/*
 * Fills the pixels the world left uncovered with a colour worked out from the view direction
 * alone. A single triangle at depth 1 is drawn, and the fragment shader turns each pixel back into
 * a world direction to pick gradient, clouds and sun. init has to succeed before draw, since it
 * builds the program, the vertex array and the noise texture that draw binds; the light values are
 * sent again on each draw.
 */
#include "frontend/render/SkyRenderer.h"

#include "platform/render/ProceduralTextures.h"

namespace kb::frontend {

namespace {

// The corners come from gl_VertexID alone, so no vertex buffer is needed: ids 0, 1 and 2 give
// (-1,-1), (3,-1) and (-1,3). With z and w both 1 the depth lands exactly on the far plane.
const char* kVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle covering the screen, at the far plane.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Adding 0.12 to up keeps the cloud division finite at the horizon, where cover also fades to 0.
// uSunDirection points the way the light travels, hence the minus; the disc's edge runs from d
// 0.9985 to 0.9995, about 3.1 to 1.8 degrees off the sun's centre.
const char* kFragment = R"(#version 330 core
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInverseViewProjection;
uniform vec3 uTop, uHorizon, uGround, uTint;
uniform float uExposure, uRotation;
uniform vec3 uSunDirection, uSunColor;
uniform int uHasSun;
uniform sampler2D uClouds;  // tiling noise, made once on the CPU

void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec4 near = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(uHorizon, uTop, sqrt(up)) : mix(uHorizon, uGround, sqrt(-up));
    if (up > 0.0) {
        // Clouds on a flat layer overhead, turned with the sky.
        float c = cos(uRotation), s = sin(uRotation);
        vec2 layer = vec2(c * dir.x - s * dir.z, s * dir.x + c * dir.z) / (up + 0.12);
        float n = 0.65 * texture(uClouds, layer * 0.09).r + 0.35 * texture(uClouds, layer * 0.31 + 0.37).r;
        float cover = smoothstep(0.55, 0.8, n) * smoothstep(0.0, 0.25, up);
        sky = mix(sky, vec3(0.97), cover * 0.75);
    }
    if (uHasSun != 0) {
        float d = max(dot(dir, -uSunDirection), 0.0);
        float d2 = d * d, d4 = d2 * d2, d12 = d4 * d4 * d4;
        sky += uSunColor * (smoothstep(0.9985, 0.9995, d) * 2.0 + d12 * 0.18);
    }
    fragColor = vec4(sky * uTint * uExposure, 1.0);
}
)";

}  // namespace

SkyRenderer::~SkyRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyRenderer::init(std::string& error) {
    if (!program_.build(kVertex, kFragment, error)) return false;
    // The core profile does not draw without a bound vertex array, even one with no attributes.
    glGenVertexArrays(1, &vao_);
    // Soft value noise that tiles, for the cloud layer (grey in the red channel).
    clouds_ = textures::noise(8, 17, 128);
    clouds_->name = "SkyClouds";
    program_.use();
    glUniform1i(program_.uniform("uClouds"), 0);
    return true;
}

void SkyRenderer::draw(const Mat4& view, const Mat4& projection, const LightingState& l, GpuCache& cache) {
    // Directions only: the sky is infinitely far, so the camera's position drops out.
    Mat4 rotationOnly = Mat4(glm::mat3(view));
    Mat4 inverse = glm::inverse(projection * rotationOnly);
    program_.use();
    glUniformMatrix4fv(program_.uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    auto set3 = [&](const char* name, const Color& c) { glUniform3f(program_.uniform(name), c.r, c.g, c.b); };
    set3("uTop", l.sky.top);
    set3("uHorizon", l.sky.horizon);
    set3("uGround", l.sky.ground);
    set3("uTint", l.sky.tint);
    glUniform1f(program_.uniform("uExposure"), l.sky.exposure);
    glUniform1f(program_.uniform("uRotation"), l.sky.rotation * kDegToRad);
    glUniform1i(program_.uniform("uHasSun"), l.hasSun ? 1 : 0);
    glUniform3f(program_.uniform("uSunDirection"), l.sunDirection.x, l.sunDirection.y, l.sunDirection.z);
    glUniform3f(program_.uniform("uSunColor"), l.sunColor.x, l.sunColor.y, l.sunColor.z);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.texture(clouds_));
    // The triangle's depth equals that of a buffer cleared to 1, so GL_LESS would reject all of
    // it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace kb::frontend

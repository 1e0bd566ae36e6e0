/*
 * Rebuilds the live particles as world-space triangles on the CPU at each draw and sends them in
 * one blended call with a shared disc texture. init has to succeed first, since it makes the
 * program, the vertex array and the disc. draw takes the camera's right and up axes from its
 * rotation, lets buildParticleQuads lay out the corners, then uploads them. Quads keep the order
 * of the systems and their particles, without a depth sort.
 */
#include "frontend/render/ParticleRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace kb::frontend {

namespace {

/// A round puff: opaque in the middle, fading to nothing at the rim.
TexturePtr softDisc() {
    const int n = 32;
    auto t = std::make_shared<Texture>("ParticleDisc", n, n);
    t->repeat = false;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples at texel centres, mapped to -1..1: texel 0 gives -0.969 and texel 31 gives
            // 0.969, so the disc is symmetrical.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.f - d, 0.f, 1.f);
            // The smoothstep curve levels off at the centre and the rim, which hides the edge:
            // halfway out alpha is 0.5, three quarters out about 0.16.
            t->setPixel(x, y, Color(1, 1, 1, a * a * (3 - 2 * a)));
        }
    t->version = 1;
    return t;
}

}  // namespace

void setParticleVertexLayout() {
    const GLsizei stride = sizeof(ParticleVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ParticleVertex, color)));
}

std::vector<ParticleVertex> buildParticleQuads(Runtime& runtime, const Vec3& right, const Vec3& up) {
    std::vector<ParticleVertex> out;
    for (ParticleSystem* system : runtime.componentsOfType<ParticleSystem>()) {
        if (!system->enabled() || system->particleCount() == 0) continue;
        for (const Particle& p : system->particles()) {
            Vec3 centre = system->worldPosition(p);
            float half = std::max(p.size, 0.f) * 0.5f;
            // Skips zero, negative and NaN sizes alike.
            if (!(half > 0)) continue;
            Color c = p.color;
            // Alpha falls linearly with age: 1.5 s into a 2 s life a quarter is left. The lifetime
            // test avoids a division by zero.
            if (system->fadeOut && p.lifetime > 0) c.a *= std::clamp(1.f - p.age / p.lifetime, 0.f, 1.f);
            Vec3 r = right * half, u = up * half;
            if (system->velocityStretch > 0.f) {
                // A streak: long along the velocity, thin across it as seen by the camera.
                Vec3 v = system->simulationSpace == ParticleSpace::Local
                             ? system->transform().rotation() * p.velocity
                             : p.velocity;
                const float speed = glm::length(v);
                // cross(right, up) is the view axis, so side is perpendicular to both the motion
                // and the view. It shrinks to nothing for a particle at rest or flying along the
                // view axis, and that one keeps its round billboard.
                const Vec3 side = speed > 1e-4f ? glm::cross(v / speed, glm::cross(right, up)) : Vec3(0);
                if (glm::length(side) > 1e-4f) {
                    // The streak's full length is size + speed * stretch: size 0.2 at speed 10 and
                    // stretch 0.1 gives 1.2.
                    u = v / speed * (half + speed * system->velocityStretch * 0.5f);
                    r = glm::normalize(side) * half;
                }
            }
            ParticleVertex a{centre - r - u, {0, 0}, c}, b{centre + r - u, {1, 0}, c};
            ParticleVertex d{centre + r + u, {1, 1}, c}, e{centre - r + u, {0, 1}, c};
            out.insert(out.end(), {a, b, d, a, d, e});
        }
    }
    return out;
}

ParticleRenderer::~ParticleRenderer() {
    // Needs the OpenGL context to be current still; vao_ is 0 if init never created it.
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticleRenderer::init(std::string& error) {
    if (!program_.build(kParticleVertexShader, kTintedTextureFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);
    disc_ = softDisc();
    return true;
}

void ParticleRenderer::draw(Runtime& runtime, GpuCache& cache, const Mat4& viewProjection, const Quat& rotation) {
    std::vector<ParticleVertex> quads = buildParticleQuads(runtime, rotation * kRight, rotation * kUp);
    if (quads.empty()) return;
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.texture(disc_));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Particles must not write depth, or a near quad's transparent rim would cut holes in those
    // drawn behind it later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(vao_);
    buffers_.upload(quads.data(), quads.size() * sizeof(ParticleVertex));
    // glVertexAttribPointer records the array buffer bound at the time of the call, so the layout
    // is set after each upload and not once in init.
    setParticleVertexLayout();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size()));
    glBindVertexArray(0);
    // Depth writes have to come back on, as glClear leaves the depth buffer untouched while they
    // are masked.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace kb::frontend

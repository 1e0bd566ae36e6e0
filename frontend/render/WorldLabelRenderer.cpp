#include "frontend/render/WorldLabelRenderer.h"

#include <algorithm>
#include <cstddef>
#include <map>

#include "frontend/ui/FontAtlas.h"
#include "frontend/ui/TextLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/WorldLabel.h"

namespace kb::frontend {

namespace {

constexpr float kLayoutSize = 64.f;  // glyphs are rasterised at this many pixels
constexpr float kEmOfHeight = 0.7f;  // the font's em as a share of the box height
constexpr float kWidthUsed = 0.94f;  // a text never runs to the box's very edge

void quad(std::vector<ParticleVertex>& out, const Mat4& model, Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, const Color& c) {
    auto at = [&](float x, float y) { return Vec3(model * Vec4(x, y, 0.f, 1.f)); };
    ParticleVertex a{at(min.x, min.y), {uv0.x, uv0.y}, c}, b{at(max.x, min.y), {uv1.x, uv0.y}, c};
    ParticleVertex d{at(max.x, max.y), {uv1.x, uv1.y}, c}, e{at(min.x, max.y), {uv0.x, uv1.y}, c};
    // Clockwise as seen from the readable side (the world's front faces), so
    // that from behind (inside a bus) a label is culled, never seen mirrored.
    out.insert(out.end(), {a, e, d, a, d, b});
}

/// The sprite's rectangle in texture coordinates (v up), the whole texture by default.
void spriteUvs(const Sprite& s, Vec2& uv0, Vec2& uv1) {
    uv0 = {0, 0};
    uv1 = {1, 1};
    if (!(s.rect.z > 0) || !(s.rect.w > 0)) return;
    const float W = static_cast<float>(s.texture->width), H = static_cast<float>(s.texture->height);
    uv0 = {s.rect.x / W, 1.f - (s.rect.y + s.rect.w) / H};
    uv1 = {(s.rect.x + s.rect.z) / W, 1.f - s.rect.y / H};
}

}  // namespace

std::vector<LabelBatch> buildWorldLabelQuads(Runtime& runtime, FontAtlas& font) {
    std::vector<LabelBatch> out;
    std::map<const Texture*, size_t> pictureBatch;
    LabelBatch text;
    text.texture = font.texture();
    for (WorldLabel* label : runtime.componentsOfType<WorldLabel>()) {
        if (!label->enabled() || !(label->size.x > 0) || !(label->size.y > 0)) continue;
        const Mat4 model = label->transform().localToWorldMatrix();
        const Vec2 half = label->size * 0.5f;
        if (const Sprite* s = label->sprite.get(); s && s->texture && s->texture->width > 0 && s->texture->height > 0) {
            auto [it, added] = pictureBatch.try_emplace(s->texture.get(), out.size());
            if (added) out.push_back({s->texture, {}});
            Vec2 uv0, uv1;
            spriteUvs(*s, uv0, uv1);
            quad(out[it->second].vertices, model, -half, half, uv0, uv1, label->tint);
        }
        if (label->text.empty() || !font.loaded()) continue;
        TextStyle style;
        style.fontSize = kLayoutSize;
        style.bold = label->bold;
        style.wrap = false;
        const TextLayoutResult laid = layoutText(font, label->text, style, UiRect{0, 0, 0, 0}, 1.f);
        if (laid.glyphs.empty()) continue;
        float left = laid.glyphs.front().min.x, right = laid.glyphs.front().max.x;
        for (const PlacedGlyph& g : laid.glyphs) {
            left = std::min(left, g.min.x);
            right = std::max(right, g.max.x);
        }
        // Metres per layout unit: the font's em at its share of the height,
        // smaller when a long text would overrun the box's width.
        float scale = label->size.y * kEmOfHeight / kLayoutSize;
        const float widest = std::max(std::abs(left), std::abs(right)) * 2.f;
        if (widest * scale > label->size.x * kWidthUsed) scale = label->size.x * kWidthUsed / widest;
        for (const PlacedGlyph& g : laid.glyphs)
            quad(text.vertices, model, g.min * scale, g.max * scale, g.uv0, g.uv1, label->color);
    }
    if (!text.vertices.empty()) out.push_back(std::move(text));
    return out;
}

WorldLabelRenderer::~WorldLabelRenderer() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool WorldLabelRenderer::init(std::string& error) {
    if (!program_.build(kParticleVertexShader, kTintedTextureFragment, error)) return false;
    glGenVertexArrays(1, &vao_);
    program_.use();
    glUniform1i(program_.uniform("uTexture"), 0);
    return true;
}

void WorldLabelRenderer::beginFrame(Runtime& runtime) {
    buffers_.beginFrame();
    batches_.clear();
    if (font_) batches_ = buildWorldLabelQuads(runtime, *font_);
}

void WorldLabelRenderer::draw(GpuCache& cache, const Mat4& viewProjection) {
    if (batches_.empty()) return;
    program_.use();
    glUniformMatrix4fv(program_.uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Labels sit a hair off the surfaces they are stuck to: pull them forward a little more.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -4.f);
    glBindVertexArray(vao_);
    glActiveTexture(GL_TEXTURE0);
    for (const LabelBatch& batch : batches_) {
        if (batch.vertices.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, cache.texture(batch.texture));
        buffers_.upload(batch.vertices.data(), batch.vertices.size() * sizeof(ParticleVertex));
        setParticleVertexLayout();
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace kb::frontend

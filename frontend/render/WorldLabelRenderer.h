#pragma once
// The world's flat labels (number plates, names and logos on the buses):
// pictures and text as textured quads in the world, depth-tested against it,
// blended without writing depth. Text comes from the interface's font atlas.

#include <string>
#include <vector>

#include "frontend/gl/GlProgram.h"
#include "frontend/gl/GpuCache.h"
#include "frontend/gl/StreamBuffers.h"
#include "frontend/render/ParticleRenderer.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace kb {
class Runtime;
}

namespace kb::frontend {

class FontAtlas;

/// The triangles of one texture (six vertices per quad).
struct LabelBatch {
    TexturePtr texture;
    std::vector<ParticleVertex> vertices;
};

/// Every active label's picture and text as world-space quads: pictures
/// first, one batch per texture, then all text in one batch of the atlas.
std::vector<LabelBatch> buildWorldLabelQuads(Runtime& runtime, FontAtlas& font);

class WorldLabelRenderer {
public:
    WorldLabelRenderer() = default;
    ~WorldLabelRenderer();
    WorldLabelRenderer(const WorldLabelRenderer&) = delete;
    WorldLabelRenderer& operator=(const WorldLabelRenderer&) = delete;

    bool init(std::string& error);
    /// The font text is drawn with (none: labels show their pictures only).
    void setFont(FontAtlas* font) { font_ = font; }
    /// Builds this frame's quads once (every camera draws the same ones).
    void beginFrame(Runtime& runtime);
    /// Draws into the bound viewport; the caller has set the depth buffer.
    void draw(GpuCache& cache, const Mat4& viewProjection);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    StreamBuffers buffers_;
    FontAtlas* font_ = nullptr;
    std::vector<LabelBatch> batches_;
};

}  // namespace kb::frontend

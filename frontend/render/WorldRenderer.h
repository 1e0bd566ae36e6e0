#pragma once
// Draws the world through every enabled camera in depth order: renderers
// grouped by mesh and material into instanced draws, lit by the sun, point
// lights and ambient, fogged, with the sky behind and particles in front.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frontend/gl/BatchMeshes.h"
#include "frontend/gl/GlProgram.h"
#include "frontend/gl/GpuCache.h"
#include "frontend/gl/StreamBuffers.h"
#include "frontend/render/ParticleRenderer.h"
#include "frontend/render/SceneGather.h"
#include "frontend/render/SkyRenderer.h"
#include "frontend/render/StaticBatcher.h"
#include "frontend/render/WorldLabelRenderer.h"

namespace kb {
class Runtime;
}

namespace kb::frontend {

/// Counts from the last frame (benchmarks and tests).
struct WorldStats {
    int cameras = 0;
    int drawn = 0;     ///< renderer draws after culling, over all cameras
    int culled = 0;
    int drawCalls = 0;
    int shaderVariants = 0;  ///< world programs held (only the frame's lighting's stay)
    bool compiledShaders = false;  ///< a world program was compiled this frame
};

class WorldRenderer {
public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    bool init(std::string& error);
    /// Objects narrower than this many pixels on screen are skipped (the
    /// graphics-quality level sets it: lower quality skips more).
    void setSmallFeaturePixels(float pixels) { smallFeaturePixels_ = pixels > 0 ? pixels : 0.f; }
    /// Nothing farther than this (metres) is drawn; the quality level sets it.
    void setDrawDistance(float metres) { drawDistance_ = metres > 0 ? metres : 1e30f; }
    /// Still renderers merged per look and tile (on by default; off to compare).
    void setStaticBatching(bool on) { batching_ = on; }
    /// Draws into the bound framebuffer of the given size. Returns false when
    /// there was no camera to draw (the target is then cleared to black).
    bool render(Runtime& runtime, GpuCache& cache, int width, int height);
    /// For a frame whose world is hidden (see OpaqueCover): draws nothing but
    /// keeps the merging going and uploads what the next drawn frame needs,
    /// one texture or mesh at a time while `timeLeft` says there is time.
    void prepare(Runtime& runtime, GpuCache& cache, const std::function<bool()>& timeLeft);
    const WorldStats& stats() const { return stats_; }
    /// The font the world's labels are written in.
    void setLabelFont(FontAtlas* font) { labels_.setFont(font); }

private:
    struct Instance {
        const GpuMesh* mesh;
        const Material* material;  // its colour goes in the instance data
        const Material* look;      // the first material of the same look: what is bound
        bool mirrored;   // negative scale: the winding flips
        bool merged;     // a merged batch: its vertices carry the colours
        float distance;  // from the camera, for sorting see-through draws
        int item;
    };
    void drawBatches(std::vector<Instance>& instances, const std::vector<glm::mat4>& models,
                     const std::vector<glm::mat3>& normals, GpuCache& cache, bool transparent);
    void setLighting(GlProgram& program, const LightingState& l, const Vec3& cameraPosition);
    /// Feeds the frame's renderers to the batcher (uploading rebuilt batches);
    /// returns each renderer's mesh bounds.
    std::vector<std::pair<Vec3, float>> updateBatches(const std::vector<DrawItem>& items, GpuCache& cache);

    /// The shader variant for a frame: opaque materials whose texture has
    /// holes discard those texels (the discard costs early depth testing, so
    /// the others use a variant without it); point lights and fog compiled in.
    GlProgram* program(bool cutout, int pointLights, int fogMode, std::string& error);
    /// Makes the variants for this lighting the frame's (plain_, cutout_);
    /// false, logged once, when they do not compile.
    bool selectVariants(const LightingState& lighting);
    static int variantKey(bool cutout, bool lit, int fogMode);

    std::map<int, std::unique_ptr<GlProgram>> programs_;
    GlProgram* plain_ = nullptr;   // this camera's variants
    GlProgram* cutout_ = nullptr;
    bool compiledVariant_ = false;  // a program was built since the compiler was last released
    std::set<std::string> reportedShaderError_;
    SkyRenderer sky_;
    ParticleRenderer particles_;
    WorldLabelRenderer labels_;
    StreamBuffers instanceBuffers_;
    std::vector<float> instanceData_;
    WorldStats stats_;
    float smallFeaturePixels_ = 1.f;
    float drawDistance_ = 1e30f;
    bool batching_ = true;
    StaticBatcher batcher_;
    BatchMeshes batchMeshes_;
    Material defaultMaterial_{"Default"};
};

}  // namespace kb::frontend

#pragma once
// One whole frame into the bound framebuffer: the world through every
// camera, then the interface over it. Owns the GPU caches and the font.

#include <chrono>
#include <string>

#include "frontend/capture/Capture.h"
#include "frontend/gl/GpuCache.h"
#include "frontend/render/WorldRenderer.h"
#include "frontend/ui/FontAtlas.h"
#include "frontend/ui/UiDrawList.h"
#include "frontend/ui/UiRenderer.h"

namespace kb {
class Runtime;
class Scene;
}

namespace kb::frontend {

/// What a graphics-quality level changes in the drawing.
struct QualityEffects {
    float smallFeaturePixels = 1.f;  ///< narrower objects are skipped
    float drawDistance = 0;          ///< metres; 0: no limit
    float resolutionScale = 1.f;     ///< of the window's pixels the world is drawn at
};
/// The effects of level `level` (0 lowest) of `count` levels; each level
/// draws at least as much as the one below it.
QualityEffects qualityEffects(int level, int count);

class FrameRenderer {
public:
    FrameRenderer() = default;

    /// Compiles the shaders (needs a current OpenGL 3.3 context).
    bool init(std::string& error);
    /// Draws the frame at a target size; realTime blinks the caret.
    void render(Runtime& runtime, int width, int height, double realTime);
    /// Draws only a runtime's interface over what is drawn (an overlay of its own).
    void renderInterface(Runtime& runtime, int width, int height, double realTime);

    /// A developer line drawn over the frame (empty: none).
    void setOverlayText(std::string text) { overlay_ = std::move(text); }
    /// Applies a graphics-quality level (0 lowest) of count levels.
    void setQuality(int level, int count);
    const QualityEffects& quality() const { return quality_; }
    /// Still renderers drawn merged (on by default; off to compare pictures).
    void setStaticBatching(bool on) { world_.setStaticBatching(on); }
    /// What an opaque interface cover hides is left undrawn (on by default;
    /// off to compare pictures). See OpaqueCover.h.
    void setSkipHidden(bool on) { hidingCovers_ = on; }
    const WorldStats& worldStats() const { return world_.stats(); }
    GpuCache& cache() { return cache_; }

private:
    /// Time each covered frame after the first may spend preparing the hidden world.
    static constexpr std::chrono::microseconds kHiddenPreparation{4000};

    void renderWorld(Runtime& runtime, int width, int height);
    /// A frame whose interface covers the whole target: the world and the
    /// interface under the cover are prepared, not drawn.
    void prepareHidden(Runtime& runtime, const UiFrame& frame, const UiCoverPoint& cover, int width, int height);

    GpuCache cache_;
    QualityEffects quality_;
    OffscreenTarget scaled_;  // the world at a lower resolution
    // Starts small and doubles the first time a frame's glyphs do not fit.
    FontAtlas font_{gameFontPath(false), gameFontPath(true), 512};
    UiDrawList uiList_{font_};
    WorldRenderer world_;
    UiRenderer ui_;
    int frames_ = 0;
    std::string overlay_;
    bool hidingCovers_ = true;
    int coveredFrames_ = 0;  // frames in a row whose world a cover hid
    const Scene* shownScene_ = nullptr;  // compared only: tells a scene change
};

}  // namespace kb::frontend

#pragma once
// One whole frame into the bound framebuffer: the world through every
// camera, then the interface over it. Owns the GPU caches and the font.

#include <string>

#include "frontend/gl/GpuCache.h"
#include "frontend/render/WorldRenderer.h"
#include "frontend/ui/FontAtlas.h"
#include "frontend/ui/UiDrawList.h"
#include "frontend/ui/UiRenderer.h"

namespace kb {
class Runtime;
}

namespace kb::frontend {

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
    const WorldStats& worldStats() const { return world_.stats(); }
    GpuCache& cache() { return cache_; }

private:
    GpuCache cache_;
    FontAtlas font_;
    UiDrawList uiList_{font_};
    WorldRenderer world_;
    UiRenderer ui_;
    int frames_ = 0;
    std::string overlay_;
};

}  // namespace kb::frontend

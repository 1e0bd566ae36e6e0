#pragma once
// Draws a built UI frame over the world: one orthographic projection per
// canvas, alpha blending, no depth.

#include <string>

#include "frontend/gl/GlProgram.h"
#include "frontend/gl/GpuCache.h"
#include "frontend/gl/StreamBuffers.h"
#include "frontend/ui/OpaqueCover.h"
#include "frontend/ui/UiDrawList.h"

namespace kb::frontend {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool init(std::string& error);
    /// Draws into the bound framebuffer of the given size; from a cover on,
    /// when given (what lies under it cannot show).
    void render(const UiFrame& frame, GpuCache& cache, int width, int height,
                const std::optional<UiCoverPoint>& from = std::nullopt);

private:
    GlProgram program_;
    GLuint vao_ = 0;
    StreamBuffers buffers_;
};

}  // namespace kb::frontend

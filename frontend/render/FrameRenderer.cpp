#include "frontend/render/FrameRenderer.h"

namespace kb::frontend {

bool FrameRenderer::init(std::string& error) {
    if (!world_.init(error)) return false;
    if (!ui_.init(error)) return false;
    return true;
}

void FrameRenderer::render(Runtime& runtime, int width, int height, double realTime) {
    if (width <= 0 || height <= 0) return;  // minimised
    world_.render(runtime, cache_, width, height);
    UiFrame frame = uiList_.build(runtime, width, height, realTime);
    ui_.render(frame, cache_, width, height);
    // Scene changes leave meshes and textures nobody holds: free them now and then.
    if (++frames_ % 120 == 0) cache_.collectGarbage();
}

}  // namespace kb::frontend

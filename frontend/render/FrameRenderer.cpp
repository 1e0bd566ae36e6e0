#include "frontend/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>

namespace kb::frontend {

bool FrameRenderer::init(std::string& error) {
    if (!world_.init(error)) return false;
    world_.setLabelFont(&font_);
    if (!ui_.init(error)) return false;
    return true;
}

void FrameRenderer::setQuality(int level, int count) {
    // Far small objects (kerbs, bollards, passengers down the street) are the
    // first thing a slow machine can do without: 4 px at the lowest level, half
    // a pixel at the highest, 1 px in the middle.
    if (count <= 1) return;
    float t = static_cast<float>(std::clamp(level, 0, count - 1)) / static_cast<float>(count - 1);
    world_.setSmallFeaturePixels(4.f * std::pow(0.125f, t));
}

void FrameRenderer::render(Runtime& runtime, int width, int height, double realTime) {
    if (width <= 0 || height <= 0) return;  // minimised
    world_.render(runtime, cache_, width, height);
    UiFrame frame = uiList_.build(runtime, width, height, realTime);
    uiList_.addOverlayText(frame, overlay_, width, height);
    ui_.render(frame, cache_, width, height);
    // Scene changes leave meshes and textures nobody holds: free them now and then.
    if (++frames_ % 120 == 0) cache_.collectGarbage();
}

void FrameRenderer::renderInterface(Runtime& runtime, int width, int height, double realTime) {
    if (width <= 0 || height <= 0) return;
    UiFrame frame = uiList_.build(runtime, width, height, realTime);
    ui_.render(frame, cache_, width, height);
}

}  // namespace kb::frontend

#include "frontend/render/FrameRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Runtime.h"

namespace kb::frontend {

bool FrameRenderer::init(std::string& error) {
    if (!world_.init(error)) return false;
    world_.setLabelFont(&font_);
    if (!ui_.init(error)) return false;
    return true;
}

QualityEffects qualityEffects(int level, int count) {
    QualityEffects q;
    if (count <= 1) return q;
    const int top = count - 1;
    const int l = std::clamp(level, 0, top);
    const float t = static_cast<float>(l) / static_cast<float>(top);
    // Far small objects (kerbs, bollards, passengers down the street) are the
    // first thing a slow machine can do without: 4 px at the lowest level,
    // half a pixel at the highest.
    q.smallFeaturePixels = 4.f * std::pow(0.125f, t);
    // The view ends sooner on the three levels below the top three (fog
    // hides most of the cut); those draw everything.
    static constexpr float kDistances[] = {180.f, 260.f, 380.f};
    q.drawDistance = l < 3 && l <= top - 3 ? kDistances[l] : 0.f;
    // The software rasteriser's cost is mostly pixels: the two lowest levels
    // draw the world at fewer of them and scale it up (the interface stays sharp).
    q.resolutionScale = l == 0 ? 0.5f : l == 1 ? 0.75f : 1.f;
    return q;
}

void FrameRenderer::setQuality(int level, int count) {
    quality_ = qualityEffects(level, count);
    world_.setSmallFeaturePixels(quality_.smallFeaturePixels);
    world_.setDrawDistance(quality_.drawDistance);
}

void FrameRenderer::render(Runtime& runtime, int width, int height, double realTime) {
    if (width <= 0 || height <= 0) return;  // minimised
    UiFrame frame = uiList_.build(runtime, width, height, realTime);
    const std::optional<UiCoverPoint> cover = hidingCovers_ ? findOpaqueCover(frame) : std::nullopt;
    // A new scene's first covered frame is the one that built it, even when a
    // loading scene's cover was up the frame before.
    if (const Scene* scene = &runtime.activeScene(); scene != shownScene_) {
        shownScene_ = scene;
        coveredFrames_ = 0;
    }
    // Glyphs laid out this frame go up before the world is drawn: the world's
    // labels draw from the same atlas, and changing a texture that queued
    // draws read makes the software renderer finish drawing them first.
    cache_.refresh(font_.texture());
    if (cover) {
        prepareHidden(runtime, frame, *cover, width, height);
    } else {
        coveredFrames_ = 0;
        renderWorld(runtime, width, height);
        // The world's labels write in the same font atlas: when a glyph of
        // theirs did not fit, the interface is laid out again in a fresh atlas.
        if (font_.overflowed()) frame = uiList_.build(runtime, width, height, realTime);
    }
    uiList_.addOverlayText(frame, overlay_, width, height);
    ui_.render(frame, cache_, width, height, cover);
    // Scene changes leave meshes and textures nobody holds: free them now and then.
    if (++frames_ % 120 == 0) cache_.collectGarbage();
}

void FrameRenderer::prepareHidden(Runtime& runtime, const UiFrame& frame, const UiCoverPoint& cover, int width,
                                  int height) {
    // The cover overwrites every pixel: the target is only cleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The frame a cover first shows is usually the one that built a scene
    // (a loading cover): it only keeps the world's merging going. Each later
    // covered frame spends a few milliseconds painting and uploading what the
    // frame that lifts the cover will draw, the hidden interface included.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + (++coveredFrames_ > 1 ? kHiddenPreparation : Clock::duration::zero());
    const auto timeLeft = [deadline] { return Clock::now() < deadline; };
    world_.prepare(runtime, cache_, timeLeft);
    for (size_t c = 0; c <= cover.canvas && c < frame.canvases.size(); ++c)
        for (const UiDrawCommand& cmd : frame.canvases[c].commands) {
            if (c == cover.canvas && cmd.first >= cover.vertex) break;
            if (!cmd.texture) continue;
            if (!timeLeft()) return;
            cache_.texture(cmd.texture);
        }
}

void FrameRenderer::renderWorld(Runtime& runtime, int width, int height) {
    const int w = std::max(1, static_cast<int>(std::lround(width * quality_.resolutionScale)));
    const int h = std::max(1, static_cast<int>(std::lround(height * quality_.resolutionScale)));
    if (w >= width && h >= height) {
        world_.render(runtime, cache_, width, height);
        return;
    }
    // Into a smaller target of our own, then stretched over whatever target
    // the frame is for (the window, or a capture's).
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if ((scaled_.width() != w || scaled_.height() != h) && !scaled_.create(w, h)) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
        world_.render(runtime, cache_, width, height);
        return;
    }
    scaled_.bind();
    world_.render(runtime, cache_, w, h);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
    glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
}

void FrameRenderer::renderInterface(Runtime& runtime, int width, int height, double realTime) {
    if (width <= 0 || height <= 0) return;
    UiFrame frame = uiList_.build(runtime, width, height, realTime);
    ui_.render(frame, cache_, width, height);
}

}  // namespace kb::frontend

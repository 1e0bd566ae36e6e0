/*
 * Reads pixels back from OpenGL and owns a framebuffer with colour and depth renderbuffers to draw
 * into. create() drops the previous target, checks the size against the driver's limits and leaves
 * framebuffer 0 bound, so the caller must bind() before drawing and reading, then unbind(). Making
 * and releasing a target need the OpenGL context to be current.
 */
#include "frontend/capture/Capture.h"

#include <algorithm>

namespace kb::frontend {

PixelImage readFramebuffer(int width, int height) {
    PixelImage image{width, height, 3, std::vector<uint8_t>(size_t(std::max(width, 0)) * std::max(height, 0) * 3)};
    if (image.pixels.empty()) return image;
    // The default alignment of 4 would pad rows: 5 RGB pixels take 15 bytes but would be written
    // as 16, overrunning the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, image.pixels.data());
    flipRows(image);
    return image;
}

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release harmless.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool OffscreenTarget::create(int width, int height) {
    release();
    if (width <= 0 || height <= 0 || width > maxTargetSize() || height > maxTargetSize()) return false;
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        release();
        return false;
    }
    // Recorded only once the framebuffer is complete, so a failed create() leaves the size at 0 x
    // 0.
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void OffscreenTarget::unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

int maxTargetSize() {
    GLint renderbuffer = 0, viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // Both the storage and the viewport must hold the target, so the tightest limit counts.
    return std::min({static_cast<int>(renderbuffer), static_cast<int>(viewport[0]), static_cast<int>(viewport[1])});
}

}  // namespace kb::frontend

#pragma once
// Reading rendered pixels back, and an offscreen target for captures larger
// than the window (a screenshot at a size multiplier).

#include <epoxy/gl.h>

#include "frontend/capture/ImageFile.h"

namespace kb::frontend {

/// The bound framebuffer's pixels as RGB, rows from the top.
PixelImage readFramebuffer(int width, int height);

/// A colour and depth framebuffer of its own.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// Makes (or remakes) the target; false when the driver refuses the size.
    bool create(int width, int height);
    void bind() const;
    /// Back to the window's framebuffer.
    static void unbind();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    void release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

/// The largest width or height an offscreen target may have here.
int maxTargetSize();

}  // namespace kb::frontend

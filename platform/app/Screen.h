#pragma once
// The size of the screen (the window, or a fixed size headless).

#include "platform/core/Subsystem.h"

namespace kb {

class Screen : public Subsystem {
public:
    explicit Screen(Runtime&) {}

    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    float dpi = 96.f;
    /// The pointer is held in the window and hidden (relative mouse movement).
    bool cursorLocked = false;

    /// Asks the window for a size in pixels (windowed) or for full screen;
    /// the frontend carries the newest request out once.
    void requestWindowMode(int w, int h, bool full) {
        requestedWidth = w;
        requestedHeight = h;
        requestedFullScreen = full;
        ++modeRequest;
    }
    int requestedWidth = 0;
    int requestedHeight = 0;
    bool requestedFullScreen = false;
    int modeRequest = 0;  ///< grows with every request
};

}  // namespace kb

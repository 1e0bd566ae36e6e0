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
};

}  // namespace kb

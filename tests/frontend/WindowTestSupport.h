#pragma once
// What the window tests share: a component that runs a test's step every
// frame, the folder screenshots go to, and a count of the shades in a block.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include "frontend/capture/ImageFile.h"
#include "platform/core/Component.h"

namespace kbtest {

/// Calls onFrame in every frame's update pass: a test's script of steps.
class FrameHook : public kb::Component {
    KB_COMPONENT(FrameHook)
public:
    std::function<void()> onFrame;

protected:
    void onUpdate() override {
        if (onFrame) onFrame();
    }
};

/// $KB_SCREENSHOT_DIR when set (so a person can look at the captures), else a
/// folder under the system's temporary folder; made if missing.
inline std::filesystem::path screenshotFolder() {
    const char* env = std::getenv("KB_SCREENSHOT_DIR");
    std::filesystem::path dir =
        env && *env ? std::filesystem::path(env) : std::filesystem::temp_directory_path() / "kerbside-window-test";
    std::filesystem::create_directories(dir);
    return dir;
}

/// How many distinct colours a block of the image holds (a flat fill has one),
/// sampling every second pixel of every second row.
inline size_t shadesIn(const kb::frontend::PixelImage& image, int x0, int y0, int x1, int y1) {
    std::set<uint32_t> shades;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const uint8_t* p = &image.pixels[(size_t(y) * image.width + x) * 4];
            shades.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    return shades.size();
}

}  // namespace kbtest

#pragma once
// What the window tests share: a component that runs a test's step every
// frame, the folder screenshots go to, and a count of the shades in a block.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <unistd.h>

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

/// This process's own folder under the system's temporary folder.
inline std::filesystem::path processTempFolder() {
    return std::filesystem::temp_directory_path() / ("kerbside-window-test-" + std::to_string(::getpid()));
}

/// $KB_SCREENSHOT_DIR when set (so a person can look at the captures), else
/// processTempFolder(); made if missing. Per process, because tests keep their
/// saved game there too: two test runs at once (two build trees on one machine)
/// must not wipe each other's files. That folder goes when the process ends.
inline std::filesystem::path screenshotFolder() {
    const char* env = std::getenv("KB_SCREENSHOT_DIR");
    if (env && *env) {
        std::filesystem::create_directories(env);
        return env;
    }
    static const bool removedAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(processTempFolder(), ignored);
    }) == 0;
    (void)removedAtExit;
    std::filesystem::create_directories(processTempFolder());
    return processTempFolder();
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

/*
 * Puts kb::WindowApp behind the GameWindow interface: each override forwards its arguments and
 * returns the app's result unchanged, so callers such as the game session depend on the interface
 * alone.
 */
#pragma once
// The game window made by the SDL2/OpenGL frontend (kb::WindowApp).

#include <memory>

#include "apps/kerbside/GameWindow.h"
#include "frontend/WindowApp.h"

namespace kerbside {

/// A GameWindow drawn by kb::WindowApp.
class FrontendWindow final : public GameWindow {
public:
    explicit FrontendWindow(kb::WindowOptions options) : app_(std::move(options)) {}

    bool open(kb::Runtime& runtime) override { return app_.open(runtime); }
    // Autoplay passes false for advance, because its driver has already stepped the runtime.
    bool frame(kb::Runtime& runtime, bool advance = true) override { return app_.frame(runtime, advance); }
    void routeInputTo(kb::Input& input) override { app_.routeInputTo(input); }
    void setOverlay(kb::Runtime* overlay) override { app_.setOverlay(overlay); }
    int finish() override { return app_.finish(); }
    const kb::FrameStats& frameStats() const override { return app_.frameStats(); }

private:
    kb::WindowApp app_;
};

}  // namespace kerbside

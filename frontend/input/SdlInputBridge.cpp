/*
 * Feeds SDL keyboard, text, mouse and touch events into the engine's Input. Pointer positions pass
 * through toPixels(), which relies on the sizes last given to setGeometry(), so that must be
 * called again when the window changes size. Fingers get small indices that last from finger down
 * to finger up. handle() returns false for events it leaves unused.
 */
#include "frontend/input/SdlInputBridge.h"

#include <SDL_touch.h>

#include <set>

#include "frontend/input/KeyMap.h"

namespace kb::frontend {

namespace {

/// SDL's button numbers to the engine's 0 left, 1 right, 2 middle (-1: unused).
int engineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

}  // namespace

// Sizes of zero or less are replaced so that the divisions by window size stay defined. The window
// sizes are set first because a missing pixel size falls back to them, giving a scale of 1.
void SdlInputBridge::setGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    pixelWidth_ = pixelWidth > 0 ? pixelWidth : windowWidth_;
    pixelHeight_ = pixelHeight > 0 ? pixelHeight : windowHeight_;
}

// Scales window units to drawable pixels and flips y, since SDL counts down from the top and the
// engine up from the bottom. With an 800x600 window on 1600x1200 pixels, (100, 150) becomes (200,
// 900).
Vec2 SdlInputBridge::toPixels(float x, float y) const {
    float sx = static_cast<float>(pixelWidth_) / static_cast<float>(windowWidth_);
    float sy = static_cast<float>(pixelHeight_) / static_cast<float>(windowHeight_);
    return {x * sx, (static_cast<float>(windowHeight_) - y) * sy};
}

// Gives a new finger the lowest index not in use: with 0 and 1 down, lifting 0 lets the next
// finger take 0 again while the other keeps 1. Without `create`, an unknown finger yields -1.
int SdlInputBridge::fingerIndex(SDL_FingerID id, bool create) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!create) return -1;
    std::set<int> used;
    for (const auto& entry : fingers_) used.insert(entry.second);
    int free = 0;
    while (used.count(free)) ++free;
    fingers_[id] = free;
    return free;
}

bool SdlInputBridge::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            Key key = keyFromScancode(e.key.keysym.scancode);
            if (key == Key::None) return false;
            if (e.key.repeat) input_.repeatKey(key);
            else input_.pressKey(key);
            return true;
        }
        case SDL_KEYUP: {
            Key key = keyFromScancode(e.key.keysym.scancode);
            if (key == Key::None) return false;
            input_.releaseKey(key);
            return true;
        }
        case SDL_TEXTINPUT:
            input_.typeText(e.text.text);  // the engine drops invalid UTF-8 and control characters
            return true;
        // The tilt uses window units, not pixels: x = 600 in a window 800 wide gives (1.5 - 1) *
        // 0.5 = 0.25.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;  // fingers come as fingers
            input_.setMousePosition(toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            // A desktop has no tilt sensor: the mouse's place across the window
            // tilts the device (centre upright, the edges half a g either way).
            input_.setAcceleration({(2.f * static_cast<float>(e.motion.x) / static_cast<float>(windowWidth_) - 1.f) * 0.5f,
                                    -1.f, 0.f});
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            int button = engineButton(e.button.button);
            if (button < 0) return false;
            // The position goes in before the button, so the press is registered where the click
            // happened even if no motion event came first.
            input_.setMousePosition(toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            input_.setMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // A flipped wheel reports both values negated; the sign turns them back.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
            input_.addScroll({sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)});
            return true;
        }
        case SDL_FINGERDOWN: {
            int id = fingerIndex(e.tfinger.fingerId, true);
            // SDL gives finger positions as fractions of the window, so they are scaled to window
            // units before toPixels().
            input_.beginTouch(id, toPixels(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
            return true;
        }
        case SDL_FINGERMOTION: {
            int id = fingerIndex(e.tfinger.fingerId, false);
            if (id < 0) return false;
            input_.moveTouch(id, toPixels(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
            return true;
        }
        case SDL_FINGERUP: {
            int id = fingerIndex(e.tfinger.fingerId, false);
            if (id < 0) return false;
            input_.endTouch(id);
            fingers_.erase(e.tfinger.fingerId);
            return true;
        }
        default: return false;
    }
}

// Forgetting the fingers means that one still on the screen is ignored, both moving and lifting,
// until it touches down again.
void SdlInputBridge::releaseAll() {
    fingers_.clear();
    input_.releaseAll();
}

}  // namespace kb::frontend

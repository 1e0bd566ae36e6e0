/*
 * Feeds hand-made SDL events to the input bridge and checks what the engine's input reports
 * afterwards. An event goes in through handle, whose result tells whether it was taken, and the
 * state is read once a frame has run, either inside next or after frames. The cases cover keys,
 * the mouse, fingers, text, the wheel and letting go of everything at once.
 */
#include <gtest/gtest.h>

#include <SDL_events.h>
#include <SDL_touch.h>

#include "frontend/input/SdlInputBridge.h"
#include "tests/frontend/InputProbe.h"

namespace {

using kb::Key;
using kb::Vec2;

class SdlInputBridgeTest : public kbtest::InputFrameFixture {
protected:
    // The bridge is built from this reference, so the two members must stay in this order.
    kb::Input& input = rt.get<kb::Input>();
    kb::frontend::SdlInputBridge bridge{input};

    // The first pair is the window's size, in which the mouse is reported, the second the
    // drawable's in pixels, so both axes scale by two.
    void SetUp() override { bridge.setGeometry(640, 360, 1280, 720); }  // a high-density display

    static SDL_Event key(Uint32 type, SDL_Scancode code, int repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        e.key.repeat = static_cast<Uint8>(repeat);
        return e;
    }
    static SDL_Event mouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not in
    // window units like the mouse.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

TEST_F(SdlInputBridgeTest, KeysPressRepeatAndRelease) {
    EXPECT_TRUE(bridge.handle(key(SDL_KEYDOWN, SDL_SCANCODE_W)));
    next([&] {
        EXPECT_TRUE(input.getKeyDown(Key::W));
        EXPECT_TRUE(input.getKey(Key::W));
    });
    bridge.handle(key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // auto-repeat: no new edge
    next([&] {
        EXPECT_FALSE(input.getKeyDown(Key::W));
        // The count reads 1 while getKeyDown is false, so one cannot stand in for the other.
        EXPECT_EQ(input.keyPresses(Key::W), 1);
    });
    bridge.handle(key(SDL_KEYUP, SDL_SCANCODE_W));
    next([&] {
        EXPECT_TRUE(input.getKeyUp(Key::W));
        EXPECT_FALSE(input.getKey(Key::W));
    });

    EXPECT_FALSE(bridge.handle(key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK)));  // not a game key
}

TEST_F(SdlInputBridgeTest, MouseBecomesDrawablePixelsFromTheBottomLeft) {
    bridge.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 60));
    next([&] {
        EXPECT_TRUE(input.getMouseButtonDown(0));
        EXPECT_EQ(input.mousePosition(), Vec2(200, 600));  // (100, 360 - 60) at twice the density
    });

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 640;
    motion.motion.y = 360;
    bridge.handle(motion);
    bridge.handle(mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 640, 360));
    next([&] {
        EXPECT_TRUE(input.getMouseButtonUp(0));
        // The window's bottom right corner: (640, 360 - 360) at twice the density.
        EXPECT_EQ(input.mousePosition(), Vec2(1280, 0));
    });
    bridge.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1));
    // SDL numbers the right button 3 and the engine 1, so taking one off SDL's number would be
    // wrong here.
    next([&] { EXPECT_TRUE(input.getMouseButton(1)); });
}

TEST_F(SdlInputBridgeTest, MouseEventsSynthesisedFromFingersAreNotCountedTwice) {
    EXPECT_FALSE(bridge.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(bridge.handle(finger(SDL_FINGERDOWN, 987654321, 0.5f, 0.25f)));
    frames(1);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);  // SDL's large ids become small engine ids
    // 0.5 * 1280 across, and (1 - 0.25) * 720 up from the bottom.
    EXPECT_EQ(input.getTouch(0).position, Vec2(640, 540));
}

TEST_F(SdlInputBridgeTest, FingersGetTheLowestFreeIdsAndLoseThemOnRelease) {
    bridge.handle(finger(SDL_FINGERDOWN, 50, 0.1f, 0.1f));
    bridge.handle(finger(SDL_FINGERDOWN, 70, 0.2f, 0.2f));
    bridge.handle(finger(SDL_FINGERUP, 50, 0.1f, 0.1f));
    // Finger 50 had id 0 and 70 has 1; the release frees 0, which this finger takes instead of 2.
    bridge.handle(finger(SDL_FINGERDOWN, 90, 0.3f, 0.3f));
    EXPECT_FALSE(bridge.handle(finger(SDL_FINGERMOTION, 12345, 0.3f, 0.3f)));  // never went down
    frames(1);
    std::vector<int> ids;
    // Finger 50 went down and up before the frame ran, so an Ended touch of its own may be listed
    // under the id that 90 now has. Counting it would give 0 twice.
    for (const kb::Touch& t : input.touches())
        if (t.phase != kb::TouchPhase::Ended) ids.push_back(t.fingerId);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));
}

TEST_F(SdlInputBridgeTest, TextAndWheel) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof text.text.text, "%s", "Bus\xC3\xA9");
    bridge.handle(text);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    // A flipped wheel reports its movement with the sign reversed, so 2 has to arrive as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    bridge.handle(wheel);
    next([&] {
        EXPECT_EQ(input.inputString(), "Bus\xC3\xA9");
        EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, -2));
    });
}

TEST_F(SdlInputBridgeTest, LosingFocusReleasesEverything) {
    bridge.handle(key(SDL_KEYDOWN, SDL_SCANCODE_A));
    bridge.handle(mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 5, 5));
    frames(1);
    // No key-up or button-up event is sent, so this call alone must let go of both; otherwise they
    // would stay held.
    bridge.releaseAll();
    frames(1);
    EXPECT_FALSE(input.getKey(Key::A));
    EXPECT_FALSE(input.getMouseButton(0));
}

}  // namespace

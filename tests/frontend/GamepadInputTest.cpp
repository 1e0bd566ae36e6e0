/*
 * Feeds hand-built SDL controller events to a GamepadInput and checks what kb::Input then reports
 * as axes, held keys and the back key. The tests set the pad through the fixture's helpers, let a
 * frame run and then read the input. The pad and the checks share the Input owned by the fixture's
 * runtime.
 */
#include <gtest/gtest.h>

#include "frontend/input/GamepadInput.h"
#include "tests/frontend/InputProbe.h"

namespace {

class GamepadInputTest : public kbtest::InputFrameFixture {
protected:
    kb::Input& input = rt.get<kb::Input>();
    // Must stay below input: members are initialised in declaration order, and the pad is built
    // from that reference.
    kb::frontend::GamepadInput pad{input};

    void axis(Uint8 which, float value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        // Scales -1..1 to SDL's signed 16-bit range; 0.5 becomes 16383, close enough for the 1e-3
        // tolerances.
        e.caxis.value = static_cast<Sint16>(value * 32767);
        EXPECT_TRUE(pad.handle(e));
    }
    void button(Uint8 which, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = which;
        pad.handle(e);
    }
};

TEST_F(GamepadInputTest, StickSteersAndTriggersDrive) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0.5f);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.f);
    frames(1);
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.5f, 1e-3f);
    EXPECT_NEAR(input.getAxis("Vertical"), 1.f, 1e-3f);

    // The right trigger still holds its earlier 1, so 1 - 0.75 leaves 0.25.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.75f);  // both pedals: throttle minus brake
    frames(1);
    EXPECT_NEAR(input.getAxis("Vertical"), 0.25f, 1e-3f);
}

TEST_F(GamepadInputTest, StickDrivesWhileTriggersRest) {
    axis(SDL_CONTROLLER_AXIS_LEFTY, -0.8f);  // pushed up
    frames(1);
    EXPECT_NEAR(input.getAxis("Vertical"), 0.8f, 1e-3f);
}

TEST_F(GamepadInputTest, InsideTheDeadZoneTheKeyboardDrivesAgain) {
    axis(SDL_CONTROLLER_AXIS_LEFTX, -1.f);
    frames(1);
    EXPECT_NEAR(input.getAxisRaw("Horizontal"), -1.f, 1e-3f);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0.05f);
    input.pressKey(kb::Key::D);
    frames(1);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), 1.f);
}

TEST_F(GamepadInputTest, ButtonsPressGameKeys) {
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_B, true);
    button(SDL_CONTROLLER_BUTTON_Y, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);  // the pad moves a menu's focus
    // Read inside the frame, because a key-down edge does not outlast it.
    next([&] {
        EXPECT_TRUE(input.getKeyDown(kb::Key::Down));
        EXPECT_TRUE(input.getKey(kb::Key::Space));
        EXPECT_TRUE(input.backKeyDown());
        EXPECT_TRUE(input.getKey(kb::Key::F)) << "Y selects drive";
        EXPECT_FALSE(input.getKey(kb::Key::D)) << "D steers";
    });
    button(SDL_CONTROLLER_BUTTON_A, false);
    frames(1);
    EXPECT_FALSE(input.getKey(kb::Key::Space));
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    EXPECT_FALSE(pad.handle(other));
}

}  // namespace

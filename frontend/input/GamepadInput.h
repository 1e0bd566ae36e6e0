#pragma once
// A plugged-in game controller drives like the keyboard: the left stick
// steers ("Horizontal"), the right trigger is throttle and the left trigger
// brake ("Vertical"; the left stick's up/down when the triggers rest). Buttons
// press engine keys: A handbrake (Space), B back (Escape), X reverse (R),
// Y drive (F), left shoulder neutral (N), Start confirm (Enter), the pad the
// arrow keys (menu focus; A then presses the focused button).
// Inside the dead zone the axes are released back to the keyboard.

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <map>

#include "platform/input/Input.h"

namespace kb::frontend {

class GamepadInput {
public:
    static constexpr float kDeadZone = 0.15f;

    explicit GamepadInput(Input& input) : input_(&input) {}
    /// Sends the controllers' reports to another input from now on.
    void retarget(Input& input) { input_ = &input; }
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    /// Feeds one event; false when it is not a controller event.
    bool handle(const SDL_Event& event);
    /// Controllers currently open.
    int connected() const { return static_cast<int>(open_.size()); }

private:
    void applyAxes();

    Input* input_;
    std::map<SDL_JoystickID, SDL_GameController*> open_;
    float stickX_ = 0, stickY_ = 0, throttle_ = 0, brake_ = 0;
    bool horizontalSet_ = false, verticalSet_ = false;
};

}  // namespace kb::frontend

/*
 * Turns SDL game controller events into calls on the engine's Input. Buttons are passed on as key
 * presses and releases at once. Stick and trigger reports are first stored, then combined in
 * applyAxes(), because one report carries a single axis while the vertical result depends on
 * three. The stored values are shared by all open controllers, so the latest report for an axis
 * wins whichever pad sent it.
 */
#include "frontend/input/GamepadInput.h"

#include <cmath>

#include "platform/core/Log.h"

namespace kb::frontend {

namespace {

// Sint16 reaches one step further below zero than above: 32767 gives exactly 1, while -32768 would
// give slightly less than -1 without the clamp.
float axisValue(Sint16 raw) { return std::fmax(-1.f, static_cast<float>(raw) / 32767.f); }

Key keyOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::Space;
        case SDL_CONTROLLER_BUTTON_B: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_BACK: return Key::Escape;
        case SDL_CONTROLLER_BUTTON_X: return Key::R;
        case SDL_CONTROLLER_BUTTON_Y: return Key::F;  // drive (D steers on the keyboard)
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Key::N;
        case SDL_CONTROLLER_BUTTON_START: return Key::Enter;
        // The pad moves the menu focus like the arrow keys.
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
        default: return Key::None;
    }
}

}  // namespace

GamepadInput::~GamepadInput() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

bool GamepadInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event `which` is a device index, valid for opening only; the removal event
            // carries an instance id, so the map is keyed by that.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                logWarning(std::string("game controller could not be opened: ") + SDL_GetError());
                return true;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Opening a controller that is already open returns the same one with its reference
            // count raised; this close drops just the extra reference.
            if (open_.count(id)) {
                SDL_GameControllerClose(pad);
                return true;
            }
            open_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            logInfo(std::string("game controller connected: ") + (name ? name : "unnamed"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = open_.find(e.cdevice.which);
            if (it != open_.end()) {
                SDL_GameControllerClose(it->second);
                open_.erase(it);
            }
            // A pad unplugged with its stick or trigger held would otherwise leave its last
            // override in force.
            stickX_ = stickY_ = throttle_ = brake_ = 0;
            applyAxes();
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            float v = axisValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: stickX_ = v; break;
                case SDL_CONTROLLER_AXIS_LEFTY: stickY_ = v; break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: throttle_ = std::fmax(0.f, v); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: brake_ = std::fmax(0.f, v); break;
                default: return true;
            }
            applyAxes();
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Key key = keyOfButton(e.cbutton.button);
            if (key == Key::None) return true;
            if (e.type == SDL_CONTROLLERBUTTONDOWN) input_->pressKey(key);
            else input_->releaseKey(key);
            return true;
        }
        default: return false;
    }
}

void GamepadInput::applyAxes() {
    auto dead = [](float v) { return std::fabs(v) < kDeadZone ? 0.f : v; };
    float steer = dead(stickX_);
    // Triggers win; the stick (up is negative in SDL) drives when they rest.
    float pedals = dead(throttle_) - dead(brake_);
    // Throttle 0.8 with brake 0.3 gives 0.5. Equal pulls cancel to 0, and then the stick decides,
    // just as when both triggers rest.
    float vertical = pedals != 0.f ? pedals : -dead(stickY_);

    if (steer != 0.f) {
        input_->setAxisOverride("Horizontal", steer);
        horizontalSet_ = true;
    } else if (horizontalSet_) {
        // Cleared once, on the change back to rest, so an idle pad does not keep clearing an
        // override it did not set.
        input_->clearAxisOverride("Horizontal");
        horizontalSet_ = false;
    }
    if (vertical != 0.f) {
        input_->setAxisOverride("Vertical", vertical);
        verticalSet_ = true;
    } else if (verticalSet_) {
        input_->clearAxisOverride("Vertical");
        verticalSet_ = false;
    }
}

}  // namespace kb::frontend

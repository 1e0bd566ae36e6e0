#pragma once
// What the player hears while driving, through the mixer's "Effects" group
// (so the effects volume and the sound switch apply): the engine note, which
// rises with the revs; the horn (H); the indicator relay while an indicator
// is on (Q left, E right, the same key again cancels; or the BLINK button);
// the doors' hiss; and
// the rain while it falls.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class AudioSource;
class DashboardInputs;
class WeatherEffects;
}  // namespace kb

namespace kerbside {

class DrivingSounds : public kb::Component {
    KB_COMPONENT(DrivingSounds)
public:
    kb::Handle<kb::DashboardInputs> inputs;  ///< the player's bus and its rev range
    kb::Handle<kb::WeatherEffects> weather;  ///< the scene's weather when not set; none: no rain sound

    /// Engine pitch at idle and at the top of the rev dial.
    static constexpr float kIdlePitch = 0.7f;
    static constexpr float kTopPitch = 2.2f;

    /// The doors' hiss (bound to the door buttons).
    void PlayDoor();
    /// The dashboard's BLINK button: the relay ticks until it is pressed again.
    void ToggleBlinker() { indicator_ = indicator_ != 0 ? 0 : 1; }
    /// -1 left, 0 off, 1 right.
    int indicator() const { return indicator_; }
    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onUpdate() override;

private:
    kb::Handle<kb::AudioSource> engine_, horn_, relay_, door_, rain_;
    int indicator_ = 0;
};

}  // namespace kerbside

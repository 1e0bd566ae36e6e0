#pragma once
// An animator on a scene object: the runtime half of an AnimatorController.
// It holds this object's parameter values and current state, advances the
// state each frame by game time × speed, takes the first transition whose
// conditions hold ("any state" transitions first, then the current state's, in
// the order they were added), plays the state's pose on the object and sends
// its events as messages.
//
// Game code drives animation only through parameters. A parameter name the
// controller does not declare (or of another type) is one error line per name
// on this animator, and the call does nothing.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"

namespace kb {

class Animator : public Component {
    KB_COMPONENT(Animator)
public:
    Animator() = default;
    explicit Animator(AnimatorControllerPtr controller) { setController(std::move(controller)); }

    /// Sets the controller: parameters take their defaults and the default state starts.
    void setController(AnimatorControllerPtr controller);
    const AnimatorControllerPtr& controller() const { return controller_; }

    /// Playback speed multiplier (below 0 counts as 0).
    float speed = 1.f;
    /// The states' poses move only what is drawn (a figure's sway, no collider
    /// and nothing game code reads): they are not applied while nothing draws.
    /// States, transitions and events run the same either way.
    bool posesOnlyDrawn = false;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;
    /// Sets a trigger; it stays set until a transition uses it or resetTrigger.
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    bool hasParameter(std::string_view name) const;

    /// Jumps to a state at a normalised time; unknown name: an error line.
    void play(std::string_view stateName, float normalizedTime = 0.f);
    /// Name of the current state ("" without a controller).
    const std::string& currentStateName() const;
    bool isInState(std::string_view stateName) const { return currentStateName() == stateName; }
    /// Time in the current state in passes of its length (1.5: halfway through the second pass).
    double normalizedTime() const;

    /// Advances by game seconds; the engine calls it every frame while enabled.
    void step(double seconds);

protected:
    void onUpdate() override;

private:
    int parameter(std::string_view name, AnimatorParameterType type, const char* what) const;
    void report(std::string_view name, const std::string& problem) const;
    bool holds(const AnimatorCondition& c) const;
    bool exitReached(const AnimatorTransition& t, double before, double after) const;
    void enter(int state, double normalizedTime);
    void fireEvents(const AnimatorState& state, double before, double after);
    void applyPose(const AnimatorState& state);

    AnimatorControllerPtr controller_;
    std::vector<double> values_;  // one per controller parameter
    int current_ = -1;
    double stateTime_ = 0;        // seconds in the current state (× speeds)
    bool freshEntry_ = false;     // events at time 0 still due
    unsigned long long entries_ = 0;  // counts state changes (events may cause one)
    mutable std::set<std::string, std::less<>> reported_;
};

}  // namespace kb

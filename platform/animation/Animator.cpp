/*
 * Plays one state at a time and moves between states according to parameter values that game code
 * sets. Setters only store a value; its effect comes at the next step, which advances the time,
 * sends the events passed on the way, takes at most one transition and then poses the object.
 * Parameters and states are handled by their index in the controller, so values_ runs parallel to
 * its parameter list. Times are compared in passes of the state's length, while stateTime_ itself
 * is in seconds.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kb {
namespace {

const std::string kNoState;

const char* parameterTypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Sums of frame times fall a hair short of round figures: a point this close counts as reached.
constexpr double kSlack = 1e-9;

/// True when some pass k >= 0 puts point + k in (before, after].
bool passed(double point, double before, double after, bool loop) {
    // The slack applies at both ends, so a point taken as reached slightly early is not reported
    // again by the next step.
    after += kSlack;
    if (!loop) return before + kSlack < point && point <= after;
    // k is the latest pass that has reached the point. For point 0.25, before 0.9 and after 1.3, k
    // is 1 and 1.25 lies in the step. Only that pass is tested, so a step spanning several passes
    // still reports the point once.
    const double k = std::floor(after - point);
    return k >= 0 && point + k > before + kSlack;
}

}  // namespace

// Values and state of the previous controller are dropped. Triggers start unset whatever default
// is declared, and the default state's pose is first applied by the next step.
void Animator::setController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    values_.clear();
    current_ = -1;
    stateTime_ = 0;
    if (!controller_) return;
    for (const auto& p : controller_->parameters())
        values_.push_back(p.type == AnimatorParameterType::Trigger ? 0.0 : static_cast<double>(p.defaultValue));
    if (!controller_->states().empty()) enter(std::clamp(controller_->defaultState(), 0, int(controller_->states().size()) - 1), 0);
}

void Animator::report(std::string_view name, const std::string& problem) const {
    // Parameter and state names share this set, so a second, different problem with the same name
    // is not logged.
    if (!reported_.insert(std::string(name)).second) return;
    logError("Animator on '" + gameObject().name() + "': " + problem);
}

// Gives the index into values_, or -1 after reporting; setters then write nothing and getters
// return false or 0.
int Animator::parameter(std::string_view name, AnimatorParameterType type, const char* what) const {
    if (!controller_) {
        report(name, "no controller, so no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    const int i = controller_->parameterIndex(name);
    if (i < 0) {
        report(name, "parameter \"" + std::string(name) + "\" does not exist");
        return -1;
    }
    const auto actual = controller_->parameters()[static_cast<size_t>(i)].type;
    if (actual != type) {
        report(name, "parameter \"" + std::string(name) + "\" is a " + parameterTypeName(actual) + ", not a " + what);
        return -1;
    }
    return i;
}

void Animator::setBool(std::string_view name, bool value) {
    if (int i = parameter(name, AnimatorParameterType::Bool, "bool"); i >= 0) values_[size_t(i)] = value ? 1 : 0;
}
bool Animator::getBool(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Bool, "bool");
    return i >= 0 && values_[size_t(i)] != 0;
}
void Animator::setFloat(std::string_view name, float value) {
    // Keeps the previous value. A stored NaN would make both Greater and Less conditions false.
    if (!std::isfinite(value)) {
        report(name, "non-finite value for \"" + std::string(name) + "\" ignored");
        return;
    }
    if (int i = parameter(name, AnimatorParameterType::Float, "float"); i >= 0) values_[size_t(i)] = value;
}
float Animator::getFloat(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Float, "float");
    return i >= 0 ? static_cast<float>(values_[size_t(i)]) : 0.f;
}
void Animator::setInteger(std::string_view name, int value) {
    if (int i = parameter(name, AnimatorParameterType::Int, "int"); i >= 0) values_[size_t(i)] = value;
}
int Animator::getInteger(std::string_view name) const {
    int i = parameter(name, AnimatorParameterType::Int, "int");
    return i >= 0 ? static_cast<int>(values_[size_t(i)]) : 0;
}
// Setting a trigger twice before a transition uses it counts once.
void Animator::setTrigger(std::string_view name) {
    if (int i = parameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[size_t(i)] = 1;
}
void Animator::resetTrigger(std::string_view name) {
    if (int i = parameter(name, AnimatorParameterType::Trigger, "trigger"); i >= 0) values_[size_t(i)] = 0;
}
bool Animator::hasParameter(std::string_view name) const {
    return controller_ && controller_->parameterIndex(name) >= 0;
}

void Animator::play(std::string_view stateName, float normalizedTime) {
    const int s = controller_ ? controller_->stateIndex(stateName) : -1;
    if (s < 0) {
        report(stateName, "no state \"" + std::string(stateName) + "\" to play");
        return;
    }
    // A negative or non-finite time starts the state at 0. The pose is applied at once rather than
    // at the next step.
    enter(s, std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.f) : 0.0);
    applyPose(controller_->states()[size_t(s)]);
}

const std::string& Animator::currentStateName() const {
    if (!controller_ || current_ < 0) return kNoState;
    return controller_->states()[size_t(current_)].name;
}

double Animator::normalizedTime() const {
    if (!controller_ || current_ < 0) return 0;
    return stateTime_ / controller_->states()[size_t(current_)].length;
}

void Animator::onUpdate() { step(runtime().time().deltaTime()); }

// Needs a controller and a valid state index. entries_ also grows when the same state is entered
// again, which a comparison of current_ would miss.
void Animator::enter(int state, double normalizedTime) {
    current_ = state;
    stateTime_ = normalizedTime * controller_->states()[size_t(state)].length;
    freshEntry_ = normalizedTime <= 0;
    ++entries_;
}

bool Animator::holds(const AnimatorCondition& c) const {
    // A condition the controller rejected carries parameter -1 and so blocks its transition for
    // good.
    if (c.parameter < 0) return false;
    const double v = values_[size_t(c.parameter)];
    const auto type = controller_->parameters()[size_t(c.parameter)].type;
    if (type == AnimatorParameterType::Int) {
        // Rounding both sides lets whole numbers be compared exactly although thresholds are
        // stored as floats.
        const long long a = std::llround(v), b = std::llround(c.threshold);
        switch (c.mode) {
            case ConditionMode::Equals: return a == b;
            case ConditionMode::NotEqual: return a != b;
            case ConditionMode::Greater: return a > b;
            case ConditionMode::Less: return a < b;
            default: return false;
        }
    }
    switch (c.mode) {
        case ConditionMode::If: return v != 0;
        case ConditionMode::IfNot: return v == 0;
        case ConditionMode::Greater: return v > c.threshold;
        case ConditionMode::Less: return v < c.threshold;
        default: return false;
    }
}

// In a looping state an exit time below 1 opens only in the step that crosses it: with 0.75, a
// condition that turns true at 0.8 waits until 1.75. Otherwise the exit stays open once reached.
bool Animator::exitReached(const AnimatorTransition& t, double before, double after) const {
    if (!t.hasExitTime) return true;
    const bool loop = controller_->states()[size_t(current_)].loop;
    if (loop && t.exitTime < 1.0) return passed(t.exitTime, before, after, true);
    return after + kSlack >= t.exitTime;
}

void Animator::fireEvents(const AnimatorState& state, double before, double after) {
    if (state.events.empty()) return;
    if (freshEntry_) before = -1e-9;  // an event at time 0 fires on the first step
    const unsigned long long entry = entries_;
    const Handle<Animator> self(this);
    for (const auto& e : state.events) {
        if (!passed(e.normalizedTime, before, after, state.loop)) continue;
        gameObject().sendMessage(e.operation, e.arg);
        // A receiver may have destroyed us or moved the state on.
        if (!self || entries_ != entry) return;
    }
}

void Animator::step(double seconds) {
    if (!controller_ || current_ < 0) return;
    const auto& states = controller_->states();
    const AnimatorState& st = states[size_t(current_)];
    const double before = stateTime_ / st.length;
    // With a length of 2 s, speeds 1.5 and 1 and a frame of 0.1 s, the state gains 0.15 s, or
    // 0.075 of a pass. With no time gained, transitions are still tested below.
    if (std::isfinite(seconds) && seconds > 0) stateTime_ += seconds * std::max(speed, 0.f) * std::max(st.speed, 0.f);
    const double after = stateTime_ / st.length;

    const unsigned long long entry = entries_;
    fireEvents(st, before, after);
    freshEntry_ = false;
    // If an event changed the state, before and after belong to the old one, so transitions wait
    // for the next step.
    if (entries_ != entry || !controller_ || current_ < 0) return;

    // Any-state transitions come first, then those of the current state.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : controller_->transitions()) {
            const bool fromAny = t.from == AnimatorTransition::kAnyState;
            if (pass == 0 ? !fromAny : t.from != current_) continue;
            if (fromAny && t.to == current_ && !t.canTransitionToSelf) continue;
            if (!exitReached(t, before, after)) continue;
            // With no conditions this is true, so the exit time alone decides.
            if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return holds(c); })) continue;
            // Only the transition taken uses up its triggers; one that fails leaves them set for
            // others. The index is valid here because holds refuses a negative one.
            for (const auto& c : t.conditions)
                if (controller_->parameters()[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
                    values_[size_t(c.parameter)] = 0;
            // Time beyond the exit is not carried over: the new state starts at 0.
            enter(t.to, 0);
            applyPose(states[size_t(t.to)]);
            return;
        }
    }
    applyPose(st);
}

void Animator::applyPose(const AnimatorState& state) {
    if (!state.pose || (posesOnlyDrawn && !runtime().presenting())) return;
    const StatePose& pose = *state.pose;
    double n = stateTime_ / state.length;
    double p = state.loop ? n - std::floor(n) : std::clamp(n, 0.0, 1.0);
    // Folds the pass so the pose goes out and back: 0.25 and 0.75 both give 0.5.
    if (pose.pingPong) p = p < 0.5 ? 2 * p : 2 - 2 * p;
    if (!state.loop && pose.pingPong && n >= 1.0) p = 0;
    const float e = static_cast<float>(0.5 - 0.5 * std::cos(p * 3.141592653589793));  // ease in and out
    Transform& tr = transform();
    // Angles are blended before the conversion, so a turn from 0 to 270 degrees goes the long way
    // round. Rotation and position each need both ends and are otherwise left alone.
    if (pose.fromEuler && pose.toEuler) tr.setLocalRotation(eulerToQuat(*pose.fromEuler + (*pose.toEuler - *pose.fromEuler) * e));
    if (pose.fromPosition && pose.toPosition) tr.setLocalPosition(*pose.fromPosition + (*pose.toPosition - *pose.fromPosition) * e);
}

}  // namespace kb

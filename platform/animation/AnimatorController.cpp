/*
 * Builds the description that an Animator plays: parameters, states and the transitions between
 * them. States and parameters are looked up by name while building and stored as indices, so they
 * must be added before the transitions and conditions that use them. A mistake is logged and
 * building goes on, with the faulty part ignored, replaced by a default or made unable to fire.
 * addTransition hands back an editor whose chained calls fill in that one transition.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace kb {
namespace {

// Accepts the pairs that Animator::holds can evaluate for each type; an Int takes the two equality
// modes as well as Greater and Less.
bool conditionFits(AnimatorParameterType type, ConditionMode mode) {
    switch (type) {
        case AnimatorParameterType::Bool: return mode == ConditionMode::If || mode == ConditionMode::IfNot;
        case AnimatorParameterType::Trigger: return mode == ConditionMode::If;
        case AnimatorParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
        case AnimatorParameterType::Int: return mode != ConditionMode::If && mode != ConditionMode::IfNot;
    }
    return false;
}

}  // namespace

AnimatorController& AnimatorController::addParameter(const std::string& name, AnimatorParameterType type,
                                                     float initial) {
    // The first declaration stays, with its type and default.
    if (parameterIndex(name) >= 0) {
        logError("animator controller '" + name_ + "': parameter \"" + name + "\" declared twice");
        return *this;
    }
    parameters_.push_back({name, type, initial});
    return *this;
}

// Every type keeps its default in one float, so a bool becomes 1 or 0.
AnimatorController& AnimatorController::addBool(const std::string& name, bool initial) {
    return addParameter(name, AnimatorParameterType::Bool, initial ? 1.f : 0.f);
}
AnimatorController& AnimatorController::addFloat(const std::string& name, float initial) {
    return addParameter(name, AnimatorParameterType::Float, initial);
}
AnimatorController& AnimatorController::addInt(const std::string& name, int initial) {
    return addParameter(name, AnimatorParameterType::Int, static_cast<float>(initial));
}
AnimatorController& AnimatorController::addTrigger(const std::string& name) {
    return addParameter(name, AnimatorParameterType::Trigger, 0.f);
}

AnimatorState& AnimatorController::addState(const std::string& name, float length, bool loop) {
    // The any-state name is reserved; a state called that could not be told apart in
    // addTransition.
    if (stateIndex(name) >= 0 || name == kAnyStateName) {
        logError("animator controller '" + name_ + "': state \"" + name + "\" declared twice");
        // The caller gets a blank spare state, so it can go on setting fields without touching the
        // state that already has the name. It is blanked on each rejection.
        discardedState_ = AnimatorState{};
        return discardedState_;
    }
    // Written as a negation so that NaN is caught too. Animator divides by the length, so zero
    // must not get through.
    if (!(length > 0) || !std::isfinite(length)) {
        logError("animator controller '" + name_ + "': state \"" + name + "\" needs a positive length; using 1 s");
        length = 1.f;
    }
    AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    states_.push_back(std::move(s));
    return states_.back();
}

// The any-state name works only as the source: addState refuses it, so as a target it is unknown
// and the transition is dropped.
AnimatorController::TransitionEditor AnimatorController::addTransition(std::string_view from, std::string_view to) {
    int f = from == kAnyStateName ? AnimatorTransition::kAnyState : stateIndex(from);
    int t = stateIndex(to);
    if ((f < 0 && from != kAnyStateName) || t < 0) {
        logError("animator controller '" + name_ + "': transition " + std::string(from) + " -> " + std::string(to) +
                 " names an unknown state; dropped");
        // Index -1 turns the chained calls that follow into no-ops, so the one error above is all
        // that gets logged.
        return TransitionEditor(*this, -1);
    }
    AnimatorTransition tr;
    tr.from = f;
    tr.to = t;
    transitions_.push_back(std::move(tr));
    return TransitionEditor(*this, static_cast<int>(transitions_.size()) - 1);
}

// The state must already exist; an unknown name leaves the earlier default in place.
void AnimatorController::setDefaultState(std::string_view name) {
    int i = stateIndex(name);
    if (i < 0) {
        logError("animator controller '" + name_ + "': no state \"" + std::string(name) + "\" to make the default");
        return;
    }
    defaultState_ = i;
}

int AnimatorController::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Transition editor ------------------------------------------------------------

AnimatorTransition* AnimatorController::TransitionEditor::target() const {
    // Resolved from the index on each call, so an editor still finds its transition after
    // transitions_ has grown.
    return index_ >= 0 ? &owner_.transitions_[static_cast<size_t>(index_)] : nullptr;
}

// Conditions add up and must all hold. Alternatives need a transition each, and the order of
// adding decides which is tried first.
AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::add(std::string_view parameter,
                                                                                 ConditionMode mode, float threshold) {
    AnimatorTransition* t = target();
    if (!t) return *this;
    int p = owner_.parameterIndex(parameter);
    if (p < 0) {
        logError("animator controller '" + owner_.name_ + "': condition on unknown parameter \"" +
                 std::string(parameter) + "\" (never true)");
    } else if (!conditionFits(owner_.parameters_[static_cast<size_t>(p)].type, mode)) {
        logError("animator controller '" + owner_.name_ + "': condition does not suit parameter \"" +
                 std::string(parameter) + "\" (never true)");
        p = -1;
    }
    // A rejected condition is stored with parameter -1 instead of being left out. Leaving it out
    // would let the transition fire on its remaining conditions alone.
    t->conditions.push_back({p, mode, threshold});
    return *this;
}

AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::ifTrue(std::string_view p) {
    return add(p, ConditionMode::If, 0);
}
AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::ifFalse(std::string_view p) {
    return add(p, ConditionMode::IfNot, 0);
}
// Stores the same condition as ifTrue. The parameter's type, not this call, decides whether
// Animator clears the value when the transition is taken.
AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::trigger(std::string_view p) {
    return add(p, ConditionMode::If, 0);
}
// The comparison is strict: a value equal to v does not pass.
AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::greater(std::string_view p, float v) {
    return add(p, ConditionMode::Greater, v);
}
AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::less(std::string_view p, float v) {
    return add(p, ConditionMode::Less, v);
}
AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::equals(std::string_view p, int v) {
    return add(p, ConditionMode::Equals, static_cast<float>(v));
}
AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::notEqual(std::string_view p, int v) {
    return add(p, ConditionMode::NotEqual, static_cast<float>(v));
}
AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::exitTime(float normalizedTime) {
    if (AnimatorTransition* t = target()) {
        t->hasExitTime = true;
        // A negative time becomes 0, and a non-finite one becomes 1, the end of the first pass.
        t->exitTime = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.f) : 1.f;
    }
    return *this;
}
// Animator checks this only for any-state transitions; one added from a state to itself is taken
// regardless.
AnimatorController::TransitionEditor& AnimatorController::TransitionEditor::toSelf(bool allowed) {
    if (AnimatorTransition* t = target()) t->canTransitionToSelf = allowed;
    return *this;
}

}  // namespace kb

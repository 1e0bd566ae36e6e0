#pragma once
// The shared description of an animator, built by content as data: its
// parameters, its states and the transitions between them. Many animators
// (every passenger, every door) share one controller; each keeps its own
// runtime state in its Animator component.
//
// Build order: declare the parameters, then the states, then the transitions
// (a transition names states and its conditions name parameters; names are
// resolved when they are added, and an unknown one is an error line).

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/math/Math.h"

namespace kb {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0.f;  ///< bools and triggers: non-zero is set; ints: rounded
};

/// How a condition compares its parameter with the threshold.
enum class ConditionMode {
    If,        ///< bool is true, or trigger is set
    IfNot,     ///< bool is false
    Greater,   ///< float or int above threshold
    Less,      ///< float or int below threshold
    Equals,    ///< int equals threshold
    NotEqual,  ///< int differs from threshold
};

struct AnimatorCondition {
    int parameter = -1;  ///< index into the controller's parameters; -1: never true
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

/// A transform motion a state plays on the animator's own object: its local
/// rotation and/or position goes from one pose to another over the state's
/// progress (wipers swinging, a barrier lifting, a door sliding).
struct StatePose {
    std::optional<Vec3> fromEuler, toEuler;        ///< local Euler degrees
    std::optional<Vec3> fromPosition, toPosition;  ///< local position
    /// Each length of the state goes there and back again (wipers).
    bool pingPong = false;
};

/// An operation sent as a message to the animator's object when the state's
/// normalised time passes a point (the last frame of a transition, say).
struct StateEvent {
    float normalizedTime = 1.f;
    std::string operation;
    Arg arg;
};

struct AnimatorState {
    std::string name;
    float length = 1.f;  ///< seconds of one pass at speed 1
    bool loop = false;
    float speed = 1.f;
    std::optional<StatePose> pose;
    std::vector<StateEvent> events;
};

struct AnimatorTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;  ///< state index, or kAnyState
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state at which the transition may leave.
    float exitTime = 1.f;
    /// For "any state" transitions: may fire while already in the target state.
    bool canTransitionToSelf = false;
};

class AnimatorController;
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

class AnimatorController {
public:
    /// Name of the pseudo-state whose transitions apply from every state.
    static constexpr std::string_view kAnyStateName = "Any State";

    /// Fluent editor of one transition, returned by addTransition.
    class TransitionEditor {
    public:
        TransitionEditor& ifTrue(std::string_view parameter);
        TransitionEditor& ifFalse(std::string_view parameter);
        TransitionEditor& trigger(std::string_view parameter);
        TransitionEditor& greater(std::string_view parameter, float threshold);
        TransitionEditor& less(std::string_view parameter, float threshold);
        TransitionEditor& equals(std::string_view parameter, int value);
        TransitionEditor& notEqual(std::string_view parameter, int value);
        TransitionEditor& exitTime(float normalizedTime);
        TransitionEditor& toSelf(bool allowed = true);

    private:
        friend class AnimatorController;
        TransitionEditor(AnimatorController& owner, int index) : owner_(owner), index_(index) {}
        TransitionEditor& add(std::string_view parameter, ConditionMode mode, float threshold);
        AnimatorTransition* target() const;
        AnimatorController& owner_;
        int index_;  // -1 when the transition was refused
    };

    explicit AnimatorController(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    AnimatorController& addBool(const std::string& name, bool initial = false);
    AnimatorController& addFloat(const std::string& name, float initial = 0.f);
    AnimatorController& addInt(const std::string& name, int initial = 0);
    AnimatorController& addTrigger(const std::string& name);

    /// Adds a state (the first one added is the default state) and returns it
    /// for further settings (the reference stays valid as more states are added). A repeated name is an error line; the first stays.
    AnimatorState& addState(const std::string& name, float length = 1.f, bool loop = false);
    /// Adds a transition between two states by name; from may be kAnyStateName.
    /// An unknown state name is an error line and the transition is dropped.
    TransitionEditor addTransition(std::string_view from, std::string_view to);
    /// Makes a state the default (entry) state; unknown name: error line.
    void setDefaultState(std::string_view name);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    /// Index of a parameter or state by name, -1 when absent.
    int parameterIndex(std::string_view name) const;
    int stateIndex(std::string_view name) const;

private:
    AnimatorController& addParameter(const std::string& name, AnimatorParameterType type, float initial);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    AnimatorState discardedState_;  // handed out for a refused duplicate, never used
    int defaultState_ = 0;
};

}  // namespace kb

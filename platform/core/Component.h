#pragma once
// Base class of every behaviour: engine pieces (colliders, widgets, cameras) and
// the game's own controllers. A subclass overrides only the hooks it uses.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Arg.h"
#include "platform/core/Handle.h"
#include "platform/core/Operations.h"
#include "platform/core/Sequence.h"

namespace kb {

class GameObject;
class Transform;
class Runtime;
class Collider;
struct Collision;

/// Declares a component class's own type name and which per-frame and contact
/// hooks it overrides (the runtime and physics call a hook only on classes
/// that have it). Put it
/// first in the body of every class that objects carry; addComponent refuses
/// a class that does not declare itself, so a subclass can never run under
/// its parent's name and hooks.
#define KB_COMPONENT(ClassName)                                                                        \
public:                                                                                                \
    using KbSelf = ClassName;                                                                          \
    static constexpr std::string_view kTypeName = #ClassName;                                          \
    std::string_view typeName() const override { return kTypeName; }                                  \
    static constexpr unsigned kbHookMask() {                                                           \
        using Base = ::kb::Component;                                                                  \
        return (std::is_same_v<decltype(&KbSelf::onUpdate), void (Base::*)()> ? 0u : Base::kUpdateHook) | \
               (std::is_same_v<decltype(&KbSelf::onLateUpdate), void (Base::*)()> ? 0u                  \
                                                                                   : Base::kLateUpdateHook) | \
               (std::is_same_v<decltype(&KbSelf::onFixedUpdate), void (Base::*)()> ? 0u                 \
                                                                                    : Base::kFixedUpdateHook) | \
               (KbSelf::kbFeedsDrawingOnly ? Base::kDrawingOnlyHooks : 0u) |                           \
               (std::is_same_v<decltype(&KbSelf::onTriggerEnter), void (Base::*)(::kb::Collider&)> &&   \
                        std::is_same_v<decltype(&KbSelf::onTriggerStay), void (Base::*)(::kb::Collider&)> && \
                        std::is_same_v<decltype(&KbSelf::onTriggerExit), void (Base::*)(::kb::Collider&)>   \
                    ? 0u                                                                               \
                    : Base::kTriggerHooks) |                                                           \
               (std::is_same_v<decltype(&KbSelf::onCollisionEnter),                                    \
                               void (Base::*)(const ::kb::Collision&)> &&                              \
                        std::is_same_v<decltype(&KbSelf::onCollisionStay),                             \
                                       void (Base::*)(const ::kb::Collision&)> &&                      \
                        std::is_same_v<decltype(&KbSelf::onCollisionExit),                             \
                                       void (Base::*)(const ::kb::Collision&)>                         \
                    ? 0u                                                                               \
                    : Base::kCollisionHooks);                                                          \
    }                                                                                                  \
                                                                                                       \
private:

/// Put after KB_COMPONENT in a class whose onUpdate and onLateUpdate only feed
/// drawing (particles, shadow ranges, camera framing, walk poses): the runtime
/// skips those two hooks while nothing draws its frames (Runtime::presenting),
/// so a headless run does not pay for them. Nothing that game logic reads may
/// come from them, and they must pick up from the current state when drawing
/// starts again. onFixedUpdate and the other hooks always run.
#define KB_DRAWING_ONLY                                   \
public:                                                   \
    static constexpr bool kbFeedsDrawingOnly = true;      \
                                                          \
private:

/// A class that objects can carry: a component that starts with its own
/// KB_COMPONENT (one inherited from a parent class does not count).
template <class T>
concept DeclaresComponentType = requires {
    typename T::KbSelf;
    { T::kbHookMask() } -> std::same_as<unsigned>;
} && std::is_same_v<typename T::KbSelf, T>;

/// A behaviour attached to a GameObject. Owned by its object; referenced by Handle.
class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    /// The class name given by KB_COMPONENT (used in log lines).
    virtual std::string_view typeName() const = 0;
    /// Which of onUpdate, onLateUpdate and onFixedUpdate the class overrides
    /// (KB_COMPONENT works it out from the class; addComponent records it).
    static constexpr unsigned kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4;
    /// Set for a class marked KB_DRAWING_ONLY (its onUpdate and onLateUpdate only feed drawing).
    static constexpr unsigned kDrawingOnlyHooks = 8;
    /// The class overrides a trigger hook (enter, stay or exit) / a collision hook:
    /// contacts are delivered only to components that have one.
    static constexpr unsigned kTriggerHooks = 16, kCollisionHooks = 32;
    static constexpr bool kbFeedsDrawingOnly = false;
    unsigned hookMask() const { return hooks_; }
    /// The operations this class offers by name (none unless overridden).
    virtual const OperationTable& operations() const { return OperationTable::empty(); }

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Runtime& runtime() const;

    /// The component's own enabled flag.
    bool enabled() const { return enabled_; }
    /// Enables or disables; onEnable/onDisable run when the object is active.
    void setEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Destruction has been requested (it happens at the end of the frame).
    bool destroyRequested() const { return destroyRequested_; }

    /// Calls one of this class's operations by name now. False (and an error
    /// line) when the class has no such operation.
    bool call(std::string_view operation, const Arg& arg = {});
    /// Schedules an operation after delay game seconds.
    void invoke(std::string_view operation, double delay);
    /// Schedules an operation after delay, then every period game seconds.
    void invokeRepeating(std::string_view operation, double delay, double period);
    /// True while a delayed or repeating call of that name is scheduled.
    bool isInvoking(std::string_view operation) const;
    /// True while any delayed or repeating call is scheduled on this component.
    bool isInvoking() const;
    void cancelInvoke(std::string_view operation);
    void cancelInvoke();

    /// Starts a timed sequence; it runs now up to its first wait.
    void startSequence(std::string_view name, Sequence sequence);
    void stopSequence(std::string_view name);
    void stopAllSequences();
    /// True while a sequence of that name is running on this component.
    bool isSequenceRunning(std::string_view name) const;

protected:
    /// Once, when the component first is on an active object (after the whole
    /// template or scene it belongs to has been built).
    virtual void onCreate() {}
    /// Each time the component becomes active and enabled.
    virtual void onEnable() {}
    /// Once, before the first per-frame or physics call.
    virtual void onStart() {}
    virtual void onUpdate() {}
    /// After every component's onUpdate, delayed calls and sequences of the frame.
    virtual void onLateUpdate() {}
    /// Each fixed physics step, before the physics world steps.
    virtual void onFixedUpdate() {}
    /// Each time the component stops being active and enabled.
    virtual void onDisable() {}
    /// When the component is destroyed (only if onCreate ran).
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionStay(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend struct ComponentHooks;
    friend class ComponentRegistry;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // onCreate has run
    bool started_ = false;     // onStart has run
    bool live_ = false;        // onEnable ran without a matching onDisable
    bool destroyRequested_ = false;
    bool awaitingCreate_ = false;  // held back until the builder that made it finishes
    bool removed_ = false;         // destroyed; about to leave the runtime's lists
    unsigned hooks_ = 0;           // kUpdateHook | ..., from the class's KB_COMPONENT
    unsigned long long serial_ = 0;  // creation order, for the per-type lists
    std::uint64_t kinds_ = 0;        // per-type lists the class belongs to (ComponentRegistry)
    std::uint64_t listed_ = 0;       // ... the ones it is in now
    std::uint64_t inList_ = 0;       // ... the ones holding an entry for it (one that left may linger)
};

/// Lets engine subsystems (physics, UI events) call the protected hooks.
struct ComponentHooks {
    static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
    static void triggerStay(Component& c, Collider& other) { c.onTriggerStay(other); }
    static void triggerExit(Component& c, Collider& other) { c.onTriggerExit(other); }
    static void collisionEnter(Component& c, const Collision& col) { c.onCollisionEnter(col); }
    static void collisionStay(Component& c, const Collision& col) { c.onCollisionStay(col); }
    static void collisionExit(Component& c, const Collision& col) { c.onCollisionExit(col); }
};

}  // namespace kb

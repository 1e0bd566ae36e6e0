#pragma once
// An engine service that lives in the runtime and joins the frame loop
// (physics, input, audio, UI events). Created on first use by Runtime::get<T>().

namespace kb {

class Runtime;

/// Base of the runtime's services. Each hook runs at its place in the frame order.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// Each fixed step, after every component's onFixedUpdate.
    virtual void fixedStep(double /*dt*/) {}
    /// Each frame, after the start pass and before any onUpdate (input, UI events).
    virtual void beforeUpdate() {}
    /// Each frame, after onLateUpdate and before deferred destruction.
    virtual void lateFrame() {}
    /// Each frame, last of all (after destruction and any scene change).
    virtual void endFrame() {}
    /// A scene is about to be built (the old one is gone): per-scene state goes back to its defaults.
    virtual void sceneOpening() {}
};

}  // namespace kb

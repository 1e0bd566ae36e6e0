#pragma once
// Engine pieces that act inside the physics step (the vehicle package) listen
// to it: before, to hand Bullet their inputs, and after, to read the result.

namespace kb {

/// Called by PhysicsWorld around each Bullet step, in registration order.
class PhysicsStepListener {
public:
    virtual ~PhysicsStepListener() = default;
    /// After transforms were synced into Bullet, before it steps.
    virtual void beforePhysicsStep(float dt) = 0;
    /// After the step and the write-back of body poses, before contact events.
    virtual void afterPhysicsStep(float dt) = 0;
};

}  // namespace kb

#pragma once
// Tweens: a component that turns its object's local rotation toward target
// Euler angles over a time, eased, once, repeating or ping-ponging back and
// forth for ever. Start one with Tween::rotateTo; kill it to stop it where it is.

#include <functional>

#include "platform/animation/Easing.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {

class GameObject;

enum class TweenLoop {
    Once,      ///< runs once, then the tween removes itself
    Restart,   ///< jumps back to the start after each pass
    PingPong,  ///< runs there and back again, for ever
};

class Tween : public Component {
    KB_COMPONENT(Tween)
public:
    /// Local Euler angles (degrees) to turn to. Each axis takes the short way round.
    Vec3 targetLocalEuler{0, 0, 0};
    /// Seconds of one pass (0 or less: jumps to the target on its first step).
    double duration = 1.0;
    Ease ease = Ease::InOutSine;
    TweenLoop loop = TweenLoop::Once;
    /// Seconds to wait before moving.
    double delay = 0.0;
    /// Runs on real time, so it keeps moving behind a paused overlay.
    bool ignoreTimeScale = false;
    /// Called when a Once tween arrives (not for looping tweens).
    std::function<void()> onComplete;

    /// Adds a rotation tween to an object and returns it (running from its next frame).
    static Handle<Tween> rotateTo(GameObject& object, const Vec3& localEuler, double seconds,
                                  Ease ease = Ease::InOutSine, TweenLoop loop = TweenLoop::Once);
    /// Kills every tween on an object.
    static void killAll(GameObject& object);

    /// Stops the tween where it is and removes it.
    void kill();
    bool isRunning() const { return !killed_; }
    /// Seconds the tween has moved so far (after its delay).
    double elapsed() const { return elapsed_; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    /// Progress of the current pass 0..1 before easing, after ping-pong folding.
    double passProgress() const;

    Vec3 from_{0, 0, 0};
    Vec3 delta_{0, 0, 0};
    double waited_ = 0;
    double elapsed_ = 0;
    bool killed_ = false;
};

}  // namespace kb

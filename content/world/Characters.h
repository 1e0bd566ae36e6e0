#pragma once
// The city's people: figures with head and hair, torso and arms, legs and
// shoes, in varied tops, trousers, skin and hair colours, that
// walk on a navigation agent and have walk and sit animator states. A level's
// passengers are drawn from a pool of them waiting at its pickup stop.

#include "platform/animation/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace content {

/// Walking speed of the people, metres per second.
inline constexpr float kCharacterWalkSpeed = 1.4f;
/// How close to its goal a person stops, on the ground plane.
inline constexpr float kCharacterStoppingDistance = 0.3f;

/// The people's animator: float "Speed" blends idle and walking, bool "Sit"
/// seats the figure. States "Idle", "Walk", "Sit".
kb::AnimatorControllerPtr characterAnimator();

/// Builds a person standing at the parent's origin: the object walks on its
/// NavAgent (disabled until sent), its "Figure" child carries the animator.
/// variant picks clothes, skin and height (any integer).
kb::GameObject& buildCharacter(kb::Runtime& rt, kb::Transform* parent, int variant, const std::string& name);

}  // namespace content

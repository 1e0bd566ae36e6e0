#pragma once
// The result of a line cast.

#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {

class Collider;
class GameObject;
class Rigidbody;

/// Where a line cast first met a collider.
struct RaycastHit {
    Vec3 point{0};                ///< world position of the hit
    Vec3 normal{0, 1, 0};         ///< surface normal at the hit, facing the cast's start
    float distance = 0;           ///< from the cast's start to the point
    Handle<Collider> collider;    ///< the collider hit
    Handle<Rigidbody> rigidbody;  ///< its body (empty for a static collider)
};

/// Every layer, for line casts that do not filter.
inline constexpr int kAllLayers = -1;

/// Whether a line cast stops at trigger volumes.
enum class TriggerQuery { Ignore, Collide };

/// What a line cast tests against.
struct LineCastOptions {
    int layerMask = kAllLayers;                 ///< bit n set: objects on layer n count
    TriggerQuery triggers = TriggerQuery::Ignore;
    const GameObject* ignore = nullptr;         ///< colliders on this object or below it are skipped
};

}  // namespace kb

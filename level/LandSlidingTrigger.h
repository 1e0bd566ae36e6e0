#pragma once
// A landslide: when the player's bus drives into the trigger volume, the rocks
// (kinematic until then) are handed to the physics and fall onto the road.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Rigidbody;
}

namespace kerbside {

class LandSlidingTrigger : public kb::Component {
    KB_COMPONENT(LandSlidingTrigger)
public:
    std::vector<kb::Handle<kb::Rigidbody>> Stone;  ///< the rocks

protected:
    void onTriggerEnter(kb::Collider& other) override;
};

}  // namespace kerbside

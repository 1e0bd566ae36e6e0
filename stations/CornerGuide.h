#pragma once
// The line under the clock that tells the driver, while the bus touches some
// but not all four corner markers of an armed bay, which corners are still
// open and which way to move for them ("Front left, front right: creep
// forward (tap W)"). It reads where each open marker lies beside the bus's
// body, so it says exactly what the markers' own rule needs.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Text.h"

namespace kerbside {

class CornerGuide : public kb::Component {
    KB_COMPONENT(CornerGuide)
public:
    kb::Handle<kb::GameObject> Panel;  ///< shown while the guide has something to say
    kb::Handle<kb::Text> Label;

    /// A marker the bus does not touch, as the bus sees it.
    struct OpenCorner {
        std::string name;         ///< "front left" ...
        kb::Vec3 offset{0};       ///< its centre from the body's centre, in the bus's frame
        float halfSize = 0.f;     ///< half its width (the bay's tolerance)
    };
    /// The advice for the open corners of a body with these half extents
    /// (x across, z along); "" when none is open.
    static std::string advice(const std::vector<OpenCorner>& open, kb::Vec2 bodyHalf);
    /// "front left" for the marker object "MarkerFrontLeft"; "corner" for any other name.
    static std::string cornerName(const std::string& markerObject);

    /// The text shown now ("" while hidden).
    const std::string& shown() const { return shown_; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    /// The bus's body: its first box that is no trigger.
    kb::BoxCollider* bodyOf(kb::GameObject& bus);

    std::string shown_;
    // The bus's boxes in order, kept while it is the same bus with the same
    // number of components (a walk with dynamic_cast over dozens each frame).
    kb::Handle<kb::GameObject> boxesOf_;
    size_t boxesFromComponents_ = 0;
    std::vector<kb::Handle<kb::BoxCollider>> boxes_;
};

}  // namespace kerbside

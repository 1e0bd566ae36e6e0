#pragma once
// Near an armed bay the chase view rises and pulls back so that the bus and
// the whole bay stay in frame while the player lines up; away from bays it
// leaves the driving camera's own pose untouched. It sits on the camera rig
// after the package's DrivingCamera and runs after it, blending from the
// chase pose the package set this frame, on game time.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {
class DrivingCamera;
}

namespace kerbside {

class ParkingBay;

class BayApproachView : public kb::Component {
    KB_COMPONENT(BayApproachView)
    KB_DRAWING_ONLY
public:
    float engageDistance = 44.f;   ///< metres from the bus to an armed bay's centre where the view rises (about where the bus starts to hide the bay from the chase view)
    float releaseDistance = 54.f;  ///< and where it gives the chase view back (hysteresis)
    float pitch = 50.f;            ///< degrees the approach view looks down
    float blendRate = 2.5f;        ///< per second of game time
    float margin = 1.12f;          ///< room round the framed points
    float clearBelow = 0.2f;       ///< share of the screen's height kept clear at the bottom (the dashboard)
    float clearAbove = 0.25f;      ///< and at the top (the clock's row and the parking row under it)

    /// A camera pose that shows every point: looking along `heading` (its
    /// horizontal part), pitched down, as near as it can be with every point in
    /// the field of view narrowed by `margin`, keeping the points out of the
    /// bottom `clearBelow` and the top `clearAbove` (shares of the height).
    struct Pose {
        kb::Vec3 position{0};
        kb::Quat rotation{1, 0, 0, 0};
    };
    static Pose frame(const std::vector<kb::Vec3>& points, const kb::Vec3& heading, float pitchDegrees,
                      float verticalFovDegrees, float aspect, float margin, float clearBelow = 0.f,
                      float clearAbove = 0.f);

    /// 0 = the plain chase view, 1 = the full approach view.
    float weight() const { return weight_; }
    /// Whether an armed bay is near enough that the view is (or is moving) up.
    bool engaged() const { return framed_.get() != nullptr; }
    /// The bay being framed, if any.
    ParkingBay* framedBay() const { return framed_.get(); }
    /// What the approach view kept in frame this frame: the bus's box corners
    /// and the bay's corner markers (empty while the plain chase view shows).
    const std::vector<kb::Vec3>& framedPoints() const { return points_; }

protected:
    void onLateUpdate() override;

private:
    ParkingBay* nearestArmedBay(const kb::Vec3& from, float within) const;
    void collectPoints(const kb::GameObject& bus, const ParkingBay& bay);

    kb::Handle<ParkingBay> framed_;  // the armed bay near the bus
    kb::Handle<ParkingBay> shown_;   // the bay the view frames while it blends (in or out)
    std::vector<kb::Vec3> points_;
    float weight_ = 0.f;
};

}  // namespace kerbside

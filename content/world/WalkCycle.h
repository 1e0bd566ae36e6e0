#pragma once
// A person's steps: the figure is built in a few poses from one leg forward
// to the other, and this picks the pose from the distance the person has
// walked, so the feet keep pace with the ground at any speed and stop with
// the walker. The look only: the walk itself is the navigation agent's.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace content {

class WalkCycle : public kb::Component {
    KB_COMPONENT(WalkCycle)
    KB_DRAWING_ONLY
public:
    /// The poses from left leg forward to right leg forward; the middle one stands.
    std::vector<kb::MeshPtr> poses;
    kb::Handle<kb::MeshRenderer> body;
    float strideLength = 1.4f;  ///< metres walked in one cycle (two steps)
    float restAfter = 0.2f;     ///< game seconds without moving before the figure stands

    /// The pose shown (index into poses).
    int pose() const { return pose_; }

protected:
    void onLateUpdate() override;
    void onEnable() override { placed_ = false; }

private:
    bool placed_ = false;
    kb::Vec3 last_{0};
    double phase_ = 0;  // cycles walked, 0..1
    double still_ = 0;  // game seconds without moving
    int pose_ = -1;
};

}  // namespace content

#pragma once
// A box collider: an axis-aligned box in the object's frame.

#include "platform/physics/Collider.h"

namespace kb {

class BoxCollider : public Collider {
    KB_COMPONENT(BoxCollider)
public:
    BoxCollider() = default;
    BoxCollider(const Vec3& centre, const Vec3& size) : centre_(centre), size_(size) {}

    const Vec3& centre() const { return centre_; }
    void setCentre(const Vec3& c) { centre_ = c; shapeChanged(); }
    /// Full edge lengths before the object's scale.
    const Vec3& size() const { return size_; }
    void setSize(const Vec3& s) { size_ = s; shapeChanged(); }

    ShapeDesc shape() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Box;
        d.centre = centre_;
        d.size = size_;
        return d;
    }

private:
    Vec3 centre_{0};
    Vec3 size_{1};
};

}  // namespace kb

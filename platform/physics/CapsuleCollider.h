#pragma once
// A capsule collider: a cylinder with round caps along one local axis
// (walking characters use the upright one).

#include "platform/physics/Collider.h"

namespace kb {

class CapsuleCollider : public Collider {
    KB_COMPONENT(CapsuleCollider)
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Axis axis = Y, const Vec3& centre = Vec3(0))
        : centre_(centre), radius_(radius), height_(height), axis_(axis) {}

    const Vec3& centre() const { return centre_; }
    void setCentre(const Vec3& c) { centre_ = c; shapeChanged(); }
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; shapeChanged(); }
    /// End to end, caps included; never less than twice the radius.
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; shapeChanged(); }
    Axis axis() const { return axis_; }
    void setAxis(Axis a) { axis_ = a; shapeChanged(); }

    ShapeDesc shape() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Capsule;
        d.centre = centre_;
        d.radius = radius_;
        d.height = height_;
        d.axis = axis_;
        return d;
    }

private:
    Vec3 centre_{0};
    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis axis_ = Y;
};

}  // namespace kb

/*
 * Describes a sphere as plain numbers; both setters store the new value before calling
 * shapeChanged, so a shape() call made from there already reads it.
 */
#pragma once
// A sphere collider.

#include "platform/physics/Collider.h"

namespace kb {

class SphereCollider : public Collider {
    KB_COMPONENT(SphereCollider)
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vec3& centre = Vec3(0)) : centre_(centre), radius_(radius) {}

    const Vec3& centre() const { return centre_; }
    void setCentre(const Vec3& c) { centre_ = c; shapeChanged(); }
    /// Radius before the object's scale (the largest scale axis applies).
    float radius() const { return radius_; }
    void setRadius(float r) { radius_ = r; shapeChanged(); }

    // Fills in kind, centre and radius only; size, height and the mesh pointers keep their
    // defaults.
    ShapeDesc shape() const override {
        ShapeDesc d;
        d.kind = ShapeDesc::Kind::Sphere;
        d.centre = centre_;
        d.radius = radius_;
        return d;
    }

private:
    Vec3 centre_{0};
    float radius_ = 0.5f;
};

}  // namespace kb

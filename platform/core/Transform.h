#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, and the
// object's place in the hierarchy (children in order).
//
// The world pose is cached: reading it computes it once from the parent's
// (cached) world pose, and every change of a local pose or of a parent marks
// the object and everything below it stale. worldChangeStamp() lets a system
// that mirrors world poses (physics) tell cheaply whether one may have moved.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"

namespace kb {

class GameObject;

/// The pose and hierarchy links of one GameObject. Owned by the object.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Hierarchy ---------------------------------------------------------------
    Transform* parent() const { return parent_; }
    /// Re-parents (nullptr: to the scene root). With keepWorldPose the world
    /// position, rotation and scale stay; without, the local ones stay.
    void setParent(Transform* parent, bool keepWorldPose = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The child at index, or nullptr when out of range.
    Transform* child(int index) const;
    /// A descendant by name or by a path of names ("Body/Door"), inactive ones
    /// included; nullptr when absent.
    Transform* find(std::string_view path) const;
    /// The top of this object's hierarchy.
    Transform& root();
    const Transform& root() const;
    /// True when this is other or below it.
    bool isChildOf(const Transform& other) const;
    int siblingIndex() const;
    void setSiblingIndex(int index);

    // Local pose --------------------------------------------------------------
    const Vec3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    const Quat& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q) { storeLocalRotation(glm::normalize(q)); }
    const Vec3& localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 localEulerAngles() const { return quatToEuler(localRotation_); }
    void setLocalEulerAngles(const Vec3& deg) { storeLocalRotation(eulerToQuat(deg)); }

    // World pose --------------------------------------------------------------
    Vec3 position() const { return world().position; }
    void setPosition(const Vec3& p);
    Quat rotation() const { return world().rotation; }
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const { return quatToEuler(rotation()); }
    void setEulerAngles(const Vec3& deg) { setRotation(eulerToQuat(deg)); }
    /// Approximate world scale (product of local scales; exact without skew).
    Vec3 lossyScale() const { return world().scale; }
    void setPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }

    Mat4 localToWorldMatrix() const { return world().matrix; }
    Mat4 worldToLocalMatrix() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }

    /// Moves by a world-space offset.
    void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
    /// Rotates by Euler degrees about the object's own axes.
    void rotate(const Vec3& eulerDeg) { setLocalRotation(localRotation_ * eulerToQuat(eulerDeg)); }
    /// Turns forward toward a world point.
    void lookAt(const Vec3& target, const Vec3& up = kUp);

    /// A number that moves on whenever the world pose (position, rotation or
    /// scale) may have changed since it was read: a local pose set here or on
    /// any ancestor, or a change of parent here or above. Equal stamps from
    /// the same transform mean an unchanged world pose. Reading it brings the
    /// cached world pose up to date.
    std::uint64_t worldChangeStamp() const {
        world();
        return stamp_;
    }
    /// A number that moves on whenever a local pose is set on this transform
    /// or anything below it, or setParent moves something into, out of or
    /// within the subtree. Unchanged, no world pose and no parent in the
    /// subtree can have changed.
    std::uint64_t subtreeChangeStamp() const { return treeStamp_; }

private:
    friend class GameObject;
    friend class Runtime;

    struct WorldPose {
        Mat4 matrix{1};
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };
    const WorldPose& world() const {
        if (stale_) refreshWorld();
        return world_;
    }
    void refreshWorld() const;
    void storeLocalRotation(const Quat& q);
    /// Marks this transform and everything below it stale. A stale transform's
    /// subtree is stale already, so the walk stops there.
    void poseChanged();
    /// Moves the subtree stamps of this transform and every ancestor on.
    void subtreeChanged();
    /// A local pose changed to new numbers.
    void localChanged() {
        poseChanged();
        subtreeChanged();
    }

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    // The cached world pose; valid while !stale_. A fresh transform is stale.
    mutable WorldPose world_;
    mutable bool stale_ = true;
    std::uint64_t stamp_ = 0;      // moves on each time the cache goes stale
    std::uint64_t treeStamp_ = 0;  // moves on with every change in the subtree
};

}  // namespace kb

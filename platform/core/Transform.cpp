/*
 * Links transforms into a tree and derives world poses from local ones. A setter stores a local
 * pose, marks this transform and its descendants stale, and moves the subtree stamps on up to the
 * root; the next world read recomputes what is stale, parents first. World-space setters convert
 * into the parent's space and go through the same local setters.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace kb {

Transform* Transform::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Siblings may share a name, so the search backtracks: for "Body/Door", a first "Body" without a
// "Door" is passed over and the next "Body" is tried.
Transform* Transform::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name() != head) continue;
        if (slash == std::string_view::npos) return c;
        if (Transform* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

const Transform& Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// A transform counts as its own child here, which also makes setParent refuse the object itself as
// parent.
bool Transform::isChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Taken out first, so index counts places among the other siblings: in [A, B, C], moving A to
    // 1 gives [B, A, C]. No stamp moves, since sibling order affects no pose.
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(*this)) return;  // would make a cycle
    // Read before the links change; afterwards these would be worked out from the new parent.
    Vec3 p = position();
    Quat q = rotation();
    Vec3 s = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        parent_->subtreeChanged();  // the old tree lost a branch
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    poseChanged();  // the new parent's pose now sits above this one
    subtreeChanged();
    if (keepWorldPose) {
        setPositionAndRotation(p, q);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // World scale 6 under a parent scale of 2 is stored as 3. A parent scale of about zero
        // cannot be divided out, so the world value is stored as it is.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        setLocalScale({safeDiv(s.x, ps.x), safeDiv(s.y, ps.y), safeDiv(s.z, ps.z)});
    }
    // An object lives in its parent's scene (kept objects included).
    if (parent_ && &parent_->gameObject().scene() != &owner_.scene())
        owner_.runtime().moveSubtree(owner_, parent_->gameObject().scene());
    owner_.hierarchyChanged();
}

// The world pose is worked out exactly as an uncached walk up the parents
// would (the parent's matrix times this one's local matrix, and so on), so
// caching it changes no number.
void Transform::refreshWorld() const {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    if (parent_) {
        // This call refreshes a stale parent first, so an up-to-date transform never sits below a
        // stale one. poseChanged relies on that when it stops early.
        const WorldPose& up = parent_->world();
        world_.matrix = up.matrix * local;
        world_.position = Vec3(up.matrix * Vec4(localPosition_, 1));
        world_.rotation = up.rotation * localRotation_;
        world_.scale = up.scale * localScale_;
    } else {
        world_.matrix = local;
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    stale_ = false;
}

void Transform::subtreeChanged() {
    for (Transform* t = this; t; t = t->parent_) ++t->treeStamp_;
}

void Transform::poseChanged() {
    // Several changes without a world read in between move stamp_ on once.
    if (stale_) return;
    stale_ = true;
    ++stamp_;
    for (Transform* c : children_) c->poseChanged();
}

namespace {

// Stored numbers that are the same to the bit leave every cached pose valid.
template <typename T>
bool sameBits(const T& a, const T& b) {
    // Unlike ==, this takes 0 and -0 as different and a NaN as equal to its own bit pattern.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Transform::setLocalPosition(const Vec3& p) {
    if (sameBits(p, localPosition_)) return;
    localPosition_ = p;
    localChanged();
}

void Transform::storeLocalRotation(const Quat& q) {
    if (sameBits(q, localRotation_)) return;
    localRotation_ = q;
    localChanged();
}

void Transform::setLocalScale(const Vec3& s) {
    if (sameBits(s, localScale_)) return;
    localScale_ = s;
    localChanged();
}

Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::setPosition(const Vec3& p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

void Transform::setRotation(const Quat& q) {
    // Takes the parent's turn out: 120 degrees in the world under a parent at 90 about the same
    // axis is stored as 30.
    storeLocalRotation(glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q));
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
    setPosition(p);
    setRotation(q);
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(world().matrix * Vec4(local, 1)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1));
}

void Transform::lookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (glm::length(d) > 1e-6f) setRotation(lookRotation(d, up));
}

}  // namespace kb

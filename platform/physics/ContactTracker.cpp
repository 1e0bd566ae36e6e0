/*
 * Turns the pairs touching in one step into exit, enter and stay callbacks. update sorts and
 * merges the samples, walks them beside the last step's pairs to queue events, and then has
 * deliver call the hooks for both sides. previous_ already holds the new set when the first
 * callback runs, so a forget made from a callback edits what the next update compares against.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace kb::detail {
namespace {

// Orders pairs by idA, then idB: (1, 9) comes before (2, 3), and (2, 3) before (2, 5). The sort
// and the walk in update must share this order, or a lasting pair could come out as an exit plus
// an enter.
bool before(std::uint64_t a1, std::uint64_t b1, std::uint64_t a2, std::uint64_t b2) {
    return a1 < a2 || (a1 == a2 && b1 < b2);
}

// A collider still takes part when it is in the world under the same
// registration and nothing on its way up is being destroyed.
bool stillTouching(const Handle<Collider>& h, std::uint64_t id) {
    const Collider* c = h.get();
    if (!c || c->destroyRequested()) return false;
    // A collider that left and joined again has a new id, so a handle that still resolves is not
    // enough to keep an old pair alive.
    if (c->registrationId() != id) return false;
    for (const Transform* t = &c->gameObject().transform(); t; t = t->parent())
        if (t->gameObject().destroyRequested()) return false;
    return true;
}

bool receives(const Component& c) {
    if (c.destroyRequested()) return false;
    for (const Transform* t = &c.gameObject().transform(); t; t = t->parent())
        if (t->gameObject().destroyRequested()) return false;
    return true;
}

// The receivers of one side: every component on the collider's object and,
// when it differs, on its body's object, whose class has a hook of the kind
// (trigger or collision; the others' hooks do nothing). Taken as handles
// first, because a callback may add or destroy components.
void collectReceivers(const Collider& c, const Rigidbody* body, unsigned hooks, std::vector<Handle<Component>>& out) {
    out.clear();
    for (const auto& comp : c.gameObject().components())
        if (comp->hookMask() & hooks) out.emplace_back(comp.get());
    // A body on the collider's own object is skipped here, or its components would be called
    // twice.
    if (body && &body->gameObject() != &c.gameObject())
        for (const auto& comp : body->gameObject().components())
            if (comp->hookMask() & hooks) out.emplace_back(comp.get());
}

Collision makeCollision(Collider& other, Rigidbody* otherBody, const ContactSample* s, bool flip,
                        const Vec3& selfVelocity, const Vec3& otherVelocity) {
    Collision col;
    col.collider = Handle<Collider>(other);
    col.gameObject = Handle<GameObject>(other.gameObject());
    col.rigidbody = Handle<Rigidbody>(otherBody);
    col.tag = other.gameObject().tag();
    col.relativeVelocity = otherVelocity - selfVelocity;
    if (s) {
        col.contacts = s->points;
        // Points are stored as A sees them, so for B a normal of (0, 1, 0) becomes (0, -1, 0);
        // position and separation are the same from both sides.
        if (flip)
            for (auto& p : col.contacts) p.normal = -p.normal;
    }
    return col;
}

Vec3 currentVelocity(const Handle<Rigidbody>& b) {
    const Rigidbody* r = b.get();
    // A static collider, or a body that is gone, counts as standing still.
    return r ? r->velocity() : Vec3(0);
}

}  // namespace

void ContactTracker::update(std::vector<ContactSample>& current) {
    std::sort(current.begin(), current.end(),
              [](const ContactSample& x, const ContactSample& y) { return before(x.idA, x.idB, y.idA, y.idB); });
    // One pair may come from several manifolds: merge its points.
    size_t w = 0;
    // w counts the samples kept so far. With pairs (1,2), (1,2), (1,3), the second adds its points
    // to slot 0, the third moves to slot 1, and the list shrinks to 2. A merged pair keeps the
    // trigger flag and velocities of its first sample.
    for (size_t r = 0; r < current.size(); ++r) {
        if (w > 0 && current[w - 1].idA == current[r].idA && current[w - 1].idB == current[r].idB) {
            auto& pts = current[w - 1].points;
            pts.insert(pts.end(), current[r].points.begin(), current[r].points.end());
            continue;
        }
        // Moving an element onto itself could lose its points, hence the test.
        if (w != r) current[w] = std::move(current[r]);
        ++w;
    }
    current.resize(w);

    oldPairs_.swap(previous_);
    previous_.clear();
    events_.clear();
    size_t i = 0, j = 0;
    // Both lists are sorted, so one pass pairs them up. Old (1,2), (1,4) against current (1,2),
    // (1,3) gives stay for (1,2), enter for (1,3), then exit for (1,4).
    while (i < oldPairs_.size() || j < current.size()) {
        bool takeOld = j == current.size() ||
                       (i < oldPairs_.size() &&
                        before(oldPairs_[i].idA, oldPairs_[i].idB, current[j].idA, current[j].idB));
        if (takeOld) {
            events_.push_back({Phase::Exit, i++});
            continue;
        }
        const ContactSample& s = current[j];
        bool same = i < oldPairs_.size() && oldPairs_[i].idA == s.idA && oldPairs_[i].idB == s.idB;
        events_.push_back({same ? Phase::Stay : Phase::Enter, j});
        if (same) ++i;
        ++j;
        // Appended in sorted order, which the next update relies on.
        previous_.push_back(Pair{s.idA, s.idB, s.trigger, Handle<Collider>(s.a), Handle<Collider>(s.b),
                                 Handle<Rigidbody>(s.bodyA), Handle<Rigidbody>(s.bodyB)});
    }

    // Delivery reads from current/oldPairs_ only, so callbacks that change the
    // world (forget, new colliders) cannot disturb it.
    for (Phase phase : {Phase::Exit, Phase::Enter, Phase::Stay}) {
        // One pass per phase keeps the events of a phase in pair order.
        for (const Event& e : events_) {
            if (e.phase != phase) continue;
            if (phase == Phase::Exit) {
                deliver(phase, oldPairs_[e.index], nullptr);
            } else {
                const ContactSample& s = current[e.index];
                Pair p{s.idA, s.idB, s.trigger, Handle<Collider>(s.a), Handle<Collider>(s.b),
                       Handle<Rigidbody>(s.bodyA), Handle<Rigidbody>(s.bodyB)};
                deliver(phase, p, &s);
            }
        }
    }
    oldPairs_.clear();
}

void ContactTracker::deliver(Phase phase, const Pair& pair, const ContactSample* sample) {
    std::vector<Handle<Component>> receivers;
    for (int side = 0; side < 2; ++side) {
        // Checked before each side: the first side's callbacks may have ended the pair.
        if (!stillTouching(pair.a, pair.idA) || !stillTouching(pair.b, pair.idB)) return;
        // The check above showed that both handles resolve; the bodies below may still be null.
        Collider& self = side == 0 ? *pair.a : *pair.b;
        Collider& other = side == 0 ? *pair.b : *pair.a;
        Rigidbody* selfBody = (side == 0 ? pair.bodyA : pair.bodyB).get();
        Rigidbody* otherBody = (side == 0 ? pair.bodyB : pair.bodyA).get();
        collectReceivers(self, selfBody, pair.trigger ? Component::kTriggerHooks : Component::kCollisionHooks, receivers);
        if (receivers.empty()) continue;

        Collision col;
        if (!pair.trigger) {
            Vec3 selfV, otherV;
            if (sample) {
                selfV = side == 0 ? sample->velocityA : sample->velocityB;
                otherV = side == 0 ? sample->velocityB : sample->velocityA;
            } else {
                // An exit has no sample, so the velocities are those the bodies have now.
                selfV = currentVelocity(side == 0 ? pair.bodyA : pair.bodyB);
                otherV = currentVelocity(side == 0 ? pair.bodyB : pair.bodyA);
            }
            col = makeCollision(other, otherBody, sample, side == 1, selfV, otherV);
        }
        for (auto& h : receivers) {
            Component* c = h.get();
            if (!c || !receives(*c)) continue;
            // An earlier receiver may have ended the pair; returning also drops the other side's
            // callbacks.
            if (!stillTouching(pair.a, pair.idA) || !stillTouching(pair.b, pair.idB)) return;
            if (pair.trigger) {
                switch (phase) {
                    case Phase::Enter: guarded("onTriggerEnter", c->typeName(), [&] { ComponentHooks::triggerEnter(*c, other); }); break;
                    case Phase::Stay: guarded("onTriggerStay", c->typeName(), [&] { ComponentHooks::triggerStay(*c, other); }); break;
                    case Phase::Exit: guarded("onTriggerExit", c->typeName(), [&] { ComponentHooks::triggerExit(*c, other); }); break;
                }
            } else {
                switch (phase) {
                    case Phase::Enter: guarded("onCollisionEnter", c->typeName(), [&] { ComponentHooks::collisionEnter(*c, col); }); break;
                    case Phase::Stay: guarded("onCollisionStay", c->typeName(), [&] { ComponentHooks::collisionStay(*c, col); }); break;
                    case Phase::Exit: guarded("onCollisionExit", c->typeName(), [&] { ComponentHooks::collisionExit(*c, col); }); break;
                }
            }
        }
    }
}

void ContactTracker::forget(std::uint64_t colliderId) {
    // Erasing keeps the rest sorted. If the pair is sampled again in a later update, it counts as
    // an enter.
    std::erase_if(previous_, [colliderId](const Pair& p) { return p.idA == colliderId || p.idB == colliderId; });
}

}  // namespace kb::detail

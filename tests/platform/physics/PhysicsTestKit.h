#pragma once
// Small worlds for physics tests: boxes, a flat ground mesh and a component
// that writes every contact event it receives into a journal.

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "tests/support/RuntimeFixture.h"

namespace kbtest {

/// Journals "label:trigger enter Other" and the like; counts stays instead.
class ContactLog : public kb::Component {
    KB_COMPONENT(ContactLog)
public:
    ContactLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    int triggerStays = 0;
    int collisionStays = 0;
    kb::Collision lastEnter;  ///< the last collision enter received

protected:
    void onTriggerEnter(kb::Collider& o) override { note("trigger enter " + o.gameObject().name()); }
    void onTriggerStay(kb::Collider&) override { ++triggerStays; }
    void onTriggerExit(kb::Collider& o) override { note("trigger exit " + o.gameObject().name()); }
    void onCollisionEnter(const kb::Collision& c) override {
        lastEnter = c;
        note("collision enter " + c.gameObject->name() + " " + c.tag);
    }
    void onCollisionStay(const kb::Collision&) override { ++collisionStays; }
    void onCollisionExit(const kb::Collision& c) override { note("collision exit " + c.gameObject->name() + " " + c.tag); }

private:
    void note(const std::string& s) { journal_.push_back(label_ + ":" + s); }
    Journal& journal_;
    std::string label_;
};

/// A runtime stepped one physics step per frame.
class PhysicsFixture : public RuntimeFixture {
protected:
    static constexpr double kStep = kb::Time::kFixedDeltaTime;

    kb::PhysicsWorld& world() { return rt.get<kb::PhysicsWorld>(); }
    void steps(int n) { frames(n, kStep); }

    /// A box; with mass > 0 a dynamic body, with mass < 0 a kinematic body, else static.
    kb::GameObject& box(const std::string& name, const kb::Vec3& pos, const kb::Vec3& size, float mass = 0,
                        bool trigger = false) {
        kb::Runtime::BuildScope scope(rt);
        auto& o = rt.createObject(name);
        o.transform().setPosition(pos);
        if (mass != 0) {
            auto& rb = o.addComponent<kb::Rigidbody>(mass > 0 ? mass : 1.f);
            rb.setKinematic(mass < 0);
        }
        o.addComponent<kb::BoxCollider>(kb::Vec3(0), size).setTrigger(trigger);
        return o;
    }

    /// A flat square of two triangles centred on the origin at height y.
    kb::GameObject& ground(float half = 50.f, float y = 0.f, const std::string& tag = "Untagged") {
        auto& o = rt.createObject("Ground");
        o.setTag(tag);
        o.addComponent<kb::MeshCollider>(
            std::vector<kb::Vec3>{{-half, y, -half}, {half, y, -half}, {half, y, half}, {-half, y, half}},
            std::vector<int>{0, 2, 1, 0, 3, 2});
        return o;
    }

    ContactLog& log(kb::GameObject& o, const std::string& label) { return o.addComponent<ContactLog>(journal, label); }
};

}  // namespace kbtest

#pragma once
// Boom barriers: a trigger volume in front of the boom sets the boom's
// animator while anything (a bus, a car, a pedestrian) stays in it and
// drops it when something leaves. Two models: BarrierController drives
// "Open" and "Close" and tolerates a boom that has gone; barrierController
// drives "Open" alone.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class BarrierController : public kb::Component {
    KB_COMPONENT(BarrierController)
public:
    kb::Handle<kb::GameObject> Barrier;  ///< animator with bools "Open" and "Close"

protected:
    void onTriggerStay(kb::Collider& other) override;
    void onTriggerExit(kb::Collider& other) override;
};

class barrierController : public kb::Component {
    KB_COMPONENT(barrierController)
public:
    kb::Handle<kb::GameObject> Barrier;  ///< animator with the bool "Open"

protected:
    void onTriggerEnter(kb::Collider& other) override;
    void onTriggerStay(kb::Collider& other) override;
    void onTriggerExit(kb::Collider& other) override;

private:
    void setOpen(bool open);
    bool reported_ = false;
};

}  // namespace kerbside

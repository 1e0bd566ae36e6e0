#pragma once
// Keeps one object shown exactly while another is shown: the door view's pause
// button appears with the door button, whoever shows or hides that. It sits on
// an object that stays active, so it keeps watching while both are hidden.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace content {

class ShownWith : public kb::Component {
    KB_COMPONENT(ShownWith)
public:
    kb::Handle<kb::GameObject> Leader;
    kb::Handle<kb::GameObject> Follower;

protected:
    void onLateUpdate() override;
};

}  // namespace content

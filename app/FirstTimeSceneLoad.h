#pragma once
// Shows a hint object on the first visit of a scene ever (across runs): the
// scene's name is the store key that remembers the visit.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class FirstTimeSceneLoad : public kb::Component {
    KB_COMPONENT(FirstTimeSceneLoad)
public:
    kb::Handle<kb::GameObject> OnLoad;  ///< shown on the first visit only

protected:
    void onStart() override;
};

}  // namespace kerbside

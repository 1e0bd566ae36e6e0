#pragma once
// A trigger volume of the level content that fails the level when the
// player's bus enters it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;

class LevelFailController : public kb::Component {
    KB_COMPONENT(LevelFailController)
public:
    kb::Handle<GameplayController> gc;  ///< found when it starts

protected:
    void onStart() override;
    void onTriggerEnter(kb::Collider& other) override;
};

}  // namespace kerbside

#pragma once
// The pickup pointer of a level: every frame it turns its object so that its
// forward axis points at the pickup stop, for the whole level.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;

class Tester : public kb::Component {
    KB_COMPONENT(Tester)
public:
    kb::Handle<GameplayController> gpController;  ///< found by type when created

protected:
    void onCreate() override;
    void onUpdate() override;
};

}  // namespace kerbside

#pragma once
// The "2/3 boarded" read-out of the pickup stop: shown from the moment the
// passengers start walking to the bus until the last one is aboard, so the
// driver sees the boarding progress instead of waiting blind.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace kerbside {

class GameplayController;

class BoardingCounter : public kb::Component {
    KB_COMPONENT(BoardingCounter)
public:
    kb::Handle<kb::GameObject> Panel;  ///< shown while boarding runs
    kb::Handle<kb::Text> Label;        ///< "N/M boarded"

protected:
    void onStart() override;
    void onUpdate() override;

private:
    kb::Handle<GameplayController> gameplay_;
    int boarded_ = -1, passengers_ = -1;
    bool shown_ = true;
};

}  // namespace kerbside

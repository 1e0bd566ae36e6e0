#pragma once
// A penalty zone of the level: the player's bus driving in lowers the mood by
// 11 (10 stored directly, 1 through the meter, which keeps it at 0 or above);
// a collision with it by 2, with no floor.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kerbside {

class MoodSwings;

class MinusXp : public kb::Component {
    KB_COMPONENT(MinusXp)
public:
    static constexpr int kEntryLoss = 10;
    static constexpr int kCollisionLoss = 2;

    kb::Handle<MoodSwings> mSwings;  ///< the level's mood meter

protected:
    void onTriggerEnter(kb::Collider& other) override;
    void onCollisionEnter(const kb::Collision& collision) override;
};

}  // namespace kerbside

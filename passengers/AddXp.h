#pragma once
// A reward zone of the level: the player's bus driving in raises the mood by
// 2 (1 stored directly, 1 through the meter); a collision with it by 6.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kerbside {

class MoodSwings;

class AddXp : public kb::Component {
    KB_COMPONENT(AddXp)
public:
    static constexpr int kEntryGain = 1;
    static constexpr int kCollisionGain = 6;

    kb::Handle<MoodSwings> mSwings;  ///< the level's mood meter

protected:
    void onTriggerEnter(kb::Collider& other) override;
    void onCollisionEnter(const kb::Collision& collision) override;
};

}  // namespace kerbside

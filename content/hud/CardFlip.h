#pragma once
// Turns a card over when it is shown: its width shrinks to nothing and grows
// back over `duration` seconds of real (unscaled) time, so the flip plays at
// full speed behind the result screens' slowed game time. The face (its
// children) appears at the half-way point.

#include "platform/core/Component.h"

namespace content {

class CardFlip : public kb::Component {
    KB_COMPONENT(CardFlip)
public:
    float duration = 0.5f;

    /// 0 at the start of the flip, 1 when it has ended.
    float progress() const;

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    void apply();
    double startedAt_ = 0;
};

}  // namespace content

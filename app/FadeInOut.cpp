/*
 * Moves a canvas group's alpha between 0 and 1 by swapping two flags. onStart picks fading out,
 * and onUpdate steps the alpha and reverses the flags at either end.
 */
#include "app/FadeInOut.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"

namespace kerbside {

const kb::OperationTable& FadeInOut::operations() const {
    static const auto table = kb::OperationTable::of<FadeInOut>({
        {"FadeIn", &FadeInOut::FadeIn},
        {"FadeOut", &FadeInOut::FadeOut},
    });
    return table;
}

void FadeInOut::onStart() {
    Canvas_Group = gameObject().getComponent<kb::CanvasGroup>();
    FadeOut();
}

void FadeInOut::onUpdate() {
    auto* group = Canvas_Group.get();
    if (!group) return;
    const float step = static_cast<float>(runtime().time().deltaTime()) * TimeScale;
    if (TextIn) {
        group->setAlpha(group->alpha() + step);
        if (group->alpha() >= 1.f) FadeOut();
    }
    // A separate if, not an else: when FadeOut has just been called above, the first step down
    // follows in the same frame.
    if (TextOut) {
        group->setAlpha(group->alpha() - step);
        if (group->alpha() <= 0.f) FadeIn();
    }
}

}  // namespace kerbside

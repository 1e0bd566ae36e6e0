/*
 * FadeIn and FadeOut only set a direction; onUpdate does the fading, moving the group's alpha a
 * little each frame. Without a canvas group found at start, the updates do nothing.
 */
#include "app/CanvasFade.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"

namespace kerbside {

const kb::OperationTable& CanvasFade::operations() const {
    static const auto table = kb::OperationTable::of<CanvasFade>({
        {"FadeIn", &CanvasFade::FadeIn},
        {"FadeOut", &CanvasFade::FadeOut},
    });
    return table;
}

void CanvasFade::onStart() { Canvas_Group = gameObject().getComponent<kb::CanvasGroup>(); }

void CanvasFade::onUpdate() {
    auto* group = Canvas_Group.get();
    if (!group) return;
    // Scaling by frame time keeps the rate independent of frame rate: 0.02 s at speed 1.5 moves
    // alpha by 0.03.
    const float step = static_cast<float>(runtime().time().deltaTime()) * FadeSpeed;
    // The flags stay set; the group clamps alpha to 0..1.
    if (TextIn) group->setAlpha(group->alpha() + step);
    else if (TextOut) group->setAlpha(group->alpha() - step);
}

void CanvasFade::FadeIn() {
    TextIn = true;
    TextOut = false;
}

// TextIn must be cleared here, because onUpdate tests it first and would go on fading in.
void CanvasFade::FadeOut() {
    TextIn = false;
    TextOut = true;
}

}  // namespace kerbside

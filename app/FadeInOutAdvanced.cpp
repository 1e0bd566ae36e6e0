/*
 * Drives the fader on the same object with timed calls. FadeInOut and FadeOutIn set its flags and
 * schedule each other by the names listed in operations(), until currentCount reaches Count.
 */
#include "app/FadeInOutAdvanced.h"

#include "app/CanvasFade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"

namespace kerbside {

const kb::OperationTable& FadeInOutAdvanced::operations() const {
    static const auto table = kb::OperationTable::of<FadeInOutAdvanced>({
        {"FadeInOut", &FadeInOutAdvanced::FadeInOut},
        {"FadeOutIn", &FadeInOutAdvanced::FadeOutIn},
    });
    return table;
}

void FadeInOutAdvanced::onStart() {
    invoke("FadeInOut", StartDelay);
    Canvas_Group = gameObject().getComponent<kb::CanvasGroup>();
    Fade = gameObject().getComponent<CanvasFade>();
}

void FadeInOutAdvanced::FadeInOut() {
    if (auto* fade = Fade.get()) fade->TextIn = true, fade->TextOut = false;
    invoke("FadeOutIn", VisibleDuration);
}

void FadeInOutAdvanced::FadeOutIn() {
    if (auto* fade = Fade.get()) fade->TextIn = false, fade->TextOut = true;
    // Counted as the fade-out starts, so a Count of 0 or 1 gives one showing; with 2, the first
    // pass compares 1 < 2 and goes round again.
    ++currentCount;
    if (currentCount < Count) invoke("FadeInOut", FadeDuration);
    else if (SelfDestructAfter) runtime().destroy(gameObject(), FadeDuration);
}

}  // namespace kerbside

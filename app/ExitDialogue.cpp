/*
 * Saves and restores the time scale for the dialogs derived from it.
 */
#include "app/ExitDialogue.h"

#include "platform/core/Runtime.h"

namespace kerbside {

void ExitDialogue::onStart() {
    // Read before slowing down, or 0.01 would be noted.
    timeScaleBefore_ = runtime().time().timeScale();
    runtime().time().setTimeScale(kDialogueTimeScale);
}

void ExitDialogue::restoreTimeScale() { runtime().time().setTimeScale(timeScaleBefore_); }

}  // namespace kerbside

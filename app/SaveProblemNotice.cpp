/*
 * Polls the store each frame for a save problem, then shows a panel and times it out. The shared
 * Told flag stops later scenes from repeating the notice, while shownFor_ times this instance.
 */
#include "app/SaveProblemNotice.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace kerbside {

bool SaveProblemNotice::told() const { return runtime().get<Told>().done; }

void SaveProblemNotice::onStart() {
    if (auto* panel = Panel.get()) panel->setActive(false);
}

void SaveProblemNotice::onUpdate() {
    auto* panel = Panel.get();
    // Once the timer has started it never turns negative again, so this component shows its notice
    // at most once.
    if (shownFor_ >= 0.0) {
        shownFor_ += runtime().time().unscaledDeltaTime();
        if (shownFor_ >= ShowSeconds && panel) panel->setActive(false);
        return;
    }
    const std::string& problem = runtime().store().saveProblem();
    Told& told = runtime().get<Told>();
    if (problem.empty() || told.done) return;
    told.done = true;
    shownFor_ = 0.0;
    if (auto* text = NoticeText.get()) text->text = kMessage;
    if (panel) panel->setActive(true);
    kb::logWarning(std::string("told the player that progress cannot be saved: ") + problem);
}

}  // namespace kerbside

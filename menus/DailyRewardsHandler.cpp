#include "menus/DailyRewardsHandler.h"

#include "app/MainMenuBackHandler.h"
#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "platform/app/DateTime.h"
#include "platform/app/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Sequence.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

bool DailyRewardsHandler::CheckedThisRun = false;

namespace {

// The claim waits for the dialog in front of it (a first start's profile
// editor). Closed means closed on two frames running: the exit dialog hands
// the editor back only as it goes, at the end of the frame it was closed in.
// (A sequence ends with its component, so the pointer outlives every check.)
kb::Sequence showWhenOthersClosed(DailyRewardsHandler* self) {
    int clearFrames = 0;
    co_await kb::waitUntil([self, &clearFrames] {
        clearFrames = self->otherDialogShown() ? 0 : clearFrames + 1;
        return clearFrames >= 2;
    });
    self->ShowDailyRewardScreen();
}

}  // namespace

bool DailyRewardsHandler::otherDialogShown() const {
    for (const auto& d : OpenAfter)
        if (d && d->activeInHierarchy()) return true;
    // The back key's exit dialog, made on demand, counts too.
    if (const auto* back = runtime().findObjectOfType<MainMenuBackHandler>())
        if (back->ExitDialogueInstance && back->ExitDialogueInstance->activeInHierarchy()) return true;
    return false;
}

const kb::OperationTable& DailyRewardsHandler::operations() const {
    static const auto table = kb::OperationTable::of<DailyRewardsHandler>({
        {"ShowDailyRewardScreen", &DailyRewardsHandler::ShowDailyRewardScreen},
    });
    return table;
}

kb::LocalDateTime DailyRewardsHandler::lastClaim(const std::string& stored) {
    if (auto t = kb::parseDateTime(stored)) return *t;
    return kb::LocalDateTime::earliest();
}

void DailyRewardsHandler::onStart() {
    kb::Runtime& rt = runtime();
    if (!QENTGameplaySettings::getDailyRewardsAllowed(rt)) {
        rt.destroy(gameObject());
        return;
    }
    if (CheckedThisRun) return;
    HoursToCheckBeforeNextReward = QENTGameplaySettings::getHoursToCheckBeforeNextReward(rt);
    const kb::LocalDateTime now = rt.get<kb::LocalClock>().now();
    auto& store = rt.store();

    bool show = QENTGameplaySettings::getAlwaysShowDailyRewardOnStart(rt);
    if (show) kb::logInfo("Show DailyReward Dialogue");
    const std::string saved = store.getString(keys::LastSavedTime);
    bool first = false;
    float hours = 0.f;
    if (saved.empty()) {
        kb::logInfo("Show DailyReward Dialogue 2");
        store.setInt(keys::NextDailyRewardToShowIndex, 0);
        first = true;
        show = true;
    } else {
        if (!kb::parseDateTime(saved)) kb::logWarning("DailyRewardsHandler: unreadable \"LastSavedTime\"; the reward is due");
        hours = static_cast<float>(kb::secondsBetween(lastClaim(saved), now) / 60.0 / 60.0);
        if (hours > HoursToCheckBeforeNextReward) {
            kb::logInfo("Show DailyReward Dialogue 3");
            show = true;
        }
    }
    store.setInt(keys::DailyRewardToShowNow, -1);
    if (first || hours > HoursToCheckBeforeNextReward)
        store.setInt(keys::DailyRewardToShowNow, store.getInt(keys::NextDailyRewardToShowIndex));
    if (show) {
        kb::logInfo("Showing Daily Reward");
        if (otherDialogShown())
            startSequence("OpenAfterOtherDialogs", showWhenOthersClosed(this));
        else
            ShowDailyRewardScreen();
    }
    CheckedThisRun = true;
    NextDailyRewardToShowIndex = store.getInt(keys::NextDailyRewardToShowIndex);
}

void DailyRewardsHandler::ShowDailyRewardScreen() {
    if (kb::GameObject* dialog = runtime().instantiate(DailyRewardDialogueTemplate)) DailyRewardDialogueInstance = *dialog;
}

}  // namespace kerbside

#include "menus/DailyRewardsHandler.h"

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "platform/app/DateTime.h"
#include "platform/app/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

bool DailyRewardsHandler::CheckedThisRun = false;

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
        ShowDailyRewardScreen();
    }
    CheckedThisRun = true;
    NextDailyRewardToShowIndex = store.getInt(keys::NextDailyRewardToShowIndex);
}

void DailyRewardsHandler::ShowDailyRewardScreen() {
    if (kb::GameObject* dialog = runtime().instantiate(DailyRewardDialogueTemplate)) DailyRewardDialogueInstance = *dialog;
}

}  // namespace kerbside

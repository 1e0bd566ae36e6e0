/*
 * Runs the daily-reward dialog from the making of its cells to the claim. On start it builds the
 * calendar row, then RefreshClaim reads the claimable day from the store, where -1 means none and
 * puts the dialog into its countdown. Late updates advance that countdown, and its end writes the
 * next day's index to the store and refreshes again. A claim stamps the time, moves the next index
 * on, pays the day and resets the claimable day to -1 before the dialog is destroyed.
 */
#include "menus/DailyRewardDialogueHandler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PreferenceKeys.h"
#include "app/QENTGameplaySettings.h"
#include "menus/DailyRewardUI.h"
#include "menus/DailyRewardsHandler.h"
#include "platform/app/DateTime.h"
#include "platform/app/LocalClock.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& DailyRewardDialogueHandler::operations() const {
    using D = DailyRewardDialogueHandler;
    static const auto table = kb::OperationTable::of<D>({
        {"ClaimDailyReward", &D::ClaimDailyReward},
        {"CloseButtonPressed", &D::CloseButtonPressed},
    });
    return table;
}

// The cells have to be made before RefreshClaim, which marks them through their UI handles.
// Without a parent it stops early and CurrentDailyRewardToShowIndex keeps its initial -100, a
// value that neither runs the countdown nor passes the claim check.
void DailyRewardDialogueHandler::onStart() {
    kb::Runtime& rt = runtime();
    HoursToCheckBeforeNextReward = QENTGameplaySettings::getHoursToCheckBeforeNextReward(rt);
    Products = QENTGameplaySettings::getProducts(rt);
    kb::GameObject* parent = RewardCellsParent.get();
    if (!parent) {
        kb::logError("DailyRewardDialogueHandler: no row for the reward cells");
        return;
    }
    for (size_t i = 0; i < Rewards.size(); ++i) {
        DailyReward& day = Rewards[i];
        const ProductInfo* product = nullptr;
        if (day.Reward == RewardType::Product) {
            if (day.ProductIdToGive >= 0 && day.ProductIdToGive < static_cast<int>(Products.size()))
                product = &Products[static_cast<size_t>(day.ProductIdToGive)];
            else
                kb::logError("DailyRewardDialogueHandler: day " + std::to_string(i + 1) + " names no product");
        }
        // With seven days, i = 6 gets the large template and 0 to 5 the ordinary one.
        const std::string& cell = i + 1 == Rewards.size() ? RewardCellTemplateLarge : RewardCellTemplate;
        day.Init(rt, product, static_cast<int>(i), *parent, cell);
    }
    RefreshClaim();
}

// Brings the cells, glow and cover in line with the store. The next index doubles as the number of
// days claimed in this round: a value of 3 marks cells 0 to 2 as claimed and passes 2 to
// scrollRow, while 0 marks none and passes -1.
void DailyRewardDialogueHandler::RefreshClaim() {
    auto& store = runtime().store();
    const int next = store.getInt(keys::NextDailyRewardToShowIndex);
    CurrentDailyRewardToShowIndex = store.getInt(keys::DailyRewardToShowNow);
    if (CurrentDailyRewardToShowIndex != -1)
        kb::logInfo("Show Daily Reward On Day" + std::to_string(CurrentDailyRewardToShowIndex));
    // Hidden first, because MarkAsClaim turns it on again only if a cell matches the claimable
    // day.
    if (auto* glow = ClaimObjectGlow.get()) glow->setActive(false);
    int last = -1;
    for (int i = 0; i < static_cast<int>(Rewards.size()); ++i) {
        DailyRewardUI* cell = Rewards[static_cast<size_t>(i)].UI.get();
        if (!cell) continue;
        if (i < next) {
            if (auto* claimed = cell->Claimed.get()) claimed->setActive(true);
            last = i;
        }
        if (i == CurrentDailyRewardToShowIndex)
            if (auto* glow = ClaimObjectGlow.get()) cell->MarkAsClaim(*glow);
    }
    kb::logInfo("All Rewards Before Day Are Claimed" + std::to_string(next));
    if (CurrentDailyRewardToShowIndex == -1) {
        // The elapsed time is seeded from the clock here, so time spent outside the dialog counts;
        // UpdateTime then adds frame times to it.
        const kb::LocalDateTime since = DailyRewardsHandler::lastClaim(store.getString(keys::LastSavedTime));
        SecondsSinceLastLaunch = static_cast<float>(kb::secondsBetween(since, runtime().get<kb::LocalClock>().now()));
        SecondsElapsed = SecondsSinceLastLaunch;
        if (auto* cover = NoClaim.get()) cover->setActive(true);
    } else if (auto* cover = NoClaim.get()) {
        cover->setActive(false);
    }
    scrollRow(last);
}

// Shifts the row so that the day after lastClaimed stands in the middle of the viewport; -1 aims
// at the first day. It needs the row, its parent and the first cell to have rectangles, and
// otherwise leaves the row where it is.
void DailyRewardDialogueHandler::scrollRow(int lastClaimed) {
    kb::GameObject* row = RewardCellsParent.get();
    auto* rowRect = row ? row->getComponent<kb::RectTransform>() : nullptr;
    if (!rowRect || Rewards.empty()) return;
    // The width of an ordinary cell: the first day's (the large template is the last day's).
    DailyRewardUI* first = Rewards.front().UI.get();
    auto* cellRect = first ? first->gameObject().getComponent<kb::RectTransform>() : nullptr;
    kb::Transform* viewport = row->transform().parent();
    auto* viewportRect = viewport ? viewport->gameObject().getComponent<kb::RectTransform>() : nullptr;
    if (!cellRect || !viewportRect) return;
    const float s = RewardCellsSpacing;
    const float w = cellRect->sizeDelta.x;
    const float W = viewportRect->worldRect().width;
    // With w = 100, s = 20, W = 500 and lastClaimed = 2 this gives -60 - 360 + 250 = -170, a shift
    // to the left. With lastClaimed = -1 it gives 190, which the clamp below cuts to 0.
    const float centred = -(s + w) * 0.5f - (s + w) * static_cast<float>(lastClaimed + 1) + W * 0.5f;
    // The claimable day is centred only as far as the row reaches: a row that
    // fits stands centred as a whole, a longer one never leaves an empty
    // stretch at either end while days are cut off at the other.
    float rowWidth = 0;
    int cells = 0;
    for (const DailyReward& day : Rewards)
        if (DailyRewardUI* ui = day.UI.get())
            if (auto* r = ui->gameObject().getComponent<kb::RectTransform>()) rowWidth += r->sizeDelta.x, ++cells;
    // Gaps lie only between cells: six ordinary cells of 100, a last one of 200 and six gaps of 20
    // make 920.
    if (cells > 1) rowWidth += s * static_cast<float>(cells - 1);
    // A 400 wide row in a 500 wide viewport starts at 50. The clamp is reached only when the row
    // is wider than the viewport, which keeps its lower bound below 0 as std::clamp requires; for
    // a 920 wide row the range is -420 to 0.
    rowRect->anchoredPosition.x = rowWidth <= W ? (W - rowWidth) * 0.5f : std::clamp(centred, W - rowWidth, 0.f);
}

void DailyRewardDialogueHandler::onLateUpdate() {
    if (CurrentDailyRewardToShowIndex == -1) UpdateTime();
}

// Rounds up to whole seconds and treats negative input as zero: 90060.3 becomes 90061 and reads
// 25:01:01.
std::string DailyRewardDialogueHandler::countdownText(double remainingSeconds) {
    // Whole hours, not hours within a day: a wait of more than a day (a clock
    // moved back) still shows how long is left.
    // Started seconds count, so a fresh hour reads 01:00:00 and 00:00:00 never shows while waiting.
    const long long total = static_cast<long long>(std::ceil(std::max(0.0, remainingSeconds)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60, total % 60);
    return buf;
}

// Counts down from the waiting period: 24 hours are 86400 seconds, so 86390 elapsed show 00:00:10.
// At zero the next day's index replaces the stored -1, and RefreshClaim picks it up, which stops
// further calls from onLateUpdate and hides the cover.
void DailyRewardDialogueHandler::UpdateTime() {
    SecondsElapsed += static_cast<float>(runtime().time().deltaTime());
    const double remaining = HoursToCheckBeforeNextReward * 3600.0 - SecondsElapsed;
    if (remaining <= 0) {
        auto& store = runtime().store();
        store.setInt(keys::DailyRewardToShowNow, store.getInt(keys::NextDailyRewardToShowIndex));
        RefreshClaim();
        return;
    }
    if (auto* label = TimeDisplay.get()) label->text = countdownText(remaining);
}

void DailyRewardDialogueHandler::ClaimDailyReward() {
    auto& store = runtime().store();
    // Only a claimable day pays, whatever presses the button.
    if (CurrentDailyRewardToShowIndex < 0 || CurrentDailyRewardToShowIndex >= static_cast<int>(Rewards.size())) {
        kb::logWarning("DailyRewardDialogueHandler: no day can be claimed now");
        return;
    }
    // This stamp starts the next waiting period.
    store.setString(keys::LastSavedTime, kb::formatDateTime(runtime().get<kb::LocalClock>().now()));
    int next = store.getInt(keys::NextDailyRewardToShowIndex) + 1;
    // The calendar starts over after its last day: with seven days, a next index of 6 becomes 7
    // and then 0.
    if (next >= static_cast<int>(Rewards.size())) next = 0;
    store.setInt(keys::NextDailyRewardToShowIndex, next);
    // Pays by the current index, not the advanced one, so the reset to -1 has to come after this
    // call.
    LastRewardMessage = Rewards[static_cast<size_t>(CurrentDailyRewardToShowIndex)].GiveReward(runtime());
    // The day is claimed: reopening the dialog in this run must not offer it again.
    store.setInt(keys::DailyRewardToShowNow, -1);
    CurrentDailyRewardToShowIndex = -1;
    runtime().time().setTimeScale(1.0);
    runtime().destroy(gameObject());
}

// Leaves the store alone, so an unclaimed day is still on offer when the dialog is made again.
void DailyRewardDialogueHandler::CloseButtonPressed() {
    runtime().time().setTimeScale(1.0);
    runtime().destroy(gameObject());
}

}  // namespace kerbside

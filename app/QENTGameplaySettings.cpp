/*
 * Supplies one shared settings object per runtime, which the static accessors read and change
 * through Instance. Whichever of them is called first triggers the load, and the result stays in a
 * holder subsystem for later calls. The level count can arrive before or after that load, so both
 * paths end in the same cut. The start-up step pushes frame pacing to the engine and saves the
 * level count to the store, so the existing levels should be announced before it runs.
 */
#include "app/QENTGameplaySettings.h"

#include <memory>

#include "app/PreferenceKeys.h"
#include "platform/app/Application.h"
#include "platform/app/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Subsystem.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

namespace {

/// Keeps the run's settings object (one per runtime) and whether the
/// start-up step has run.
class GameplaySettingsHolder : public kb::Subsystem {
public:
    explicit GameplaySettingsHolder(kb::Runtime&) {}
    std::shared_ptr<QENTGameplaySettings> settings;
    int levelsThatExist = 0;
    bool startupApplied = false;

    /// The one place the level count meets the levels that exist.
    void cutLevelCount() {
        // Nothing happens until both the settings and a positive level count are present, so the
        // two may arrive in either order. With TotalLevels 10 and 8 existing levels the count
        // becomes 8; with 12 existing it stays 10. The uncut value is not kept, so a larger count
        // announced later does not raise it again.
        if (!settings || levelsThatExist <= 0 || settings->TotalLevels <= levelsThatExist) return;
        kb::logWarning("GameplaySettings: TotalLevels is " + std::to_string(settings->TotalLevels) + " but " +
                       std::to_string(levelsThatExist) + " levels exist; the game counts " +
                       std::to_string(levelsThatExist));
        settings->TotalLevels = levelsThatExist;
    }
};

// Returns null both for an absent resource and for a failed load, which leaves the choice of
// defaults to Instance.
std::shared_ptr<QENTGameplaySettings> loadShipped(kb::Runtime& runtime) {
    auto& resources = runtime.get<kb::Resources>();
    if (!resources.contains(QENTGameplaySettings::kResourceName)) {
        kb::logInfo("GameplaySettings: no shipped settings object; using the defaults");
        return nullptr;
    }
    // A malformed or wrongly typed resource has been reported by the loader.
    auto loaded = resources.load<QENTGameplaySettings>(QENTGameplaySettings::kResourceName);
    if (!loaded) kb::logInfo("GameplaySettings: the shipped settings object could not be used; using the defaults");
    return loaded;
}

}  // namespace

QENTGameplaySettings& QENTGameplaySettings::Instance(kb::Runtime& runtime) {
    auto& holder = runtime.get<GameplaySettingsHolder>();
    // The pointer is filled once and not replaced afterwards, so references handed out earlier
    // keep naming the same object. The cut comes last because it needs the settings in place.
    if (!holder.settings) {
        holder.settings = loadShipped(runtime);
        if (!holder.settings) holder.settings = std::make_shared<QENTGameplaySettings>();
        holder.cutLevelCount();
    }
    return *holder.settings;
}

void QENTGameplaySettings::SetLevelsThatExist(kb::Runtime& runtime, int levels) {
    auto& holder = runtime.get<GameplaySettingsHolder>();
    holder.levelsThatExist = levels;
    holder.cutLevelCount();  // when the object was already loaded
}

std::vector<ProductInfo>& QENTGameplaySettings::getProducts(kb::Runtime& runtime) {
    auto& products = Instance(runtime).Products;
    // Owned counts live in the store, so they are read again on each call. The caller gets the
    // shared list itself, not a copy, and its edits are seen by later callers.
    for (auto& p : products) p.RefreshPurchasedCount(runtime.store());
    return products;
}

int QENTGameplaySettings::getTargetFrameRate(kb::Runtime& runtime) { return Instance(runtime).TargetFrameRate; }
int QENTGameplaySettings::getTotalNoOfLevels(kb::Runtime& runtime) { return Instance(runtime).TotalLevels; }
int QENTGameplaySettings::getvSyncType(kb::Runtime& runtime) { return static_cast<int>(Instance(runtime).vSync); }
int QENTGameplaySettings::getButtonsTypeInLevelSelectionIndex(kb::Runtime& runtime) {
    return Instance(runtime).ButtonsTypeInLevelSelectionIndex;
}
bool QENTGameplaySettings::getAlwaysShowDailyRewardOnStart(kb::Runtime& runtime) {
    return Instance(runtime).AlwaysShowDailyRewardOnStart;
}
float QENTGameplaySettings::getHoursToCheckBeforeNextReward(kb::Runtime& runtime) {
    return Instance(runtime).HoursToCheckBeforeNextReward;
}
bool QENTGameplaySettings::getDailyRewardsAllowed(kb::Runtime& runtime) { return Instance(runtime).DailyRewards; }
std::string QENTGameplaySettings::getMAIN_MENU_NAME(kb::Runtime& runtime) { return Instance(runtime).MAIN_MENU_NAME; }

void QENTGameplaySettings::SetMAIN_MENU_NAME(kb::Runtime& runtime, const std::string& name) {
    Instance(runtime).MAIN_MENU_NAME = name;
}

void QENTGameplaySettings::SetSelectionScreenButtonsType(kb::Runtime& runtime, SelectionScreenButtonsType type) {
    Instance(runtime).ButtonsTypeInLevelSelection = type;
}

void QENTGameplaySettings::ApplyStartupSettings(kb::Runtime& runtime) {
    auto& holder = runtime.get<GameplaySettingsHolder>();
    if (holder.startupApplied) return;
    // Set before the work, so a repeated call in the same run returns above without writing the
    // store again.
    holder.startupApplied = true;
    ApplyFrameRatePolicy(runtime);
    // Reads the count through Instance, so the saved number already includes a cut made by then.
    runtime.store().setInt(keys::TotalLevels, getTotalNoOfLevels(runtime));
}

void QENTGameplaySettings::ApplyFrameRatePolicy(kb::Runtime& runtime) {
    auto& app = runtime.get<kb::Application>();
    // The enum's values double as the engine's counts, so HalfOfRefreshRate arrives here as 2.
    app.setVSyncCount(getvSyncType(runtime));
    app.setTargetFrameRate(getTargetFrameRate(runtime));
}

void QENTGameplaySettings::RefreshProductIds() {
    // Three products get ids 0, 1 and 2; reordering the list and calling this again gives them new
    // ids.
    for (size_t i = 0; i < Products.size(); ++i) Products[i].ProductId = static_cast<int>(i);
}

}  // namespace kerbside

#pragma once
// The shipped settings object "GameplaySettings": level count, frame-rate
// policy, level-button layout, daily-reward switches, main-menu scene name and
// the product catalogue. Loaded once per run (per runtime) from the resource
// of that name; a missing or unusable resource gives the defaults below.

#include <string>
#include <vector>

#include "app/SceneNames.h"
#include "menus/ProductInfo.h"

namespace kb {
class Runtime;
}

namespace kerbside {

/// Vertical-sync policy, passed to the engine as its vertical-sync count.
enum class vSyncCountType { DontvSync = 0, EqualOfRefreshRate = 1, HalfOfRefreshRate = 2 };

/// Named layouts of the level-selection buttons (an authoring aid).
enum class SelectionScreenButtonsType {
    SimpleButtons = 0,
    ScrollableButtons = 1,
    ExtraOption1 = 2,
    ExtraOption2 = 3,
    ExtraOption3 = 4,
    CustomIndex = 5,
};

struct QENTGameplaySettings {
    /// The resource name the object ships under.
    static constexpr const char* kResourceName = "GameplaySettings";

    std::vector<ProductInfo> Products;
    vSyncCountType vSync = vSyncCountType::DontvSync;
    int TargetFrameRate = 60;
    int TotalLevels = 10;
    SelectionScreenButtonsType ButtonsTypeInLevelSelection = SelectionScreenButtonsType::SimpleButtons;
    int ButtonsTypeInLevelSelectionIndex = 0;
    bool AlwaysShowDailyRewardOnStart = false;
    float HoursToCheckBeforeNextReward = 24.f;
    bool DailyRewards = false;
    std::string MAIN_MENU_NAME{scenes::MainMenu};

    /// The loaded object: on first use of a run it loads the resource
    /// "GameplaySettings", or keeps the defaults (with a log line) when the
    /// resource is missing or is not a settings object. Either way its level
    /// count is cut to the levels that exist, once those are known.
    static QENTGameplaySettings& Instance(kb::Runtime& runtime);

    /// The number of levels the content holds (0: not known). The game must
    /// not unlock or offer a level that has no content, so a larger
    /// `TotalLevels`, shipped or default, is cut to it with a warning.
    static void SetLevelsThatExist(kb::Runtime& runtime, int levels);

    /// Products after reloading every owned count from the store.
    static std::vector<ProductInfo>& getProducts(kb::Runtime& runtime);
    static int getTargetFrameRate(kb::Runtime& runtime);
    static int getTotalNoOfLevels(kb::Runtime& runtime);
    static int getvSyncType(kb::Runtime& runtime);
    static int getButtonsTypeInLevelSelectionIndex(kb::Runtime& runtime);
    static bool getAlwaysShowDailyRewardOnStart(kb::Runtime& runtime);
    static float getHoursToCheckBeforeNextReward(kb::Runtime& runtime);
    static bool getDailyRewardsAllowed(kb::Runtime& runtime);
    static std::string getMAIN_MENU_NAME(kb::Runtime& runtime);
    static void SetMAIN_MENU_NAME(kb::Runtime& runtime, const std::string& name);
    /// Stores the named layout; the index used at run time stays as it is.
    static void SetSelectionScreenButtonsType(kb::Runtime& runtime, SelectionScreenButtonsType type);

    /// The start-up step, once per run: vertical sync and target frame rate
    /// to the engine, the level count to "TotalLevels".
    static void ApplyStartupSettings(kb::Runtime& runtime);
    /// The frame-rate half of the start-up step alone, for the ways into a
    /// level that skip the start-up scene (autoplay, replays in a window).
    static void ApplyFrameRatePolicy(kb::Runtime& runtime);

    /// Every product's id becomes its position in the catalogue.
    void RefreshProductIds();
    /// Editor bookkeeping; nothing at run time.
    void DirtyEditor() {}
};

}  // namespace kerbside

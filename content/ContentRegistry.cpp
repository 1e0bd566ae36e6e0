#include "content/ContentRegistry.h"

#include "ads/AdsSink.h"
#include "content/BrandLoader.h"
#include "content/SettingsLoader.h"
#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "content/scenes/ExitDialogues.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/LevelSelectionScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/PhotoModeScene.h"
#include "content/scenes/SceneNames.h"
#include "content/scenes/ShippedLevels.h"
#include "content/scenes/StartupScene.h"
#include "platform/core/Runtime.h"

namespace content {

int registerAll(kb::Runtime& rt) {
    // Read every data file first, so a bad one registers nothing.
    const std::vector<BusSpec>& buses = shippedBuses();
    const auto levels = loadShippedLevels(buses);
    rt.get<kerbside::AdsSink>().brand = shippedBrand();

    const int levelCount = static_cast<int>(levels->levels.size());
    registerGameplaySettings(rt, levelCount);
    const std::vector<std::string> busTemplates = registerBusTemplates(rt, buses);

    GameplaySceneOptions gameplay;
    gameplay.buses = busTemplates;
    gameplay.levels = shippedLevelSource(levels);

    MainMenuOptions menu;
    for (const BusSpec& bus : buses) menu.busNames.push_back(bus.name);

    registerExitDialogues(rt);
    rt.scenes().add(std::string(kStartupScene), buildStartupScene);
    rt.scenes().add(std::string(kAsyncStartupScene), buildAsyncStartupScene);
    rt.scenes().add(std::string(kLoadingScene), buildLoadingScene);
    rt.scenes().add(std::string(kMainMenuScene), [menu](kb::Runtime& r) { buildMainMenuScene(r, menu); });
    rt.scenes().add(std::string(kLevelSelectionScene), [levelCount](kb::Runtime& r) { buildLevelSelectionScene(r, levelCount); });
    rt.scenes().add(std::string(kGameplayScene), [gameplay](kb::Runtime& r) { buildGameplayScene(r, gameplay); });
    rt.scenes().add(std::string(kPhotoModeScene), [levels](kb::Runtime& r) { buildPhotoModeScene(r, levels->city); });
    return levelCount;
}

}  // namespace content

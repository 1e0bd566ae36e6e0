#include "content/ContentRegistry.h"

#include "content/SettingsLoader.h"
#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/ShippedLevels.h"
#include "content/scenes/StartupScene.h"
#include "platform/core/Runtime.h"

namespace content {

int registerAll(kb::Runtime& rt) {
    // Read every data file first, so a bad one registers nothing.
    const std::vector<BusSpec>& buses = shippedBuses();
    const auto levels = loadShippedLevels(buses);

    const int levelCount = static_cast<int>(levels->levels.size());
    registerGameplaySettings(rt, levelCount);
    const std::vector<std::string> busTemplates = registerBusTemplates(rt, buses);

    GameplaySceneOptions gameplay;
    gameplay.buses = busTemplates;
    gameplay.levels = shippedLevelSource(levels);

    rt.scenes().add(std::string(kStartupScene), buildStartupScene);
    rt.scenes().add("QENTInGameLoadingAnimated", buildLoadingScene);
    rt.scenes().add("MainMenu", [levelCount, levels](kb::Runtime& r) { buildMainMenuScene(r, levelCount, levels->levels); });
    rt.scenes().add("Gameplay", [gameplay](kb::Runtime& r) { buildGameplayScene(r, gameplay); });
    return levelCount;
}

}  // namespace content

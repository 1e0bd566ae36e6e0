/*
 * Loads the game's data files into plain values, then hands them to the runtime as settings,
 * object templates and scene builders. The builders run later, when a scene is opened, long after
 * the loading function has returned. Each one therefore carries its own copy of the data it needs,
 * or of a handle to it. Template names returned by the registering calls are passed on to the
 * gameplay scene's options.
 */
#include "content/ContentRegistry.h"

#include "ads/AdsSink.h"
#include "content/BrandLoader.h"
#include "content/ContentPaths.h"
#include "content/DailyRewardsLoader.h"
#include "content/GiftTiersLoader.h"
#include "content/SettingsLoader.h"
#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "content/garage/GarageCatalogue.h"
#include "content/garage/LevelBusLooks.h"
#include "content/garage/LevelBusWheels.h"
#include "content/garage/TyreModels.h"
#include "content/scenes/DailyRewardDialog.h"
#include "content/scenes/ExitDialogues.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/LevelSelectionScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/PhotoModeScene.h"
#include "app/SceneNames.h"
#include "content/scenes/ShippedContent.h"
#include "content/scenes/ShippedLevels.h"
#include "content/scenes/ShopScenes.h"
#include "content/scenes/StartupScene.h"
#include "platform/core/Runtime.h"

namespace content {

int registerAll(kb::Runtime& rt) {
    namespace scenes = kerbside::scenes;
    // Read every data file first, so a bad one registers nothing.
    // The buses file is read once for its buses and its garage.
    const BusesFile busesFile = loadBusesFile(dataDir() / "buses.json");
    // This and garage refer into busesFile, which is gone when the function returns. Anything that
    // runs later must hold a copy.
    const std::vector<BusSpec>& buses = busesFile.buses;
    const GarageCatalogue& garage = busesFile.garage;
    const auto levels = loadShippedLevels(buses);
    const kerbside::QENTGameplaySettings settings = loadGameplaySettings(dataDir() / "settings.json");
    // The calendar and the gift tiers name products by their index in settings.Products, so the
    // settings have to be read before both.
    const auto calendar = loadDailyRewards(dataDir() / "dailyrewards.json", settings.Products);
    const auto giftTiers = loadGiftTiers(dataDir() / "gifts.json", settings.Products);
    // The last of the reads. The next line already changes the runtime, so a loader for a new data
    // file belongs above this point, or its failure would leave the runtime half set up.
    const kerbside::ApplicationBrand brand = loadBrand(dataDir() / "brand.json");
    rt.get<kerbside::AdsSink>().brand = brand;

    // One figure serves the settings, the level selection scene and the return value, so the three
    // cannot disagree.
    const int levelCount = static_cast<int>(levels->levels.size());
    rt.get<ShippedContent>().levels = levels;
    registerGameplaySettings(rt, settings);
    kerbside::QENTGameplaySettings::SetLevelsThatExist(rt, levelCount);
    // Capturing garage by value copies the whole catalogue, although the name is a reference here.
    // A reference capture would dangle once busesFile is destroyed.
    const std::vector<std::string> busTemplates =
        registerBusTemplates(rt, buses, [garage](kb::Runtime& r, kb::GameObject& bus, int, const BusSpec& spec) {
            addLevelBusLooks(r, bus, spec, garage);
            addLevelBusWheels(bus, spec);
        });
    const std::vector<std::string> tyreModels = registerTyreModels(rt, garage.tyres.items);

    GameplaySceneOptions gameplay;
    gameplay.buses = busTemplates;
    gameplay.tyres = tyreModels;
    gameplay.giftTiers = giftTiers;
    gameplay.levels = shippedLevelSource(levels);

    MainMenuOptions menu;
    // busNames and busPrices run in parallel: the same index in both, and in menu.buses, means the
    // same bus.
    for (const BusSpec& bus : buses) {
        menu.busNames.push_back(bus.name);
        menu.busPrices.push_back(bus.price);
    }
    menu.levels = levels->levels;
    menu.buses = buses;
    menu.garage = garage;

    registerExitDialogues(rt);
    // "GamePlay" needs no entry of its own: scene names ignore letter case.
    rt.scenes().add(std::string(scenes::Startup), buildStartupScene);
    rt.scenes().add(std::string(scenes::StartupAsync), buildAsyncStartupScene);
    rt.scenes().add(std::string(scenes::Loading), buildLoadingScene);
    // The lambda keeps its own copy of menu, taken now. Fields filled in after this line would not
    // reach the scene, and the same holds for gameplay below.
    rt.scenes().add(std::string(scenes::MainMenu), [menu](kb::Runtime& r) { buildMainMenuScene(r, menu); });
    rt.scenes().add(std::string(scenes::LevelSelection), [levelCount](kb::Runtime& r) { buildLevelSelectionScene(r, levelCount); });
    rt.scenes().add(std::string(scenes::Gameplay), [gameplay](kb::Runtime& r) { buildGameplayScene(r, gameplay); });
    registerProductCellTemplate(rt);
    registerDailyRewardDialog(rt, calendar);
    const int productCount = static_cast<int>(settings.Products.size());
    rt.scenes().add(std::string(scenes::Store), buildStoreScene);
    rt.scenes().add(std::string(scenes::ProductPurchase), [productCount](kb::Runtime& r) { buildProductPurchaseScene(r, productCount); });
    // Holds the levels handle and looks up the city only when the scene is built.
    rt.scenes().add(std::string(scenes::PhotoMode), [levels](kb::Runtime& r) { buildPhotoModeScene(r, levels->city); });
    return levelCount;
}

}  // namespace content

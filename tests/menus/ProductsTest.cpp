// Products bought with coins and diamonds, their cells, and the store and
// product scenes as the game builds them.

#include <gtest/gtest.h>

#include <string>

#include "ads/AdsSink.h"
#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "app/QENTGameplaySettings.h"
#include "content/ContentRegistry.h"
#include "content/scenes/ShopScenes.h"
#include "menus/ProductInfo.h"
#include "menus/ProductUI.h"
#include "menus/ProductsPurchaseHandler.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;
using kerbside::ProductInfo;

namespace {

// Buys products with coins and diamonds and checks the balance, the owned amount, the log and the
// cell that shows the product. ProductsTest makes single products with product(), links them to a
// cell where widgets matter and calls the purchase methods directly, while ShopScenesTest opens
// the shop scenes and clicks their buttons. Both meet in the preference store, which holds the
// balances and, under "Product" plus the id, the amount owned. A purchase reads its balance from
// there, so tests store it first.
ProductInfo product(int id, bool consumable, int amount, bool coins, bool diamonds, int coinPrice, int diamondPrice) {
    ProductInfo p;
    p.ProductId = id;
    p.ProductName = "Item" + std::to_string(id);
    p.Consumeable = consumable;
    p.AmmountToAddWhenPurchased = amount;
    p.PurchaseWithCoins = coins;
    p.PurchaseWithDiamonds = diamonds;
    p.PriceInCoins = coinPrice;
    p.PriceInDiamonds = diamondPrice;
    return p;
}

class ProductsTest : public kbtest::RuntimeFixture {
protected:
    /// A cell from the shipped template, shown on the given product.
    kerbside::ProductUI& cellFor(ProductInfo& p) {
        // The template has to be registered before it can be instantiated by name.
        content::registerProductCellTemplate(rt);
        kb::GameObject* cell = rt.instantiate(content::kProductCellTemplate);
        auto* ui = cell->getComponent<kerbside::ProductUI>();
        // The link is set on the caller's own product, hence the non-const reference. A later
        // purchase through that product then redraws this cell without another RefreshUI() call.
        p.Product = *ui;
        p.RefreshUI();
        return *ui;
    }
    // A missing widget counts as not shown.
    static bool shown(const kb::Component* c) { return c && c->gameObject().activeSelf(); }
};

TEST_F(ProductsTest, AConsumableIsBoughtUntilTheCoinsRunOut) {
    auto& store = rt.store();
    // At 100 each, 250 coins pay for two purchases, 250 to 150 to 50, and each adds 5 items. The
    // third finds 50, less than the price, and must change neither number.
    store.setInt(keys::TotalCoins, 250);
    ProductInfo p = product(3, true, 5, true, false, 100, 0);
    // The capture has to exist before the purchase whose lines it is to collect.
    kb::LogCapture log;
    EXPECT_TRUE(p.TryPurchaseWithCoins(rt));
    EXPECT_EQ(store.getInt(keys::TotalCoins), 150);
    EXPECT_EQ(store.getInt("Product3"), 5);
    // The logged total is the balance before the price is taken off.
    EXPECT_TRUE(log.contains("Trying To Purchase 3 Price  100 Total Coins 250"));
    EXPECT_TRUE(p.TryPurchaseWithCoins(rt));
    EXPECT_EQ(store.getInt(keys::TotalCoins), 50);
    EXPECT_EQ(store.getInt("Product3"), 10);
    EXPECT_FALSE(p.TryPurchaseWithCoins(rt));
    // "Out 2" marks a refusal for too small a balance; "Out 1" and "Out 3" in the tests below mark
    // a currency the product is not sold for and an item already owned.
    EXPECT_TRUE(log.contains("Out 2"));
    EXPECT_EQ(store.getInt(keys::TotalCoins), 50);
    EXPECT_EQ(store.getInt("Product3"), 10);
    // One event for each successful purchase, so the refused third attempt adds none.
    EXPECT_EQ(rt.get<kerbside::AdsSink>().count("rating", ProductInfo::kCoinPurchaseEvent), 2);
}

TEST_F(ProductsTest, ANonConsumableIsOwnedOnceAndThenRefusedEvenAsAGift) {
    auto& store = rt.store();
    store.setInt(keys::TotalDiamonds, 100);
    ProductInfo p = product(2, false, 1, false, true, 0, 40);
    auto& cell = cellFor(p);
    EXPECT_TRUE(shown(cell.DiamondPurchaseButton.get()));
    EXPECT_FALSE(cell.NonConsumablePurchasedImage->activeSelf());

    kb::LogCapture log;
    EXPECT_TRUE(p.TryPurchaseWithDiamonds(rt));
    EXPECT_EQ(store.getInt(keys::TotalDiamonds), 60);
    EXPECT_EQ(store.getInt("Product2"), 1);
    EXPECT_TRUE(log.contains("Trying To Purchase 2 Price  40 Total Diamonds 100"));
    // Diamond purchases report no rating event.
    EXPECT_EQ(rt.get<kerbside::AdsSink>().count("rating", ProductInfo::kCoinPurchaseEvent), 0);
    EXPECT_TRUE(cell.NonConsumablePurchasedImage->activeSelf());
    EXPECT_FALSE(cell.NonConsumableLockedImage->activeSelf());
    EXPECT_FALSE(shown(cell.CoinPurchaseButton.get()));
    EXPECT_FALSE(shown(cell.DiamondPurchaseButton.get()));
    // Once the item is owned, the part naming the currencies drops out and only the kind remains.
    EXPECT_EQ(cell.DebugStat->text, " Non-Consumeable ");

    // The remaining 60 diamonds would cover the price of 40 again, so this refusal comes from
    // ownership and not from the balance.
    EXPECT_FALSE(p.TryPurchaseWithDiamonds(rt));
    EXPECT_TRUE(log.contains("Out 3"));
    EXPECT_EQ(store.getInt(keys::TotalDiamonds), 60);
    EXPECT_FALSE(p.CanPurchase());  // what a gift card asks before granting
    EXPECT_TRUE(log.contains("Non-Consumable Already Purchased, Cannot Purchase More"));
}

TEST_F(ProductsTest, EachCurrencyRefusesWhatItDoesNotSell) {
    auto& store = rt.store();
    store.setInt(keys::TotalCoins, 1000);
    store.setInt(keys::TotalDiamonds, 1000);
    // Both products carry a price of 10 in both currencies and the balances are ample, so only the
    // purchase flags can cause the refusals.
    ProductInfo coinsOnly = product(0, true, 1, true, false, 10, 10);
    ProductInfo diamondsOnly = product(1, true, 1, false, true, 10, 10);
    kb::LogCapture log;
    EXPECT_FALSE(coinsOnly.TryPurchaseWithDiamonds(rt));
    EXPECT_FALSE(diamondsOnly.TryPurchaseWithCoins(rt));
    EXPECT_EQ(log.count("Out 1"), 2);
    EXPECT_EQ(store.getInt(keys::TotalCoins), 1000);
    EXPECT_EQ(store.getInt(keys::TotalDiamonds), 1000);
    // Entries never written read as 0, so the sum stays 0 only if neither product was granted.
    EXPECT_EQ(store.getInt("Product0") + store.getInt("Product1"), 0);
}

TEST_F(ProductsTest, TheStatusTextNamesTheCurrenciesWithTheirSpaces) {
    // The text is joined from pieces that each bring a space at both ends, which is why two spaces
    // stand between neighbours. With no currency to name, "Purchase with" is left out as well.
    const struct {
        bool consumable, coins, diamonds;
        const char* text;
    } table[] = {
        {true, false, true, " Consumeable  Purchase with  Diamonds "},
        {false, false, true, " Non-Consumeable  Purchase with  Diamonds "},
        {true, true, true, " Consumeable  Purchase with  Coins  Diamonds "},
        {true, false, false, " Consumeable "},
    };
    for (const auto& row : table) {
        // The prices are 5 in every row, so whether a button shows depends on its currency flag
        // alone.
        ProductInfo p = product(0, row.consumable, 1, row.coins, row.diamonds, 5, 5);
        auto& cell = cellFor(p);
        EXPECT_EQ(cell.DebugStat->text, row.text);
        EXPECT_EQ(shown(cell.CoinPurchaseButton.get()), row.coins);
        EXPECT_EQ(shown(cell.DiamondPurchaseButton.get()), row.diamonds);
        EXPECT_EQ(shown(cell.ConsumablePurchasedCount.get()), row.consumable);
    }
}

// Covers the way from a click to the store, with scenes and catalogue as the game registers them.
class ShopScenesTest : public kbtest::RuntimeFixture {
protected:
    void SetUp() override { content::registerAll(rt); }
    bool framesUntilScene(const std::string& name) {
        for (int i = 0; i < 600 && rt.sceneName() != name; ++i) frames(1);
        return rt.sceneName() == name;
    }
};

TEST_F(ShopScenesTest, TheProductSceneSellsTheShippedCatalogueByClick) {
    rt.store().setInt(keys::TotalCoins, 120);
    rt.openScene("ProductPurchase");
    frames(2);
    auto cells = rt.findObjectsOfType<kerbside::ProductUI>();
    const auto& catalogue = kerbside::QENTGameplaySettings::Instance(rt).Products;
    // Cells and products are paired by index below, so the counts must agree before entry 0 of
    // each is used.
    ASSERT_EQ(cells.size(), catalogue.size());
    // Every product is honest about what it is: nothing promises a bonus.
    for (const ProductInfo& p : catalogue) {
        EXPECT_EQ(p.ProductName.find("Double"), std::string::npos) << p.ProductName;
        EXPECT_EQ(p.ProductName.find("Pass"), std::string::npos) << p.ProductName;
    }
    // These two checks guard the test's own assumptions: the first product sells for coins, and
    // 120 coins are enough for it. A changed catalogue then stops here and not at a puzzling
    // balance further down.
    ASSERT_TRUE(catalogue[0].PurchaseWithCoins);
    ASSERT_LE(catalogue[0].PriceInCoins, 120);
    EXPECT_EQ(cells[0]->Name->text, catalogue[0].ProductName);
    ASSERT_TRUE(rt.get<kb::EventSystem>().click(*cells[0]->CoinPurchaseButton));
    frames(1);
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), 120 - catalogue[0].PriceInCoins);
    // Nothing was owned before, so the stored count equals the amount one purchase adds.
    EXPECT_EQ(rt.store().getInt(keys::Product(0)), catalogue[0].AmmountToAddWhenPurchased);
    EXPECT_EQ(cells[0]->ConsumablePurchasedCount->text, std::to_string(catalogue[0].AmmountToAddWhenPurchased));
}

TEST_F(ShopScenesTest, BackButtonsReturnToTheStoredSceneAndTheMainMenuWithoutOne) {
    const struct {
        const char* scene;
        std::string_view key;
        const char* stored;
        const char* expected;
    } table[] = {
        {"ProductPurchase", keys::ProductBackScene, "MainMenu", "MainMenu"},
        {"Store", keys::StoreBackScene, "LevelSelection", "LevelSelection"},
        {"Store", keys::StoreBackScene, "", "MainMenu"},
    };
    for (const auto& row : table) {
        // The return scene is stored before the shop opens, as the buttons leading there do.
        rt.store().setString(row.key, row.stored);
        rt.openScene(row.scene);
        frames(2);
        kb::GameObject* back = rt.find("BackButton");
        ASSERT_TRUE(back) << row.scene;
        ASSERT_TRUE(rt.get<kb::EventSystem>().click(*back));
        // The way back may pass through a loading scene, so the target is waited for and not
        // expected on the next frame.
        EXPECT_TRUE(framesUntilScene(row.expected)) << row.scene << " -> " << rt.sceneName();
    }
}

}  // namespace

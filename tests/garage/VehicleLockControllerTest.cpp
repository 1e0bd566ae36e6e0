// The purchase lock on its own: the ownership key's exact form, a price of 0
// always owned, a customisation item owned only for the bus it was bought for,
// and the bus flag that looks under every bus index.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "garage/VehicleLockController.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"

namespace keys = kerbside::keys;

namespace {

// Exercises one purchase lock at a time, with its icon, buttons and price text wired up by hand
// instead of by a garage panel. Unlock works out from the store whether the item is owned and
// shows the matching buttons. Purchase takes the coins and records the ownership. The key joins
// the stored bus, the prefix and the id, so each test sets the selected bus before asking.
class VehicleLockControllerTest : public kbtest::RuntimeFixture {
protected:
    // Unlock is left to the caller, so a test can still change guardsBus, busCount or the icon
    // before the lock reads them.
    kerbside::VehicleLockController& lock(const std::string& prefix, int id, int price) {
        kb::GameObject& go = rt.createObject("Item");
        auto& l = go.addComponent<kerbside::VehicleLockController>();
        l.prefix = prefix;
        l.id = id;
        l.price = price;
        l.LockIcon = rt.createObject("Lock", &go.transform());
        l.BuyButton = rt.createObject("Buy", &go.transform());
        l.SelectButton = rt.createObject("Select", &go.transform());
        l.PriceText = rt.createObject("Price", &go.transform()).addComponent<kb::Text>();
        return l;
    }
};

TEST_F(VehicleLockControllerTest, APurchasePaysAndWritesStoredBusPrefixAndIdThenShowsSelect) {
    rt.store().setInt(keys::SelectedVehicle, 2);
    rt.store().setInt(keys::TotalCoins, 700);
    auto& l = lock("Paint", 5, 300);
    l.Unlock();
    EXPECT_TRUE(l.islocked);
    EXPECT_TRUE(l.LockIcon->activeSelf());
    EXPECT_TRUE(l.BuyButton->activeSelf());
    EXPECT_FALSE(l.SelectButton->activeSelf());
    EXPECT_EQ(l.PriceText->text, "Buy: 300");
    l.Purchase();
    // The key is bus 2, prefix Paint and id 5 run together, and 700 - 300 leaves 400 coins.
    EXPECT_EQ(rt.store().getInt("2Paint5"), 1);
    EXPECT_EQ(rt.store().getInt(keys::TotalCoins), 400);
    // The lock's own coin count must follow the store after a purchase.
    EXPECT_EQ(l.totalCoins, 400);
    EXPECT_FALSE(l.islocked);
    EXPECT_FALSE(l.LockIcon->activeSelf());
    EXPECT_TRUE(l.SelectButton->activeSelf());
}

TEST_F(VehicleLockControllerTest, ACustomisationItemIsOwnedOnlyForItsBusButABusLockLooksUnderEveryBus) {
    rt.store().setInt("2Paint5", 1);
    rt.store().setInt("2Bus4", 1);
    struct Case {
        int storedBus;
        const char* prefix;
        int id;
        bool guardsBus;
        bool owned;
    } cases[] = {
        {2, "Paint", 5, false, true},  {0, "Paint", 5, false, false}, {4, "Paint", 5, false, false},
        {2, "Bus", 4, true, true},     {4, "Bus", 4, true, true},     {0, "Bus", 4, true, true},
        {0, "Bus", 4, false, false},   {0, "Bus", 3, true, false},
    };
    // Bus 4 was bought while bus 2 was stored. With bus 0 stored, a plain lock tries only "0Bus4"
    // and stays locked, while a bus lock also finds "2Bus4". Id 3 was bought under no bus, so even
    // a bus lock stays locked.
    for (const Case& c : cases) {
        rt.store().setInt(keys::SelectedVehicle, c.storedBus);
        auto& l = lock(c.prefix, c.id, 100);
        l.guardsBus = c.guardsBus;
        l.busCount = 5;
        l.Unlock();
        EXPECT_EQ(l.islocked, !c.owned) << c.storedBus << c.prefix << c.id << " bus lock " << c.guardsBus;
    }
}

TEST_F(VehicleLockControllerTest, AFreeItemIsOwnedAndALockWithoutItsMarkerLeavesTheScreenAlone) {
    auto& free = lock("Tyre", 0, 0);
    free.Unlock();
    EXPECT_FALSE(free.islocked);
    auto& bare = lock("Tyre", 1, 50);
    bare.LockIcon = {};
    // Switched on beforehand, so the last check can tell an untouched button from one that Unlock
    // has hidden.
    bare.SelectButton->setActive(true);
    bare.Unlock();
    EXPECT_TRUE(bare.islocked);
    EXPECT_TRUE(bare.SelectButton->activeSelf());
}

}  // namespace

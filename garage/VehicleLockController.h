#pragma once
// The lock of one purchasable item (a bus, a colour, a pattern, a seat
// fabric, a tyre): its price, whether the player owns it, and the marker,
// buy and select buttons and price label that show it. Ownership lives under
// "stored selection + prefix + id"; stored progress depends on that form.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class PreferenceStore;
class Text;
}  // namespace kb

namespace kerbside {

class VehicleLockController : public kb::Component {
    KB_COMPONENT(VehicleLockController)
public:
    int price = 0;           ///< coins; 0 or less: always owned
    bool islocked = true;    ///< computed by Unlock()
    int totalCoins = 0;      ///< coins left after this lock's last purchase
    int id = 0;              ///< last part of the ownership key
    std::string prefix;      ///< item kind, middle part of the ownership key (letters only)
    kb::Handle<kb::GameObject> LockIcon;      ///< may be empty: then nothing on screen changes
    kb::Handle<kb::GameObject> hover;         ///< highlight frame of the item's button
    kb::Handle<kb::GameObject> BuyButton;     ///< may be empty
    kb::Handle<kb::GameObject> SelectButton;  ///< may be empty
    kb::Handle<kb::Text> PriceText;

    /// This lock guards a bus. A bus bought while another bus was the stored
    /// selection is recorded under that bus's index, so a bus lock counts as
    /// owned when its key is set under any bus index 0..busCount-1.
    bool guardsBus = false;
    int busCount = 0;  ///< buses in the garage (only read when guardsBus)

    /// Evaluates and shows the lock state.
    void Unlock();
    /// Pays the price and marks the item owned (the caller has compared coins and price).
    void Purchase();

    /// Whether an item is owned by the stored keys, by the same rule as Unlock().
    static bool ownedInStore(const kb::PreferenceStore& store, std::string_view prefix, int id, int price,
                             bool guardsBus, int busCount);

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
};

}  // namespace kerbside

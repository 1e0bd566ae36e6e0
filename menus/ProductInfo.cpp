#include "menus/ProductInfo.h"

#include "app/PreferenceKeys.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

void ProductInfo::RefreshPurchasedCount(const kb::PreferenceStore& store) {
    PurchasedCount = store.getInt(keys::Product(ProductId));
}

}  // namespace kerbside

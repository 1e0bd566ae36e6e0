/*
 * Raises the stored mood when an object tagged "Player" enters or hits the zone, and ignores
 * anything else.
 */
#include "passengers/AddXp.h"

#include "app/PreferenceKeys.h"
#include "passengers/MoodSwings.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

void AddXp::onTriggerEnter(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    auto& store = runtime().store();
    store.setInt(keys::xpVal, store.getInt(keys::xpVal) + kEntryGain);
    // The meter adds to the same stored value, so 80 becomes 81 and then 82; without a linked
    // meter it stays at 81.
    if (auto* meter = mSwings.get()) meter->Add_Xp(1);
}

void AddXp::onCollisionEnter(const kb::Collision& collision) {
    if (!collision.compareTag("Player")) return;
    auto& store = runtime().store();
    store.setInt(keys::xpVal, store.getInt(keys::xpVal) + kCollisionGain);
}

}  // namespace kerbside

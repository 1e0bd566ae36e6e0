/*
 * Lowers the stored mood when an object tagged "Player" enters or hits the zone, and ignores
 * anything else.
 */
#include "passengers/MinusXp.h"

#include "app/PreferenceKeys.h"
#include "passengers/MoodSwings.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

void MinusXp::onTriggerEnter(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    auto& store = runtime().store();
    store.setInt(keys::xpVal, store.getInt(keys::xpVal) - kEntryLoss);
    // The meter comes second so that its floor sees the whole loss: 5 falls to -5, then to -6, and
    // is stored as 0.
    if (auto* meter = mSwings.get()) meter->Minus_Xp(1);
}

void MinusXp::onCollisionEnter(const kb::Collision& collision) {
    if (!collision.compareTag("Player")) return;
    auto& store = runtime().store();
    store.setInt(keys::xpVal, store.getInt(keys::xpVal) - kCollisionLoss);
}

}  // namespace kerbside

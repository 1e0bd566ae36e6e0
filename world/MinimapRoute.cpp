/*
 * Copies one of two stored routes to the shared minimap whenever the level's pickup flag changes.
 * The address of the list last copied serves as the memory of what is drawn, so an update without
 * a change costs one pointer comparison.
 */
#include "world/MinimapRoute.h"

#include "level/GameplayController.h"
#include "platform/core/Runtime.h"
#include "platform/minimap/Minimap.h"

namespace kerbside {

void MinimapRoute::onStart() {
    gpController_ = GameplayController::inScene(runtime());
    if (!map) map = runtime().findObjectOfType<kb::Minimap>();
}

void MinimapRoute::onUpdate() {
    auto* gc = gpController_.get();
    auto* minimap = map.get();
    if (!gc || !minimap || level < 0 || level >= static_cast<int>(gc->Levels.size())) return;
    const std::vector<kb::Vec3>* wanted = gc->Levels[level].isPassengerPicked ? &toPickup : &toDrop;
    if (wanted == shown_) return;  // the points are copied only when the stage changes
    shown_ = wanted;
    minimap->route.points = *wanted;
    minimap->route.color = color;
    minimap->route.width = width;
}

// Clears the minimap only if this component drew on it. Forgetting the drawn list makes the next
// update after re-enabling copy the points again.
void MinimapRoute::onDisable() {
    if (shown_)
        if (auto* minimap = map.get()) minimap->route.points.clear();
    shown_ = nullptr;
}

}  // namespace kerbside

/*
 * Keeps an object turned towards the first child of the selected level's pickup controller. The
 * target is looked up anew on each update, so a change of level or stop is followed. With no
 * controller, level or stop, the object keeps its last direction.
 */
#include "world/Tester.h"

#include "level/GameplayController.h"
#include "passengers/PassengersPickHandler.h"
#include "platform/core/Runtime.h"

namespace kerbside {

void Tester::onCreate() { gpController = GameplayController::inScene(runtime()); }

void Tester::onUpdate() {
    auto* gc = gpController.get();
    if (!gc) return;
    LevelInfo* level = gc->selectedLevelInfo();
    auto* pick = level ? level->passengersPickController.get() : nullptr;
    if (!pick || pick->transform().children().empty()) return;
    const kb::Vec3 target = pick->transform().children().front()->position();
    const kb::Vec3 from = transform().position();
    if (glm::length(target - from) < 1e-4f) return;  // on the point: no way to face
    transform().lookAt(target);
}

}  // namespace kerbside

/*
 * Drives the bus doors through their animators and keeps the seated figures hidden from the start
 * until a handler shows them.
 */
#include "passengers/PassengersSitPositions.h"

#include "platform/animation/Animator.h"

namespace kerbside {

const kb::OperationTable& PassengersSitPositions::operations() const {
    static const kb::OperationTable table = kb::OperationTable::of<PassengersSitPositions>({
        {"DoorOpen", &PassengersSitPositions::DoorOpen},
        {"DoorClose", &PassengersSitPositions::DoorClose},
    });
    return table;
}

void PassengersSitPositions::onStart() {
    if (SitCharacter) SitCharacter->setActive(false);
}

// Writes both flags as opposites, so a door never has both set. Empty entries and doors without an
// animator are skipped, and repeating a call leaves the flags unchanged.
void PassengersSitPositions::setDoors(bool open) {
    for (const auto& door : doors) {
        if (!door) continue;
        if (auto* anim = door->getComponent<kb::Animator>()) {
            anim->setBool("DoorOpen", open);
            anim->setBool("DoorClose", !open);
        }
    }
}

void PassengersSitPositions::DoorOpen() { setDoors(true); }

void PassengersSitPositions::DoorClose() { setDoors(false); }

}  // namespace kerbside

#include "stations/PerfectParking.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace kerbside {

// The count starts at 0, and a marker that goes away (its bay switched off,
// the scene unloaded) takes its contacts with it: a count left over from an
// earlier scene would let a later bay accept the bus on fewer markers.
int PerfectParking::counter = 0;

void PerfectParking::onTriggerEnter(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    IsParked = true;
    ++contacts_;
    ++counter;
}

void PerfectParking::onTriggerExit(kb::Collider& other) {
    if (!other.gameObject().compareTag("Player")) return;
    IsParked = false;
    // A contact forgotten when the trigger was switched off has no exit to count.
    if (contacts_ == 0) return;
    --contacts_;
    --counter;
}

void PerfectParking::forgetContacts() {
    counter -= contacts_;
    contacts_ = 0;
    IsParked = false;
}

void PerfectParking::onDisable() { forgetContacts(); }

}  // namespace kerbside

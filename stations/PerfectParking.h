#pragma once
// A corner marker of a parking bay: a small trigger volume that counts the
// bus's colliders touching it. The count is shared by every marker; a bay
// accepts the bus while more than three contacts hold.

#include "platform/core/Component.h"

namespace kerbside {

class PerfectParking : public kb::Component {
    KB_COMPONENT(PerfectParking)
public:
    /// Current marker contacts by the bus, over every marker.
    static int counter;
    /// True while some bus collider touches this marker.
    bool IsParked = false;

    /// Forgets this marker's contacts (its trigger is being switched off).
    void forgetContacts();
    /// This marker's own share of counter.
    int contacts() const { return contacts_; }

protected:
    void onTriggerEnter(kb::Collider& other) override;
    void onTriggerExit(kb::Collider& other) override;
    void onDisable() override;

private:
    int contacts_ = 0;
};

}  // namespace kerbside

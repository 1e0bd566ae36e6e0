#pragma once
// The read-out of how many corner markers of the armed bays the bus touches
// ("Corners 3/4"): shown while it touches at least one, hidden otherwise.
// The bay accepts the bus only with all four, so the driver can tell how
// close the bus is to standing right.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace kerbside {

class MarkerCountDisplay : public kb::Component {
    KB_COMPONENT(MarkerCountDisplay)
public:
    kb::Handle<kb::GameObject> Panel;  ///< shown while a marker is touched
    kb::Handle<kb::Text> Label;        ///< "Corners N/4"

    /// Touched markers at the last update.
    int touched() const { return touched_; }

protected:
    void onUpdate() override;

private:
    int touched_ = -1;
};

}  // namespace kerbside

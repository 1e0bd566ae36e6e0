#pragma once
// The gear lever's labels: D, P or R shown for the lever's position. Labels
// only: the gear itself is set by the vehicle package's dashboard, which the
// same lever drives.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GearSettings : public kb::Component {
    KB_COMPONENT(GearSettings)
public:
    kb::Handle<kb::GameObject> D;  ///< drive label
    kb::Handle<kb::GameObject> R;  ///< reverse label
    kb::Handle<kb::GameObject> P;  ///< park label

    /// The lever's value-changed event (0 to 1); between 0 and 0.5 nothing changes.
    void OnValueChanged(float v);

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside

#pragma once
// Binds a drop-down list to the engine's graphics-quality level and keeps the
// choice in the store.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Dropdown;
}

namespace kerbside {

class QualitySettingsDropDown : public kb::Component {
    KB_COMPONENT(QualitySettingsDropDown)
public:
    kb::Handle<kb::Dropdown> Quality;  ///< the list on its own object

    /// Stores the list's choice and applies it to the engine.
    void SetValue();
    /// Chooses level 1 and applies it.
    void ResetToDefault();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside

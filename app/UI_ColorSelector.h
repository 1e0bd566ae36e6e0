#pragma once
// Publishes a chosen colour theme to the store every frame.

#include "app/UI_ColorBlock.h"
#include "platform/core/Component.h"

namespace kerbside {

class UI_ColorSelector : public kb::Component {
    KB_COMPONENT(UI_ColorSelector)
public:
    UI_ColorBlock SelectedColorBlock;

    /// Kept for the scenes that bind it; the theme is chosen by SelectedColorBlock.
    void SetColor(int /*index*/) {}
    const kb::OperationTable& operations() const override;

protected:
    void onUpdate() override;
};

}  // namespace kerbside

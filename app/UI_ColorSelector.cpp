/*
 * Hands SelectedColorBlock to the store on every frame, where UI_ColorApply picks it up; neither
 * class refers to the other.
 */
#include "app/UI_ColorSelector.h"

#include "platform/core/Runtime.h"

namespace kerbside {

const kb::OperationTable& UI_ColorSelector::operations() const {
    static const auto table = kb::OperationTable::of<UI_ColorSelector>({{"SetColor", &UI_ColorSelector::SetColor}});
    return table;
}

void UI_ColorSelector::onUpdate() { SelectedColorBlock.store(runtime().store()); }

}  // namespace kerbside

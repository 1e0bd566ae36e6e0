#include "app/SliderValueText.h"

#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

void SliderValueText::onStart() {
    T = gameObject().getComponent<kb::Text>();
    show();  // the first appearance came before the label was taken
}

void SliderValueText::onEnable() { show(); }

void SliderValueText::show() {
    auto* label = T.get();
    auto* slider = SliderValue.get();
    if (!label || !slider) return;
    std::ostringstream out;
    out << slider->value();  // the shortest form: 0.5, 12, -80
    label->text = Prefix + out.str() + Postfix;
}

}  // namespace kerbside

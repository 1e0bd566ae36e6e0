#pragma once
// Shows a slider's value as text each time its object appears (it does not
// follow later changes).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Slider;
class Text;
}  // namespace kb

namespace kerbside {

class SliderValueText : public kb::Component {
    KB_COMPONENT(SliderValueText)
public:
    std::string Prefix;
    std::string Postfix;
    kb::Handle<kb::Text> T;  ///< the label on this object
    kb::Handle<kb::Slider> SliderValue;

protected:
    void onStart() override;
    void onEnable() override;

private:
    void show();
};

}  // namespace kerbside

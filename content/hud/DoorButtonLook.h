#pragma once
// Shows that the door button was pressed: its caption turns to "DOORS OPEN"
// and its face dims until the button is next shown (at the next stop), so a
// press is never mistaken for a miss while the passengers set off.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace content {

class DoorButtonLook : public kb::Component {
    KB_COMPONENT(DoorButtonLook)
public:
    kb::Handle<kb::Image> Face;
    kb::Handle<kb::Text> Caption;
    std::string ReadyText = "OPEN DOORS";
    std::string PressedText = "DOORS OPEN";
    kb::Color ReadyColor = kb::Color::rgb8(46, 160, 67);
    kb::Color PressedColor = kb::Color::rgb8(30, 84, 44);

    /// Bound to the button's click (after the game's own binding).
    void Pressed();
    /// True between a press and the next time the button is shown.
    bool pressed() const { return pressed_; }

    const kb::OperationTable& operations() const override;

protected:
    void onEnable() override;

private:
    void show(bool pressed);
    bool pressed_ = false;
};

}  // namespace content

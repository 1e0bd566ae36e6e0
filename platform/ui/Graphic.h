#pragma once
// Base of UI elements that draw: a colour and whether the pointer can hit it.

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace kb {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace kb

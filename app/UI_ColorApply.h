#pragma once
// Paints its object's button, image and text in the stored colour theme,
// every frame.

#include "app/UI_ColorBlock.h"
#include "platform/core/Component.h"

namespace kerbside {

/// Which half of the theme an element takes.
enum class ContentType { Main = 0, Secondary = 1 };

class UI_ColorApply : public kb::Component {
    KB_COMPONENT(UI_ColorApply)
public:
    ContentType Type = ContentType::Main;
    bool Inverted = false;
    kb::Color MainColor;
    kb::Color SecondaryColor;
    kb::Color TextColor;
    kb::Color SecondaryTextColor;

    /// (1 - r, 1 - g, 1 - b, a).
    static kb::Color inverse(const kb::Color& c) { return kb::Color(1 - c.r, 1 - c.g, 1 - c.b, c.a); }

protected:
    void onUpdate() override;
};

}  // namespace kerbside

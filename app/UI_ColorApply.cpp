/*
 * Reloads the theme from the store each frame and paints it onto the components found on the same
 * object, so a theme change shows without any notification.
 */
#include "app/UI_ColorApply.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

void UI_ColorApply::onUpdate() {
    const UI_ColorBlock theme = UI_ColorBlock::load(runtime().store());
    MainColor = theme.MainColor;
    SecondaryColor = theme.SecondaryColor;
    TextColor = theme.TextColor;
    SecondaryTextColor = theme.SecondaryTextColor;

    const bool main = Type == ContentType::Main;
    kb::GameObject& go = gameObject();
    // An image is painted only when there is no button; text is painted in either case. Inverted
    // has no effect on button colours.
    if (auto* button = go.getComponent<kb::Button>()) {
        button->colors.normal = button->colors.highlighted = main ? MainColor : SecondaryColor;
        button->colors.pressed = main ? SecondaryColor : MainColor;
    } else if (auto* image = go.getComponent<kb::Image>()) {
        const kb::Color c = main ? MainColor : SecondaryColor;
        image->color = Inverted ? inverse(c) : c;
    }
    if (auto* text = go.getComponent<kb::Text>()) {
        const kb::Color c = main ? TextColor : SecondaryTextColor;
        // Inverting the default white text gives black with the same alpha.
        text->color = Inverted ? inverse(c) : c;
    }
}

}  // namespace kerbside

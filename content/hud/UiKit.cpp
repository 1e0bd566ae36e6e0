/*
 * Builds UI elements in layers: rect creates the object and places it, panel, icon and label add
 * one graphic to it, and button stacks a label on a panel. Each helper creates its object under
 * the given parent and returns a reference, so callers can go on adjusting it. Clicks are bound
 * separately through onClick, once the button and its target component both exist.
 */
#include "content/hud/UiKit.h"

#include <algorithm>
#include <map>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content::ui {

kb::GameObject& canvas(kb::Runtime& rt, const std::string& name, int sortingOrder) {
    kb::GameObject& go = rt.createObject(name);
    go.addComponent<kb::RectTransform>();
    auto& c = go.addComponent<kb::Canvas>();
    // Every layout is made for 1280 x 720: expanding keeps all of it on any
    // screen shape (4:3 gains height, ultra-wide gains width) instead of
    // squeezing the side columns into the centre.
    c.screenMatchMode = kb::Canvas::ScreenMatchMode::Expand;
    c.sortingOrder = sortingOrder;
    return go;
}

kb::GameObject& rect(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place) {
    kb::GameObject& go = rt.createObject(name, &parent);
    auto& r = go.addComponent<kb::RectTransform>();
    if (place.fill) {
        r.stretch();
    } else {
        // Anchor and pivot are the same point, so the offset is measured between matching corners:
        // anchored at the top right, an offset of {-20, -10} leaves gaps of 20 and 10 to the
        // parent's edges.
        r.anchorMin = r.anchorMax = r.pivot = place.anchor;
        r.anchoredPosition = place.offset;
        r.sizeDelta = place.size;
    }
    return go;
}

kb::GameObject& panel(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                      const kb::Color& color) {
    kb::GameObject& go = rect(rt, parent, name, place);
    go.addComponent<kb::Image>().color = color;
    return go;
}

kb::GameObject& icon(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                     kb::textures::Icon which, const kb::Color& color) {
    // One texture per icon, shared by every element that shows it (in white,
    // tinted by the image's colour), so a screen of stars uploads one picture.
    static std::map<kb::textures::Icon, kb::SpritePtr> sprites;
    // The map creates a null entry on first use, and the reference lets the block below fill that
    // entry in place.
    kb::SpritePtr& sprite = sprites[which];
    if (!sprite) {
        sprite = std::make_shared<kb::Sprite>();
        sprite->name = "Icon";
        sprite->texture = kb::textures::icon(which, kb::Color::white(), 128);
    }
    kb::GameObject& go = rect(rt, parent, name, place);
    auto& image = go.addComponent<kb::Image>();
    image.sprite = sprite;
    image.color = color;
    image.preserveAspect = true;
    image.raycastTarget = false;
    return go;
}

kb::Text& label(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                const std::string& text, int fontSize, const kb::Color& color) {
    kb::GameObject& go = rect(rt, parent, name, place);
    auto& t = go.addComponent<kb::Text>(text);
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

kb::Button& button(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                   const std::string& caption, const kb::Color& face) {
    kb::GameObject& go = panel(rt, parent, name, place, face);
    auto& b = go.addComponent<kb::Button>();
    // The panel has already added the image, so this lookup finds the button's own face.
    b.targetGraphic = go.getComponent<kb::Image>();
    if (!caption.empty()) {
        // The caption follows the button's height between 12 and 30: a height of 60 gives 27, 100
        // gives 30 and 20 gives 12. A stretched place has a size of zero, so its caption gets 12
        // whatever its real height.
        const int size = static_cast<int>(std::min(place.size.y * 0.45f, 30.f));
        label(rt, go.transform(), "Caption", Place::stretch(), caption, size > 12 ? size : 12);
    }
    return b;
}

void onClick(kb::Button& button, kb::Component& target, const std::string& operation, kb::Arg arg) {
    button.onClick.bind(target, operation, std::move(arg));
}

}  // namespace content::ui

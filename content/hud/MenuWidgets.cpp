/*
 * Assembles the menu widgets from the panel, rect and label helpers. Each builder creates its game
 * objects first, then adds the component that gives them behaviour and hands it the child graphics
 * it drives. Captions, marks and fills give up the pointer, so that a click on them lands on the
 * widget beneath. Nothing is kept between calls: the widget lives in the scene and the caller gets
 * a reference to connect up.
 */
#include "content/hud/MenuWidgets.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content::ui {

kb::Slider& slider(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place, float min,
                   float max, float value) {
    kb::GameObject& track = panel(rt, parent, name, place, kb::Color(1, 1, 1, 0.15f));
    // Fill and handle are children of the track, created in this order, with the handle last. Only
    // the fill gives up the pointer; the handle keeps it, being the slider's target graphic.
    kb::GameObject& fill = panel(rt, track.transform(), "Fill", Place::stretch(), kMenuBlue);
    fill.getComponent<kb::Image>()->raycastTarget = false;
    kb::GameObject& handle = panel(rt, track.transform(), "Handle", Place::stretch(), kb::Color::rgb8(230, 230, 235));
    handle.getComponent<kb::RectTransform>()->sizeDelta = {24, 16};
    auto& s = track.addComponent<kb::Slider>();
    // Range and parts are in place before the value goes in, so the first value meets the final
    // range and has a fill and handle to show it.
    s.minValue = min;
    s.maxValue = max;
    s.fillRect = fill.getComponent<kb::RectTransform>();
    s.handleRect = handle.getComponent<kb::RectTransform>();
    s.targetGraphic = handle.getComponent<kb::Image>();
    s.setValue(value, false);
    return s;
}

kb::Toggle& checkBox(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                     const std::string& caption, bool on) {
    kb::GameObject& row = rect(rt, parent, name, place);
    // The row itself takes the click; the box and mark only draw.
    auto& hit = row.addComponent<kb::Image>();
    // Almost invisible, yet still an image, so the whole row can be clicked, caption included.
    hit.color = kb::Color(0, 0, 0, 0.01f);
    // The parts scale from the row's height, so the place needs a real size, wider than its height
    // plus 14. A row of 300 by 40 gets a box of 40, a mark of 24 and a caption 246 wide that
    // starts at 54.
    const float side = place.size.y;
    kb::GameObject& box = panel(rt, row.transform(), "Box", Place::at(kLeft, {0, 0}, {side, side}), kMenuGrey);
    box.getComponent<kb::Image>()->raycastTarget = false;
    kb::GameObject& mark = panel(rt, box.transform(), "Check", Place::at(kCentre, {0, 0}, {side * 0.6f, side * 0.6f}),
                                 kMenuGold);
    mark.getComponent<kb::Image>()->raycastTarget = false;
    kb::Text& text = label(rt, row.transform(), "Caption", Place::at(kLeft, {side + 14, 0}, {place.size.x - side - 14, side}),
                           caption, static_cast<int>(side * 0.6f));
    text.alignment = kb::TextAnchor::MiddleLeft;
    text.raycastTarget = false;
    auto& t = row.addComponent<kb::Toggle>();
    // The box is the toggle's target graphic, while the mark inside it is the graphic that stands
    // for the on state.
    t.targetGraphic = box.getComponent<kb::Image>();
    t.graphic = mark.getComponent<kb::Image>();
    t.setIsOn(on, false);
    return t;
}

kb::Dropdown& dropdown(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                       std::vector<std::string> options) {
    kb::GameObject& go = panel(rt, parent, name, place, kMenuGrey);
    // The caption starts empty and belongs to the drop-down through captionText. Its text size
    // follows the height, as do the arrow and the list's items.
    kb::Text& caption = label(rt, go.transform(), "Caption", Place::stretch(), "", static_cast<int>(place.size.y * 0.5f));
    caption.raycastTarget = false;
    label(rt, go.transform(), "Arrow", Place::at(kRight, {-8, 0}, {30, place.size.y}), "v", static_cast<int>(place.size.y * 0.45f))
        .raycastTarget = false;
    auto& d = go.addComponent<kb::Dropdown>();
    d.targetGraphic = go.getComponent<kb::Image>();
    d.captionText = caption;
    d.itemHeight = place.size.y;
    // The list is moved, so the parameter must not be read below this line. Options and caption
    // come before entry 0 is chosen, since the choice refers to both.
    d.options = std::move(options);
    d.setValue(0, false);
    return d;
}

kb::Button& markedButton(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                         const std::string& caption, const kb::Color& face) {
    kb::GameObject& go = panel(rt, parent, name, place, face);
    // The marker must be created before the caption: the pause settings find it as the button's
    // first child.
    kb::GameObject& marker = panel(rt, go.transform(), "Selected", Place::stretch(), kMenuGold);
    auto* bar = marker.getComponent<kb::RectTransform>();
    // Anchored to both bottom corners, the bar follows the button's width and is 8 units high.
    bar->anchorMin = {0, 0};
    bar->anchorMax = {1, 0};
    bar->pivot = {0.5f, 0};
    bar->sizeDelta = {0, 8};
    marker.getComponent<kb::Image>()->raycastTarget = false;
    marker.setActive(false);
    // Two fifths of the height, at most 28: a button 64 high gets size 25, one 80 high gets 28
    // instead of 32.
    label(rt, go.transform(), "Caption", Place::stretch(), caption, static_cast<int>(std::min(place.size.y * 0.4f, 28.f)))
        .raycastTarget = false;
    auto& b = go.addComponent<kb::Button>();
    b.targetGraphic = go.getComponent<kb::Image>();
    return b;
}

kb::GameObject& modal(kb::Runtime& rt, kb::Transform& parent, const std::string& name, kb::Vec2 boxSize,
                      kb::GameObject** shadeOut) {
    kb::GameObject& shade = panel(rt, parent, name, Place::stretch(), kMenuShade);
    // The box is a child of the shade, so a caller that wants to show or hide the whole dialog
    // needs the shade and not the returned box.
    if (shadeOut) *shadeOut = &shade;
    return panel(rt, shade.transform(), "Box", Place::at(kCentre, {0, 0}, boxSize), kMenuPanel);
}

// Each call adds another navigator, so call it once for a panel.
kb::FocusNavigator& navigable(kb::GameObject& panel, int priority) {
    auto& nav = panel.addComponent<kb::FocusNavigator>();
    nav.priority = priority;
    return nav;
}

kb::GameObject& picture(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                        const kb::SpritePtr& sprite, const kb::Color& tint) {
    kb::GameObject& go = panel(rt, parent, name, place, tint);
    auto* image = go.getComponent<kb::Image>();
    image->sprite = sprite;
    image->raycastTarget = false;
    return go;
}

}  // namespace content::ui

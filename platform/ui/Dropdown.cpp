/*
 * Keeps a chosen index into the options, mirrors its text in the caption and places the rows of
 * the open list. show() hands the dropdown to the event system, which finds the row under a
 * pointer through itemAt() and calls choose() when the press is released on that same row.
 */
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"

namespace kb {

void Dropdown::setValue(int index, bool notify) {
    if (options.empty()) {
        value_ = 0;
        syncCaption();
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = index != value_;
    value_ = index;
    syncCaption();
    if (changed && notify) onValueChanged.invoke(value_);
}

std::string Dropdown::caption() const {
    if (value_ < 0 || value_ >= static_cast<int>(options.size())) return {};
    return options[static_cast<size_t>(value_)];
}

void Dropdown::show() {
    if (!isActiveAndEnabled() || !isInteractable() || options.empty()) return;
    expanded_ = true;
    runtime().get<EventSystem>().setExpandedDropdown(this);
}

void Dropdown::choose(int index) {
    if (!isInteractable()) return;
    // Hiding comes first, so whatever setValue() sets off runs after the list has been told to
    // close.
    hide();
    setValue(index);
}

UiRect Dropdown::itemRect(int index) const {
    const RectTransform* own = gameObject().getComponent<RectTransform>();
    if (!own || index < 0 || index >= static_cast<int>(options.size())) return {};
    UiRect r = own->worldRect();
    float h = itemHeight > 0 ? itemHeight : r.height;
    float listHeight = h * static_cast<float>(options.size());
    float canvasBottom = 0.f;
    if (const Canvas* canvas = gameObject().getComponentInParent<Canvas>()) canvasBottom = canvas->rect().y;
    // The list opens upwards when it would pass the canvas bottom. With r.y 100, height 30 and
    // four rows of 30, 100 - 120 is below 0, so row 0 sits at y 220 and row 3 at 130, touching the
    // top of the control.
    bool above = r.y - listHeight < canvasBottom;
    float rowY = above ? r.y + r.height + listHeight - h * static_cast<float>(index + 1)
                       : r.y - h * static_cast<float>(index + 1);
    return {r.x, rowY, r.width, h};
}

int Dropdown::itemAt(Vec2 canvasPoint) const {
    for (int i = 0; i < static_cast<int>(options.size()); ++i)
        if (itemRect(i).contains(canvasPoint)) return i;
    return -1;
}

void Dropdown::onLateUpdate() {
    // Options may be replaced by code at any time: keep the choice inside.
    if (!options.empty() && value_ >= static_cast<int>(options.size())) setValue(value_);
    if (options.empty()) {
        value_ = 0;
        expanded_ = false;
    }
    // Runs each late update, so option text edited in place also reaches the caption.
    syncCaption();
}

void Dropdown::syncCaption() {
    if (Text* shown = captionText.get()) shown->text = caption();
}

}  // namespace kb

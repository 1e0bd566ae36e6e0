/*
 * Moves a focus by key presses among the buttons, toggles, sliders and drop-downs under one
 * object. An update first gives way to a navigator that outranks it or to a text field in use,
 * then drops a focused widget that can no longer take the focus, and only then reads the keys.
 * Changes of focus pass through focus(), which stores the widget and has placeFrame() bring the
 * one reusable frame into step.
 */
#include "platform/ui/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace kb {

namespace {

// Uses the laid-out rect, which leaves out local scale and rotation; a widget without a rect
// counts as lying at the origin.
Vec2 centreOf(const Selectable& s) {
    auto* rect = s.gameObject().getComponent<RectTransform>();
    return rect ? rect->worldRect().center() : Vec2{0, 0};
}

// Other selectables, such as scrollbars and input fields, are passed over.
bool takesFocus(const Selectable& s) {
    return s.isActiveAndEnabled() && s.isInteractable() &&
           (dynamic_cast<const Button*>(&s) || dynamic_cast<const Toggle*>(&s) || dynamic_cast<const Slider*>(&s) ||
            dynamic_cast<const Dropdown*>(&s));
}

}  // namespace

std::vector<Selectable*> FocusNavigator::candidates() const {
    std::vector<Selectable*> out;
    for (Selectable* s : gameObject().getComponentsInChildren<Selectable>())
        if (takesFocus(*s)) out.push_back(s);
    return out;
}

void FocusNavigator::focus(Selectable* widget) {
    focused_ = widget;
    placeFrame();
}

void FocusNavigator::onDisable() { focus(nullptr); }

void FocusNavigator::placeFrame() {
    Selectable* target = focused_.get();
    if (!frame_.get()) {
        // Clearing the focus before a frame was made, as onDisable() may do, creates nothing.
        if (!target) return;
        GameObject& frame = runtime().createObject("FocusFrame");
        frame.addComponent<RectTransform>().stretch();
        // Four bars along the edges, each stretched along its side.
        const Vec2 mins[] = {{0, 1}, {0, 0}, {0, 0}, {1, 0}};
        const Vec2 maxs[] = {{1, 1}, {1, 0}, {0, 1}, {1, 1}};
        for (int i = 0; i < 4; ++i) {
            GameObject& bar = runtime().createObject("Edge", &frame.transform());
            auto& r = bar.addComponent<RectTransform>();
            r.anchorMin = mins[i];
            r.anchorMax = maxs[i];
            r.pivot = {0.5f, 0.5f};
            // Each bar is centred on its edge and covers the corners: with a thickness of 4, a 200
            // by 50 widget gets bars of 208 by 4 at top and bottom and 4 by 58 at the sides.
            r.sizeDelta = i < 2 ? Vec2{2 * frameThickness, frameThickness} : Vec2{frameThickness, 2 * frameThickness};
            auto& image = bar.addComponent<Image>();
            image.color = frameColor;
            image.raycastTarget = false;
        }
        frame_ = frame;
    }
    GameObject* frame = frame_.get();
    if (!target) {
        frame->setActive(false);
        return;
    }
    frame->transform().setParent(&target->transform(), false);
    // Last among the siblings, so it draws over the widget's other children; the count already
    // includes the frame.
    frame->transform().setSiblingIndex(static_cast<int>(target->transform().children().size()) - 1);
    frame->setActive(true);
}

void FocusNavigator::move(Vec2 direction) {
    std::vector<Selectable*> all = candidates();
    if (all.empty()) return;
    Selectable* current = focused_.get();
    if (!current || !takesFocus(*current)) {
        // Start at the top-left widget.
        Selectable* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        for (Selectable* s : all) {
            Vec2 c = centreOf(*s);
            // The lowest score wins and height counts double: (100, 500) scores -900 and beats
            // (400, 500) at -600 and (100, 300) at -500.
            float score = c.x - 2.f * c.y;
            if (score < bestScore) bestScore = score, best = s;
        }
        focus(best);
        return;
    }
    const Vec2 from = centreOf(*current);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : all) {
        if (s == current) continue;
        Vec2 d = centreOf(*s) - from;
        float along = d.x * direction.x + d.y * direction.y;
        if (along <= 1.f) continue;  // not that way
        float across = std::fabs(d.x * direction.y - d.y * direction.x);
        // Going right, a widget 100 away in line scores 100 and beats one 60 across and 40 up,
        // which scores 60 + 80 = 140.
        float score = along + 2.f * across;  // prefer widgets in line
        if (score < bestScore) bestScore = score, best = s;
    }
    if (best) focus(best);
}

void FocusNavigator::activate(Selectable& widget) {
    if (auto* b = dynamic_cast<Button*>(&widget)) b->press();
    else if (auto* t = dynamic_cast<Toggle*>(&widget)) t->setIsOn(!t->isOn());
    else if (auto* d = dynamic_cast<Dropdown*>(&widget)) {
        // Wraps from the last option to the first (2 of 3 goes to 0); the check for no options
        // avoids a modulo by zero.
        if (!d->options.empty()) d->setValue((d->value() + 1) % static_cast<int>(d->options.size()));
    }
}

// On equal priorities the navigator listed later wins, so the order of the search result matters;
// "later" turns true once the walk has passed this one.
bool FocusNavigator::outranked() const {
    bool later = false;
    for (FocusNavigator* other : runtime().findObjectsOfType<FocusNavigator>()) {
        if (other == this) {
            later = true;
            continue;
        }
        if (!other->isActiveAndEnabled()) continue;
        if (other->priority > priority || (other->priority == priority && later)) return true;
    }
    return false;
}

void FocusNavigator::onUpdate() {
    if (outranked()) return;
    // While a field takes typing, the arrows, Enter and Space belong to it.
    if (runtime().get<EventSystem>().focused()) return;
    auto& input = runtime().get<Input>();
    Selectable* current = focused_.get();
    if (current && !takesFocus(*current)) {
        focus(nullptr);
        current = nullptr;
    }
    auto* slider = current ? dynamic_cast<Slider*>(current) : nullptr;
    const bool left = input.getKeyDown(Key::Left), right = input.getKeyDown(Key::Right);
    if (slider && (left || right)) {
        // A tenth of the range per press: 5 on a slider from 0 to 50.
        const float step = (slider->maxValue - slider->minValue) / 10.f;
        slider->setValue(slider->value() + (right ? step : -step));
    } else if (left) {
        move({-1, 0});
    } else if (right) {
        move({1, 0});
    }
    if (input.getKeyDown(Key::Up)) move({0, 1});
    if (input.getKeyDown(Key::Down)) move({0, -1});
    // Acts on the widget focused before this frame's arrows, so Enter pressed together with an
    // arrow does not press the widget just moved to.
    if (current && (input.getKeyDown(Key::Enter) || input.getKeyDown(Key::Space))) activate(*current);
}

}  // namespace kb

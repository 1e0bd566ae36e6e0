#pragma once
// Keyboard and controller focus for a menu panel: the arrow keys move the
// focus to the nearest interactable widget in that direction (the first press
// focuses the top-left one), Enter or Space presses it (a toggle flips, a
// drop-down steps to its next option), and Left/Right move a focused slider.
// It works only on widgets under its own object and only while that object
// is active, so a driving screen whose arrows steer the bus carries none.
//
// When several navigators are active (a dialog over a panel), only the one
// with the highest priority acts; equal priorities: the one made last.
//
// The focused widget shows a frame: four thin bars made on first use and
// hung under the widget (they take no clicks).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {

class Selectable;

class FocusNavigator : public Component {
    KB_COMPONENT(FocusNavigator)
public:
    Color frameColor = Color::rgb8(255, 214, 64);
    float frameThickness = 4.f;  ///< canvas units
    int priority = 0;            ///< dialogs above panels

    /// The focused widget (nullptr: none yet).
    Selectable* focused() const { return focused_.get(); }
    /// Focuses a widget (nullptr clears).
    void focus(Selectable* widget);
    /// The widgets that can take the focus now, in tree order.
    std::vector<Selectable*> candidates() const;

protected:
    void onUpdate() override;
    void onDisable() override;

private:
    bool outranked() const;
    void move(Vec2 direction);
    void activate(Selectable& widget);
    void placeFrame();

    Handle<Selectable> focused_;
    Handle<GameObject> frame_;
};

}  // namespace kb

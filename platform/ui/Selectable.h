#pragma once
// Base of interactive widgets: interactable flag, colour tint by state.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

namespace kb {

/// Tints of the target graphic by state.
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted = Color(0.96f, 0.96f, 0.96f);
    Color pressed = Color(0.78f, 0.78f, 0.78f);
    Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component, public PointerHandler {
public:
    bool interactable = true;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;  ///< tinted by state (multiplies its colour)

    /// State for drawing; the event system sets hover and press.
    SelectionState state() const;
    /// state() == Pressed, without walking the tree for canvas groups unless
    /// the pointer holds it (controls ask this every frame).
    bool isPressed() const { return pressed_ && isInteractable(); }
    /// The tint of the current state.
    Color tint() const;
    /// Interactable and not inside a non-interactable canvas group.
    bool isInteractable() const;

    void onPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void onPointerExit(const PointerEvent&) override { hovered_ = false; }
    void onPointerDown(const PointerEvent&) override { pressed_ = true; }
    void onPointerUp(const PointerEvent&) override { pressed_ = false; }

protected:
    void onDisable() override {
        hovered_ = false;
        pressed_ = false;
    }

private:
    bool hovered_ = false;
    bool pressed_ = false;
};

}  // namespace kb

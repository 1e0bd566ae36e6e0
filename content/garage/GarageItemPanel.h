#pragma once
// The pieces every customisation panel of the garage is made of: the panel
// along the bottom (title, a row of item buttons, buy / select / back), and
// an item button whose lock shows its marker, highlight, price and the
// panel's buy or select button.

#include <string>

#include "content/hud/UiKit.h"
#include "platform/math/Math.h"

namespace kb {
class Component;
class GameObject;
class Runtime;
class Text;
class Transform;
}  // namespace kb

namespace kerbside {
class VehicleLockController;
}

namespace content {

inline constexpr kb::Color kGarageBar{0.07f, 0.09f, 0.13f, 0.82f};

struct ItemPanel {
    kb::GameObject* panel = nullptr;
    kb::GameObject* buy = nullptr;
    kb::GameObject* select = nullptr;
    kb::GameObject* back = nullptr;
    kb::Text* price = nullptr;
    kb::Transform* row = nullptr;
};

/// A left-aligned label.
kb::Text& leftText(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const ui::Place& place,
                   const std::string& text, int size, const kb::Color& color = kb::Color::white());

/// A customisation panel along the bottom (inactive): title, a row for the
/// item buttons, and buy / select / back buttons on the right.
ItemPanel itemPanel(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const std::string& title);

/// Item button `index` of a panel: a click calls `operation` on `target` with
/// the index; its lock (price, prefix, id = index) drives the panel's buttons.
kerbside::VehicleLockController& itemButton(kb::Runtime& rt, const ItemPanel& p, int index, const std::string& caption,
                                            const kb::Color& face, const std::string& prefix, int price,
                                            kb::Component& target, const std::string& operation);

}  // namespace content

#pragma once
// A marker on the minimap (a stop, the destination, the player's bus). It is
// drawn while it is shown, its component enabled and its object active.

#include "platform/core/Component.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace kb {

class MinimapItem : public Component {
    KB_COMPONENT(MinimapItem)
public:
    Color iconColor = Color::white();
    /// Icon drawn for the item (none: a round dot of iconColor).
    SpritePtr icon;
    /// Icon size in screen pixels.
    float size = 16.f;
    /// Out of range, stay on the map's edge pointing the way (destinations).
    bool clampToBorder = false;
    /// The icon turns with the object's heading (the bus arrow).
    bool rotateWithObject = false;
    /// Items with a higher order are drawn on top.
    int drawOrder = 0;

    void showItem() { shown_ = true; }
    void hideItem() { shown_ = false; }
    bool isShown() const { return shown_; }
    /// Takes the item off the map until enableItem (the component is disabled).
    void disableItem() { setEnabled(false); }
    void enableItem() { setEnabled(true); }
    /// Removes the item for good: its component is destroyed at the end of the frame.
    void destroyItem();

    /// Shown, enabled, on an active object and not being destroyed.
    bool isOnMap() const { return shown_ && isActiveAndEnabled() && !destroyRequested(); }

protected:
    void onCreate() override;

private:
    bool shown_ = true;
};

}  // namespace kb

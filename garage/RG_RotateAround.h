#pragma once
// The garage's orbit camera: it circles the shown bus slowly on its own, and
// a drag that moves through the drag area (the right part of the screen,
// clear of the button bars) turns it by hand. After a release that travelled
// at least 5 pixels in both axes, a short repeating timer ends the drag.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kerbside {

/// A screen rectangle in pixels, origin bottom-left.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(kb::Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

class RG_RotateAround : public kb::Component {
    KB_COMPONENT(RG_RotateAround)
public:
    kb::Handle<kb::GameObject> target;  ///< the shown bus
    float distance = 14.f;
    float xSpeed = 120.f;
    float ySpeed = 120.f;
    float yMinLimit = 5.f;
    float yMaxLimit = 40.f;
    float rotationSpeed = 6.f;
    float x = 0.f;  ///< yaw, degrees
    float y = 0.f;  ///< pitch, degrees
    float xx = 0.f, yy = 0.f;  ///< not read
    kb::Vec3 position{0, 0, 0};
    kb::Quat rotation{1, 0, 0, 0};
    static bool isDrag;          ///< the pointer is turning the camera (shared)
    static bool isMousePressed;  ///< a pointer is down (shared)
    float counter = 0.f;
    kb::Vec2 mouseUpPosition{0, 0};
    kb::Vec2 mouseDownPosition{0, 0};
    float xMouseMoved = 0.f;
    float yMouseMoved = 0.f;
    ScreenRect isInMotionStartingArea;

    static float ClampAngle(float angle, float min, float max);
    /// The repeating release timer.
    void StartCounting();

    /// Pointer events as the interface delivers them (positions in screen pixels).
    void OnPointerDown();
    void OnDrag();
    void OnPointerUp();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    kb::Vec2 pointerPosition() const;
    bool multiTouch() const;
    void place();
};

}  // namespace kerbside

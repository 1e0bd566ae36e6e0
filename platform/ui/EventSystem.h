#pragma once
// Turns the mouse and touches into pointer events on UI elements, and routes
// typed text to the focused input field.
//
// Hit testing walks every active canvas, higher sortingOrder first (equal
// orders: the later-enabled canvas first), and inside a canvas the later-drawn
// element first (reverse depth-first order: children before their parent,
// last child first). An element is hit when it is active, its rect contains
// the point (after its own and its ancestors' local scale and z rotation
// about their pivots, as drawn), it has an enabled Graphic with
// raycastTarget, no CanvasGroup above blocks raycasts, and an Image with an
// alpha threshold has enough sprite alpha at the point. An open drop-down's
// list lies on top of everything.
//
// The hit element's nearest PointerHandler component (itself or an ancestor)
// gets down; up, click and drag go to the handler that was pressed (click
// only when released over that same handler). Selectables that are not
// interactable get no press, click or drag.

#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Subsystem.h"
#include "platform/math/Math.h"
#include "platform/ui/PointerHandler.h"

namespace kb {

class Canvas;
class Component;
class Dropdown;
class GameObject;
class InputField;
class Runtime;

/// What lies under a screen point.
struct UiHit {
    GameObject* element = nullptr;  ///< the element hit (nullptr: nothing, or an open drop-down's row)
    Canvas* canvas = nullptr;       ///< its canvas
    Vec2 canvasPosition{0, 0};      ///< the point in that canvas's units
    Dropdown* dropdown = nullptr;   ///< set when the point is on an open drop-down's list
    int dropdownItem = -1;          ///< that row, or -1 (the list's frame)
    explicit operator bool() const { return element || dropdown; }
};

class EventSystem : public Subsystem {
public:
    explicit EventSystem(Runtime& runtime);
    ~EventSystem() override;

    /// Screen pixels a pressed pointer must move before a drag begins.
    float dragThreshold = 10.f;

    void beforeUpdate() override;

    /// The topmost UI element under a screen point (pixels from bottom-left).
    UiHit raycast(Vec2 screenPosition) const;
    /// True while the pointer is over a UI element: 0 is the mouse, or the
    /// first finger while any is down; touches also answer by finger id.
    bool isPointerOverUI(int pointerId = 0) const;

    /// Presses and releases at the centre of the element's rect through the
    /// same hit test a player's click takes (so an overlay in front takes
    /// it). True when the element or one of its children was hit.
    bool click(GameObject& element);
    bool click(Component& element);
    /// The same at a point of the element's rect given as fractions of its
    /// width and height from its bottom-left ({0.5, 0.5} is the centre): a
    /// press on a scrollbar's track where a value lies.
    bool click(GameObject& element, Vec2 at);
    /// Presses and releases at a screen point. True when some UI was hit.
    bool clickAt(Vec2 screenPosition);

    /// The input field that receives typed text (nullptr: none).
    InputField* focused() const;
    /// Focuses a field (ending the edit of the one focused before); nullptr clears.
    void setFocus(InputField* field);
    /// Canvases register themselves while enabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

    /// The drop-down whose list is open (at most one at a time).
    Dropdown* expandedDropdown() const;
    void setExpandedDropdown(Dropdown* dropdown);

private:
    struct Pointer;
    Pointer& pointer(int id);
    void removePointer(int id);
    void pointerDown(Pointer& p, Vec2 screen);
    void pointerMove(Pointer& p, Vec2 screen);
    void pointerUp(Pointer& p, Vec2 screen);
    void updateHover(Pointer& p, const UiHit& hit);
    void routeKeyboard();

    Runtime& runtime_;
    std::vector<std::unique_ptr<Pointer>> pointers_;  // stable while handlers run
    int syntheticDepth_ = 0;  // clicks made from inside a click each get their own pointer
    std::vector<Handle<Canvas>> canvases_;  // in the order they were enabled
    Handle<InputField> focused_;
    Handle<Dropdown> expanded_;
};

}  // namespace kb

#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace kb {

namespace {

/// c as a T once its name says it is one. Every component class has its own
/// name, so a name test would miss a subclass: RectTransform, Canvas and
/// CanvasGroup are final, which makes the name test exact.
template <class T>
T* named(Component& c) {
    if (typeid(c) == typeid(T)) return static_cast<T*>(&c);
    return dynamic_cast<T*>(&c);
}

/// What the hit test asks of every element every frame, in one pass over its
/// components (names first, since most answers are no): its first rect, its
/// first canvas (a nested canvas) and whether it has a canvas group.
struct ElementParts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    bool hasGroup = false;

    static ElementParts of(const GameObject& go) {
        ElementParts parts;
        for (const auto& c : go.components()) {
            const std::string_view name = c->typeName();
            if (name == RectTransform::kTypeName) {
                if (!parts.rect) parts.rect = named<RectTransform>(*c);
            } else if (name == Canvas::kTypeName) {
                if (!parts.canvas) parts.canvas = named<Canvas>(*c);
            } else if (name == CanvasGroup::kTypeName) {
                parts.hasGroup = true;
            }
        }
        return parts;
    }
};

/// Pointer ids of the presses made by click() and clickAt() count down from here.
constexpr int kFirstSyntheticPointer = -1;

/// An element's own scale and z rotation about its pivot, as the drawing
/// applies them: maps points between the element's layout frame and its
/// parent's.
struct LocalPose {
    Vec2 pivot{0, 0};
    Vec2 axisX{1, 0}, axisY{0, 1};  // images of the unit axes (rotation times scale)

    static LocalPose of(const GameObject& go, const RectTransform& rt, const UiRect& rect) {
        LocalPose pose;
        pose.pivot = {rect.x + rt.pivot.x * rect.width, rect.y + rt.pivot.y * rect.height};
        const Transform& t = go.transform();
        Vec3 x = t.localRotation() * Vec3(t.localScale().x, 0, 0);
        Vec3 y = t.localRotation() * Vec3(0, t.localScale().y, 0);
        pose.axisX = {x.x, x.y};
        pose.axisY = {y.x, y.y};
        return pose;
    }
    Vec2 toParent(Vec2 p) const {
        Vec2 d = p - pivot;
        return pivot + axisX * d.x + axisY * d.y;
    }
    /// False when the element is scaled flat (nothing of it can be hit).
    bool toLocal(Vec2 p, Vec2& out) const {
        float det = axisX.x * axisY.y - axisY.x * axisX.y;
        if (std::fabs(det) < 1e-8f) return false;
        Vec2 d = p - pivot;
        out = pivot + Vec2((d.x * axisY.y - d.y * axisY.x) / det, (axisX.x * d.y - axisX.y * d.x) / det);
        return true;
    }
};

/// Whether raycasts are blocked below this object, given the state above it.
bool blockedBelow(const GameObject& go, bool blockedAbove) {
    bool blocked = blockedAbove;
    for (const auto& c : go.components()) {
        if (c->typeName() != CanvasGroup::kTypeName || !c->enabled()) continue;
        auto* group = dynamic_cast<CanvasGroup*>(c.get());
        if (!group) continue;
        if (group->ignoreParentGroups) blocked = !group->blocksRaycasts;
        else blocked = blocked || !group->blocksRaycasts;
    }
    return blocked;
}

bool graphicHit(const GameObject& go, const UiRect& rect, Vec2 p) {
    for (Graphic* g : go.getComponents<Graphic>()) {
        if (!g->enabled() || !g->raycastTarget) continue;
        auto* image = dynamic_cast<Image*>(g);
        if (image && image->sprite && image->alphaHitTestMinimumThreshold > 0 && rect.width > 0 && rect.height > 0) {
            float u = (p.x - rect.x) / rect.width;
            float v = (p.y - rect.y) / rect.height;
            if (image->sprite->alphaAt(u, v) < image->alphaHitTestMinimumThreshold) continue;
        }
        return true;
    }
    return false;
}

/// The later-drawn hit element in go's subtree (children before the
/// parent, last child first); p is in go's layout frame.
GameObject* hitIn(GameObject& go, const UiRect& rect, Vec2 p, bool blocked) {
    const auto& children = go.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& child = (*it)->gameObject();
        if (!child.activeInHierarchy()) continue;
        const ElementParts parts = ElementParts::of(child);
        RectTransform* rt = parts.rect;
        if (!rt) continue;  // no rect: nothing below it is laid out
        UiRect childRect;
        if (Canvas* nested = parts.canvas) childRect = nested->rect();
        else childRect = rt->layout(rect);
        Vec2 local;
        if (!LocalPose::of(child, *rt, childRect).toLocal(p, local)) continue;
        const bool blockedHere = parts.hasGroup ? blockedBelow(child, blocked) : blocked;
        if (GameObject* hit = hitIn(child, childRect, local, blockedHere)) return hit;
    }
    if (!blocked && rect.contains(p) && graphicHit(go, rect, p)) return &go;
    return nullptr;
}

/// The nearest active component of the element or an ancestor that takes pointer events.
Component* handlerOf(GameObject* element) {
    for (Transform* t = element ? &element->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

/// Calls one pointer hook of a handler; an exception in game code is logged and the frame goes on.
template <class Hook>
void deliver(Component* c, const char* what, const PointerEvent& e, Hook hook) {
    auto* h = dynamic_cast<PointerHandler*>(c);
    if (!h) return;
    guarded(what, c->typeName(), [&] { (h->*hook)(e); });
}

bool acceptsPress(Component* c) {
    auto* s = dynamic_cast<Selectable*>(c);
    return !s || s->isInteractable();
}

/// The canvas an element is laid out in (the outermost one above it).
Canvas* rootCanvasOf(const GameObject& element) {
    Canvas* found = nullptr;
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) found = c;
    return found;
}

}  // namespace

struct EventSystem::Pointer {
    int id = 0;
    bool seen = false;  // reported by the input this frame
    bool down = false;
    bool dragging = false;
    bool overUI = false;
    Vec2 screen{0, 0};
    Vec2 pressScreen{0, 0};
    Vec2 lastCanvas{0, 0};
    Vec2 pressCanvas{0, 0};
    Handle<Canvas> canvas;  // coordinates of events: the pressed or hovered canvas
    Handle<Component> hover;
    Handle<Component> pressed;
    Handle<Dropdown> pressedList;  // pressed on a row of an open drop-down
    int pressedRow = -1;
};

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {
    // Made now, not from inside a frame's subsystem pass.
    runtime_.get<Input>();
    runtime_.get<Screen>();
}
EventSystem::~EventSystem() = default;

// Hit testing -------------------------------------------------------------------

UiHit EventSystem::raycast(Vec2 screen) const {
    const Screen& display = runtime_.get<Screen>();
    UiHit hit;
    if (Dropdown* dd = expandedDropdown()) {
        if (Canvas* canvas = rootCanvasOf(dd->gameObject())) {
            Vec2 p = screen / canvas->scaleFactor(display.width, display.height);
            int row = dd->itemAt(p);
            if (row >= 0) return {nullptr, canvas, p, dd, row};
        }
    }
    std::vector<Canvas*> canvases;
    canvases.reserve(canvases_.size());
    for (const Handle<Canvas>& h : canvases_) {
        Canvas* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        const Transform* parent = c->transform().parent();
        if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue;  // nested: walked with its root
        canvases.push_back(c);
    }
    // Later canvases draw over earlier ones of the same order.
    std::reverse(canvases.begin(), canvases.end());
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* canvas : canvases) {
        Vec2 p = screen / canvas->scaleFactor(display.width, display.height);
        GameObject& root = canvas->gameObject();
        if (GameObject* element = hitIn(root, canvas->rect(), p, blockedBelow(root, false)))
            return {element, canvas, p, nullptr, -1};
    }
    return hit;
}

bool EventSystem::isPointerOverUI(int pointerId) const {
    for (const auto& p : pointers_)
        if (p->id == pointerId) return p->overUI;
    return false;
}

// Pointers ------------------------------------------------------------------------

EventSystem::Pointer& EventSystem::pointer(int id) {
    for (auto& p : pointers_)
        if (p->id == id) return *p;
    pointers_.push_back(std::make_unique<Pointer>());
    pointers_.back()->id = id;
    return *pointers_.back();
}

void EventSystem::removePointer(int id) {
    std::erase_if(pointers_, [id](const auto& p) { return p->id == id; });
}

namespace {

PointerEvent eventFor(int id, Vec2 screen, Vec2 canvasPos, Vec2 pressCanvas, Vec2 delta) {
    PointerEvent e;
    e.pointerId = id;
    e.position = canvasPos;
    e.pressPosition = pressCanvas;
    e.delta = delta;
    e.screenPosition = screen;
    return e;
}

}  // namespace

void EventSystem::updateHover(Pointer& p, const UiHit& hit) {
    p.overUI = static_cast<bool>(hit);
    Component* now = handlerOf(hit.element);
    Component* before = p.hover.get();
    if (now == before) return;
    PointerEvent e = eventFor(p.id, p.screen, p.lastCanvas, p.pressCanvas, {0, 0});
    p.hover = now;
    if (before && before->isActiveAndEnabled()) deliver(before, "onPointerExit", e, &PointerHandler::onPointerExit);
    if (now) deliver(now, "onPointerEnter", e, &PointerHandler::onPointerEnter);
}

void EventSystem::pointerDown(Pointer& p, Vec2 screen) {
    UiHit hit = raycast(screen);
    p.screen = p.pressScreen = screen;
    p.down = true;
    p.dragging = false;
    p.pressed.reset();
    p.pressedList.reset();
    p.pressedRow = -1;
    if (hit.canvas) p.canvas = hit.canvas;
    p.lastCanvas = p.pressCanvas = hit.canvas ? hit.canvasPosition : screen;
    updateHover(p, hit);

    // A press on an open list picks a row on release; anywhere else it
    // closes the list and does nothing more.
    if (hit.dropdown) {
        p.pressedList = hit.dropdown;
        p.pressedRow = hit.dropdownItem;
        return;
    }
    Component* handler = handlerOf(hit.element);
    if (Dropdown* open = expandedDropdown(); open && handler != open) {
        open->hide();
        expanded_.reset();
        return;
    }
    // Pressing anywhere but the focused field ends its edit.
    if (InputField* field = focused(); field && handler != field) field->deactivate();
    if (!handler || !acceptsPress(handler)) return;
    p.pressed = handler;
    deliver(handler, "onPointerDown", eventFor(p.id, screen, p.lastCanvas, p.pressCanvas, {0, 0}),
            &PointerHandler::onPointerDown);
}

void EventSystem::pointerMove(Pointer& p, Vec2 screen) {
    UiHit hit = raycast(screen);
    Vec2 previous = p.lastCanvas;
    float scale = 1.f;
    if (Canvas* c = p.canvas.get()) {
        const Screen& display = runtime_.get<Screen>();
        scale = c->scaleFactor(display.width, display.height);
    }
    Vec2 canvasPos = screen / scale;
    bool moved = screen != p.screen;
    p.screen = screen;
    p.lastCanvas = canvasPos;
    updateHover(p, hit);
    if (!p.down || !moved) return;
    Component* handler = p.pressed.get();
    if (!handler || !handler->isActiveAndEnabled()) return;
    PointerEvent e = eventFor(p.id, screen, canvasPos, p.pressCanvas, canvasPos - previous);
    if (!p.dragging) {
        if (glm::length(screen - p.pressScreen) < dragThreshold) return;
        p.dragging = true;
        deliver(handler, "onBeginDrag", e, &PointerHandler::onBeginDrag);
        if (!handler->isActiveAndEnabled()) return;
    }
    deliver(handler, "onDrag", e, &PointerHandler::onDrag);
}

void EventSystem::pointerUp(Pointer& p, Vec2 screen) {
    UiHit hit = raycast(screen);
    p.screen = screen;
    if (hit.canvas && hit.canvas == p.canvas.get()) p.lastCanvas = hit.canvasPosition;
    p.down = false;
    if (Dropdown* list = p.pressedList.get()) {
        if (hit.dropdown == list && hit.dropdownItem == p.pressedRow) list->choose(p.pressedRow);
        p.pressedList.reset();
        p.pressedRow = -1;
        updateHover(p, raycast(screen));
        return;
    }
    Component* handler = p.pressed.get();
    p.pressed.reset();
    bool wasDragging = p.dragging;
    p.dragging = false;
    if (handler && handler->isActiveAndEnabled()) {
        PointerEvent e = eventFor(p.id, screen, p.lastCanvas, p.pressCanvas, {0, 0});
        deliver(handler, "onPointerUp", e, &PointerHandler::onPointerUp);
        if (handlerOf(hit.element) == handler && acceptsPress(handler))
            deliver(handler, "onPointerClick", e, &PointerHandler::onPointerClick);
        if (wasDragging && handler->isActiveAndEnabled())
            deliver(handler, "onEndDrag", e, &PointerHandler::onEndDrag);
    }
    updateHover(p, hit);
}

void EventSystem::beforeUpdate() {
    Input& input = runtime_.get<Input>();
    for (auto& p : pointers_) p->seen = false;

    for (const Touch& t : input.touches()) {
        Pointer& p = pointer(t.fingerId);
        p.seen = true;
        // A touch seen first in a later phase (or begun and ended within one
        // frame) still presses before it moves or lifts.
        if (t.phase == TouchPhase::Began || !p.down) pointerDown(p, t.position);
        if (t.phase == TouchPhase::Ended) {
            pointerUp(p, t.position);
            UiHit none;
            updateHover(p, none);
            removePointer(t.fingerId);
            continue;
        }
        pointerMove(p, t.position);
    }
    // Fingers the input no longer reports are gone (pointer 0 stays: the mouse).
    std::erase_if(pointers_, [](const auto& p) { return !p->seen && p->id > 0; });

    // The mouse is pointer 0 while no finger is on the screen; while one is,
    // pointer 0 asks about the first finger.
    if (input.touchCount() > 0) {
        pointer(0).overUI = static_cast<bool>(raycast(input.touches().front().position));
    } else {
        Pointer& mouse = pointer(0);
        // Until a mouse reports where it is there is no pointer on the screen
        // (headless runs, a touch screen before its first touch): nothing is
        // hovered, and walking every canvas each frame would find nothing real.
        if (!input.mousePositionReported() && !mouse.down && !mouse.hover && !input.getMouseButton(0) &&
            !input.getMouseButtonUp(0)) {
            routeKeyboard();
            return;
        }
        Vec2 pos = input.mousePosition();
        if (input.getMouseButtonDown(0) && !mouse.down) pointerDown(mouse, pos);
        pointerMove(mouse, pos);
        if (mouse.down && (input.getMouseButtonUp(0) || !input.getMouseButton(0))) pointerUp(mouse, pos);
    }
    routeKeyboard();
}

void EventSystem::routeKeyboard() {
    InputField* field = focused();
    if (!field) return;
    Input& input = runtime_.get<Input>();
    Application& app = runtime_.get<Application>();
    if (std::optional<std::string> pasted = app.takeClipboardText()) field->paste(*pasted);
    if (!input.inputString().empty()) field->typeText(input.inputString());
    for (int i = input.keyPresses(Key::Backspace); i > 0; --i) field->backspace();
    for (int i = input.keyPresses(Key::Delete); i > 0; --i) field->deleteForward();
    field->moveCaret(input.keyPresses(Key::Right) - input.keyPresses(Key::Left));
    if (input.getKeyDown(Key::Home)) field->moveCaretToStart();
    if (input.getKeyDown(Key::End)) field->moveCaretToEnd();
    const bool ctrl = input.getKey(Key::LeftCtrl) || input.getKey(Key::RightCtrl);
    if (ctrl && input.getKeyDown(Key::V)) app.requestClipboardText();  // pasted when it arrives
    if (input.getKeyDown(Key::Enter)) field->deactivate();
}

// Synthetic clicks --------------------------------------------------------------

bool EventSystem::click(Component& element) { return click(element.gameObject()); }

bool EventSystem::click(GameObject& element) { return click(element, {0.5f, 0.5f}); }

bool EventSystem::click(GameObject& element, Vec2 at) {
    // Find where the element's centre is drawn: lay out from the canvas down,
    // then carry the point back up through each element's scale and rotation.
    std::vector<GameObject*> chain;
    Canvas* canvas = nullptr;
    for (Transform* t = &element.transform(); t; t = t->parent()) {
        chain.push_back(&t->gameObject());
        if ((canvas = t->gameObject().getComponent<Canvas>()) && !(t->parent() && rootCanvasOf(t->parent()->gameObject())))
            break;
        canvas = nullptr;
    }
    if (!canvas || !element.getComponent<RectTransform>()) {
        logWarning("click on " + element.name() + ": not a UI element under a canvas");
        return false;
    }
    std::vector<UiRect> rects(chain.size());
    rects.back() = canvas->rect();
    for (size_t i = chain.size() - 1; i-- > 0;) {
        auto* rt = chain[i]->getComponent<RectTransform>();
        if (!rt) {
            logWarning("click on " + element.name() + ": " + chain[i]->name() + " above it has no rect");
            return false;
        }
        auto* nested = chain[i]->getComponent<Canvas>();
        rects[i] = nested ? nested->rect() : rt->layout(rects[i + 1]);
    }
    const UiRect& own = rects.front();
    Vec2 point{own.x + at.x * own.width, own.y + at.y * own.height};
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        point = LocalPose::of(*chain[i], *chain[i]->getComponent<RectTransform>(), rects[i]).toParent(point);
    const Screen& display = runtime_.get<Screen>();
    Vec2 screen = point * canvas->scaleFactor(display.width, display.height);

    UiHit hit = raycast(screen);
    clickAt(screen);
    return hit.element && hit.element->transform().isChildOf(element.transform());
}

bool EventSystem::clickAt(Vec2 screen) {
    // A press made from outside the frame is one more input of the run; one
    // made by a handler of another press is that press's doing.
    if (syntheticDepth_ == 0 && !runtime_.inFrame())
        if (InputRecorder* recorder = runtime_.get<Input>().recorder())
            recorder->record(InputEvent{InputEvent::Kind::Click, 0, 0, screen.x, screen.y, 0, {}});
    int id = kFirstSyntheticPointer - syntheticDepth_;
    ++syntheticDepth_;
    Pointer& p = pointer(id);
    bool any = static_cast<bool>(raycast(screen));
    pointerDown(p, screen);
    pointerUp(p, screen);
    UiHit none;
    updateHover(p, none);
    removePointer(id);
    --syntheticDepth_;
    return any;
}

// Focus and open lists -------------------------------------------------------------

InputField* EventSystem::focused() const {
    InputField* f = focused_.get();
    return f && f->isFocused() ? f : nullptr;
}

void EventSystem::setFocus(InputField* field) {
    if (field && !field->isFocused()) {
        field->activate();  // comes back here once it is focused
        return;
    }
    InputField* before = focused_.get();
    if (before == field) return;
    focused_ = field;
    if (before && before->isFocused()) before->deactivate();
}

void EventSystem::addCanvas(Canvas& canvas) {
    removeCanvas(canvas);
    canvases_.push_back(&canvas);
}

void EventSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&canvas](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

Dropdown* EventSystem::expandedDropdown() const {
    Dropdown* d = expanded_.get();
    return d && d->isExpanded() && d->isActiveAndEnabled() ? d : nullptr;
}

void EventSystem::setExpandedDropdown(Dropdown* dropdown) {
    Dropdown* before = expanded_.get();
    expanded_ = dropdown;
    if (before && before != dropdown) before->hide();
}

}  // namespace kb

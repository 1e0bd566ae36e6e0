/*
 * Gathers device events and scripted values into the input state that game code reads during a
 * frame. Each injecting call reports its raw event to the recorder, if one is set, and drops
 * unusable values; the change is then applied at once or, while a frame runs, queued. Key, mouse
 * and touch state therefore holds still during the frame. beforeUpdate eases the keyboard axes,
 * and endFrame clears the one-frame state before it applies the queue, so queued events belong to
 * the next frame.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kb {

Input::Input(Runtime& runtime) : runtime_(runtime) {}

// Reading ---------------------------------------------------------------------

Input::AxisId Input::axisId(std::string_view name) {
    if (name == "Horizontal") return AxisId::Horizontal;
    if (name == "Vertical") return AxisId::Vertical;
    if (name == "Mouse X") return AxisId::MouseX;
    if (name == "Mouse Y") return AxisId::MouseY;
    if (name == "Mouse ScrollWheel") return AxisId::Scroll;
    return AxisId::Unknown;
}

float Input::keyAxisRaw(AxisId id) const {
    // Skips the range check of getKey, as it is called with fixed, valid keys.
    auto held = [this](Key k) { return keys_[static_cast<size_t>(k)].held; };
    float positive = 0, negative = 0;
    if (id == AxisId::Horizontal) {
        positive = (held(Key::D) || held(Key::Right)) ? 1.f : 0.f;
        negative = (held(Key::A) || held(Key::Left)) ? 1.f : 0.f;
    } else if (id == AxisId::Vertical) {
        positive = (held(Key::W) || held(Key::Up)) ? 1.f : 0.f;
        negative = (held(Key::S) || held(Key::Down)) ? 1.f : 0.f;
    }
    // Opposite keys cancel out: D and A together give 1 - 1 = 0. Two keys for the same direction,
    // such as D and Right, still give 1.
    return positive - negative;
}

float Input::axisValue(std::string_view name, bool raw) const {
    AxisId id = axisId(name);
    if (id == AxisId::Unknown) {
        // insert reports true the first time a name is seen, so an unknown axis polled every frame
        // logs a single line.
        if (reportedAxes_.insert(std::string(name)).second)
            logError("unknown input axis \"" + std::string(name) + "\"");
        return 0.f;
    }
    // An override beats the device for raw and smoothed reads alike and is returned as given,
    // without the mouse axis scale.
    if (auto it = overrides_.find(name); it != overrides_.end()) return it->second;
    switch (id) {
        case AxisId::Horizontal: return raw ? keyAxisRaw(id) : smoothed_[0];
        case AxisId::Vertical: return raw ? keyAxisRaw(id) : smoothed_[1];
        // Mouse and scroll axes are sums of this frame's movement and are not smoothed, so raw
        // makes no difference from here on.
        case AxisId::MouseX: return mouseDelta_.x * kMouseAxisScale;
        case AxisId::MouseY: return mouseDelta_.y * kMouseAxisScale;
        case AxisId::Scroll: return scroll_.y * kMouseAxisScale;
        case AxisId::Unknown: break;
    }
    return 0.f;
}

float Input::getAxis(std::string_view name) const { return axisValue(name, false); }
float Input::getAxisRaw(std::string_view name) const { return axisValue(name, true); }

namespace {
size_t keyIndex(Key key) { return static_cast<size_t>(key); }
// Keeps None, Count and out-of-range casts from being used as an index into keys_.
bool validKey(Key key) { return key > Key::None && key < Key::Count; }
bool validButton(int b) { return b >= 0 && b < Input::kMouseButtons; }
}  // namespace

bool Input::getKey(Key key) const { return validKey(key) && keys_[keyIndex(key)].held; }
bool Input::getKeyDown(Key key) const { return validKey(key) && keys_[keyIndex(key)].down; }
bool Input::getKeyUp(Key key) const { return validKey(key) && keys_[keyIndex(key)].up; }
int Input::keyPresses(Key key) const { return validKey(key) ? keys_[keyIndex(key)].presses : 0; }

bool Input::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Edges& e) { return e.held; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const Edges& e) { return e.held; });
}

bool Input::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const Edges& e) { return e.down; }) ||
           std::any_of(buttons_.begin(), buttons_.end(), [](const Edges& e) { return e.down; });
}

bool Input::getMouseButton(int b) const { return validButton(b) && buttons_[static_cast<size_t>(b)].held; }
bool Input::getMouseButtonDown(int b) const { return validButton(b) && buttons_[static_cast<size_t>(b)].down; }
bool Input::getMouseButtonUp(int b) const { return validButton(b) && buttons_[static_cast<size_t>(b)].up; }

Touch Input::getTouch(int index) const {
    if (index < 0 || index >= touchCount()) {
        logError("touch index " + std::to_string(index) + " out of range (" + std::to_string(touchCount()) +
                 " touches)");
        return {};
    }
    return touches_[static_cast<size_t>(index)];
}

// Injection -------------------------------------------------------------------

void Input::report(InputEvent::Kind kind, int a, int b, float x, float y, float z, std::string_view text) {
    // Runs ahead of the callers' checks, so the recorder also receives events that are then
    // ignored.
    if (recorder_) recorder_->record(InputEvent{kind, a, b, x, y, z, std::string(text)});
}

// A queued closure runs after the caller's arguments may be gone, so it has to own its data; that
// is why names and text are captured as std::string.
void Input::inject(std::function<void()> apply) {
    if (runtime_.inFrame()) heldBack_.push_back(std::move(apply));
    else apply();
}

void Input::pressEdge(Edges& e) {
    // A press of a key already held adds no second edge. A press and release between two endFrame
    // calls leave down and up both set with held false, so a quick tap is still seen.
    if (!e.held) {
        e.down = true;
        ++e.presses;
    }
    e.held = true;
}

void Input::releaseEdge(Edges& e) {
    // A release without a press before it sets no up edge.
    if (e.held) e.up = true;
    e.held = false;
}

void Input::pressKey(Key key) {
    report(InputEvent::Kind::KeyDown, static_cast<int>(key));
    if (!validKey(key)) return;
    inject([this, key] { pressEdge(keys_[keyIndex(key)]); });
}

void Input::releaseKey(Key key) {
    report(InputEvent::Kind::KeyUp, static_cast<int>(key));
    if (!validKey(key)) return;
    inject([this, key] { releaseEdge(keys_[keyIndex(key)]); });
}

void Input::repeatKey(Key key) {
    report(InputEvent::Kind::KeyRepeat, static_cast<int>(key));
    if (!validKey(key)) return;
    inject([this, key] {
        Edges& e = keys_[keyIndex(key)];
        // A repeat raises the press count without a new down edge: one press and two repeats in a
        // frame read as keyPresses 3 with a single getKeyDown. If the key was not held, the repeat
        // counts as its first press.
        if (e.held) ++e.presses;
        else pressEdge(e);
    });
}

void Input::setMouseButton(int button, bool down) {
    report(InputEvent::Kind::MouseButton, button, down ? 1 : 0);
    if (!validButton(button)) return;  // extra buttons of gaming mice: ignored
    inject([this, button, down] {
        Edges& e = buttons_[static_cast<size_t>(button)];
        if (down) pressEdge(e);
        else releaseEdge(e);
    });
}

void Input::setMousePosition(Vec2 pixels) {
    report(InputEvent::Kind::MousePosition, 0, 0, pixels.x, pixels.y);
    if (!std::isfinite(pixels.x) || !std::isfinite(pixels.y)) return;
    inject([this, pixels] { moveMouse(pixels); });
}

void Input::moveMouse(Vec2 pixels) {
    // The first known position has nothing to be compared with and adds no movement. Later ones
    // add up within the frame: 10 to 14 to 20 gives a delta of 10.
    if (mouseKnown_) mouseDelta_ += pixels - mousePosition_;
    mouseKnown_ = true;
    mousePosition_ = pixels;
}

void Input::addScroll(Vec2 notches) {
    report(InputEvent::Kind::Scroll, 0, 0, notches.x, notches.y);
    if (!std::isfinite(notches.x) || !std::isfinite(notches.y)) return;
    inject([this, notches] { scroll_ += notches; });
}

void Input::setAxisOverride(std::string_view name, float value) {
    report(InputEvent::Kind::AxisOverride, 0, 0, value, 0, 0, name);
    AxisId id = axisId(name);
    if (id == AxisId::Unknown) {
        logError("cannot override unknown input axis \"" + std::string(name) + "\"");
        return;
    }
    if (!std::isfinite(value)) {
        logError("ignored a non-finite value for input axis \"" + std::string(name) + "\"");
        return;
    }
    // Keyboard axes stay within -1 to 1, so an override of 3 on "Horizontal" reads as 1. Mouse and
    // scroll axes are amounts of movement without such a limit and keep the 3.
    if (id == AxisId::Horizontal || id == AxisId::Vertical) value = std::clamp(value, -1.f, 1.f);
    inject([this, key = std::string(name), value] { overrides_[key] = value; });
}

void Input::clearAxisOverride(std::string_view name) {
    report(InputEvent::Kind::AxisClear, 0, 0, 0, 0, 0, name);
    inject([this, key = std::string(name)] { overrides_.erase(key); });
}

void Input::typeText(std::string_view utf8) {
    report(InputEvent::Kind::Text, 0, 0, 0, 0, 0, utf8);
    inject([this, text = std::string(utf8)] { typed_ += text; });
}

void Input::setAcceleration(Vec3 g) {
    report(InputEvent::Kind::Acceleration, 0, 0, g.x, g.y, g.z);
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) return;
    inject([this, g] { acceleration_ = g; });
}

// The pointer aims into touches_ and is good until that vector next grows or shrinks.
Touch* Input::findTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::beginTouch(int fingerId, Vec2 pixels) {
    report(InputEvent::Kind::TouchBegin, fingerId, 0, pixels.x, pixels.y);
    inject([this, fingerId, pixels] {
        Touch* t = findTouch(fingerId);
        // An ended touch stays listed until endFrame. If the same finger lands again before that,
        // its entry is reused and starts over as Began.
        if (t && t->phase != TouchPhase::Ended) {
            logWarning("touch " + std::to_string(fingerId) + " began twice; taken as a move");
            t->deltaPosition += pixels - t->position;
            t->position = pixels;
            // Began outlasts a move in the same frame, so a reader polling once per frame still
            // sees the touch start; the movement shows in deltaPosition.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (fingerId == mouseFinger_) moveMouse(pixels);
            return;
        }
        if (!t) {
            touches_.push_back({});
            // Fetched after push_back, which may have moved the elements.
            t = &touches_.back();
        }
        *t = Touch{fingerId, pixels, {0, 0}, TouchPhase::Began};
        // One finger at a time drives the mouse, and -1 means none does. Fingers landing while it
        // is down are plain touches.
        if (simulateMouseWithTouches && mouseFinger_ < 0) {
            mouseFinger_ = fingerId;
            mouseKnown_ = false;  // a finger lands where it lands: no jump of the mouse axes
            moveMouse(pixels);
            pressEdge(buttons_[0]);
        }
    });
}

void Input::moveTouch(int fingerId, Vec2 pixels) {
    report(InputEvent::Kind::TouchMove, fingerId, 0, pixels.x, pixels.y);
    inject([this, fingerId, pixels] {
        Touch* t = findTouch(fingerId);
        if (!t || t->phase == TouchPhase::Ended) {
            logWarning("touch " + std::to_string(fingerId) + " moved without beginning; ignored");
            return;
        }
        t->deltaPosition += pixels - t->position;
        t->position = pixels;
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        if (fingerId == mouseFinger_) moveMouse(pixels);
    });
}

void Input::endTouch(int fingerId) {
    report(InputEvent::Kind::TouchEnd, fingerId);
    inject([this, fingerId] {
        Touch* t = findTouch(fingerId);
        if (!t || t->phase == TouchPhase::Ended) {
            logWarning("touch " + std::to_string(fingerId) + " ended without beginning; ignored");
            return;
        }
        // Marked but not removed, so that the frame can still read the ending; endFrame drops the
        // entry.
        t->phase = TouchPhase::Ended;
        if (fingerId == mouseFinger_) {
            // Fingers still down do not take over the mouse; the next touch to begin can.
            mouseFinger_ = -1;
            releaseEdge(buttons_[0]);
        }
    });
}

void Input::releaseAll() {
    report(InputEvent::Kind::ReleaseAll);
    // Held keys and buttons get their up edges, including a button pressed through a touch. Axis
    // overrides stay in force until they are cleared by name.
    inject([this] {
        for (Edges& e : keys_) releaseEdge(e);
        for (Edges& e : buttons_) releaseEdge(e);
        for (Touch& t : touches_) t.phase = TouchPhase::Ended;
        mouseFinger_ = -1;
    });
}

// Frame -----------------------------------------------------------------------

void Input::beforeUpdate() {
    // Keyboard axes ease toward the keys in real time (a paused game still
    // steers menus), and snap through zero when the direction reverses.
    float dt = static_cast<float>(runtime_.time().unscaledDeltaTime());
    // The order must match smoothed_, where axisValue reads Horizontal from 0 and Vertical from 1.
    const AxisId ids[2] = {AxisId::Horizontal, AxisId::Vertical};
    for (int i = 0; i < 2; ++i) {
        float target = keyAxisRaw(ids[i]);
        float& v = smoothed_[i];
        if (target != 0.f) {
            // A negative product means opposite signs: at -0.4 with target 1, v restarts from 0
            // and does not have to climb back through the negative range first.
            if (v * target < 0.f) v = 0.f;
            v = moveTowards(v, target, kAxisSensitivity * dt);
        } else {
            // Reached with no key held and also when opposite keys cancel out.
            v = moveTowards(v, 0.f, kAxisGravity * dt);
        }
    }
}

void Input::endFrame() {
    // Edges and press counts last one frame, while held carries over. This has to come before the
    // queue is applied, or a press that arrived during the frame would lose its edge unread.
    for (Edges& e : keys_) e.down = e.up = false, e.presses = 0;
    for (Edges& e : buttons_) e.down = e.up = false, e.presses = 0;
    mouseDelta_ = {0, 0};
    scroll_ = {0, 0};
    typed_.clear();
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        // A finger that reports nothing more reads as Stationary next frame; a queued move applied
        // below turns it back to Moved.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    // What arrived during the frame now becomes this coming frame's input.
    auto held = std::move(heldBack_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly; otherwise old
    // events could be applied a second time.
    heldBack_.clear();
    for (auto& apply : held) apply();
}

}  // namespace kb

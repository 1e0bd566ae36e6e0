#pragma once
// Keyboard, mouse, touch and tilt input as the game reads it, once per frame.
//
// The frontend (or a test) injects raw events between frames; edges (a key or
// button going down or up, a touch beginning or ending) are visible for the
// whole of the next frame and cleared at its end. Events injected during a
// frame are held back and become visible on the next one, so no reader misses
// an edge.
//
// Named axes:
//   "Horizontal"       -1..1 from A/D and Left/Right, smoothed toward the keys
//   "Vertical"         -1..1 from S/W and Down/Up, smoothed toward the keys
//   "Mouse X/Y"        mouse movement this frame (0.1 per pixel)
//   "Mouse ScrollWheel" wheel movement this frame (0.1 per notch)
// An override set for an axis wins over the keys until it is cleared.
//
// On a touch screen the first finger also acts as the mouse (position and
// button 0), so mouse-driven code such as orbit cameras works by touch.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/Key.h"
#include "platform/math/Math.h"

namespace kb {

class Runtime;

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger on the screen.
struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};       ///< pixels from the bottom-left of the screen
    Vec2 deltaPosition{0, 0};  ///< movement since the last frame
    TouchPhase phase = TouchPhase::Ended;
};

class Input : public Subsystem {
public:
    /// Units per second a keyboard axis moves toward its keys (and back to 0).
    static constexpr float kAxisSensitivity = 3.f;
    static constexpr float kAxisGravity = 3.f;
    static constexpr float kMouseAxisScale = 0.1f;
    static constexpr int kMouseButtons = 3;

    explicit Input(Runtime& runtime);

    /// The first finger moves the mouse and holds button 0.
    bool simulateMouseWithTouches = true;

    // Reading ---------------------------------------------------------------
    /// The named axis, smoothed. Unknown names read 0 (one error line per name).
    float getAxis(std::string_view name) const;
    /// The named axis without smoothing (-1, 0 or 1 for the keyboard axes).
    float getAxisRaw(std::string_view name) const;
    /// Whether an override set with setAxisOverride holds the named axis now.
    bool axisOverridden(std::string_view name) const { return overrides_.find(name) != overrides_.end(); }

    /// Held now.
    bool getKey(Key key) const;
    /// Went down this frame.
    bool getKeyDown(Key key) const;
    /// Went up this frame.
    bool getKeyUp(Key key) const;
    /// Times the key went down or repeated this frame (text editing).
    int keyPresses(Key key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    /// The back key (Escape) went down this frame.
    bool backKeyDown() const { return getKeyDown(Key::Escape); }

    /// Mouse buttons 0 (left), 1 (right), 2 (middle); others read false.
    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    /// Pixels from the bottom-left of the screen.
    Vec2 mousePosition() const { return mousePosition_; }
    /// Whether a mouse position (or a finger acting as the mouse) was ever reported.
    bool mousePositionReported() const { return mouseKnown_; }
    /// Wheel notches this frame (y: away from the player is positive).
    Vec2 mouseScrollDelta() const { return scroll_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// The touch at index (0..touchCount-1); out of range: an error line and an ended touch.
    Touch getTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    /// Device tilt in g (x right, y up, z toward the player); (0, -1, 0) lying still upright.
    Vec3 acceleration() const { return acceleration_; }
    /// Text typed this frame (UTF-8).
    const std::string& inputString() const { return typed_; }

    // Injection (frontend and tests) ---------------------------------------------
    void pressKey(Key key);
    void releaseKey(Key key);
    /// A held key's auto-repeat (counts in keyPresses, no new down edge).
    void repeatKey(Key key);
    void setMouseButton(int button, bool down);
    void setMousePosition(Vec2 pixels);
    void addScroll(Vec2 notches);
    /// Forces an axis to a value (clamped to -1..1 for the keyboard axes).
    void setAxisOverride(std::string_view name, float value);
    void clearAxisOverride(std::string_view name);
    void typeText(std::string_view utf8);
    void setAcceleration(Vec3 g);
    void beginTouch(int fingerId, Vec2 pixels);
    void moveTouch(int fingerId, Vec2 pixels);
    void endTouch(int fingerId);
    /// Releases every key, button and touch (the window lost focus).
    void releaseAll();

    /// While set, every injection above (and every press the UI event system
    /// makes at a point) is also reported to the recorder, in order; null stops.
    void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    InputRecorder* recorder() const { return recorder_; }

    void beforeUpdate() override;
    void endFrame() override;

private:
    enum class AxisId { Horizontal, Vertical, MouseX, MouseY, Scroll, Unknown };
    struct Edges {
        bool held = false, down = false, up = false;
        int presses = 0;
    };

    static AxisId axisId(std::string_view name);
    float keyAxisRaw(AxisId id) const;
    float axisValue(std::string_view name, bool raw) const;
    /// Runs an injection now between frames, or holds it for the next frame.
    void inject(std::function<void()> apply);
    Touch* findTouch(int fingerId);
    void pressEdge(Edges& e);
    void releaseEdge(Edges& e);
    void moveMouse(Vec2 pixels);
    void report(InputEvent::Kind kind, int a = 0, int b = 0, float x = 0, float y = 0, float z = 0,
                std::string_view text = {});

    Runtime& runtime_;
    std::array<Edges, static_cast<size_t>(Key::Count)> keys_{};
    std::array<Edges, kMouseButtons> buttons_{};
    Vec2 mousePosition_{0, 0};
    Vec2 mouseDelta_{0, 0};
    bool mouseKnown_ = false;  // the first position reported is no movement
    Vec2 scroll_{0, 0};
    std::vector<Touch> touches_;
    int mouseFinger_ = -1;  // the touch acting as the mouse, -1: none
    Vec3 acceleration_{0, -1, 0};
    std::string typed_;
    float smoothed_[2] = {0, 0};  // Horizontal, Vertical
    std::map<std::string, float, std::less<>> overrides_;
    std::vector<std::function<void()>> heldBack_;
    mutable std::set<std::string, std::less<>> reportedAxes_;
    InputRecorder* recorder_ = nullptr;
};

}  // namespace kb

#pragma once
// One report made to the engine's input between frames, as the frontend, a
// test, a script or the autoplay driver made it: a key, a button, the mouse,
// a touch, tilt, typed text, an axis override or a press at a screen point
// through the UI event system. Recording these in order, with each frame's
// delta and the screen size, is enough to play a run again exactly.

#include <cstdint>
#include <string>

#include "platform/math/Math.h"

namespace kb {

struct InputEvent {
    /// What was reported; the numbers are stable (replay files store them).
    enum class Kind : uint8_t {
        KeyDown = 1,       ///< a: key
        KeyUp = 2,         ///< a: key
        KeyRepeat = 3,     ///< a: key
        MouseButton = 4,   ///< a: button, b: 1 down / 0 up
        MousePosition = 5, ///< x, y: pixels
        Scroll = 6,        ///< x, y: notches
        AxisOverride = 7,  ///< text: axis name, x: value
        AxisClear = 8,     ///< text: axis name
        Text = 9,          ///< text: UTF-8
        Acceleration = 10, ///< x, y, z: g
        TouchBegin = 11,   ///< a: finger, x, y: pixels
        TouchMove = 12,    ///< a: finger, x, y: pixels
        TouchEnd = 13,     ///< a: finger
        ReleaseAll = 14,
        Click = 15,        ///< x, y: screen pixels of a press and release through the event system
    };
    static constexpr uint8_t kLastKind = 15;

    Kind kind = Kind::ReleaseAll;
    int32_t a = 0;
    int32_t b = 0;
    float x = 0, y = 0, z = 0;
    std::string text;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

}  // namespace kb

#pragma once
// The keys the game and the frontend know by name.

#include <string_view>

namespace kb {

enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Space, Enter, Escape, Backspace, Tab, Delete, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count  ///< number of keys (not a key)
};

/// The key's name as log lines and key bindings spell it ("A", "Space", "F5").
std::string_view keyName(Key key);
/// The key of a name (case-insensitive), Key::None when unknown.
Key keyFromName(std::string_view name);

}  // namespace kb

/*
 * Checks a table of SDL scancodes against the engine keys that keyFromScancode returns, including
 * keys that share a result and keys that have none.
 */
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "frontend/input/KeyMap.h"

namespace {

using kb::Key;
using kb::frontend::keyFromScancode;

TEST(KeyMap, PhysicalKeysMapToEngineKeys) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    // Several codes may give one key: keypad 2 counts as Digit2, and AC_BACK as Escape. Caps Lock
    // and the unknown code must give Key::None.
    const Case cases[] = {
        {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_Z, Key::Z},         {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_1, Key::Digit1},      {SDL_SCANCODE_9, Key::Digit9},    {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_KP_2, Key::Digit2},   {SDL_SCANCODE_F1, Key::F1},       {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_UP, Key::Up},       {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDL_SCANCODE_RETURN, Key::Enter},  {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_RSHIFT, Key::RightShift},
        {SDL_SCANCODE_CAPSLOCK, Key::None}, {SDL_SCANCODE_UNKNOWN, Key::None},
    };
    // EXPECT rather than ASSERT, so one wrong row doesn't hide the rest.
    for (const Case& c : cases) EXPECT_EQ(keyFromScancode(c.code), c.key) << SDL_GetScancodeName(c.code);
}

}  // namespace

#pragma once
// The interface colour theme: four colours, stored as 16 float keys.

#include "platform/math/Math.h"

namespace kb {
class PreferenceStore;
}

namespace kerbside {

struct UI_ColorBlock {
    kb::Color MainColor = kb::Color::rgb8(40, 120, 200);
    kb::Color SecondaryColor = kb::Color::rgb8(240, 180, 40);
    kb::Color TextColor = kb::Color::white();
    kb::Color SecondaryTextColor = kb::Color::rgb8(24, 34, 50);

    /// Writes the four colours under their 16 keys (unchanged keys are not rewritten).
    void store(kb::PreferenceStore& store) const;
    /// Reads the stored theme; a key never written keeps this block's value,
    /// so a theme never chosen draws in the default colours.
    static UI_ColorBlock load(const kb::PreferenceStore& store);
    static UI_ColorBlock load(const kb::PreferenceStore& store, const UI_ColorBlock& defaults);
};

}  // namespace kerbside

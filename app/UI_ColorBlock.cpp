/*
 * Maps the four theme colours to float preferences and back. Both directions walk kAll and
 * kChannels and reach the matching field through colour() and channel(), so the two share one key
 * layout: 4 colours times 4 channels.
 */
#include "app/UI_ColorBlock.h"

#include "app/PreferenceKeys.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside {

namespace {
constexpr char kChannels[] = {'R', 'G', 'B', 'A'};

// The index follows the order of kChannels; anything but 0 to 2 means alpha.
float* channel(kb::Color& c, int i) { return i == 0 ? &c.r : i == 1 ? &c.g : i == 2 ? &c.b : &c.a; }

kb::Color* colour(UI_ColorBlock& b, keys::ThemeColor which) {
    switch (which) {
        case keys::ThemeColor::MainColor: return &b.MainColor;
        case keys::ThemeColor::SecondaryColor: return &b.SecondaryColor;
        case keys::ThemeColor::TextColor: return &b.TextColor;
        case keys::ThemeColor::SecondaryTextColor: break;
    }
    return &b.SecondaryTextColor;
}

constexpr keys::ThemeColor kAll[] = {keys::ThemeColor::MainColor, keys::ThemeColor::SecondaryColor,
                                     keys::ThemeColor::TextColor, keys::ThemeColor::SecondaryTextColor};
}  // namespace

void UI_ColorBlock::store(kb::PreferenceStore& store) const {
    // The helpers return writable pointers, which a const method cannot take from itself.
    UI_ColorBlock copy = *this;
    for (auto which : kAll)
        for (int i = 0; i < 4; ++i) store.setFloat(keys::ThemeChannel(which, kChannels[i]), *channel(*colour(copy, which), i));
}

UI_ColorBlock UI_ColorBlock::load(const kb::PreferenceStore& store) { return load(store, UI_ColorBlock()); }

UI_ColorBlock UI_ColorBlock::load(const kb::PreferenceStore& store, const UI_ColorBlock& defaults) {
    UI_ColorBlock out = defaults;
    for (auto which : kAll)
        for (int i = 0; i < 4; ++i) {
            const std::string key = keys::ThemeChannel(which, kChannels[i]);
            // Checked per channel: if only the red key of MainColor exists, green, blue and alpha
            // keep the defaults.
            if (store.hasKey(key)) *channel(*colour(out, which), i) = store.getFloat(key);
        }
    return out;
}

}  // namespace kerbside

#pragma once
// The shared behaviour of the music and effects volume sliders: the slider's
// value is stored under its key and passed unchanged to its mixer parameter
// (decibels, 0 = full volume). BackgroundMusicVolume and EffectsVolume differ
// only in key and parameter.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Slider;
}

namespace kerbside {

class VolumeSlider : public kb::Component {
public:
    kb::Handle<kb::Slider> Slide;  ///< may be empty: the stored value is applied alone

    /// Stores the slider's value (when there is one) and applies the stored value.
    void SetValue();
    /// Moves the slider to 0 dB and applies it.
    void ResetToDefault();

protected:
    VolumeSlider(std::string_view key, std::string_view parameter) : key_(key), parameter_(parameter) {}
    void onStart() override;

private:
    std::string_view key_;
    std::string_view parameter_;
};

}  // namespace kerbside

#pragma once
// The effects slider: "EffectsVolume" drives the mixer's "EffectsVolume".

#include "app/VolumeSlider.h"

namespace kerbside {

class EffectsVolume : public VolumeSlider {
    KB_COMPONENT(EffectsVolume)
public:
    EffectsVolume();
    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside

#pragma once
// The music slider: "BackgroundMusicVolume" drives the mixer's "MusicVolume".

#include "app/VolumeSlider.h"

namespace kerbside {

class BackgroundMusicVolume : public VolumeSlider {
    KB_COMPONENT(BackgroundMusicVolume)
public:
    BackgroundMusicVolume();
    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside

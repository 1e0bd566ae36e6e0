/*
 * The slider's behaviour comes from VolumeSlider; this class supplies the preference key and mixer
 * parameter, and lists the inherited operations in a table bound to its own type.
 */
#include "app/BackgroundMusicVolume.h"

#include "app/PlayerOptions.h"
#include "app/PreferenceKeys.h"

namespace kerbside {

BackgroundMusicVolume::BackgroundMusicVolume() : VolumeSlider(keys::BackgroundMusicVolume, options::MusicVolume) {}

const kb::OperationTable& BackgroundMusicVolume::operations() const {
    static const auto table = kb::OperationTable::of<BackgroundMusicVolume>({
        {"SetValue", &BackgroundMusicVolume::SetValue},
        {"ResetToDefault", &BackgroundMusicVolume::ResetToDefault},
    });
    return table;
}

}  // namespace kerbside

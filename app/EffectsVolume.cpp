/*
 * Everything but the preference key and mixer parameter is inherited from VolumeSlider; the
 * operation table is repeated here to bind to this type.
 */
#include "app/EffectsVolume.h"

#include "app/PlayerOptions.h"
#include "app/PreferenceKeys.h"

namespace kerbside {

EffectsVolume::EffectsVolume() : VolumeSlider(keys::EffectsVolume, options::EffectsVolume) {}

const kb::OperationTable& EffectsVolume::operations() const {
    static const auto table = kb::OperationTable::of<EffectsVolume>({
        {"SetValue", &EffectsVolume::SetValue},
        {"ResetToDefault", &EffectsVolume::ResetToDefault},
    });
    return table;
}

}  // namespace kerbside

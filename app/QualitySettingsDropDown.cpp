/*
 * Keeps three copies of the quality level in step: the list's selection, the stored value and the
 * engine's setting. Start-up and reset both move the list first and then call SetValue, which
 * reads the list and passes its value on to the other two.
 */
#include "app/QualitySettingsDropDown.h"

#include "app/PreferenceKeys.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

const kb::OperationTable& QualitySettingsDropDown::operations() const {
    static const auto table = kb::OperationTable::of<QualitySettingsDropDown>({
        {"SetValue", &QualitySettingsDropDown::SetValue},
        {"ResetToDefault", &QualitySettingsDropDown::ResetToDefault},
    });
    return table;
}

void QualitySettingsDropDown::onStart() {
    Quality = gameObject().getComponent<kb::Dropdown>();
    auto* list = Quality.get();
    if (!list) {
        kb::logError("QualitySettingsDropDown: no drop-down list on " + gameObject().name());
        return;
    }
    // The list clamps a stored level outside its range.
    list->setValue(runtime().store().getInt(keys::QualityLevel), false);
    // Writes the list's value back, so a stored level that was clamped is also corrected in the
    // store, and the engine gets the level at start.
    SetValue();
}

void QualitySettingsDropDown::SetValue() {
    auto* list = Quality.get();
    // The handle is empty when onStart found no list; store and engine then stay untouched.
    if (!list) return;
    runtime().store().setInt(keys::QualityLevel, list->value());
    runtime().get<kb::Application>().setQualityLevel(list->value(), true);
}

void QualitySettingsDropDown::ResetToDefault() {
    auto* list = Quality.get();
    if (!list) return;
    list->setValue(1, false);
    SetValue();
}

}  // namespace kerbside

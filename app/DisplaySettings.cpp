/*
 * Links the two widgets, the preference store and the window. On start the stored values fill the
 * widgets and, if a choice was stored, go to apply; later each widget's operation stores its new
 * value and calls apply itself. The stored window size is an index into Sizes, so reordering that
 * list changes what a saved choice means.
 */
#include "app/DisplaySettings.h"

#include <string>

#include "app/PreferenceKeys.h"
#include "platform/app/Application.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"

namespace kerbside {

const kb::OperationTable& DisplaySettings::operations() const {
    static const auto table = kb::OperationTable::of<DisplaySettings>({
        {"SetFullScreen", &DisplaySettings::SetFullScreen},
        {"SetWindowSize", &DisplaySettings::SetWindowSize},
    });
    return table;
}

void DisplaySettings::onStart() {
    auto& store = runtime().store();
    const bool full = store.getInt(keys::FullScreen) != 0;
    int size = store.getInt(keys::WindowSize);
    // Sizes may have changed since the index was stored. The fallback to 0 is for this run's
    // widgets and window; the stored value is left alone.
    if (size < 0 || size >= static_cast<int>(Sizes.size())) {
        kb::logWarning("WindowSize " + std::to_string(size) + " is not one of the sizes offered; using the first");
        size = 0;
    }
    if (auto* list = WindowSizeList.get()) {
        list->options.clear();
        for (const Size& s : Sizes) list->options.push_back(std::to_string(s.width) + " x " + std::to_string(s.height));
        list->setValue(size, false);
    }
    if (auto* toggle = FullScreenToggle.get()) toggle->setIsOn(full, false);
    // Either key is enough to apply both values; with neither, the window is not touched.
    if (store.hasKey(keys::FullScreen) || store.hasKey(keys::WindowSize)) apply(full, size);
    // The stored graphics quality holds from the first menu on, not only once
    // the settings dialog (where its list lives) has been opened.
    if (store.hasKey(keys::QualityLevel)) runtime().get<kb::Application>().setQualityLevel(store.getInt(keys::QualityLevel));
}

// Checks the range itself because SetFullScreen passes the stored index unchecked. With the
// default five sizes, -1 or 5 returns without a request.
void DisplaySettings::apply(bool full, int sizeIndex) {
    if (sizeIndex < 0 || sizeIndex >= static_cast<int>(Sizes.size())) return;
    const Size& s = Sizes[static_cast<size_t>(sizeIndex)];
    auto& screen = runtime().get<kb::Screen>();
    // Each visit of the menu would otherwise resize and re-centre the window.
    if (screen.fullScreen == full && (full || (screen.width == s.width && screen.height == s.height))) return;
    screen.requestWindowMode(s.width, s.height, full);
}

void DisplaySettings::SetFullScreen() {
    auto* toggle = FullScreenToggle.get();
    if (!toggle) return;
    runtime().store().setInt(keys::FullScreen, toggle->isOn() ? 1 : 0);
    apply(toggle->isOn(), runtime().store().getInt(keys::WindowSize));
}

// The toggle is brought into line with the stored 0. Since apply gets false, leaving full screen
// always makes a request, even if the size is unchanged.
void DisplaySettings::SetWindowSize() {
    auto* list = WindowSizeList.get();
    if (!list) return;
    auto& store = runtime().store();
    store.setInt(keys::WindowSize, list->value());
    // Picking a size is asking for a window.
    store.setInt(keys::FullScreen, 0);
    if (auto* toggle = FullScreenToggle.get()) toggle->setIsOn(false, false);
    apply(false, list->value());
}

}  // namespace kerbside

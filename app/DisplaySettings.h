#pragma once
// The desktop's display options in the settings dialog: full screen and the
// window size. A stored choice (and a stored graphics quality) is applied
// again when the component starts, so it holds across runs; nothing stored
// leaves the window as it was opened. A window already so is not asked again.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Dropdown;
class Toggle;
}  // namespace kb

namespace kerbside {

class DisplaySettings : public kb::Component {
    KB_COMPONENT(DisplaySettings)
public:
    struct Size {
        int width, height;
    };
    /// The window sizes offered, in list order (16:9 and 4:3).
    std::vector<Size> Sizes{{1280, 720}, {1600, 900}, {1920, 1080}, {800, 600}, {1024, 768}};
    kb::Handle<kb::Toggle> FullScreenToggle;
    kb::Handle<kb::Dropdown> WindowSizeList;  ///< its options are made from Sizes at start

    /// Stores the toggle's state and applies it.
    void SetFullScreen();
    /// Stores the list's size and applies it (leaving full screen).
    void SetWindowSize();
    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    void apply(bool full, int sizeIndex);
};

}  // namespace kerbside

#include "level/InnerCamera.h"

namespace kerbside {

void InnerCamera::onStart() {
    // A level starts in the outside view, in dry weather.
    if (auto* rain = RainWindow.get()) rain->setActive(false);
    if (auto* mirror = RearMirror.get()) mirror->setActive(false);
}

}  // namespace kerbside

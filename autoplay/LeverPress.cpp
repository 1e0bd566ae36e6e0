/*
 * Turns a scrollbar value into a normalised point on its track and clicks there through the event
 * system, returning the click's result.
 */
#include "autoplay/LeverPress.h"

#include <algorithm>

#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/SliderAxis.h"
#include "platform/ui/Widgets.h"

namespace autoplay {

bool pressLever(kb::Runtime& runtime, kb::Scrollbar& lever, float value) {
    // Where the handle's centre sits at that value, along the track.
    const float size = std::clamp(lever.size, 0.f, 1.f);
    // A handle of size 0.2 has its centre at 0.1 for value 0 and at 0.9 for value 1.
    const float t = value * (1.f - size) + size * 0.5f;
    const float along = kb::slider_axis::isReversed(lever.direction) ? 1.f - t : t;
    const bool vertical = kb::slider_axis::isVertical(lever.direction);
    return runtime.get<kb::EventSystem>().click(lever.gameObject(), vertical ? kb::Vec2(0.5f, along) : kb::Vec2(along, 0.5f));
}

}  // namespace autoplay

/*
 * Drives a light's intensity from one endless sequence started with the component. With the
 * default times a cycle lasts 6.3 seconds: 6 of rest, then 0.1 each for flash, gap and flash. The
 * times are read again at each wait, so changes apply while it runs.
 */
#include "world/RainLights.h"

#include <algorithm>

#include "platform/render/Light.h"

namespace kerbside {

void RainLights::onStart() { startSequence("Flashes", Flashes()); }

void RainLights::setIntensity(float value) {
    if (auto* light = rLight.get()) light->intensity = value;
}

kb::Sequence RainLights::Flashes() {
    // A non-positive time would loop without waiting: wait one frame at least.
    for (;;) {
        if (maxTime > 0) co_await kb::waitSeconds(maxTime); else co_await kb::nextFrame();
        setIntensity(maxIntensity);
        if (minTime > 0) co_await kb::waitSeconds(minTime); else co_await kb::nextFrame();
        setIntensity(0.f);
        if (minTime > 0) co_await kb::waitSeconds(minTime); else co_await kb::nextFrame();
        setIntensity(maxIntensity);
        if (minTime > 0) co_await kb::waitSeconds(minTime); else co_await kb::nextFrame();
        setIntensity(0.f);
    }
}

}  // namespace kerbside

/*
 * Switches a set of lights and glow objects together as the sky's daylight crosses a threshold.
 * Lamps are touched only when the wanted state differs from the remembered one, which is why
 * starting forces them all off to match it.
 */
#include "world/NightLights.h"

#include "platform/core/Runtime.h"
#include "platform/render/Light.h"
#include "platform/sky/TimeOfDaySky.h"

namespace kerbside {

void NightLights::onStart() { apply(false); }

void NightLights::onUpdate() {
    if (!sky) {
        // The scene is searched now and then, not every frame.
        const long long frame = runtime().time().frameCount();
        // The initial -1000 lets the first update search at once; a failed search at frame 10 is
        // repeated at frame 40.
        if (frame - lastSearch_ < 30) return;
        lastSearch_ = frame;
        sky = runtime().findObjectOfType<kb::TimeOfDaySky>();
        if (!sky) return;
    }
    const bool dark = sky->daylight() < threshold;
    if (dark != lit_) apply(dark);
}

void NightLights::apply(bool lit) {
    lit_ = lit;
    for (auto& light : lights)
        if (auto* l = light.get()) l->setEnabled(lit);
    for (auto& glow : glows)
        if (auto* g = glow.get()) g->setActive(lit);
}

}  // namespace kerbside

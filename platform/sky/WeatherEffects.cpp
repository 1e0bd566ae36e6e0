/*
 * Switches the weather objects on and off and scales the rain's particle emission. Intensity is
 * kept apart from visibility: setIntensity rescales at once, and setRain(true) rescales again
 * before showing the rain, so effects added in between are scaled too.
 */
#include "platform/sky/WeatherEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/GameObject.h"

namespace kb {

void WeatherEffects::show(const Handle<GameObject>& object, bool on) {
    if (GameObject* o = object.get()) o->setActive(on);
}

bool WeatherEffects::shown(const Handle<GameObject>& object) {
    const GameObject* o = object.get();
    return o && o->activeInHierarchy();
}

void WeatherEffects::setRain(bool on) {
    if (on) applyIntensity();
    show(rain, on);
}
void WeatherEffects::setThunderstorm(bool on) { show(thunderstorm, on); }
void WeatherEffects::setWindscreenRain(bool on) { show(windscreenRain, on); }
bool WeatherEffects::isRaining() const { return shown(rain); }
bool WeatherEffects::isThunderstorm() const { return shown(thunderstorm); }
bool WeatherEffects::isWindscreenRain() const { return shown(windscreenRain); }

void WeatherEffects::setIntensity(float intensity) {
    // A NaN would pass through std::clamp and spoil the rates; infinities are dropped as well, not
    // clamped.
    if (!std::isfinite(intensity)) return;
    intensity_ = std::clamp(intensity, 0.f, 1.f);
    applyIntensity();
}

void WeatherEffects::applyIntensity() {
    GameObject* r = rain.get();
    if (!r) return;
    for (ParticleSystem* ps : r->getComponentsInChildren<ParticleSystem>(true)) {
        auto it = std::find_if(baseRates_.begin(), baseRates_.end(), [&](const auto& e) { return e.first.get() == ps; });
        if (it == baseRates_.end()) {
            baseRates_.emplace_back(Handle<ParticleSystem>(ps), ps->emissionRate);
            it = baseRates_.end() - 1;
        }
        // Scaling starts from the stored rate, so calls do not compound: 200 at 0.5 gives 100,
        // then at 0.25 gives 50, not 25.
        ps->emissionRate = it->second * intensity_;
    }
    std::erase_if(baseRates_, [](const auto& e) { return !e.first; });
}

}  // namespace kb

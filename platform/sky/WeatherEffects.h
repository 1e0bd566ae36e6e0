#pragma once
// The weather package: the rain, thunderstorm and windscreen-rain effects are
// scene objects that this component switches on and off, with an intensity
// that scales every particle effect inside the rain.

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {

class GameObject;
class ParticleSystem;

class WeatherEffects : public Component {
    KB_COMPONENT(WeatherEffects)
public:
    Handle<GameObject> rain;
    Handle<GameObject> thunderstorm;
    Handle<GameObject> windscreenRain;

    /// Shows or hides the rain (an unset object is skipped).
    void setRain(bool on);
    void setThunderstorm(bool on);
    void setWindscreenRain(bool on);
    bool isRaining() const;
    bool isThunderstorm() const;
    bool isWindscreenRain() const;

    float intensity() const { return intensity_; }
    /// 0..1 (clamped): scales the emission of the rain's particle effects.
    void setIntensity(float intensity);

private:
    void applyIntensity();
    static void show(const Handle<GameObject>& object, bool on);
    static bool shown(const Handle<GameObject>& object);

    float intensity_ = 1.f;
    // The authored emission of each rain effect, taken the first time it is scaled.
    std::vector<std::pair<Handle<ParticleSystem>, float>> baseRates_;
};

}  // namespace kb

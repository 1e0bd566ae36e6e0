#pragma once
// The time-of-day sky: from the hour it places the sun, colours the sky
// gradient and the ambient light, and dims both under clouds and haze. Every
// frame that is drawn (after the game's updates) it writes the scene's
// RenderSettings and the sun light.
//
// What the values mean here: fogginess 0..1 washes the sky toward a grey haze
// (the fog colour follows the horizon, but whether fog is on stays the scene's
// choice); cloud brightness 0..1 darkens and greys the sky, the ambient light
// and the sun (0.5 is a rainy overcast, 1 a clear sky).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {

class Light;

class TimeOfDaySky : public Component {
    KB_COMPONENT(TimeOfDaySky)
public:
    /// Hours 0..24 (values outside wrap round the clock when applied).
    float timeOfDay = 12.f;
    /// Brightness of the sun at its highest.
    float sunIntensity = 1.f;
    /// 0 clear .. 1 thick haze.
    float atmosphereFogginess = 0.f;
    /// 0 dark clouds .. 1 bright, clear sky.
    float cloudBrightness = 1.f;
    /// Real game minutes for a whole day; 0 keeps the hour where it is set.
    float dayLengthMinutes = 0.f;
    /// Compass bearing (degrees) of the sun at noon.
    float noonBearing = 180.f;
    /// Height of the sun at noon, degrees above the horizon.
    float noonElevation = 65.f;
    /// The sun; none: the first active directional light of the scene.
    Handle<Light> sun;

    /// The hour wrapped into 0..24.
    float hour() const;
    /// Degrees above the horizon (negative at night).
    float sunElevation() const;
    /// 1 in full day, 0 at night, between at dawn and dusk.
    float daylight() const;

    /// Writes the sky, ambient light, fog colour and sun now (also done every frame).
    void apply();

protected:
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

private:
    Light* findSun();
    long long lastSearchFrame_ = -1000;
};

}  // namespace kb

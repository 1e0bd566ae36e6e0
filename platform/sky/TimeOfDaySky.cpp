#include "platform/sky/TimeOfDaySky.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

namespace kb {
namespace {

constexpr float kPi = 3.14159265f;

Color mix(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color scale(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color grey(const Color& c) {
    const float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {l, l, l, c.a};
}
float smooth(float edge0, float edge1, float x) {
    const float t = clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.f - 2.f * t);
}

// Palettes of the sky at its three moods.
constexpr Color kDayTop = Color::rgb8(70, 130, 210);
constexpr Color kDayHorizon = Color::rgb8(190, 215, 235);
constexpr Color kDuskTop = Color::rgb8(70, 80, 140);
constexpr Color kDuskHorizon = Color::rgb8(240, 150, 90);
constexpr Color kNightTop = Color::rgb8(6, 10, 28);
constexpr Color kNightHorizon = Color::rgb8(24, 30, 56);
constexpr Color kHaze = Color::rgb8(170, 175, 180);
constexpr Color kDayAmbient{0.45f, 0.45f, 0.5f};
constexpr Color kNightAmbient{0.07f, 0.08f, 0.13f};
constexpr Color kDuskSun{1.f, 0.62f, 0.38f};
constexpr Color kMoon{0.55f, 0.62f, 0.85f};

}  // namespace

float TimeOfDaySky::hour() const {
    if (!std::isfinite(timeOfDay)) return 12.f;
    float h = std::fmod(timeOfDay, 24.f);
    return h < 0 ? h + 24.f : h;
}

float TimeOfDaySky::sunElevation() const {
    // Rises at 6, highest at 12, sets at 18.
    return std::sin((hour() - 6.f) / 12.f * kPi) * noonElevation;
}

float TimeOfDaySky::daylight() const { return smooth(-6.f, 8.f, sunElevation()); }

void TimeOfDaySky::onStart() { findSun(); }

void TimeOfDaySky::onUpdate() {
    if (dayLengthMinutes > 0 && std::isfinite(dayLengthMinutes)) {
        const double hoursPerSecond = 24.0 / (dayLengthMinutes * 60.0);
        timeOfDay = static_cast<float>(std::fmod(hour() + runtime().time().deltaTime() * hoursPerSecond, 24.0));
    }
}

// Only drawing reads the sky and the sun's light (the hour and daylight()
// come from the clock), so nothing is written while nothing draws.
void TimeOfDaySky::onLateUpdate() {
    if (runtime().presenting()) apply();
}

Light* TimeOfDaySky::findSun() {
    if (Light* l = sun.get()) return l;
    // Searching the scene is a scan; when no sun exists, look again only now and then.
    const long long frame = runtime().time().frameCount();
    if (frame - lastSearchFrame_ < 30) return nullptr;
    lastSearchFrame_ = frame;
    for (Light* l : runtime().componentsOfType<Light>())
        if (l->type == LightType::Directional && l->enabled()) {
            sun = Handle<Light>(l);
            return l;
        }
    return nullptr;
}

void TimeOfDaySky::apply() {
    const float elevation = sunElevation();
    const float day = daylight();
    const float dusk = 1.f - smooth(0.f, 18.f, std::fabs(elevation));  // strongest with the sun on the horizon
    const float clouds = clamp01(std::isfinite(cloudBrightness) ? cloudBrightness : 1.f);
    const float haze = clamp01(std::isfinite(atmosphereFogginess) ? atmosphereFogginess : 0.f);

    Color top = mix(kNightTop, kDayTop, day);
    Color horizon = mix(kNightHorizon, kDayHorizon, day);
    top = mix(top, kDuskTop, dusk * 0.6f);
    horizon = mix(horizon, kDuskHorizon, dusk * 0.75f);
    // Clouds grey and darken; haze washes toward a pale grey and flattens the gradient.
    const float overcast = 1.f - clouds;
    const float dim = 0.45f + 0.55f * clouds;
    top = scale(mix(top, grey(top), overcast * 0.7f), dim);
    horizon = scale(mix(horizon, grey(horizon), overcast * 0.7f), dim);
    const Color hazeNow = scale(kHaze, (0.15f + 0.85f * day) * dim);
    horizon = mix(horizon, hazeNow, haze * 0.8f);
    top = mix(top, horizon, haze * 0.6f);

    auto& rs = runtime().get<RenderSettings>();
    rs.sky.top = top;
    rs.sky.horizon = horizon;
    rs.sky.ground = scale(horizon, 0.55f);
    rs.fogColor = horizon;
    rs.ambient = scale(mix(kNightAmbient, kDayAmbient, day), 0.6f + 0.4f * clouds);

    Light* light = findSun();
    if (!light) return;
    const float sunPower = std::max(sunIntensity, 0.f) * day * (0.35f + 0.65f * clouds) * (1.f - 0.5f * haze);
    const float moonPower = 0.12f * (1.f - day) * (0.5f + 0.5f * clouds);
    const bool moonUp = moonPower > sunPower;
    light->intensity = moonUp ? moonPower : sunPower;
    light->color = moonUp ? kMoon : mix(Color::white(), kDuskSun, dusk);
    // The moon stands opposite the sun; neither shines from below the horizon.
    const float height = std::max(moonUp ? -elevation : elevation, 5.f);
    const float bearing = noonBearing + (hour() - 12.f) * 15.f + (moonUp ? 180.f : 0.f);
    light->transform().setRotation(eulerToQuat({height, bearing + 180.f, 0.f}));
}

}  // namespace kb

#include "world/SelectionMenuController.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderSettings.h"
#include "platform/sky/TimeOfDaySky.h"

namespace kerbside {

namespace {

struct WeatherPreset {
    float sunIntensity;
    bool fog;
    float fogDensity;
    bool rain;     ///< rain particles and thunderstorm
    float hours;   ///< < 0: the time of day stays
    float clouds;  ///< the sky's cloud brightness: 1 clear, lower greys and dims it
    float haze;    ///< the sky's fogginess
};

// 0 sunny, 1 thunderstorm at dawn, 2 fog, any other: mild. The storm's sky is
// the one a level's rain gives (grey, dimmed, hazy); fog only hazes it.
constexpr WeatherPreset kWeather[] = {
    {1.2f, false, 0.f, false, -1.f, 1.f, 0.f},
    {0.15f, true, 0.009f, true, 6.3f, 0.5f, 0.5f},
    {0.15f, true, 0.0092f, false, -1.f, 1.f, 0.5f},
};
constexpr WeatherPreset kOtherWeather{0.7f, false, 0.f, false, -1.f, 1.f, 0.f};

void setWeatherActive(const kb::Handle<kb::GameObject>& object, bool on) {
    if (auto* o = object.get()) o->setActive(on);
}

}  // namespace

const kb::OperationTable& SelectionMenuController::operations() const {
    static const auto table = kb::OperationTable::of<SelectionMenuController>({
        {"TimeLine", &SelectionMenuController::TimeLine},
        {"WeatherSelection", &SelectionMenuController::WeatherSelection},
    });
    return table;
}

float SelectionMenuController::hoursOf(int value) {
    switch (value) {
        case 0: return 6.5f;
        case 1: return 14.5f;
        case 2: return 17.8f;
        case 3: return 20.f;
        default: return 14.5f;
    }
}

void SelectionMenuController::TimeLine(int value) {
    if (auto* sky = skyComponent.get()) sky->timeOfDay = hoursOf(value);
}

void SelectionMenuController::WeatherSelection(int value) {
    const WeatherPreset& w = value >= 0 && value < 3 ? kWeather[value] : kOtherWeather;
    auto& settings = runtime().get<kb::RenderSettings>();
    settings.fog = w.fog;
    if (w.fog) {
        settings.fogMode = kb::FogMode::Exponential;
        settings.fogDensity = w.fogDensity;
    }
    setWeatherActive(RainParticles, w.rain);
    setWeatherActive(ThunderStorm, w.rain);
    if (auto* sky = skyComponent.get()) {
        sky->sunIntensity = w.sunIntensity;
        sky->cloudBrightness = w.clouds;
        sky->atmosphereFogginess = w.haze;
        if (w.hours >= 0) sky->timeOfDay = w.hours;
    }
}

}  // namespace kerbside

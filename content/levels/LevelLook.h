#pragma once
// How a level looks: its time of day and its weather, as levels.json names
// them ("timeOfDay": "dawn" | "noon" | "dusk" | "night", "weather": "clear" |
// "haze" | "fog"), and what each means for the sky. The rain cycle runs on top
// of every look.

#include <optional>
#include <string>
#include <string_view>

namespace content {

enum class TimeOfDay { Dawn, Noon, Dusk, Night };
enum class Weather { Clear, Haze, Fog };

struct LevelLook {
    TimeOfDay timeOfDay = TimeOfDay::Noon;
    Weather weather = Weather::Clear;
};

/// The names used in levels.json (nothing for an unknown name).
std::optional<TimeOfDay> timeOfDayNamed(std::string_view name);
std::optional<Weather> weatherNamed(std::string_view name);
/// "dawn, noon, dusk, night" and "clear, haze, fog", for error messages.
std::string timeOfDayNames();
std::string weatherNames();

/// Hours on the sky's clock.
float hoursOf(TimeOfDay t);
/// Sky settings of a weather: the sun's brightness and exponential fog (density 0: none).
struct WeatherLook {
    float sunIntensity;
    float fogDensity;
};
WeatherLook lookOf(Weather w);

}  // namespace content

/*
 * Translates the look words of a level into enum values, and those values into sky settings. One
 * table per enum serves both the lookup and the list of names in error messages, so a new entry
 * reaches both.
 */
#include "content/levels/LevelLook.h"

namespace content {

namespace {

constexpr std::pair<std::string_view, TimeOfDay> kTimes[] = {
    {"dawn", TimeOfDay::Dawn}, {"noon", TimeOfDay::Noon}, {"dusk", TimeOfDay::Dusk}, {"night", TimeOfDay::Night}};
constexpr std::pair<std::string_view, Weather> kWeathers[] = {
    {"clear", Weather::Clear}, {"haze", Weather::Haze}, {"fog", Weather::Fog}};

// Compares names exactly, so "Noon" with a capital is not found and gives an empty optional.
template <class T, size_t N>
std::optional<T> named(const std::pair<std::string_view, T> (&table)[N], std::string_view name) {
    for (const auto& [n, v] : table)
        if (n == name) return v;
    return std::nullopt;
}

template <class T, size_t N>
std::string names(const std::pair<std::string_view, T> (&table)[N]) {
    std::string out;
    // The separator is added only once out holds a name, so the list has no leading comma.
    for (const auto& entry : table) out += (out.empty() ? "" : ", ") + std::string(entry.first);
    return out;
}

}  // namespace

std::optional<TimeOfDay> timeOfDayNamed(std::string_view name) { return named(kTimes, name); }
std::optional<Weather> weatherNamed(std::string_view name) { return named(kWeathers, name); }
std::string timeOfDayNames() { return names(kTimes); }
std::string weatherNames() { return names(kWeathers); }

float hoursOf(TimeOfDay t) {
    switch (t) {
        case TimeOfDay::Dawn: return 6.5f;
        case TimeOfDay::Noon: return 12.5f;
        case TimeOfDay::Dusk: return 17.8f;
        case TimeOfDay::Night: return 22.f;
    }
    // Reached only by a value outside the enum, which is treated as noon.
    return 12.5f;
}

WeatherLook lookOf(Weather w) {
    // The values of the menu's sunny, misty and mild presets.
    switch (w) {
        case Weather::Clear: return {1.2f, 0.f};
        case Weather::Fog: return {0.15f, 0.0092f};
        case Weather::Haze: return {0.7f, 0.f};
    }
    return {1.2f, 0.f};
}

}  // namespace content

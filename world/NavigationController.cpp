/*
 * Turns clock, distance and speed values into label text. Starting reads the local clock once and
 * writes both the date and the arrival time from that same moment. Each update then follows the
 * controller to the current vehicle, from which it takes the position for the distance and the
 * speed. The static functions build the strings and the rest only gathers values and hands them to
 * labels, skipping labels that are not set.
 */
#include "world/NavigationController.h"

#include <cmath>

#include "level/GameplayController.h"
#include "passengers/PassengersDropHandler.h"
#include "platform/app/LocalClock.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"

namespace kerbside {

namespace {

void show(const kb::Handle<kb::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

std::string hourMinute(const kb::LocalDateTime& t) { return std::to_string(t.hour) + ":" + std::to_string(t.minute); }

/// A whole number as text, halves away from zero; non-finite values read 0.
std::string rounded(float value) {
    // Infinity or NaN has no whole-number value to convert to, so it is caught before the cast.
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::round(static_cast<double>(value))));
}

}  // namespace

std::string NavigationController::clockText(const kb::LocalDateTime& t) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // A weekday outside 0 to 6 gives an empty name instead of reading past the table; the text
    // then starts with the space.
    const int day = t.weekday();
    return std::string(day >= 0 && day < 7 ? kDays[day] : "") + " " + hourMinute(t);
}

std::string NavigationController::etaText(const kb::LocalDateTime& now, float levelTime) {
    // A level time of 36000 gives 10 minutes, so 600 seconds are added and 9:2 becomes "ETA 9:12".
    // A non-finite time counts as zero.
    const double minutes = std::isfinite(levelTime) ? levelTime / 3600.0 : 0.0;
    return "ETA " + hourMinute(kb::addSeconds(now, minutes * 60.0));
}

std::string NavigationController::distanceLabel(float kilometres) { return rounded(kilometres) + " Km"; }

std::string NavigationController::speedLabel(float kmh) { return rounded(kmh) + " km/h"; }

void NavigationController::onStart() {
    const kb::LocalDateTime now = runtime().get<kb::LocalClock>().now();
    show(SystemDate, clockText(now));
    // Stays zero without a controller or selected level, and the arrival then equals the current
    // time.
    float levelTime = 0.f;
    if (auto* gc = gpController.get())
        if (LevelInfo* level = gc->selectedLevelInfo()) levelTime = level->time;
    show(ETA_Text, etaText(now, levelTime));
}

void NavigationController::onUpdate() {
    auto* gc = gpController.get();
    if (!gc) return;
    kb::GameObject* bus = gc->currentVehicle.get();
    if (!bus) return;
    // The target is the drop-off controller's first child. Without one the distance label keeps
    // its last text, while the speed is still updated.
    if (LevelInfo* level = gc->selectedLevelInfo())
        if (auto* drop = level->passengersDropController.get())
            if (!drop->transform().children().empty())
                CalculateDistance(bus->transform().position(), drop->transform().children().front()->position());
    if (auto* vehicle = bus->getComponent<kb::VehicleController>()) show(speedText, speedLabel(vehicle->currentSpeedKmh()));
}

void NavigationController::CalculateDistance(const kb::Vec3& from, const kb::Vec3& to) {
    distance = glm::length(to - from) / 100.f;
    show(distanceText, distanceLabel(distance));
}

}  // namespace kerbside

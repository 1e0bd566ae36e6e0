#pragma once
// The route read-outs of the driving screen: the weekday and clock and the
// estimated arrival (both fixed when the level starts), the straight-line
// distance to the drop-off point and the bus's speed (every frame).

#include <string>

#include "platform/app/DateTime.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Math.h"

namespace kb {
class Text;
}

namespace kerbside {

class GameplayController;

class NavigationController : public kb::Component {
    KB_COMPONENT(NavigationController)
public:
    kb::Handle<GameplayController> gpController;
    float distance = 0.f;  ///< last distance in displayed kilometres (world units / 100)
    kb::Handle<kb::Text> distanceText;
    kb::Handle<kb::Text> speedText;
    kb::Handle<kb::Text> SystemDate;
    kb::Handle<kb::Text> ETA_Text;

    /// Computes the distance between two points and shows it.
    void CalculateDistance(const kb::Vec3& from, const kb::Vec3& to);

    /// "Mon 9:5": the weekday's first three letters, the hour and the minute without leading zeros.
    static std::string clockText(const kb::LocalDateTime& t);
    /// "ETA 9:12": now plus the level's countdown value / 3600, read as minutes.
    static std::string etaText(const kb::LocalDateTime& now, float levelTime);
    /// Distance text: units / 100, rounded half away from zero, and " Km".
    static std::string distanceLabel(float kilometres);
    /// Speed text: rounded half away from zero, and " km/h".
    static std::string speedLabel(float kmh);

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside

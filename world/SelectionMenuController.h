#pragma once
// The time-of-day and weather choosers of the menu: each option index applies
// a preset to the menu's own sky (nothing is stored or carried into a level).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"

namespace kb {
class TimeOfDaySky;
}

namespace kerbside {

class SelectionMenuController : public kb::Component {
    KB_COMPONENT(SelectionMenuController)
public:
    kb::Handle<kb::TimeOfDaySky> skyComponent;  ///< the menu's sky, with its sun
    kb::Handle<kb::GameObject> RainParticles;
    kb::Handle<kb::GameObject> ThunderStorm;
    kb::MaterialPtr RainyClouds;                 ///< not driven by the code
    kb::MaterialPtr SunnyClouds;                 ///< not driven by the code
    kb::Handle<kb::GameObject> SnowParticles;         ///< not driven by the code
    kb::Handle<kb::GameObject> FallingLeafParticles;  ///< not driven by the code
    kb::Handle<kb::GameObject> DirtParticles;         ///< not driven by the code

    /// Hours of the time-of-day options 0..3 (dawn, afternoon, dusk, night); any other: 14.5.
    static float hoursOf(int value);

    void TimeLine(int value);
    void WeatherSelection(int value);

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside

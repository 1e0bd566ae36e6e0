#pragma once
// The weather of a level: one randomly drawn surface for every road, and a
// rain cycle on game time. 80 s after the level starts it begins to rain; every
// 60 s after that the rain stops or starts again (on at 80 s, off at 140 s, on
// at 200 s ...). Rain shows the bus's windscreen rain, the rainy light and the
// rain particles, hazes and darkens the sky and turns shadows off.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"
#include "platform/render/Material.h"

namespace kb {
class MeshRenderer;
class TimeOfDaySky;
}  // namespace kb

namespace kerbside {

class GameplayController;

class TimeLineController : public kb::Component {
    KB_COMPONENT(TimeLineController)
public:
    static constexpr double kFirstRain = 80.0;   ///< game seconds from the start to the first rain
    static constexpr double kRainPeriod = 60.0;  ///< game seconds between changes

    std::vector<kb::Handle<kb::MeshRenderer>> road;
    std::vector<kb::MaterialPtr> RoadMat;
    kb::Handle<kb::GameObject> MoonLight;  ///< not driven by the code
    kb::Handle<kb::GameObject> RainParticles;
    kb::Handle<kb::GameObject> RainyLight;
    kb::Handle<kb::TimeOfDaySky> time;
    bool isRaining = false;
    kb::Handle<GameplayController> gpController;

    /// Puts one randomly drawn material of RoadMat on every road renderer (none: nothing changes).
    void ChangeRoadMaterial();
    /// Starts the rain cycle.
    void _Rainy();
    void StartRain();
    void StopRain();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    kb::Sequence RainFall();
    void showRainWindow(bool on);
};

}  // namespace kerbside

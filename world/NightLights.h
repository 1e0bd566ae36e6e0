#pragma once
// Lamps that burn while it is dark: street lights and a bus's headlights. It
// reads the scene's sky and switches its lights and glow objects on when the
// daylight falls below a threshold, off when it rises again.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Light;
class TimeOfDaySky;
}  // namespace kb

namespace kerbside {

class NightLights : public kb::Component {
    KB_COMPONENT(NightLights)
public:
    std::vector<kb::Handle<kb::Light>> lights;
    std::vector<kb::Handle<kb::GameObject>> glows;  ///< lit lamp heads, pools of light
    kb::Handle<kb::TimeOfDaySky> sky;               ///< found in the scene when unset
    float threshold = 0.4f;                         ///< daylight (0 night .. 1 day) below which they burn

    bool isLit() const { return lit_; }

protected:
    void onStart() override;
    void onUpdate() override;

private:
    void apply(bool lit);
    bool lit_ = false;
    long long lastSearch_ = -1000;
};

}  // namespace kerbside

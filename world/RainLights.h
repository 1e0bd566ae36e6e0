#pragma once
// Lightning: a light flashes twice in quick succession, then rests, for ever.
// The first double flash comes after one rest.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Sequence.h"

namespace kb {
class Light;
}

namespace kerbside {

class RainLights : public kb::Component {
    KB_COMPONENT(RainLights)
public:
    float minTime = 0.1f;   ///< seconds of one flash and of the gap inside a double flash
    float maxTime = 6.f;    ///< seconds of rest between double flashes
    kb::Handle<kb::Light> rLight;
    float maxIntensity = 3.f;

protected:
    void onStart() override;

private:
    kb::Sequence Flashes();
    void setIntensity(float value);
};

}  // namespace kerbside

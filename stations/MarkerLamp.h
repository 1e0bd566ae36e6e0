#pragma once
// The painted spot of a bay's corner marker on the road: it shows its idle
// colour until the bus touches the marker, then lights up, so the driver sees
// which corners still need to be reached.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace kerbside {

class PerfectParking;

class MarkerLamp : public kb::Component {
    KB_COMPONENT(MarkerLamp)
public:
    kb::Handle<PerfectParking> marker;  ///< the corner it shows
    kb::Handle<kb::MeshRenderer> spot;  ///< the painted spot
    kb::MaterialPtr idle;               ///< not touched
    kb::MaterialPtr lit;                ///< touched by the bus

    /// True while the spot shows the touched colour.
    bool isLit() const { return lit_; }

protected:
    void onStart() override { show(false); }
    void onUpdate() override;

private:
    void show(bool on);
    bool lit_ = false;
};

}  // namespace kerbside

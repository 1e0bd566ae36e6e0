#pragma once
// The painted spot of a bay's corner marker on the road: it shows its idle
// colour until the bus touches the marker, then lights up, so the driver sees
// which corners still need to be reached. While the bus touches another
// corner of the same bay, an open one pulses (swells and shrinks), so the eye
// finds the corner that is missing.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace kerbside {

class PerfectParking;

class MarkerLamp : public kb::Component {
    KB_COMPONENT(MarkerLamp)
    KB_DRAWING_ONLY  // the spot's colour and swell only; it has no collider
public:
    kb::Handle<PerfectParking> marker;  ///< the corner it shows
    kb::Handle<kb::MeshRenderer> spot;  ///< the painted spot
    kb::MaterialPtr idle;               ///< not touched
    kb::MaterialPtr lit;                ///< touched by the bus

    /// True while the spot shows the touched colour.
    bool isLit() const { return lit_; }
    /// True while the spot pulses for attention.
    bool isPulsing() const { return pulsing_; }

    /// Pulses per second of real time, and how much wider the spot grows at the peak.
    static constexpr double kPulseRate = 1.5;
    static constexpr float kPulseGrowth = 0.45f;

protected:
    void onStart() override { show(false); }
    void onUpdate() override;

private:
    void show(bool on);
    bool anotherCornerTouched() const;
    bool lit_ = false;
    bool pulsing_ = false;
};

}  // namespace kerbside

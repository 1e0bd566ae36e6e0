#pragma once
// Builds a parking bay at one of the city's stops: the bay's own trigger
// volume carrying the bay component, four corner markers with small trigger
// volumes, one stop mark per bus model, the bay's camera and the painted bay
// lines. The bay is left inactive; the level arms it.

#include <string>
#include <vector>

#include "content/world/CityMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace kerbside {
class ParkingBay;
}

namespace content {

/// The shape of one bus model as the bays need it (garage order).
struct BusFootprint {
    float length = 12.f;      ///< body length, metres
    float width = 2.55f;      ///< body width
    float centreZ = 0.f;      ///< local z of the body's centre in the bus's own frame
    float restHeight = 0.f;   ///< height of the bus's origin above the road when it stands on its wheels
};

/// Which bay component the bay carries.
enum class BayKind { BusStop, Pump, Service };

struct BayOptions {
    std::string name = "Bay";
    BayKind kind = BayKind::BusStop;
    /// Metres the bus may stand off the ideal pose (the markers' half size).
    float tolerance = 0.8f;
    /// Every bus model, in garage order: one stop mark each.
    std::vector<BusFootprint> buses{BusFootprint{}};
    /// The model being driven: the corner markers sit at its corners, so a
    /// long bus parks as precisely as a short one. Outside the list: the
    /// shortest, narrowest body.
    int drivenBus = -1;
};

/// The pieces of a built bay.
struct BuiltBay {
    kb::GameObject* root = nullptr;          ///< trigger volume + bay component
    kerbside::ParkingBay* bay = nullptr;
    kb::GameObject* camera = nullptr;        ///< the bay camera (inactive)
    std::vector<kb::GameObject*> markers;    ///< the four corner markers
    std::vector<kb::GameObject*> stopMarks;  ///< one per bus model
};

/// Markers' height: a low box the bus body reaches into.
inline constexpr float kBayMarkerHeight = 1.6f;

/// Builds a bay at the stop under parent; call inside a BuildScope.
BuiltBay buildBay(kb::Runtime& rt, const StopSite& stop, const BayOptions& options, kb::Transform* parent);

}  // namespace content

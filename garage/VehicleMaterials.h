#pragma once
// The body materials of one bus whose main colour the paint panel sets.

#include <vector>

#include "platform/render/Material.h"

namespace kerbside {

struct VehicleMaterials {
    std::vector<kb::MaterialPtr> bodyMaterials;
};

}  // namespace kerbside

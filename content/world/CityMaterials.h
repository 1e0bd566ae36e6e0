#pragma once
// The shared materials of the city, made once per build so every tile, building
// and shelter of a kind draws with the same material.

#include <map>
#include <tuple>

#include "platform/render/Material.h"

namespace content {

struct CityMaterials {
    kb::MaterialPtr asphalt, pavement, grass, vergeWall, paint, outskirts;
    kb::MaterialPtr roof, brickFacade, officeFacade;  ///< facades are tinted per building colour
    kb::MaterialPtr trunk, crown, conifer;
    kb::MaterialPtr shelterFrame, shelterGlass, signPlate, signIcon;

    /// A facade material of the given colour (made on first use, then shared).
    kb::MaterialPtr facade(const kb::Color& color, bool office);

private:
    std::map<std::tuple<int, int, int, bool>, kb::MaterialPtr> facades_;
};

CityMaterials makeCityMaterials();

}  // namespace content

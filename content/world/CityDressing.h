#pragma once
// Lays buildings and trees out along the blocks of the city from a few rules
// (lot sizes, heights, set-back, tree spacing, a seed), so city.json describes the
// streets and the look of the blocks rather than hundreds of boxes. The same rules
// and seed always give the same city.

#include <cstdint>
#include <vector>

#include "content/world/CityMap.h"
#include "content/world/RoadLayout.h"

namespace content {

/// A range of values drawn uniformly.
struct Range {
    float min = 0, max = 0;
};

/// How the blocks are filled.
struct DressingRules {
    uint64_t seed = 1;
    float setback = 3;                 ///< verge edge to the building fronts
    int rows = 1;                      ///< rows of buildings behind each street front
    Range lotWidth{14, 28};            ///< frontage of one building
    Range lotGap{2, 8};                ///< space between neighbouring buildings
    Range depth{12, 22};
    Range height{8, 24};
    Plan centre{0, 0};                 ///< downtown: buildings near it rise toward centreHeight
    float centreRadius = 0;            ///< 0: no downtown
    float centreHeight = 40;
    float treeSpacing = 20;            ///< along the verge; 0: no trees
    float treeInset = 2;               ///< verge edge to the tree row
    Range treeHeight{5, 8};
    std::vector<kb::Color> palette{{0.75f, 0.72f, 0.66f, 1}};
    std::vector<Plan> parks;           ///< a point inside each block kept as a park (trees, no buildings)
};

/// Adds the laid-out buildings and trees to the city (after any listed ones, which
/// the layout keeps clear of). Throws ContentError when a park point lies in no block.
void layOutDressing(CityMap& city, const RoadLayout& layout, const DressingRules& rules);

}  // namespace content

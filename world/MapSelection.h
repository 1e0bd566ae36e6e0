#pragma once
// Shows one map image and its selection marker out of several.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class MapSelection : public kb::Component {
    KB_COMPONENT(MapSelection)
public:
    std::vector<kb::Handle<kb::GameObject>> Maps;      ///< map images
    std::vector<kb::Handle<kb::GameObject>> Selected;  ///< their selection markers (same length)

    /// Hides every map and marker, then shows entry ind of both (bound to the map buttons).
    void SelectedMap(int ind);

    const kb::OperationTable& operations() const override;
};

}  // namespace kerbside

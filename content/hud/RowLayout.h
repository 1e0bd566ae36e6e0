#pragma once
// Lays the active children of a UI element out in one row, left to right from
// the element's left edge, with a gap between them (the product cells, the
// daily-reward days). Each child keeps its own width.

#include "platform/core/Component.h"

namespace content {

class RowLayout : public kb::Component {
    KB_COMPONENT(RowLayout)
public:
    float spacing = 20.f;  ///< canvas units between two children

    /// Places the children now (also done after every frame's updates).
    void arrange();

protected:
    void onLateUpdate() override { arrange(); }
};

}  // namespace content

#pragma once
// The shipped levels a runtime's scenes were registered with. registerAll
// keeps them here, so that whatever plays the levels (the autoplay driver)
// reads the very data the scenes are built from, without reading the files
// again for every level.

#include <memory>

#include "content/scenes/ShippedLevels.h"
#include "platform/core/Subsystem.h"

namespace kb {
class Runtime;
}

namespace content {

class ShippedContent : public kb::Subsystem {
public:
    explicit ShippedContent(kb::Runtime&) {}
    std::shared_ptr<const ShippedLevels> levels;
};

/// The runtime's registered shipped levels; without any, the data files are
/// read now (throws ContentError on a bad file).
std::shared_ptr<const ShippedLevels> shippedLevelsOf(kb::Runtime& rt);

}  // namespace content

#pragma once
// Every minimap item of the runtime, so a map finds its markers without
// scanning all components each frame.

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Subsystem.h"

namespace kb {

class MinimapItem;
class Runtime;

class MinimapRegistry : public Subsystem {
public:
    explicit MinimapRegistry(Runtime&) {}

    void add(MinimapItem& item);
    /// Live items in the order they were made (destroyed ones are dropped).
    std::vector<MinimapItem*> items();

private:
    std::vector<Handle<MinimapItem>> items_;
};

}  // namespace kb

#pragma once
// Labels the stored level: the prefix followed by the stored index itself
// (the first level reads "Level 0" with the default prefix).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {

class RefreshLevelNoOnStart : public kb::Component {
    KB_COMPONENT(RefreshLevelNoOnStart)
public:
    std::string LevelPrefix = "Level ";
    kb::Handle<kb::Text> Label;

protected:
    void onStart() override;
};

}  // namespace kerbside

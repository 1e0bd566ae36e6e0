#pragma once
// An authoring aid of the loading screen: of its children tagged
// "AnimatedIcon" it keeps the chosen one active; until the choice is
// finalised (the others destroyed) it complains in the log.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace kerbside {

class LoadingAnimationSelector : public kb::Component {
    KB_COMPONENT(LoadingAnimationSelector)
public:
    static constexpr const char* kCandidateTag = "AnimatedIcon";

    std::vector<std::string> names;  ///< candidate names, rebuilt every frame
    int LoadedAnimationIndex = 0;    ///< the candidate to keep

    /// Destroys every candidate but the chosen one.
    void Finalize();

    const kb::OperationTable& operations() const override;

protected:
    void onUpdate() override;
};

}  // namespace kerbside

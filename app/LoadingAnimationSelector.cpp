/*
 * Works on a list of tagged children that onUpdate and Finalize each rebuild from the hierarchy.
 * LoadedAnimationIndex is therefore a position among the candidates, not among all children.
 */
#include "app/LoadingAnimationSelector.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kerbside {

namespace {
// Keeps child order and leaves out objects already marked for destruction, so they no longer count
// as candidates.
std::vector<kb::GameObject*> candidates(const kb::GameObject& owner) {
    std::vector<kb::GameObject*> out;
    for (kb::Transform* child : owner.transform().children())
        if (child->gameObject().compareTag(LoadingAnimationSelector::kCandidateTag) &&
            !child->gameObject().destroyRequested())
            out.push_back(&child->gameObject());
    return out;
}
}  // namespace

const kb::OperationTable& LoadingAnimationSelector::operations() const {
    static const auto table = kb::OperationTable::of<LoadingAnimationSelector>({
        {"Finalize", &LoadingAnimationSelector::Finalize},
    });
    return table;
}

void LoadingAnimationSelector::onUpdate() {
    const auto list = candidates(gameObject());
    names.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        names.push_back(list[i]->name());
        list[i]->setActive(static_cast<int>(i) == LoadedAnimationIndex);
    }
    if (list.size() > 1) kb::logError("Havent Finalized Loading Screen Animation Yet !!");
}

void LoadingAnimationSelector::Finalize() {
    const auto list = candidates(gameObject());
    // Checked before anything is destroyed: an index outside the list would match no candidate and
    // the loop below would remove them all. With three candidates, 0 to 2 pass and 3 is refused.
    if (LoadedAnimationIndex < 0 || LoadedAnimationIndex >= static_cast<int>(list.size())) {
        kb::logError("LoadingAnimationSelector: no candidate " + std::to_string(LoadedAnimationIndex) + " to keep");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (static_cast<int>(i) != LoadedAnimationIndex) runtime().destroy(*list[i]);
}

}  // namespace kerbside

#pragma once
// A full-screen dialog (the complete and fail screens) that hides the controls which
// would otherwise show through its shade, such as the door buttons and the
// stop read-outs, and gives back those that were showing when it closes.
// With Veil set it leaves them active and turns them invisible and unclickable
// through a canvas group instead, so the game may show or hide them meanwhile
// (the pause screen, behind which the game still runs slowly).

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"

namespace content {

class DialogCover : public kb::Component {
    KB_COMPONENT(DialogCover)
public:
    std::vector<kb::Handle<kb::GameObject>> Covered;  ///< hidden while the dialog shows
    bool Veil = false;  ///< veil instead of deactivating

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<kb::Handle<kb::GameObject>> hidden_;
    /// A veiled group and what it was before.
    struct Veiled {
        kb::Handle<kb::CanvasGroup> group;
        float alpha = 1.f;
        bool interactable = true, blocksRaycasts = true;
    };
    std::vector<Veiled> veiled_;
};

}  // namespace content

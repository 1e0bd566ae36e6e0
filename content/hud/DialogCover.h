#pragma once
// A full-screen dialog (the complete and fail screens) that hides the controls which
// would otherwise show through its shade, such as the door buttons and the
// stop read-outs, and gives back those that were showing when it closes.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace content {

class DialogCover : public kb::Component {
    KB_COMPONENT(DialogCover)
public:
    std::vector<kb::Handle<kb::GameObject>> Covered;  ///< hidden while the dialog shows

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::vector<kb::Handle<kb::GameObject>> hidden_;
};

}  // namespace content

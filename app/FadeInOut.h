#pragma once
// An endless pulse: fades its object's canvas group in and out at TimeScale
// alpha units per second.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class CanvasGroup;
}

namespace kerbside {

class FadeInOut : public kb::Component {
    KB_COMPONENT(FadeInOut)
public:
    bool TextIn = false;
    bool TextOut = false;
    kb::Handle<kb::CanvasGroup> Canvas_Group;
    float TimeScale = 0.5f;  ///< alpha units per second

    void FadeIn() { TextIn = true, TextOut = false; }
    void FadeOut() { TextIn = false, TextOut = true; }
    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside

#pragma once
// Fades the canvas group of its object in or out at a steady rate.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class CanvasGroup;
}

namespace kerbside {

class CanvasFade : public kb::Component {
    KB_COMPONENT(CanvasFade)
public:
    kb::Handle<kb::CanvasGroup> Canvas_Group;  ///< taken from its own object at start
    bool TextIn = false;                       ///< fading in
    bool TextOut = false;                      ///< fading out (when not fading in)
    float FadeSpeed = 1.5f;                    ///< alpha units per second

    void FadeIn();
    void FadeOut();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside

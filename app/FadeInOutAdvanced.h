#pragma once
// Shows an element Count times: after StartDelay it fades in, stays visible
// VisibleDuration, fades out, and waits FadeDuration before the next showing;
// optionally the object goes FadeDuration after the last fade-out starts.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class CanvasGroup;
}

namespace kerbside {

class CanvasFade;

class FadeInOutAdvanced : public kb::Component {
    KB_COMPONENT(FadeInOutAdvanced)
public:
    kb::Handle<kb::CanvasGroup> Canvas_Group;
    float StartDelay = 1.f;
    float VisibleDuration = 2.f;
    float FadeDuration = 1.f;
    kb::Handle<CanvasFade> Fade;  ///< the fader on this object
    bool SelfDestructAfter = false;
    int Count = 0;
    int currentCount = 0;

    void FadeInOut();
    void FadeOutIn();
    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside

#pragma once
// Shows one of its objects at a time, in random order without repeats until
// all have been shown, with a fade between them.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class CanvasFade;

class RandomObjectEnabler : public kb::Component {
    KB_COMPONENT(RandomObjectEnabler)
public:
    std::vector<kb::Handle<kb::GameObject>> Objects;
    float DelayPerObject = 5.f;  ///< seconds per object
    kb::Handle<CanvasFade> Fade;  ///< on its own object
    std::vector<bool> Checked;
    bool FreeBit = false;
    int LastObjectIndex = -1;  ///< the object shown
    bool DontAnimateIfSingleObject = true;

    void ChangeObject();
    void FadeObjectIn();
    int GetRandomIndex();
    bool AllDone() const;

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    void showObject();
};

}  // namespace kerbside

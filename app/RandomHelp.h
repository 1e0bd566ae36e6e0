#pragma once
// Rotating help texts on the loading screen: every text once, in random
// order, before any repeats, with a fade between them.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {

class CanvasFade;

class RandomHelp : public kb::Component {
    KB_COMPONENT(RandomHelp)
public:
    std::vector<std::string> texts;
    std::vector<bool> Checked;  ///< one flag per text, built at start
    bool FreeBit = false;       ///< the flag value that means "not shown yet"
    float DelayPerText = 5.f;   ///< seconds per text
    kb::Handle<kb::Text> Display;   ///< on its own object
    kb::Handle<CanvasFade> Fade;    ///< on its own object
    int HelpIndex = -1;             ///< the text on screen
    bool DontAnimateIfSingleObject = true;

    void ChangeText();
    void FadeTextIn();
    int GetRandomIndex();
    bool AllDone() const;

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    void showText();
};

}  // namespace kerbside

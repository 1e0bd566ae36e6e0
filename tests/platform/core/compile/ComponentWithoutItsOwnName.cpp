// Compiled by CTest, never linked: a subclass of a component that forgets its
// own KB_COMPONENT must not be addable (it would run under its parent's name
// and update hooks). With KB_DECLARE_IT defined the same code must compile,
// which shows that the failure is the missing declaration and nothing else.

#include "platform/core/GameObject.h"

namespace {

class Lamp : public kb::Component {
    KB_COMPONENT(Lamp)
};

class BlinkingLamp : public Lamp {
#ifdef KB_DECLARE_IT
    KB_COMPONENT(BlinkingLamp)
#endif
protected:
    void onUpdate() override {}
};

}  // namespace

void addBlinkingLamp(kb::GameObject& go) { go.addComponent<BlinkingLamp>(); }

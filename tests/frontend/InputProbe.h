#pragma once
// Reads the engine's input from inside a frame, where its edges are visible.

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "tests/support/RuntimeFixture.h"

namespace kbtest {

class InputProbe : public kb::Component {
    KB_COMPONENT(InputProbe)
public:
    std::function<void()> check;

protected:
    void onUpdate() override {
        if (check) check();
    }
};

/// A runtime with a probe: next(fn) runs one frame and calls fn inside it.
class InputFrameFixture : public RuntimeFixture {
protected:
    InputProbe& probe = rt.createObject("Probe").addComponent<InputProbe>();
    void next(std::function<void()> fn) {
        bool ran = false;
        probe.check = [&] {
            ran = true;
            fn();
        };
        frames(1);
        probe.check = nullptr;
        EXPECT_TRUE(ran);
    }
};

}  // namespace kbtest

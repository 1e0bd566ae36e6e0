#pragma once
// Told when each frame of a runtime begins (with the real delta it was given,
// after the cut) and when it has ended: a recording of the run writes what
// came before each frame and the state after it.

namespace kb {

class FrameListener {
public:
    virtual ~FrameListener() = default;
    /// Before anything of the frame runs.
    virtual void frameBegins(double realDelta) = 0;
    /// After the whole frame, its end-of-frame hooks included.
    virtual void frameEnded() = 0;
};

}  // namespace kb

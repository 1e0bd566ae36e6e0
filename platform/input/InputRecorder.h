#pragma once
// Collects the input reports of a run as they are made (Input and the UI
// event system pass each one here while a recorder is attached), so that the
// caller can write them out frame by frame. Attach with Input::setRecorder.

#include <vector>

#include "platform/input/InputEvent.h"

namespace kb {

class InputRecorder {
public:
    /// Called by Input and EventSystem for every report, in the order made.
    void record(InputEvent event) { pending_.push_back(std::move(event)); }
    /// The reports since the last take, in order (and forgets them).
    std::vector<InputEvent> take() {
        std::vector<InputEvent> out;
        out.swap(pending_);
        return out;
    }
    bool empty() const { return pending_.empty(); }

private:
    std::vector<InputEvent> pending_;
};

}  // namespace kb

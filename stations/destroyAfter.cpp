#include "stations/destroyAfter.h"

#include "platform/core/Runtime.h"

namespace kerbside {

void destroyAfter::onUpdate() {
    timer += static_cast<float>(runtime().time().deltaTime());
    if (timer >= destroyTime && !requested_) {
        requested_ = true;  // removed at the end of this frame
        runtime().destroy(gameObject());
    }
}

}  // namespace kerbside

/*
 * Turns the object a little each frame in proportion to frame time.
 */
#include "app/RotateLoop.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace kerbside {

void RotateLoop::onUpdate() {
    // At Speed 90 a frame of 0.02 s turns it by 1.8 degrees.
    const float degrees = Speed * static_cast<float>(runtime().time().deltaTime());
    kb::Transform& t = transform();
    if (RotateX) t.rotate({degrees, 0, 0});
    if (RotateY) t.setRotation(kb::eulerToQuat({0, degrees, 0}) * t.rotation());  // about the world's up
    if (RotateZ) t.rotate({0, 0, degrees});
}

}  // namespace kerbside

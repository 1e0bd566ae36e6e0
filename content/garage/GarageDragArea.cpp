/*
 * Passes the pointer's press, drag and release on to the linked orbit camera, and ignores them
 * while the handle yields none.
 */
#include "content/garage/GarageDragArea.h"

#include "garage/RG_RotateAround.h"

namespace content {

void GarageDragArea::onPointerDown(const kb::PointerEvent&) {
    if (auto* o = orbit.get()) o->OnPointerDown();
}
void GarageDragArea::onDrag(const kb::PointerEvent&) {
    if (auto* o = orbit.get()) o->OnDrag();
}
void GarageDragArea::onPointerUp(const kb::PointerEvent&) {
    if (auto* o = orbit.get()) o->OnPointerUp();
}

}  // namespace content

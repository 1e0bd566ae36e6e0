#include "stations/Barriers.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"

namespace kerbside {

namespace {
kb::Animator* animatorOf(const kb::Handle<kb::GameObject>& o) { return o ? o->getComponent<kb::Animator>() : nullptr; }
}  // namespace

void BarrierController::onTriggerStay(kb::Collider&) {
    if (!Barrier) return;
    if (auto* anim = animatorOf(Barrier)) {
        anim->setBool("Open", true);
        anim->setBool("Close", false);
    }
}

void BarrierController::onTriggerExit(kb::Collider&) {
    if (!Barrier) return;
    if (auto* anim = animatorOf(Barrier)) {
        anim->setBool("Open", false);
        anim->setBool("Close", true);
    }
}

// This model does not expect its boom to go: a missing one is a scene
// fault, said once in the log rather than passed over in silence.
void barrierController::setOpen(bool open) {
    if (!Barrier) {
        if (!reported_) kb::logError("barrierController on '" + gameObject().name() + "' has no Barrier");
        reported_ = true;
        return;
    }
    if (auto* anim = animatorOf(Barrier)) anim->setBool("Open", open);
}

void barrierController::onTriggerEnter(kb::Collider&) { setOpen(true); }
void barrierController::onTriggerStay(kb::Collider&) { setOpen(true); }
void barrierController::onTriggerExit(kb::Collider&) { setOpen(false); }

}  // namespace kerbside

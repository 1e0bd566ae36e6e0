/*
 * Polls the worker's distance every frame, so Passengers_Boarded is called again on each frame the
 * worker spends in range, not only on arrival.
 */
#include "stations/ServiceCamOff.h"

#include "level/GameplayController.h"

namespace kerbside {

namespace {
constexpr float kNear = 2.f;
}

void ServiceCamOff::onUpdate() {
    if (!worker) return;
    if (kb::distance(worker->transform().position(), transform().position()) > kNear) return;
    if (serviceCam && serviceCam->activeSelf()) serviceCam->setActive(false);
    if (auto* g = gp.get()) g->Passengers_Boarded();
}

}  // namespace kerbside

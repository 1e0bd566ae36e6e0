/*
 * Plays the puncture in two steps. Entering the zone makes the bus's body kinematic, hides the
 * front wheel, shows the flat one and turns the close-up on; OkPressed reverses these and leaves
 * the raised drag on the body. count stays at 1 afterwards, so the zone fires once per start.
 */
#include "stations/typrPunctureScript.h"

#include "platform/animation/ParticleSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace kerbside {

const kb::OperationTable& typrPunctureScript::operations() const {
    static const auto table = kb::OperationTable::of<typrPunctureScript>({
        {"OkPressed", &typrPunctureScript::OkPressed},
    });
    return table;
}

void typrPunctureScript::onStart() {
    count = 0;
    tyre = runtime().findWithTag("Wheel");
    puncturedTyre = runtime().findWithTag("PunctureTyre");
    frontTyre = runtime().findWithTag("FLWheel");
}

void typrPunctureScript::playBurst() {
    if (auto* smoke = tyre ? tyre->getComponent<kb::ParticleSystem>() : nullptr) smoke->play();
}

void typrPunctureScript::setCameraEnabled(bool on) {
    if (auto* cam = camera ? camera->getComponent<kb::Camera>() : nullptr) cam->setEnabled(on);
}

// Switches the renderers below the flat-tyre object and leaves the object's own active state
// alone.
void typrPunctureScript::setFlatTyreShown(bool on) {
    if (!puncturedTyre) return;
    for (auto* r : puncturedTyre->getComponentsInChildren<kb::MeshRenderer>(true)) r->setEnabled(on);
}

// Looked up by tag on each call; null when no object has the tag or it carries no Rigidbody.
kb::Rigidbody* typrPunctureScript::busBody() const {
    kb::GameObject* bus = runtime().findWithTag("Player");
    return bus ? bus->getComponent<kb::Rigidbody>() : nullptr;
}

void typrPunctureScript::onTriggerEnter(kb::Collider& other) {
    // Once count is 1, later entries do nothing, including those of the bus's other colliders.
    if (count != 0 || !other.gameObject().compareTag("Player")) return;
    playBurst();
    if (camera) camera->setActive(true);
    setCameraEnabled(true);
    if (tyreDialog) tyreDialog->setActive(true);
    playBurst();
    if (auto* audio = tyreBurstAudio.get()) audio->play();
    playBurst();
    if (auto* body = busBody()) body->setKinematic(true);  // holds the bus still
    if (frontTyre) frontTyre->setActive(false);
    setFlatTyreShown(true);
    count = 1;
}

void typrPunctureScript::OkPressed() {
    setCameraEnabled(false);
    setFlatTyreShown(false);
    if (frontTyre) frontTyre->setActive(true);
    if (auto* body = busBody()) {
        body->setKinematic(false);
        body->setDrag(kPuncturedDrag);  // the flat tyre drags until serviced
    }
    if (auto* audio = tyreBurstAudio.get()) audio->stop();
}

}  // namespace kerbside

#pragma once
// A puncture zone on the road: the first time the player's bus drives in,
// its front-left tyre bursts. The bus is held still, a close-up camera shows
// the wheel smoking, the burst sounds and a dialog reports it. Its OK lets
// the bus drive again, heavily dragged (2) until a service station mends it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class AudioSource;
class Rigidbody;
}  // namespace kb

namespace kerbside {

class typrPunctureScript : public kb::Component {
    KB_COMPONENT(typrPunctureScript)
public:
    static constexpr float kPuncturedDrag = 2.f;

    kb::Handle<kb::GameObject> tyreDialog;     ///< the puncture dialog
    kb::Handle<kb::GameObject> tyre;           ///< tagged "Wheel": carries the burst's particles
    /// The close-up camera of the wheel. Set by the scene (the pump's camera
    /// carries the same tag, so a lookup by tag could take the wrong one).
    kb::Handle<kb::GameObject> camera;
    kb::Handle<kb::GameObject> CamTrans;       ///< nothing reads it
    kb::Handle<kb::GameObject> puncturedTyre;  ///< tagged "PunctureTyre": the flat-tyre model
    kb::Handle<kb::GameObject> frontTyre;      ///< tagged "FLWheel"
    kb::Handle<kb::AudioSource> tyreBurstAudio;
    int count = 0;  ///< 1 once this zone has burst the tyre

    void OkPressed();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
    void onTriggerEnter(kb::Collider& other) override;

private:
    void playBurst();
    void setCameraEnabled(bool on);
    void setFlatTyreShown(bool on);
    kb::Rigidbody* busBody() const;
};

}  // namespace kerbside

#pragma once
// Holds the interface click of a scene; the scene's controllers play its
// source whenever one of their buttons is pressed.

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class AudioSource;
class GameObject;
}  // namespace kb

namespace kerbside {

class SoundController : public kb::Component {
    KB_COMPONENT(SoundController)
public:
    kb::Handle<kb::AudioSource> ButtonAudioSource;  ///< made at start when a clip is set
    kb::AudioClipPtr ButtonAudioClip;               ///< the click

    /// Plays the click.
    void ButtonClick();
    /// Adds a stopped, non-looping, linear roll-off source with the clip to an object.
    kb::AudioSource& CreateAudioSource(const kb::AudioClipPtr& clip, kb::GameObject& object);

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside

#pragma once
// Makes any button, drop-down, slider or toggle on its object click by itself:
// it listens to each widget's event and plays its own flat source.

#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class AudioSource;
}

namespace kerbside {

class ButtonClickSound : public kb::Component {
    KB_COMPONENT(ButtonClickSound)
public:
    kb::AudioClipPtr Clip;             ///< the sound to play
    std::string Mixer;                 ///< output group of the source ("" = master)
    kb::Handle<kb::AudioSource> Audio; ///< made when the component starts

    /// Plays the click (the widgets' new values are ignored).
    void ProduceSound();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside

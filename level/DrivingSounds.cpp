/*
 * Creates five audio sources on its own object at start, then keeps the looping ones in step with
 * the engine, the indicator and the weather on each update. Horn and door are one-shots, started
 * by a key or an operation. The indicator is plain state: keys or the dashboard button change it,
 * and the next update starts or stops the relay to match.
 */
#include "level/DrivingSounds.h"

#include <algorithm>
#include <string>

#include "app/PlayerOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/sky/WeatherEffects.h"
#include "platform/vehicle/DashboardInputs.h"
#include "platform/vehicle/VehicleController.h"

namespace kerbside {

namespace {
kb::AudioSource& makeSource(kb::GameObject& go, kb::AudioClipPtr clip, bool loop, float volume) {
    auto& s = go.addComponent<kb::AudioSource>();
    s.clip = std::move(clip);
    s.loop = loop;
    s.playOnAwake = false;
    s.outputGroup = std::string(options::EffectsGroup);
    s.setSpatialBlend(0.f);
    s.setVolume(volume);
    return s;
}

// Acts only when the wanted state differs from the source's own, so it can be called every frame.
void keepPlaying(kb::AudioSource* s, bool on) {
    if (!s) return;
    if (on && !s->isPlaying()) s->play();
    if (!on && s->isPlaying()) s->stop();
}
}  // namespace

const kb::OperationTable& DrivingSounds::operations() const {
    static const auto table = kb::OperationTable::of<DrivingSounds>({
        {"PlayDoor", &DrivingSounds::PlayDoor},
        {"ToggleBlinker", &DrivingSounds::ToggleBlinker},
    });
    return table;
}

void DrivingSounds::onStart() {
    options::declareVolumeMixer(runtime());
    if (!weather.get()) weather = runtime().findObjectOfType<kb::WeatherEffects>();
    kb::GameObject& go = gameObject();
    engine_ = makeSource(go, kb::sounds::engineHumLoop(), true, 0.55f);
    horn_ = makeSource(go, kb::sounds::horn(), false, 0.8f);
    relay_ = makeSource(go, kb::sounds::indicatorTick(), true, 0.6f);
    door_ = makeSource(go, kb::sounds::doorHiss(), false, 0.8f);
    rain_ = makeSource(go, kb::sounds::rainLoop(), true, 0.5f);
}

void DrivingSounds::PlayDoor() {
    if (auto* d = door_.get()) d->play();
}

void DrivingSounds::onUpdate() {
    auto& input = runtime().get<kb::Input>();
    auto* dash = inputs.get();
    kb::VehicleController* bus = dash ? dash->target() : nullptr;

    // The note follows the revs; behind a paused overlay (time scale below 1) it idles on.
    const bool running = bus && bus->engineRunning;
    keepPlaying(engine_.get(), running);
    // The bus came from dash, so a running engine also means that dash is not null.
    if (running) {
        // The floor of 1 avoids dividing by a zero dial range. At half the dial the pitch is 0.7 +
        // 1.5 * 0.5 = 1.45.
        const float top = std::max(1.f, dash->engineDialMaxRpm);
        const float revs = std::clamp(bus->engineRpm() / top, 0.f, 1.f);
        engine_.get()->pitch = kIdlePitch + (kTopPitch - kIdlePitch) * revs;
    }

    if (bus && input.getKeyDown(kb::Key::H))
        if (auto* h = horn_.get()) h->play();
    // Either key overrides the other side: from 1, Q gives -1, and a second Q gives 0.
    if (bus && input.getKeyDown(kb::Key::Q)) indicator_ = indicator_ == -1 ? 0 : -1;
    if (bus && input.getKeyDown(kb::Key::E)) indicator_ = indicator_ == 1 ? 0 : 1;
    keepPlaying(relay_.get(), indicator_ != 0);

    auto* w = weather.get();
    keepPlaying(rain_.get(), w && w->isRaining());
}

}  // namespace kerbside

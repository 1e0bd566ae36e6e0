#pragma once
// The game's sounds, synthesised: the repository ships no recorded audio.
// Every clip is deterministic (same samples on every run and machine), and
// the loops end where they begin so they repeat without a click.

#include "platform/audio/AudioClip.h"

namespace kb::sounds {

/// Sample rate of every generated clip.
inline constexpr int kSynthRate = 22050;

/// A short UI tick (about 40 ms).
AudioClipPtr click();
/// The pneumatic hiss of a bus door (about 1.2 s).
AudioClipPtr doorHiss();
/// A tyre bursting: a bang and a fading rush of air (about 0.8 s).
AudioClipPtr tyreBurst();
/// One second of engine idle that loops seamlessly; pitch it up with speed.
AudioClipPtr engineHumLoop();
/// Two seconds of steady rain that loop seamlessly.
AudioClipPtr rainLoop();
/// A two-note chime for rewards and stops (about 1.2 s).
AudioClipPtr chime();
/// A bus horn (about 0.7 s).
AudioClipPtr horn();
/// One flash of the indicator relay, click and clack (0.5 s; loop it while indicating).
AudioClipPtr indicatorTick();
/// The menu's music: about ten seconds that loop seamlessly.
AudioClipPtr menuMusicLoop();

}  // namespace kb::sounds

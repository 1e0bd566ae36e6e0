#pragma once
// A press on a scrollbar's track where a value lies, through the UI event
// system as a player's press: how the driver and scripts move the gear lever.

namespace kb {
class Runtime;
class Scrollbar;
}  // namespace kb

namespace autoplay {

/// True when the press landed on the scrollbar (nothing covered it).
bool pressLever(kb::Runtime& runtime, kb::Scrollbar& lever, float value);

}  // namespace autoplay

#pragma once
// Turns SDL keyboard, mouse, wheel, text and finger events into the engine's
// input injections. Mouse and finger positions become pixels of the drawable
// from its bottom-left corner, the way the engine's UI and input read them.

#include <SDL_events.h>

#include <map>

#include "platform/input/Input.h"

namespace kb::frontend {

class SdlInputBridge {
public:
    explicit SdlInputBridge(Input& input) : input_(input) {}

    /// The window's size in SDL coordinates and its drawable size in pixels
    /// (they differ on high-density displays).
    void setGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    /// Feeds one event; false when it is not an input event this bridge uses.
    bool handle(const SDL_Event& event);
    /// The window lost focus: nothing stays held.
    void releaseAll();

    /// A window position (SDL, y down) as drawable pixels from the bottom-left.
    Vec2 toPixels(float x, float y) const;

private:
    int fingerIndex(SDL_FingerID id, bool create);

    Input& input_;
    int windowWidth_ = 1, windowHeight_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
    std::map<SDL_FingerID, int> fingers_;  // SDL's finger ids -> small engine ids
};

}  // namespace kb::frontend

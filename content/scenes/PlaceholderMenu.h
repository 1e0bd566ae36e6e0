#pragma once
// The stand-in main menu until the real one arrives: a title, a play button
// and a picker of the levels the player has unlocked. Every button goes
// through the loading scene.

#include "platform/core/Component.h"

namespace content {

class PlaceholderMenu : public kb::Component {
    KB_COMPONENT(PlaceholderMenu)
public:
    /// Plays the stored level.
    void Play();
    /// Stores a level and plays it (locked levels are refused with a log line).
    void PlayLevel(int level);
    /// Closes the game.
    void Quit();

    const kb::OperationTable& operations() const override;
};

}  // namespace content

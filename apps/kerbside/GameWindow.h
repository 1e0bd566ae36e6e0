#pragma once
// The window as the session sees it. The window client (SDL2, OpenGL, audio)
// lives in a module of its own that the game loads only for a window run, so
// a headless run never loads SDL, the GL libraries or what they pull in.

#include "platform/app/FrameStats.h"

namespace kb {
class Input;
class Runtime;
}  // namespace kb

namespace kerbside {

/// One open window (see kb::WindowApp for what each call does).
class GameWindow {
public:
    virtual ~GameWindow() = default;
    /// Opens the window on the runtime; false (logged) when it cannot.
    virtual bool open(kb::Runtime& runtime) = 0;
    /// One frame; `advance` false when the caller advances the runtime itself.
    /// False once the window closed or the game quit.
    virtual bool frame(kb::Runtime& runtime, bool advance = true) = 0;
    /// Sends the window's input to another runtime (a replay viewer's).
    virtual void routeInputTo(kb::Input& input) = 0;
    /// Draws a second runtime's interface over the frame (null: none).
    virtual void setOverlay(kb::Runtime* overlay) = 0;
    /// Closes the window; 0, or 2 when the asked-for screenshot could not be written.
    virtual int finish() = 0;
    /// Frame times and draw calls of the frames so far, for --stats.
    virtual const kb::FrameStats& frameStats() const = 0;
};

}  // namespace kerbside

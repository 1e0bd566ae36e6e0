#pragma once
// The game in a window: opens an SDL2 window with an OpenGL 3.3 context and
// runs the frame loop. Each iteration polls SDL events into the engine's
// input, advances the runtime by the real frame time, mixes the sound,
// carries out the application's requests (quit, captures, addresses), draws
// the world and the interface, and swaps, paced by the game's vertical-sync
// count and target frame rate.

#include "platform/app/FrameStats.h"
#include <filesystem>
#include <memory>
#include <string>

namespace kb {
class Input;
class Runtime;
}

namespace kb::frontend {
class FrameRenderer;
}

namespace kb {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string title = "Kerbside";
    /// When set, the last frame is saved here as a PNG before quitting.
    std::filesystem::path screenshotPath;
    /// Frames to run before quitting (0: until the player or the game quits).
    int frames = 0;
    /// Vertical sync as the game asks; false turns it off whatever it asks.
    bool vsync = true;
    /// Hold frames to the game's frame rate; false runs as fast as it draws (benchmarks).
    bool pace = true;
    /// The renderer's warm-up is drawn after the first frame instead of before
    /// it: for a run that opens on a card that waits anyway (the start-up
    /// scene), whose first frame it would only delay. A run that opens on a
    /// level wants it before (false).
    bool warmUpAfterFirstFrame = false;
};

/// What the last run measured (the benchmark reads it).
struct WindowRunStats {
    int frames = 0;
    double seconds = 0;          ///< wall time of the frames
    double medianFrameMs = 0;    ///< of the frames after the first
    int drawnRenderers = 0;      ///< in the last frame, over all cameras
};

class WindowApp {
public:
    explicit WindowApp(WindowOptions options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    /// Runs until the window closes, the game quits or the frame count is
    /// reached. 0 on a clean quit; 1 when no window or OpenGL context could
    /// be made; 2 when the requested screenshot could not be written.
    int run(Runtime& runtime);
    const WindowRunStats& stats() const { return stats_; }
    /// Every frame of the run so far: wall time and world draw calls (`--stats`, F3).
    const FrameStats& frameStats() const { return frameStats_; }

    // The same loop in pieces, for a caller that advances the runtime itself
    // (the autoplay driver): open, then frame(runtime, false) after each of
    // its frames, then finish.

    /// Opens the window and its context; false (with an error line) when it cannot.
    bool open(Runtime& runtime);
    /// One iteration: input, the runtime's frame when advance is true, sound,
    /// requests, drawing, swap and pacing. False once the window should close.
    bool frame(Runtime& runtime, bool advance = true);
    /// Sends the window's keyboard, mouse and touches to another input from
    /// the next frame on (a replay being watched takes none of the player's).
    void routeInputTo(Input& input);
    /// A runtime whose interface is drawn over every frame's (null: none); its
    /// screen is kept at the window's size. It is not advanced here.
    void setOverlay(Runtime* overlay) { overlay_ = overlay; }
    /// Closes the window; the exit code as run() gives it.
    int finish();

private:
    struct Session;
    /// Draws the renderer's warm-up scene once (see RendererWarmUp).
    void warmUp(int pixelWidth, int pixelHeight);
    WindowOptions options_;
    WindowRunStats stats_;
    FrameStats frameStats_;
    std::unique_ptr<Session> session_;
    Runtime* overlay_ = nullptr;
};

}  // namespace kb

#include "frontend/WindowApp.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "frontend/FramePacer.h"
#include "frontend/HeapTrim.h"
#include "frontend/WindowSize.h"
#include "frontend/audio/AudioOutput.h"
#include "frontend/capture/Capture.h"
#include "frontend/input/GamepadInput.h"
#include "frontend/input/SdlInputBridge.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/RendererWarmUp.h"
#include "platform/app/Application.h"
#include "platform/app/LaunchClock.h"
#include "platform/app/Screen.h"
#include "platform/app/UrlOpener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"

namespace kb {

namespace {

using frontend::FrameRenderer;

double seconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

void updateScreen(Screen& screen, SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    screen.width = w;
    screen.height = h;
    screen.fullScreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0 && dpi > 0) screen.dpi = dpi;
}

/// Carries out the game's window-size, full-screen and cursor-lock requests.
void applyWindowRequests(const Screen& screen, SDL_Window* window, int& modeRequest, bool& cursorLocked) {
    if (screen.modeRequest != modeRequest) {
        modeRequest = screen.modeRequest;
        if (SDL_SetWindowFullscreen(window, screen.requestedFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            logWarning(std::string("full screen could not be changed: ") + SDL_GetError());
        if (!screen.requestedFullScreen && screen.requestedWidth > 0 && screen.requestedHeight > 0) {
            SDL_SetWindowSize(window, screen.requestedWidth, screen.requestedHeight);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    if (screen.cursorLocked != cursorLocked) {
        cursorLocked = screen.cursorLocked;
        SDL_SetRelativeMouseMode(cursorLocked ? SDL_TRUE : SDL_FALSE);
    }
}

/// Renders a capture at a multiple of the window size offscreen and writes it.
bool writeCapture(FrameRenderer& renderer, Runtime& runtime, const CaptureRequest& request, int width, int height,
                  double realTime) {
    int k = std::clamp(request.sizeMultiplier, 1, 8);
    int limit = frontend::maxTargetSize();
    while (k > 1 && (width * k > limit || height * k > limit)) --k;
    if (k != request.sizeMultiplier)
        logWarning("screen capture " + request.fileName + ": size multiplier " + std::to_string(request.sizeMultiplier) +
                   " taken as " + std::to_string(k));
    frontend::OffscreenTarget target;
    if (!target.create(width * k, height * k)) {
        logError("screen capture " + request.fileName + ": no offscreen target of " + std::to_string(width * k) + "x" +
                 std::to_string(height * k));
        return false;
    }
    target.bind();
    renderer.render(runtime, width * k, height * k, realTime);
    frontend::PixelImage image = frontend::readFramebuffer(width * k, height * k);
    frontend::OffscreenTarget::unbind();
    std::string error;
    if (!frontend::writePng(request.path, image, error)) {
        logError(error);
        return false;
    }
    logInfo("screen capture written: " + request.path.string());
    return true;
}

/// Frames after a scene opens by which its batches are merged (renderers join after 3 still frames).
constexpr int kSettledSceneFrames = 10;

double medianMilliseconds(std::vector<double> frameSeconds) {
    if (frameSeconds.empty()) return 0;
    std::nth_element(frameSeconds.begin(), frameSeconds.begin() + frameSeconds.size() / 2, frameSeconds.end());
    return frameSeconds[frameSeconds.size() / 2] * 1000.0;
}

}  // namespace

/// Everything a running window holds, closed in the right order whatever
/// path ends the run.
struct WindowApp::Session {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    std::unique_ptr<FrameRenderer> renderer;  // GL objects: freed before the context
    std::unique_ptr<frontend::SdlInputBridge> bridge;
    std::unique_ptr<frontend::GamepadInput> gamepad;
    frontend::AudioOutput audio;
    frontend::FramePacer pacer;
    int qualityVersion = -1;
    int modeRequest = 0;
    bool cursorLocked = false;
    int swapInterval = -2;  // none set yet
    bool swapHonoured = false;
    int refresh = 60;
    std::vector<double> frameTimes;
    bool statsOverlay = false;  // F3
    double start = 0;
    double last = 0;
    int exitCode = 0;
    std::string shownScene;  // the scene whose first frame was last put on screen
    int sceneFrames = 0;     // frames drawn of the shown scene
    int trimAtFrame = -1;    // of the shown scene: the heap trimmed after a shader compiled mid-scene
    bool warmedUp = false;   // the renderer's warm-up drawn

    ~Session() {
        renderer.reset();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (sdlStarted) SDL_Quit();
    }
};

WindowApp::WindowApp(WindowOptions options) : options_(std::move(options)) {}
WindowApp::~WindowApp() = default;

void WindowApp::warmUp(int pixelWidth, int pixelHeight) {
    // The rasteriser's code for each way of drawing is built here, not in the
    // frame that opens the first scene using it.
    session_->warmedUp = true;
    const double started = seconds();
    frontend::warmUpRenderer(*session_->renderer, pixelWidth, pixelHeight);
    glReleaseShaderCompiler();  // see open
    char line[64];
    std::snprintf(line, sizeof line, "renderer warmed up in %.1f ms", (seconds() - started) * 1000.0);
    logVerbose(line);
}

int WindowApp::run(Runtime& runtime) {
    if (!open(runtime)) return 1;
    while (frame(runtime)) {
    }
    return finish();
}

bool WindowApp::open(Runtime& runtime) {
    stats_ = {};
    frameStats_ = {};
    session_ = std::make_unique<Session>();
    Session& session = *session_;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        logError(std::string("no window: SDL could not start video: ") + SDL_GetError());
        session_.reset();
        return false;
    }
    session.sdlStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Bounded by the display the window opens on (the first): a window larger
    // than the screen only costs memory for pixels nobody sees.
    frontend::WindowSize usable;
    if (SDL_Rect bounds{}; SDL_GetDisplayUsableBounds(0, &bounds) == 0) usable = {bounds.w, bounds.h};
    else logWarning(std::string("the display's size is unknown (") + SDL_GetError() + "); the window is not bounded by it");
    const frontend::WindowSize size = frontend::fitToDisplay({options_.width, options_.height}, usable);
    if (size.width < options_.width || size.height < options_.height)
        logInfo("window size " + std::to_string(options_.width) + "x" + std::to_string(options_.height) +
                " is larger than the display's usable " + std::to_string(usable.width) + "x" +
                std::to_string(usable.height) + "; opening " + std::to_string(size.width) + "x" +
                std::to_string(size.height));
    session.window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                      size.height, flags);
    if (!session.window) {
        logError(std::string("no window: ") + SDL_GetError());
        session_.reset();
        return false;
    }
    session.context = SDL_GL_CreateContext(session.window);
    if (!session.context) {
        logError(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
        session_.reset();
        return false;
    }
    logInfo(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    session.renderer = std::make_unique<FrameRenderer>();
    std::string error;
    if (!session.renderer->init(error)) {
        logError("shaders failed: " + error);
        session_.reset();
        return false;
    }

    if (!options_.warmUpAfterFirstFrame) {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(session.window, &w, &h);
        warmUp(w, h);
        // The window's first picture sets up its presentation (about 6 ms on
        // the software renderer, as long as drawing a whole frame): a blank one
        // here, so the scene this run opens on does not wait for it. A run
        // that opens on the start-up card has presented the card long before.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(session.window);
    }
    // Every program is linked: Mesa's GLSL compiler keeps its built-in
    // functions (about 6 MiB of this process's heap) until told it may let
    // them go; a later compile makes them again.
    glReleaseShaderCompiler();

    Input& input = runtime.get<Input>();
    session.bridge = std::make_unique<frontend::SdlInputBridge>(input);
    session.gamepad = std::make_unique<frontend::GamepadInput>(input);
    session.audio.open();  // silent when it fails

    SDL_StartTextInput();  // typed text for input fields
    SDL_DisplayMode mode{};
    session.refresh =
        SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(session.window), &mode) == 0 ? mode.refresh_rate : 60;
    session.start = seconds();
    session.last = session.start;
    return true;
}

bool WindowApp::frame(Runtime& runtime, bool advance) {
    if (!session_) return false;
    Session& session = *session_;
    Screen& screen = runtime.get<Screen>();
    Application& app = runtime.get<Application>();
    AudioSystem& audioSystem = runtime.get<AudioSystem>();
    bool running = true;

    // Input: everything SDL has queued, in order.
    int winW = 0, winH = 0, pixW = 0, pixH = 0;
    SDL_GetWindowSize(session.window, &winW, &winH);
    SDL_GL_GetDrawableSize(session.window, &pixW, &pixH);
    session.bridge->setGeometry(winW, winH, pixW, pixH);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) running = false;
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) session.bridge->releaseAll();
        else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F3 && !e.key.repeat)
            session.statsOverlay = !session.statsOverlay;  // the frontend's own key: the game never sees it
        else if (!session.bridge->handle(e)) session.gamepad->handle(e);
    }
    applyWindowRequests(screen, session.window, session.modeRequest, session.cursorLocked);
    updateScreen(screen, session.window);

    if (app.qualityVersion() != session.qualityVersion) {
        session.qualityVersion = app.qualityVersion();
        session.renderer->setQuality(app.qualityLevel(), static_cast<int>(app.qualityNames().size()));
    }
    // The game's frame-rate policy.
    int vsync = options_.vsync ? app.vSyncCount() : 0;
    if (vsync != session.swapInterval) {
        session.swapInterval = vsync;
        session.swapHonoured = SDL_GL_SetSwapInterval(std::min(vsync, 1)) == 0 && vsync <= 1;
    }

    double now = seconds();
    const double frameSeconds = now - session.last;
    if (stats_.frames > 0) session.frameTimes.push_back(frameSeconds);
    const std::string sceneBefore = runtime.sceneName();
    if (advance) runtime.advanceFrame(now - session.last);
    session.last = now;
    session.audio.update(audioSystem);

    for (const std::string& url : app.takePendingUrls()) openUrlWithoutShell(url);
    if (app.takeClipboardRequest()) {
        // SDL answers "" (never null) when the clipboard holds no text.
        char* clip = SDL_GetClipboardText();
        app.deliverClipboardText(clip ? clip : "");
        SDL_free(clip);
    }

    SDL_GL_GetDrawableSize(session.window, &pixW, &pixH);
    // The overlay's figures change twice a second, so that they can be read.
    if (!session.statsOverlay) session.renderer->setOverlayText({});
    else if (stats_.frames % 30 == 0 || frameStats_.frames() < 2) session.renderer->setOverlayText(frameStats_.summary());
    session.renderer->render(runtime, pixW, pixH, now - session.start);
    if (stats_.frames > 0) frameStats_.addFrame(frameSeconds, session.renderer->worldStats().drawCalls);
    if (overlay_) {
        updateScreen(overlay_->get<Screen>(), session.window);
        session.renderer->renderInterface(*overlay_, pixW, pixH, now - session.start);
    }
    bool captured = false;
    for (const CaptureRequest& request : app.takePendingCaptures()) {
        writeCapture(*session.renderer, runtime, request, pixW, pixH, now - session.start);
        session.renderer->render(runtime, pixW, pixH, now - session.start);  // the window's own frame again
        captured = true;
    }
    // A capture's target, pixels and PNG (about 16 MB at 1280x720) are freed
    // inside the heap, where the allocator would keep them resident and
    // scatter later allocations over them: a script's screenshots grew the
    // process by megabytes each.
    if (captured) frontend::releaseFreeHeapPages();
    ++stats_.frames;

    bool lastFrame = options_.frames > 0 && stats_.frames >= options_.frames;
    // A run that ends itself first (autoplay finishing its levels, a script's
    // quit) still leaves the picture of its last frame.
    if ((lastFrame || app.quitRequested()) && !options_.screenshotPath.empty()) {
        frontend::PixelImage image = frontend::readFramebuffer(pixW, pixH);
        std::string error;
        if (frontend::writePng(options_.screenshotPath, image, error)) {
            logInfo("screenshot written: " + options_.screenshotPath.string());
        } else {
            logError(error);
            session.exitCode = 2;
        }
    }
    SDL_GL_SwapWindow(session.window);
    if (runtime.sceneName() != session.shownScene) {
        // How long a player waits for each scene: from launching the game, and
        // from the start of the frame that opened it (its build, first update
        // and first drawing).
        session.shownScene = runtime.sceneName();
        session.sceneFrames = 0;
        session.trimAtFrame = -1;
        char line[96];
        std::snprintf(line, sizeof line, " on screen %.3f s after launch", secondsSinceLaunch());
        std::string text = "scene '" + session.shownScene + "'" + line;
        if (runtime.sceneName() != sceneBefore) {
            std::snprintf(line, sizeof line, ", %.1f ms after it opened", (seconds() - now) * 1000.0);
            text += line;
        }
        logInfo(text);
    }
    // Once a scene's still renderers are merged (their CPU vertices freed) and
    // its first textures painted and uploaded, the heap holds megabytes of
    // freed memory that the next scene may never reuse.
    // Likewise once a shader compiled mid-scene (fog or lights came on) has
    // been drawn a few frames: the compiler's tables it made and gave back,
    // and the rasteriser's scratch for the new code, stay in the heap
    // otherwise (about 10 MiB when a fog level's rain lights come on).
    ++session.sceneFrames;
    if (session.renderer->worldStats().compiledShaders) session.trimAtFrame = session.sceneFrames + kSettledSceneFrames;
    if (session.sceneFrames == kSettledSceneFrames || session.sceneFrames == session.trimAtFrame)
        frontend::releaseFreeHeapPages();
    if (!session.warmedUp) warmUp(pixW, pixH);
    if (lastFrame || app.quitRequested()) running = false;

    if (options_.pace) {
        frontend::PacingRequest pacing{app.targetFrameRate(), vsync, session.swapHonoured, session.refresh};
        double wait = session.pacer.waitAfterFrame(seconds(), frontend::frameBudget(pacing));
        if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
    return running;
}

void WindowApp::routeInputTo(Input& input) {
    if (!session_) return;
    session_->bridge->releaseAll();
    session_->bridge = std::make_unique<frontend::SdlInputBridge>(input);
    session_->gamepad->retarget(input);
}

int WindowApp::finish() {
    if (!session_) return 1;
    stats_.seconds = seconds() - session_->start;
    stats_.drawnRenderers = session_->renderer->worldStats().drawn;
    stats_.medianFrameMs = medianMilliseconds(session_->frameTimes);
    int code = session_->exitCode;
    session_.reset();
    return code;
}

}  // namespace kb

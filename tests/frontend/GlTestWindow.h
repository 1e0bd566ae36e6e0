#pragma once
// A hidden window and OpenGL context of a test's own, for tests that draw a
// runtime with a FrameRenderer of their own and read the pixels back, and the
// camera those tests look through.

#include <SDL.h>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"

namespace kbtest {

/// The drawing tests' camera: 10 m in front of the origin, looking at it,
/// over a black background.
inline kb::Camera& addCameraFacingOrigin(kb::Runtime& rt) {
    auto& cam = rt.createObject("Camera").addComponent<kb::Camera>();
    cam.clear = kb::CameraClear::SolidColor;
    cam.background = kb::Color(0, 0, 0);
    cam.transform().setPosition({0, 0, -10});
    cam.transform().lookAt({0, 0, 0});
    return cam;
}

struct GlTestWindow {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    /// False without a display (run under xvfb-run).
    bool open(int width, int height) {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return false;
        context = SDL_GL_CreateContext(window);
        return context != nullptr;
    }
    ~GlTestWindow() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

}  // namespace kbtest

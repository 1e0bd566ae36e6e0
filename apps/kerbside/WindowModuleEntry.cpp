// The window module's one entry point: the game finds it by name after
// loading the module (see WindowModule.cpp). Everything else the module
// uses of the engine it takes from the executable that loaded it.

#include "apps/kerbside/FrontendWindow.h"

extern "C" __attribute__((visibility("default"))) kerbside::GameWindow* kerbsideCreateWindow(
    const kb::WindowOptions* options) {
    return new kerbside::FrontendWindow(*options);
}

// Sanitizer builds only: keeps the software OpenGL driver loaded for the whole
// process (the window tests, and the game once its window module is loaded).
// The GL stack unloads its driver each time a window closes, and a leak
// report can then no longer say which library a stack came from; kept loaded,
// the driver's own leaks are named and the suppressions file can match them
// by library.

#include <dlfcn.h>

#include <cstdio>

namespace {

const bool kDriverKept = [] {
    if (dlopen(KERBSIDE_GL_DRIVER, RTLD_NOW | RTLD_NODELETE) == nullptr)
        std::fprintf(stderr, "could not keep the GL driver loaded: %s\n", dlerror());
    return true;
}();

}  // namespace

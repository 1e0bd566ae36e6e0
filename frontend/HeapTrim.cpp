/*
 * Calls malloc_trim where __GLIBC__ is defined, otherwise does nothing.
 */
#include "frontend/HeapTrim.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kb::frontend {

void releaseFreeHeapPages() {
#if defined(__GLIBC__)
    // Zero pad: keep no extra slack at the heap's top.
    malloc_trim(0);
#endif
}

}  // namespace kb::frontend

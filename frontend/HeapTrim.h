#pragma once
// Gives the heap's free pages back to the system. Building a scene and its
// first frames (painting, uploads, merged batches) leave several megabytes
// freed inside the heap that the allocator keeps resident; the window asks
// once per scene, when those frames are over, and after a screen capture.

namespace kb::frontend {

/// Returns free heap pages to the system where the C library can (glibc); a no-op elsewhere.
void releaseFreeHeapPages();

}  // namespace kb::frontend

#pragma once
// The window's size bounded by the display: a size larger than the display's
// usable area (say 16384 x 16384, gigabytes of drawing buffers) is scaled down
// to fit, keeping its shape.

namespace kb::frontend {

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

/// The asked size if it fits in the usable area, else the largest size of the
/// same aspect that does (never below 64 x 64). A usable area that is not
/// positive (unknown) bounds nothing.
WindowSize fitToDisplay(WindowSize asked, WindowSize usable);

}  // namespace kb::frontend

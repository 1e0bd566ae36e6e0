#pragma once
// The one error type of the content loaders: a bad data file stops the game with
// a message that names the file and the place in it.

#include <stdexcept>

namespace content {

/// A malformed or inconsistent data file; what() names the file and the place.
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace content

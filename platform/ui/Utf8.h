#pragma once
// UTF-8 helpers for typed text: validating, counting and cutting by code
// point, so a field never holds half a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace kb::utf8 {

/// The text with invalid byte sequences and control characters removed.
std::string sanitize(std::string_view text);
/// Number of code points in valid UTF-8.
int length(std::string_view text);
/// The first maxCodePoints code points of valid UTF-8.
std::string_view prefix(std::string_view text, int maxCodePoints);
/// Byte offset where the last code point of valid UTF-8 starts (0 when empty).
size_t lastCodePointStart(std::string_view text);

}  // namespace kb::utf8

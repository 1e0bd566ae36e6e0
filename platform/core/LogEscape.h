#pragma once
// Makes outside text safe to print on one log line: control characters and
// the invisible bidirectional controls become visible escapes, so a scene
// name or a typed text cannot break a line, hide itself behind a NUL or
// reorder what a terminal shows. Ordinary UTF-8 (accents, emoji) stays.

#include <string>
#include <string_view>

namespace kb {

/// The text with C0 controls, DEL and bytes that are not UTF-8 as \xNN, and
/// C1 controls and the bidi embeddings, overrides and isolates
/// (U+202A-U+202E, U+2066-U+2069) as \u{NNNN}; everything else unchanged.
std::string escapeLogText(std::string_view text);

}  // namespace kb

#pragma once
// Which font files the game draws with: the copies an installed game carries
// in share/kerbside/fonts beside its executable, else the system's DejaVu
// and Font Awesome.

#include <string>

namespace kb::frontend {

/// The regular (bold = false) or bold face to load.
std::string gameFontPath(bool bold);
/// The icon face (Font Awesome), whose glyphs stand in for any code point the
/// text face lacks.
std::string gameIconFontPath();

}  // namespace kb::frontend

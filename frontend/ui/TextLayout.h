#pragma once
// Places the glyphs of a UI text inside its rectangle: lines broken at
// newlines and (when wrapping) at spaces, or inside a word longer than the
// line; each line aligned left, centre or right, the block top, middle or
// bottom. Works in canvas units given the canvas's pixels per unit.

#include <string>
#include <string_view>
#include <vector>

#include "frontend/ui/FontAtlas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace kb::frontend {

struct TextStyle {
    float fontSize = 24;  ///< canvas units
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.f;
    bool ellipsis = false;  ///< with wrap off: cut an over-long line and mark the cut with "…"
    int caret = -1;         ///< caret before this character of a one-line text (-1: at the end)
};

/// One glyph's quad in canvas units and its atlas uvs.
struct PlacedGlyph {
    Vec2 min{0, 0}, max{0, 0};
    Vec2 uv0{0, 0}, uv1{0, 0};
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    std::vector<std::u32string> lines;
    Vec2 caretBottom{0, 0};  ///< after the last character, at the descent
    float caretHeight = 0;
};

/// Decodes UTF-8; an invalid byte becomes U+FFFD (the replacement character).
std::u32string decodeUtf8(std::string_view text);

TextLayoutResult layoutText(FontAtlas& font, std::string_view utf8, const TextStyle& style, const UiRect& rect,
                            float pixelsPerUnit);

}  // namespace kb::frontend

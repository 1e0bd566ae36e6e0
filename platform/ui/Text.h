#pragma once
// A UI text in the game's font.

#include <string>

#include "platform/ui/Graphic.h"

namespace kb {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
    KB_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string t) : text(std::move(t)) { raycastTarget = false; }

    std::string text;  ///< UTF-8
    int fontSize = 24;  ///< canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;  ///< wrap at the rect's width; otherwise overflow
    /// With wrap off: a line wider than the rect is cut to fit and ends in
    /// "…" (a focused input field keeps its caret in view instead).
    bool ellipsis = false;
    float lineSpacing = 1.f;
};

}  // namespace kb

/*
 * Turns UTF-8 text into positioned glyph quads in canvas units. The text is decoded to code
 * points, split into paragraphs at newlines, wrapped or cut with an ellipsis by measuring in
 * whole-pixel font sizes, then placed line by line from the top down. Measuring and placing read
 * the same kerning and advances from the font atlas, so a line that was measured to fit also fits
 * when drawn. Asking for a glyph may rasterise it, so laying out text can fill the atlas.
 */
#include "frontend/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace kb::frontend {

// A bad sequence gives U+FFFD for its first byte only and decoding resumes at the next byte, so a
// cut-off E2 82 at the end yields two replacement characters. A good one gathers six bits per
// continuation byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    // Smallest value allowed for each count of continuation bytes. C0 80 decodes to 0 with one
    // such byte, below 0x80, and is rejected.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(c);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
        // extra stays 0 for a stray continuation byte or an impossible lead byte. The bound keeps
        // s[i + k] inside the string.
        bool ok = extra > 0 && i + static_cast<size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (!ok || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

namespace {

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }

struct Measurer {
    FontAtlas& font;
    bool bold;
    int px;
    // prev is 0 at the start of a line, which has nothing to kern against. The placing loop in
    // layoutText must add the same amounts, or wrapping and alignment drift from what is drawn.
    float advance(char32_t prev, char32_t c) {
        float k = prev ? font.kerning(bold, px, prev, c) : 0.f;
        return k + font.glyph(bold, px, c == U'\t' ? U' ' : c).advance;
    }
    float width(const std::u32string& line) {
        float w = 0;
        char32_t prev = 0;
        for (char32_t c : line) {
            w += advance(prev, c);
            prev = c;
        }
        return w;
    }
};

/// Greedy word wrap of one paragraph at maxWidth pixels.
void wrapParagraph(const std::u32string& para, float maxWidth, Measurer& m, std::vector<std::u32string>& out) {
    size_t start = 0;
    while (start < para.size()) {
        float w = 0;
        char32_t prev = 0;
        size_t i = start;
        size_t lastBreak = std::u32string::npos;  // index of a space we may break at
        for (; i < para.size(); ++i) {
            float a = m.advance(prev, para[i]);
            // Spaces may hang past the edge without forcing a break, and i > start lets at least
            // one character through, so even a width narrower than a glyph makes progress.
            if (w + a > maxWidth && i > start && !isSpace(para[i])) break;
            if (isSpace(para[i])) lastBreak = i;
            w += a;
            prev = para[i];
        }
        if (i >= para.size()) {
            out.push_back(para.substr(start));
            return;
        }
        // Breaks at the last space, or inside the word when the line has none. With 10-pixel
        // characters and a width of 30, "ab cd" stops at c with lastBreak 2, giving "ab" and then
        // "cd".
        size_t end = (lastBreak != std::u32string::npos && lastBreak > start) ? lastBreak : i;
        std::u32string line = para.substr(start, end - start);
        while (!line.empty() && isSpace(line.back())) line.pop_back();
        out.push_back(line);
        start = end;
        while (start < para.size() && isSpace(para[start])) ++start;  // spaces at a break vanish
    }
    // An empty paragraph still takes a line, so blank lines keep their height.
    if (para.empty()) out.push_back({});
}

}  // namespace

TextLayoutResult layoutText(FontAtlas& font, std::string_view utf8, const TextStyle& style, const UiRect& rect,
                            float pixelsPerUnit) {
    TextLayoutResult result;
    // Written as negated comparisons so NaN is refused too. The result then has no lines at all.
    if (!font.loaded() || !(pixelsPerUnit > 0) || !(style.fontSize > 0)) return result;
    // Glyphs exist only at whole pixel sizes: 24 units at 1.5 pixels per unit gives 36.
    int px = std::clamp(static_cast<int>(std::lround(style.fontSize * pixelsPerUnit)), 1, FontAtlas::kMaxPixelSize);
    float unit = 1.f / pixelsPerUnit;  // canvas units per pixel
    Measurer m{font, style.bold, px};

    std::u32string text = decodeUtf8(utf8);
    std::u32string paragraph;
    auto flush = [&] {
        if (style.wrap && rect.width > 0) wrapParagraph(paragraph, rect.width * pixelsPerUnit, m, result.lines);
        else result.lines.push_back(paragraph);
        paragraph.clear();
    };
    for (char32_t c : text) {
        // Dropped so that a CR LF pair makes one break.
        if (c == U'\r') continue;
        if (c == U'\n') flush();
        else paragraph.push_back(c);
    }
    // Runs even for empty text, so there is at least one line and back() below is valid.
    flush();

    // The caret's line and column; a one-line text may put it anywhere.
    size_t caretLine = result.lines.size() - 1;
    size_t caretColumn = result.lines.back().size();
    if (style.caret >= 0 && result.lines.size() == 1)
        caretColumn = std::min(static_cast<size_t>(style.caret), result.lines[0].size());
    if (!style.wrap && style.ellipsis && rect.width > 0) {
        const float maxWidth = rect.width * pixelsPerUnit;
        for (size_t li = 0; li < result.lines.size(); ++li) {
            std::u32string& line = result.lines[li];
            if (m.width(line) <= maxWidth) continue;
            const bool caretHere = li == caretLine && style.caret >= 0;
            // Decides whether the text up to the caret, with an ellipsis after it, is too wide; if
            // so the start is cut instead of the end.
            if (caretHere && m.width(line.substr(0, caretColumn) + U'\u2026') > maxWidth) {
                // Cut the start so the caret stays in view, then keep what fits after it.
                size_t start = 0;
                while (start < caretColumn && m.width(U'\u2026' + line.substr(start, caretColumn - start)) > maxWidth) ++start;
                std::u32string shown = U'\u2026' + line.substr(start, caretColumn - start);
                size_t end = caretColumn;
                while (end < line.size() && m.width(shown + line[end] + U'\u2026') <= maxWidth) shown += line[end++];
                if (end < line.size()) shown += U'\u2026';
                // The leading ellipsis counts as one character: caret 10 with the first 4 cut
                // becomes column 7.
                caretColumn = 1 + (caretColumn - start);
                line = shown;
            } else {
                // May shrink to 0, leaving the ellipsis alone even if that is wider than the line.
                size_t keep = line.size();
                while (keep > 0 && m.width(line.substr(0, keep) + U'\u2026') > maxWidth) --keep;
                line = line.substr(0, keep) + U'\u2026';
                if (li == caretLine) caretColumn = std::min(caretColumn, keep);
            }
        }
    }

    FontMetrics fm = font.metrics(style.bold, px);
    float lineHeight = (fm.ascent - fm.descent + fm.lineGap) * std::max(style.lineSpacing, 0.f) * unit;
    float ascent = fm.ascent * unit, descent = fm.descent * unit;
    // Line spacing stretches only the steps between baselines. With ascent 20, descent -5 and no
    // gap, two lines take 25 + 25 = 50.
    float blockHeight = (ascent - descent) + lineHeight * static_cast<float>(result.lines.size() - 1);

    int column = static_cast<int>(style.alignment) % 3;  // left, centre, right
    int row = static_cast<int>(style.alignment) / 3;     // upper, middle, lower
    // y points up, so the block hangs down from top. A 50-high block in the middle of a 100-high
    // rectangle at 0 has its top at 75 and, with ascent 20, its first baseline at 55.
    float top = row == 0 ? rect.y + rect.height
              : row == 1 ? rect.y + rect.height * 0.5f + blockHeight * 0.5f
                         : rect.y + blockHeight;

    for (size_t li = 0; li < result.lines.size(); ++li) {
        const std::u32string& line = result.lines[li];
        float width = m.width(line) * unit;
        float x = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - width) * 0.5f : rect.x + rect.width - width;
        float baseline = top - ascent - lineHeight * static_cast<float>(li);
        char32_t prev = 0;
        float caretX = x;
        for (size_t ci = 0; ci < line.size(); ++ci) {
            const char32_t c = line[ci];
            // Kerning moves the pen before the caret is taken, so the caret stands where the next
            // glyph starts.
            if (prev) x += font.kerning(style.bold, px, prev, c) * unit;
            if (ci == caretColumn) caretX = x;
            const GlyphInfo& g = font.glyph(style.bold, px, c == U'\t' ? U' ' : c);
            if (g.visible)
                result.glyphs.push_back({{x + g.x0 * unit, baseline + g.y0 * unit},
                                         {x + g.x1 * unit, baseline + g.y1 * unit},
                                         g.uv0,
                                         g.uv1});
            x += g.advance * unit;
            prev = c;
        }
        // The loop never reaches the column after the last character, and an empty line never
        // enters it.
        if (caretColumn >= line.size()) caretX = x;
        if (li == caretLine) {
            result.caretBottom = {caretX, baseline + descent};
            result.caretHeight = ascent - descent;
        }
    }
    return result;
}

}  // namespace kb::frontend

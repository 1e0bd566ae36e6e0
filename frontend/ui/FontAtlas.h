#pragma once
// The game's font (DejaVu Sans, regular and bold) rasterised on demand into
// one atlas texture, glyph by glyph at each pixel size used. The atlas is an
// engine texture, uploaded like any other when its version changes.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/ui/FontFiles.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"

struct stbtt_fontinfo;

namespace kb::frontend {

// The system's faces (package fonts-dejavu-core); the install rules copy
// these two files into the installed tree, where gameFontPath finds them.
inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The icon face (package fonts-font-awesome), installed the same way.
inline constexpr const char* kIconFontPath = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

/// Vertical metrics in pixels at one size (descent is negative).
struct FontMetrics {
    float ascent = 0, descent = 0, lineGap = 0;
};

/// Where a glyph sits relative to the pen on the baseline (pixels, y up)
/// and where it lies in the atlas (uv, v up).
struct GlyphInfo {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Vec2 uv0{0, 0}, uv1{0, 0};  ///< bottom-left, top-right
    float advance = 0;
    bool visible = false;  ///< has pixels (spaces do not)
};

class FontAtlas {
public:
    static constexpr int kMaxPixelSize = 512;
    struct Face;  ///< one loaded font file

    /// Loads the fonts (by default the game's, see FontFiles.h); a missing
    /// file is logged and its text is not drawn (a missing bold face falls
    /// back to the regular one).
    /// A code point the text face lacks is drawn from the icon face when that
    /// has it (a missing icon face is logged; icons then show the text face's
    /// missing-glyph box).
    explicit FontAtlas(const std::string& regularPath = gameFontPath(false),
                       const std::string& boldPath = gameFontPath(true), int atlasSize = 1024,
                       const std::string& iconPath = gameIconFontPath());
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    bool loaded() const { return regular_ != nullptr; }
    FontMetrics metrics(bool bold, int pixelSize);
    /// The glyph of a code point at a pixel size (rasterised on first use).
    const GlyphInfo& glyph(bool bold, int pixelSize, char32_t codePoint);
    float kerning(bool bold, int pixelSize, char32_t left, char32_t right);
    const TexturePtr& texture() const { return texture_; }

    /// A glyph did not fit since the last reset: the frame's uvs may be stale.
    bool overflowed() const { return overflowed_; }
    /// Empties the atlas, doubling its size (up to 4096) if it overflowed.
    void reset();

private:
    Face* face(bool bold);
    bool place(int w, int h, int& x, int& y);

    /// The face that draws a code point: the text face, or the icon face
    /// for what only it has.
    Face* faceFor(Face* text, char32_t codePoint) const;

    std::unique_ptr<Face> regular_, bold_, icons_;
    TexturePtr texture_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::unordered_map<uint64_t, int> kerning_;  // font units by (bold, left, right): the font's table is slow to search
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool overflowed_ = false;
    GlyphInfo empty_;
};

}  // namespace kb::frontend

/*
 * Rasterises font glyphs on demand into one shared texture and hands back their metrics, quads and
 * texture coordinates. A glyph request picks a face, looks in the cache, and on a miss reserves a
 * rectangle in the atlas, writes the coverage there and bumps the texture version. When the atlas
 * runs out of room a flag is raised, and reset() then starts an empty, larger one. Pixel sizes
 * pass through one clamp, so metrics, kerning and glyphs agree on the scale.
 */
#include "frontend/ui/FontAtlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

#include "frontend/ui/MappedFile.h"
#include "platform/core/Log.h"

namespace kb::frontend {

struct FontAtlas::Face {
    MappedFile file;  // stb_truetype reads the tables in place
    // Points into the mapped bytes of file, so the two must live and die together.
    stbtt_fontinfo info{};
};

namespace {

std::unique_ptr<FontAtlas::Face> loadFace(const std::string& path) {
    auto face = std::make_unique<FontAtlas::Face>();
    if (!face->file.open(path)) return nullptr;
    // stb_truetype trusts the offsets it reads: a file too short for the
    // table directory it starts with is refused here.
    if (face->file.size() < 12) return nullptr;
    int offset = stbtt_GetFontOffsetForIndex(face->file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->file.data(), offset)) return nullptr;
    return face;
}

// Packs bold into bit 0, the size from bit 1 and the code point from bit 12, so a size must stay
// below 2048 to keep clear of the code point. Bold 'A' (65) at 20 px gives 266240 + 40 + 1 =
// 266281.
uint64_t glyphKey(bool bold, int size, char32_t cp) {
    return (static_cast<uint64_t>(cp) << 12) | (static_cast<uint64_t>(size) << 1) | (bold ? 1u : 0u);
}

int clampSize(int px) { return std::clamp(px, 1, FontAtlas::kMaxPixelSize); }

}  // namespace

FontAtlas::FontAtlas(const std::string& regularPath, const std::string& boldPath, int atlasSize,
                     const std::string& iconPath) {
    regular_ = loadFace(regularPath);
    if (!regular_) logError("font '" + regularPath + "' could not be loaded: texts are not drawn");
    bold_ = loadFace(boldPath);
    if (!bold_ && regular_) logWarning("font '" + boldPath + "' could not be loaded: bold texts use the regular face");
    if (!iconPath.empty()) {
        icons_ = loadFace(iconPath);
        if (!icons_) logWarning("icon font '" + iconPath + "' could not be loaded: icon glyphs are not drawn");
    }
    atlasSize = std::clamp(atlasSize, 64, 4096);
    texture_ = std::make_shared<Texture>("FontAtlas", atlasSize, atlasSize);
    std::fill(texture_->editPixels().begin(), texture_->editPixels().end(), 0);
    // White everywhere with zero alpha: glyphs later write only the alpha channel.
    for (size_t i = 0; i < texture_->editPixels().size(); i += 4) texture_->editPixels()[i] = texture_->editPixels()[i + 1] = texture_->editPixels()[i + 2] = 255;
    texture_->repeat = false;
    texture_->version = 1;
}

// Defined here because the owning pointers need the complete Face type to delete it.
FontAtlas::~FontAtlas() = default;

FontAtlas::Face* FontAtlas::face(bool bold) {
    if (bold && bold_) return bold_.get();
    return regular_.get();
}

FontMetrics FontAtlas::metrics(bool bold, int pixelSize) {
    Face* f = face(bold);
    if (!f) return {};
    float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(clampSize(pixelSize)));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    return {ascent * scale, descent * scale, gap * scale};
}

float FontAtlas::kerning(bool bold, int pixelSize, char32_t left, char32_t right) {
    Face* f = face(bold);
    if (!f) return 0;
    float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(clampSize(pixelSize)));
    // No pixel size in the key: the cached advance is in font units and is scaled on return.
    uint64_t key = (static_cast<uint64_t>(left) << 33) | (static_cast<uint64_t>(right) << 1) | (bold && bold_ ? 1u : 0u);
    auto it = kerning_.find(key);
    if (it == kerning_.end())
        it = kerning_.emplace(key, stbtt_GetCodepointKernAdvance(&f->info, static_cast<int>(left), static_cast<int>(right))).first;
    return scale * static_cast<float>(it->second);
}

// Fills shelves left to right, keeping one spare pixel right of and below each glyph. In a
// 64-pixel atlas, 20x10 glyphs land at x 0, 21 and 42; the fourth would need 84, so it opens a
// shelf at y 11.
bool FontAtlas::place(int w, int h, int& x, int& y) {
    const int size = texture_->width;
    if (w + 1 > size || h + 1 > size) return false;
    if (shelfX_ + w + 1 > size) {  // next shelf
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > size) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h + 1);
    return true;
}

// Glyph index 0 means the face lacks the character. The text face wins when it has it, and also
// when neither face does.
FontAtlas::Face* FontAtlas::faceFor(Face* text, char32_t cp) const {
    if (!text || !icons_ || stbtt_FindGlyphIndex(&text->info, static_cast<int>(cp)) != 0) return text;
    return stbtt_FindGlyphIndex(&icons_->info, static_cast<int>(cp)) != 0 ? icons_.get() : text;
}

const GlyphInfo& FontAtlas::glyph(bool bold, int pixelSize, char32_t cp) {
    Face* f = faceFor(face(bold), cp);
    if (!f) return empty_;
    pixelSize = clampSize(pixelSize);
    // Without a bold face, bold and regular requests share one entry. The icon face needs no bit,
    // since the text face and code point already decide it.
    bool usesBold = bold && bold_;
    uint64_t key = glyphKey(usesBold, pixelSize, cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;

    GlyphInfo g;
    float scale = stbtt_ScaleForMappingEmToPixels(&f->info, static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&f->info, static_cast<int>(cp), &advance, &bearing);
    g.advance = advance * scale;
    int ix0 = 0, iy0 = 0, ix1 = 0, iy1 = 0;
    stbtt_GetCodepointBitmapBox(&f->info, static_cast<int>(cp), scale, scale, &ix0, &iy0, &ix1, &iy1);
    int w = ix1 - ix0, h = iy1 - iy0;
    int x = 0, y = 0;
    // An empty box, such as a space, takes no atlas room but keeps its advance.
    if (w > 0 && h > 0) {
        if (!place(w, h, x, y)) {
            overflowed_ = true;
            return glyphs_.emplace(key, g).first->second;  // drawn as a gap until the atlas is rebuilt
        }
        std::vector<unsigned char> bitmap(size_t(w) * h);
        stbtt_MakeCodepointBitmap(&f->info, bitmap.data(), w, h, w, scale, scale, static_cast<int>(cp));
        const int size = texture_->width;
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                texture_->editPixels()[(size_t(y + row) * size + (x + col)) * 4 + 3] = bitmap[size_t(row) * w + col];
        ++texture_->version;
        texture_->noteRowsEdited(y, y + h - 1);  // the upload sends only these rows
        float fs = static_cast<float>(size);
        g.x0 = static_cast<float>(ix0);
        g.x1 = static_cast<float>(ix1);
        g.y0 = static_cast<float>(-iy1);  // stb's boxes are y-down
        g.y1 = static_cast<float>(-iy0);
        // Rows count down from the top while v counts up, so uv0 is the lower left corner.
        g.uv0 = {x / fs, 1.f - (y + h) / fs};
        g.uv1 = {(x + w) / fs, 1.f - y / fs};
        g.visible = true;
    }
    return glyphs_.emplace(key, g).first->second;
}

void FontAtlas::reset() {
    int size = texture_->width;
    if (overflowed_ && size < 4096) size *= 2;
    texture_ = std::make_shared<Texture>("FontAtlas", size, size);
    for (size_t i = 0; i < texture_->editPixels().size(); i += 4) texture_->editPixels()[i + 3] = 0;
    texture_->repeat = false;
    texture_->version = 1;
    // References returned by glyph() end here; kerning stays, as it does not depend on the atlas.
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    overflowed_ = false;
}

}  // namespace kb::frontend

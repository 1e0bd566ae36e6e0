#pragma once
// Textures and sprites as CPU pixel data. Content generates them (stripes,
// checks, liveries, icons); the frontend uploads them to the GPU on first use.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace kb {

/// An RGBA8 image, rows from the top. Bump version after editing pixels.
///
/// A texture may be made with a painter instead of pixels: the painter runs
/// on the first read or edit of the pixels (an upload, a hit test, a test),
/// so a run that never draws (headless) never pays for painting it. A
/// painter draws the same image every time it runs, so the pixels of a
/// texture that nothing has edited can be given back once they are on the GPU
/// (`releasePixels`) and are painted again if anything reads them later.
class Texture {
public:
    /// Fills a texture's pixels (already sized width * height * 4, white).
    using Painter = std::function<void(Texture&)>;

    std::string name;
    int width = 0;
    int height = 0;
    bool repeat = true;  ///< wrap (true) or clamp at the edges
    bool smooth = true;  ///< linear (true) or nearest filtering
    int version = 0;     ///< changes whenever pixels change

    Texture() = default;
    /// Opaque white pixels, ready at once.
    Texture(std::string n, int w, int h);
    /// Pixels painted on first use; the version is 1 from the start (the
    /// painted image is the texture's first content, not an edit).
    Texture(std::string n, int w, int h, Painter painter);

    /// The pixels, width * height * 4 bytes (painted first if still pending).
    const std::vector<uint8_t>& pixels() const;
    /// The pixels to edit in place (painted first if still pending); bump version after.
    std::vector<uint8_t>& editPixels();
    /// False while the painter has not run yet (or has to run again after `releasePixels`).
    bool painted() const { return !pending_; }
    /// Frees the pixels of a painted texture whose image is still the
    /// painter's (nothing edited it), for a caller that keeps its own copy
    /// (the GPU's); true when they were freed. The next read paints them again.
    bool releasePixels();

    /// Notes that rows top..bottom (counted from the top, inclusive) are all
    /// that the latest `version` bump changed; call right after bumping it.
    /// An uploader that holds an earlier version can then send only those rows.
    void noteRowsEdited(int top, int bottom);
    /// The rows changed since version `since` (top..bottom, inclusive), when
    /// every change since then was noted; false when it is not known (an edit
    /// was not noted, or too long ago): the whole image has to go.
    bool rowsEditedSince(int since, int& top, int& bottom) const;

    /// Colour of a pixel (x, y clamped into the image).
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);

private:
    void paintIfPending() const;

    struct RowEdit {
        int version, top, bottom;
    };
    static constexpr size_t kRowEditsKept = 64;

    mutable std::vector<uint8_t> pixels_;
    std::vector<RowEdit> rowEdits_;  ///< the latest noted edits, one version each, oldest first
    Painter painter_;
    mutable bool pending_ = false;  ///< the painter has to run before the pixels are read
    bool repaintable_ = false;      ///< the pixels are the painter's image (no edit since)
    bool painting_ = false;         ///< the painter is running (its own edits are the image)
};

using TexturePtr = std::shared_ptr<Texture>;

/// A rectangle of a texture shown by UI images (the whole texture by default).
struct Sprite {
    std::string name;
    TexturePtr texture;
    Vec4 rect{0, 0, 0, 0};  ///< x, y, width, height in pixels; zero size = whole texture

    /// Alpha of the sprite at a point given in 0..1 across its rect (for hit tests).
    float alphaAt(float u, float v) const;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace kb

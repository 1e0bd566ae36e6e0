#pragma once
// Textures and sprites as CPU pixel data. Content generates them (stripes,
// checks, liveries, icons); the frontend uploads them to the GPU on first use.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace kb {

/// An RGBA8 image, rows from the top. Bump version after editing pixels.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  ///< width * height * 4 bytes
    bool repeat = true;           ///< wrap (true) or clamp at the edges
    bool smooth = true;           ///< linear (true) or nearest filtering
    int version = 0;              ///< changes whenever pixels change

    Texture() = default;
    Texture(std::string n, int w, int h) : name(std::move(n)), width(w), height(h), pixels(size_t(w) * h * 4, 255) {}

    /// Colour of a pixel (x, y clamped into the image).
    Color pixel(int x, int y) const;
    void setPixel(int x, int y, const Color& c);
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

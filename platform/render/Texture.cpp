#include "platform/render/Texture.h"

#include <algorithm>

namespace kb {

Texture::Texture(std::string n, int w, int h)
    : name(std::move(n)), width(w), height(h), pixels_(size_t(std::max(w, 0)) * std::max(h, 0) * 4, 255) {}

Texture::Texture(std::string n, int w, int h, Painter painter)
    : name(std::move(n)), width(w), height(h), painter_(std::move(painter)) {
    version = 1;
    // The pixels are allocated when painted: a texture that is never drawn holds none.
    pending_ = static_cast<bool>(painter_);
    repaintable_ = pending_;
    if (!pending_) pixels_.assign(size_t(std::max(w, 0)) * std::max(h, 0) * 4, 255);
}

void Texture::paintIfPending() const {
    if (!pending_) return;
    // Cleared first, so the painter's own reads and edits see a painted texture.
    pending_ = false;
    pixels_.assign(size_t(std::max(width, 0)) * std::max(height, 0) * 4, 255);
    // Every texture is made non-const (make_shared), so painting through a const
    // read is the deferred half of its construction, not an edit of a const object.
    Texture& self = const_cast<Texture&>(*this);
    self.painting_ = true;
    self.painter_(self);
    self.painting_ = false;
}

bool Texture::releasePixels() {
    if (pending_ || !repaintable_ || !painter_) return false;
    std::vector<uint8_t>().swap(pixels_);
    pending_ = true;
    return true;
}

const std::vector<uint8_t>& Texture::pixels() const {
    paintIfPending();
    return pixels_;
}

std::vector<uint8_t>& Texture::editPixels() {
    paintIfPending();
    if (!painting_) repaintable_ = false;  // the image is no longer only the painter's
    return pixels_;
}

void Texture::noteRowsEdited(int top, int bottom) {
    // A version bump that was not noted breaks the chain: start a new one.
    if (!rowEdits_.empty() && rowEdits_.back().version != version - 1) rowEdits_.clear();
    rowEdits_.push_back({version, std::max(top, 0), std::min(bottom, height - 1)});
    if (rowEdits_.size() > kRowEditsKept) rowEdits_.erase(rowEdits_.begin());
}

bool Texture::rowsEditedSince(int since, int& top, int& bottom) const {
    // Known only when the newest version was noted and the chain reaches back to `since`.
    if (rowEdits_.empty() || rowEdits_.back().version != version || since >= version ||
        since < rowEdits_.front().version - 1)
        return false;
    top = height;
    bottom = -1;
    for (const RowEdit& e : rowEdits_)
        if (e.version > since) {
            top = std::min(top, e.top);
            bottom = std::max(bottom, e.bottom);
        }
    return top <= bottom;
}

Color Texture::pixel(int x, int y) const {
    const std::vector<uint8_t>& pixels = this->pixels();
    if (width <= 0 || height <= 0 || pixels.size() < size_t(width) * height * 4) return Color::clear();
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    const uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::setPixel(int x, int y, const Color& c) {
    std::vector<uint8_t>& pixels = editPixels();
    if (x < 0 || y < 0 || x >= width || y >= height || pixels.size() < size_t(width) * height * 4) return;
    uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
    auto to8 = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.f, 1.f) * 255.f + 0.5f); };
    p[0] = to8(c.r);
    p[1] = to8(c.g);
    p[2] = to8(c.b);
    p[3] = to8(c.a);
}

float Sprite::alphaAt(float u, float v) const {
    if (!texture) return 1.f;
    float w = rect.z > 0 ? rect.z : static_cast<float>(texture->width);
    float h = rect.w > 0 ? rect.w : static_cast<float>(texture->height);
    // Each pixel covers an equal share of 0..1; v runs bottom to top, rows top to bottom.
    int col = std::min(static_cast<int>(std::clamp(u, 0.f, 1.f) * w), static_cast<int>(w) - 1);
    int row = std::min(static_cast<int>((1.f - std::clamp(v, 0.f, 1.f)) * h), static_cast<int>(h) - 1);
    int x = static_cast<int>(rect.x) + col;
    int y = static_cast<int>(rect.y) + row;
    return texture->pixel(x, y).a;
}

}  // namespace kb

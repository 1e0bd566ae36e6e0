/*
 * Moves images between memory and PNG files through stb, and reverses their rows in memory.
 * Neither writePng() nor readPng() flips anything, so pixels in bottom-up order must pass through
 * flipRows() first. Both set the error text only when they fail.
 */
#include "frontend/capture/ImageFile.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>

namespace kb::frontend {

void flipRows(PixelImage& image) {
    const size_t row = size_t(image.width) * image.channels;
    // A buffer shorter than its stated size is left as it is, since the swaps would run past its
    // end.
    if (image.pixels.size() < row * image.height) return;
    // With 5 rows, 0 swaps with 4 and 1 with 3; the middle one stays.
    for (int y = 0; y < image.height / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(row * y),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(row * (y + 1)),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>(row * (image.height - 1 - y)));
}

bool writePng(const std::filesystem::path& file, const PixelImage& image, std::string& error) {
    if (image.width <= 0 || image.height <= 0 || image.channels < 1 || image.channels > 4 ||
        image.pixels.size() != size_t(image.width) * image.height * image.channels) {
        error = "screenshot " + file.string() + ": no image to write";
        return false;
    }
    std::error_code ec;
    // A failure here is not reported by itself; the write that follows then fails and gives the
    // error.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int ok = stbi_write_png(file.string().c_str(), image.width, image.height, image.channels, image.pixels.data(),
                            image.width * image.channels);
    if (!ok) {
        error = "screenshot " + file.string() + " could not be written";
        return false;
    }
    return true;
}

std::optional<PixelImage> readPng(const std::filesystem::path& file, std::string& error) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) {
        error = "image " + file.string() + " could not be read: " + (stbi_failure_reason() ? stbi_failure_reason() : "?");
        return std::nullopt;
    }
    // The 4 passed to stbi_load forces RGBA, so n, the file's own channel count, plays no part.
    PixelImage image{w, h, 4, std::vector<uint8_t>(data, data + size_t(w) * h * 4)};
    stbi_image_free(data);
    return image;
}

}  // namespace kb::frontend

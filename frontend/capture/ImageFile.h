#pragma once
// Screenshots as PNG files, rows flipped from OpenGL's bottom-up order.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kb::frontend {

/// An image in memory, rows from the top.
struct PixelImage {
    int width = 0, height = 0, channels = 4;
    std::vector<uint8_t> pixels;
};

/// Reverses the row order in place (OpenGL reads bottom-up).
void flipRows(PixelImage& image);
/// Writes a PNG; false with a message naming the file on failure.
bool writePng(const std::filesystem::path& file, const PixelImage& image, std::string& error);
/// Reads a PNG as RGBA; nullopt with a message on failure.
std::optional<PixelImage> readPng(const std::filesystem::path& file, std::string& error);

}  // namespace kb::frontend

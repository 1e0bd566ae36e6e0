/*
 * Checks row flipping and PNG writing and reading on tiny images whose bytes can be followed by
 * hand, using a scratch folder for the files.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/capture/ImageFile.h"

namespace {

using namespace kb::frontend;
namespace fs = std::filesystem;

TEST(ImageFile, FlipReversesRows) {
    // Three rows of two one-byte pixels: the odd height means the middle row must stay put while
    // the outer two swap.
    PixelImage image{2, 3, 1, {1, 1, 2, 2, 3, 3}};
    flipRows(image);
    EXPECT_EQ(image.pixels, (std::vector<uint8_t>{3, 3, 2, 2, 1, 1}));
}

TEST(ImageFile, PngRoundTripsAndFailuresAreReported) {
    fs::path dir = fs::temp_directory_path() / ("kb_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                std::to_string(reinterpret_cast<uintptr_t>(&dir)));
    PixelImage image{3, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}};
    std::string error;
    // Neither folder exists yet, so the write succeeds only if writePng creates the missing
    // parents.
    fs::path file = dir / "nested" / "shot.png";
    ASSERT_TRUE(writePng(file, image, error)) << error;
    auto back = readPng(file, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels[0], 255);
    EXPECT_EQ(back->pixels[3], 255);  // alpha added on reading
    // Four bytes per pixel once read: pixel 3 starts the second row, and its blue is 30.
    EXPECT_EQ(back->pixels[4 * 3 + 2], 30);

    // 2 x 2 x 3 needs 12 bytes, but only 2 are given.
    EXPECT_FALSE(writePng(dir / "bad.png", PixelImage{2, 2, 3, {1, 2}}, error));
    EXPECT_NE(error.find("bad.png"), std::string::npos);
    fs::create_directories(dir / "taken.png");  // a folder where the file should go
    EXPECT_FALSE(writePng(dir / "taken.png", image, error));
    EXPECT_FALSE(readPng(dir / "missing.png", error));
    fs::remove_all(dir);
}

}  // namespace

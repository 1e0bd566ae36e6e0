// A texture whose edits were noted row by row (the font atlas) sends only
// those rows, and the GPU's copy comes out the same as a whole upload.

#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "frontend/gl/GpuCache.h"
#include "platform/render/Texture.h"
#include "tests/frontend/GlTestWindow.h"

namespace {

/// The GPU's copy of a texture, rows from the top like the CPU's.
std::vector<uint8_t> readBack(GLuint id, int width, int height) {
    std::vector<uint8_t> bottomFirst(size_t(width) * height * 4);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    std::vector<uint8_t> topFirst(bottomFirst.size());
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomFirst[size_t(height - 1 - y) * row], row, &topFirst[size_t(y) * row]);
    return topFirst;
}

void paintRows(kb::Texture& t, int top, int bottom, uint8_t alpha) {
    for (int y = top; y <= bottom; ++y)
        for (int x = 0; x < t.width; ++x) t.editPixels()[(size_t(y) * t.width + x) * 4 + 3] = alpha;
}

TEST(TextureRowUploadWindow, NotedRowsAloneGoUpAndTheCopyMatchesTheImage) {
    kbtest::GlTestWindow win;
    ASSERT_TRUE(win.open(64, 64)) << "no window (run under xvfb-run): " << SDL_GetError();
    auto atlas = std::make_shared<kb::Texture>("Atlas", 32, 48);
    atlas->repeat = false;  // single level, like the font atlas
    paintRows(*atlas, 0, 47, 0);
    kb::frontend::GpuCache cache;
    const GLuint id = cache.texture(atlas);
    ASSERT_EQ(cache.textureUploads(), 1);

    // A glyph's rows: only they go up, to their flipped place.
    paintRows(*atlas, 3, 9, 200);
    ++atlas->version;
    atlas->noteRowsEdited(3, 9);
    EXPECT_EQ(cache.texture(atlas), id);
    EXPECT_EQ(cache.textureUploads(), 1);
    EXPECT_EQ(cache.textureRowUploads(), 1);
    EXPECT_EQ(readBack(id, 32, 48), atlas->pixels());

    // An edit that was not noted, then a noted one: the whole image goes up,
    // the unnoted rows with it.
    paintRows(*atlas, 30, 31, 90);
    ++atlas->version;
    paintRows(*atlas, 40, 41, 60);
    ++atlas->version;
    atlas->noteRowsEdited(40, 41);
    cache.texture(atlas);
    EXPECT_EQ(cache.textureUploads(), 2);
    EXPECT_EQ(cache.textureRowUploads(), 1);
    EXPECT_EQ(readBack(id, 32, 48), atlas->pixels());

    // refresh sends a drawn texture's changes at once, and leaves one never drawn alone.
    paintRows(*atlas, 20, 20, 255);
    ++atlas->version;
    atlas->noteRowsEdited(20, 20);
    cache.refresh(atlas);
    EXPECT_EQ(cache.textureRowUploads(), 2);
    EXPECT_EQ(readBack(id, 32, 48), atlas->pixels());
    auto undrawn = std::make_shared<kb::Texture>("Undrawn", 4, 4);
    cache.refresh(undrawn);
    EXPECT_EQ(cache.textureUploads(), 2);
}

}  // namespace

// The game executable opening its window: the window client comes from the
// module the executable loads for a window run, and draws the start-up
// scene into the screenshot the command line asks for.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "frontend/capture/ImageFile.h"
#include "tests/frontend/WindowTestSupport.h"

TEST(ExecutableWindow, TheGameOpensItsWindowThroughTheModule) {
    const auto folder = kbtest::screenshotFolder() / "executable";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const auto shot = folder / "start.png";
    const std::string cmd = std::string("'") + KERBSIDE_EXE + "' --window --frames 30 --verbose --screenshot '" +
                            shot.string() + "' --data-dir '" + (folder / "data").string() + "' 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status)) << out;
    ASSERT_EQ(WEXITSTATUS(status), 0) << out;
    EXPECT_NE(out.find("window module "), std::string::npos) << out;
    EXPECT_NE(out.find("scene 'Startup' on screen"), std::string::npos) << out;

    std::string error;
    auto image = kb::frontend::readPng(shot, error);
    ASSERT_TRUE(image) << error << "\n" << out;
    EXPECT_EQ(image->width, 1280);
    EXPECT_EQ(image->height, 720);
    EXPECT_GT(kbtest::shadesIn(*image, 0, 0, image->width, image->height), 8) << "the start-up card was drawn";
}

// Application requests: the address filter and the shell-free opener, screen
// captures confined to the data folder, frame-rate policy and quality levels.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/app/Application.h"
#include "platform/app/CapturePath.h"
#include "platform/app/UrlOpener.h"
#include "platform/core/Log.h"
#include "tests/support/RuntimeFixture.h"

namespace fs = std::filesystem;

namespace {

/// A private folder that is removed afterwards.
struct ScratchFolder {
    fs::path path;
    ScratchFolder() {
        std::string tmpl = (fs::temp_directory_path() / "kb-app-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, which
        // tmpl.data() gives it. It also creates the folder, so two scratch folders in one test
        // never share a name.
        path = mkdtemp(tmpl.data());
    }
    ~ScratchFolder() {
        // With an error_code, remove_all reports a failure in ec instead of throwing it. An
        // exception that left this destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

struct UrlCase {
    const char* url;
    bool accepted;
};

class UrlFilter : public ::testing::TestWithParam<UrlCase> {};

// Every address gets its own Runtime, so the count of opened addresses is 0 or 1 for that address
// alone. The log check works both ways: a refused address must log an error with "refused" in it,
// and an accepted one must not.
TEST_P(UrlFilter, OnlyWebAndMailAddressesAreOpened) {
    kb::Runtime rt;
    auto& app = rt.get<kb::Application>();
    kb::LogCapture log;
    const auto c = GetParam();
    EXPECT_EQ(app.openURL(c.url), c.accepted);
    EXPECT_EQ(app.openedUrls().size(), c.accepted ? 1u : 0u);
    EXPECT_EQ(log.contains("refused", kb::LogLevel::Error), !c.accepted);
    // Only refused addresses go straight to the opener here. An accepted one would be handed to
    // whatever xdg-open the machine running the tests has on its PATH.
    if (!c.accepted) {
        EXPECT_FALSE(kb::openUrlWithoutShell(c.url)) << "the opener refuses it too";
    }
}

// The accepted cases show that the scheme is matched without regard to case. The refused ones
// cover a scheme with nothing after it, a missing scheme, other schemes, a leading space, a line
// break inside an otherwise good address, and text that a program would read as an option.
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlFilter,
    ::testing::Values(UrlCase{"https://play.example.com/store/apps/details?id=com.kerbside", true},
                      UrlCase{"http://example.com", true}, UrlCase{"HTTPS://EXAMPLE.COM/", true},
                      UrlCase{"mailto:support@example.com", true}, UrlCase{"https://", false},
                      UrlCase{"mailto:", false}, UrlCase{"", false}, UrlCase{"file:///etc/passwd", false},
                      UrlCase{"javascript:alert(1)", false}, UrlCase{"ftp://example.com", false},
                      UrlCase{"--help", false}, UrlCase{" https://example.com", false},
                      UrlCase{"https://example.com/\nrm -rf ~", false}, UrlCase{"example.com", false}));

TEST(UrlOpener, AddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    // A stand-in xdg-open on PATH writes the arguments it was given.
    ScratchFolder bin;
    const fs::path out = bin.path / "args.txt";
    const fs::path pwned = bin.path / "pwned";
    {
        // The inner block closes the stream before the script is used. Until then its text may
        // still sit in the buffer, and Linux refuses to execute a file that is open for writing.
        std::ofstream script(bin.path / "xdg-open");
        // The script prints its argument count and then each argument, with a bar after each, so a
        // single argument x gives "1|x|". It writes to a .tmp name and renames it at the end, so
        // args.txt appears only when it is complete and the wait below cannot read half of it.
        script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '" << out.string()
               << ".tmp' '" << out.string() << "'\n";
    }
    fs::permissions(bin.path / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    // The scratch folder goes first so that its xdg-open is found before an installed one. The old
    // PATH stays behind it because the script itself needs mv.
    setenv("PATH", (bin.path.string() + ":" + oldPath).c_str(), 1);

    // The address holds both forms of command substitution as well as a space and an ampersand. A
    // shell would run touch and create the pwned file, or split the address at the space.
    const std::string url = "https://example.com/?q=$(touch " + pwned.string() + ");`touch " + pwned.string() + "` &x=1";
    const bool started = kb::openUrlWithoutShell(url);
    // PATH is put back before the assertion, because a failed ASSERT leaves the test at once and
    // later tests would then inherit the changed value.
    setenv("PATH", oldPath.c_str(), 1);
    ASSERT_TRUE(started);

    // The opener runs on its own; wait for what it writes (the bound is a safety net).
    for (int i = 0; i < 6000 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out)) << "the opener wrote nothing in 60 s";
    std::ifstream in(out);
    std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(args, "1|" + url + "|");
    EXPECT_FALSE(fs::exists(pwned)) << "nothing in the address was run";
}

struct CaptureCase {
    const char* name;
    bool accepted;
};

class CaptureConfinement : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureConfinement, CapturesStayInsideTheDataFolder) {
    ScratchFolder data;
    ScratchFolder elsewhere;
    // The link lies inside the data folder but leads to a second folder outside it. "link/Image
    // 1.png" therefore looks confined as text and is caught only if links are resolved.
    fs::create_directory_symlink(elsewhere.path, data.path / "link");
    kb::LogCapture log;
    const auto c = GetParam();
    auto path = kb::resolveCapturePath(data.path, c.name);
    ASSERT_EQ(path.has_value(), c.accepted) << c.name;
    if (path) {
        // The base is made canonical first because the temporary folder may itself be reached
        // through a link. A relative form that starts with ".." would mean that the capture lies
        // outside the data folder.
        EXPECT_EQ(path->lexically_relative(fs::weakly_canonical(data.path)).string().substr(0, 2) == "..", false);
        EXPECT_EQ(path->filename(), fs::path(c.name).filename());
    } else {
        EXPECT_TRUE(log.contains("refused", kb::LogLevel::Error));
    }
}

// "shots/../Image 1.png" is refused although it would end up inside the folder, so a ".." part is
// not simply folded away. "shots/" and "." name no file. No shots folder is created here, so a
// subfolder that does not exist yet is no reason to refuse.
INSTANTIATE_TEST_SUITE_P(
    Names, CaptureConfinement,
    ::testing::Values(CaptureCase{"Image 1.png", true}, CaptureCase{"shots/Image 2.png", true},
                      CaptureCase{"./Image 3.png", true}, CaptureCase{"Ünïcode 4.png", true},
                      CaptureCase{"", false}, CaptureCase{"/tmp/Image 1.png", false},
                      CaptureCase{"../Image 1.png", false}, CaptureCase{"shots/../../Image 1.png", false},
                      CaptureCase{"shots/../Image 1.png", false}, CaptureCase{"shots/", false},
                      CaptureCase{".", false}, CaptureCase{"link/Image 1.png", false},
                      CaptureCase{"Image\n1.png", false}));

TEST(Application, CaptureRequestsAreRecordedForTheFrontend) {
    kb::Runtime rt;
    auto& app = rt.get<kb::Application>();
    kb::LogCapture log;
    EXPECT_FALSE(app.captureScreenshot("Image 1.png", 4)) << "no data folder yet";

    ScratchFolder data;
    app.setDataFolder(data.path);
    EXPECT_TRUE(app.captureScreenshot("Image 1.png", 4));
    EXPECT_TRUE(app.captureScreenshot("Image 2.png", 0));
    EXPECT_FALSE(app.captureScreenshot("../Image 3.png", 1));
    // Four requests were made, but the one before the data folder was set and the one with ".."
    // leave no record.
    ASSERT_EQ(app.captureRequests().size(), 2u);
    EXPECT_EQ(app.captureRequests()[0].sizeMultiplier, 4);
    EXPECT_EQ(app.captureRequests()[1].sizeMultiplier, 1) << "a multiplier below 1 is clamped";
    EXPECT_EQ(app.captureRequests()[0].path, fs::weakly_canonical(data.path) / "Image 1.png");
    EXPECT_EQ(app.takePendingCaptures().size(), 2u);
    EXPECT_TRUE(app.takePendingCaptures().empty()) << "each request is handed over once";
    EXPECT_EQ(app.captureRequests().size(), 2u) << "the record keeps them";
}

TEST(Application, QuitFrameRateAndQualityLevels) {
    kb::Runtime rt;
    auto& app = rt.get<kb::Application>();
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(kb::Application::platformName(), "Linux");
    EXPECT_FALSE(kb::Application::version().empty());

    kb::LogCapture log;
    app.setTargetFrameRate(60);
    EXPECT_EQ(app.targetFrameRate(), 60);
    // Values out of range are replaced, not refused: a rate of 0 reads back as -1, and a sync
    // count of 9 as 4.
    app.setTargetFrameRate(0);
    EXPECT_EQ(app.targetFrameRate(), -1);
    app.setVSyncCount(2);
    EXPECT_EQ(app.vSyncCount(), 2);
    app.setVSyncCount(9);
    EXPECT_EQ(app.vSyncCount(), 4);

    // The last index comes from the list itself, so the test does not depend on how many levels
    // there are by default. At least two are needed because level 1 is set next.
    const int last = static_cast<int>(app.qualityNames().size()) - 1;
    ASSERT_GE(last, 1);
    EXPECT_TRUE(app.setQualityLevel(1));
    EXPECT_EQ(app.qualityLevel(), 1);
    const int version = app.qualityVersion();
    EXPECT_FALSE(app.setQualityLevel(-1));
    EXPECT_FALSE(app.setQualityLevel(last + 1));
    EXPECT_EQ(app.qualityLevel(), 1) << "a refused level changes nothing";
    EXPECT_EQ(app.qualityVersion(), version);
    // The capture was already running when level 1 was accepted, so a count of 2 means one line
    // for each refused level and none for the accepted one.
    EXPECT_EQ(log.count("quality level"), 2);
    EXPECT_TRUE(app.setQualityLevel(last));

    // The level stood at the last index of the old list. With two names the highest valid index is
    // 1, so the level must come out as 1.
    app.setQualityNames({"Low", "High"});
    EXPECT_EQ(app.qualityLevel(), 1) << "kept inside a shorter list";
}

}  // namespace

// The command line: a table of good lines and the options they give, and of
// bad lines and the message each is refused with.

#include <gtest/gtest.h>

#include "apps/kerbside/CommandLine.h"

using kerbside::cli::parse;

namespace {

// Pins down how a list of arguments becomes options or a refusal. parse returns a result whose
// ok() tells the two apart, with the values in options and the reason in error. Good lines are
// compared field by field, and bad ones by the exact message, so a changed wording needs a changed
// table.
TEST(CommandLine, GoodLines) {
    // A value may be the next argument or follow an equals sign. The arguments are already split,
    // so the space in the path is part of the value.
    auto o = parse({"--level", "3", "--autoplay", "--seed=42", "--data-dir", "/tmp/k b", "--quiet"}).options;
    EXPECT_EQ(o.level, 3);
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.seed, 42ull);
    EXPECT_EQ(o.dataDir, "/tmp/k b");
    EXPECT_TRUE(o.quiet);

    auto r = parse({"--autoplay", "--levels=0-2", "--headless", "--log", "run.log"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.levelsFirst, 0);
    EXPECT_EQ(r.options.levelsLast, 2);
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.logFile, "run.log");

    r = parse({"--size", "1920x1080", "--fullscreen", "--frames", "30", "--screenshot", "shot.png", "--scene=GamePlay"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.width, 1920);
    EXPECT_EQ(r.options.height, 1080);
    EXPECT_EQ(r.options.frames, 30);
    // The spelling is passed on as typed; the parser does not turn it into another scene name.
    EXPECT_EQ(r.options.scene, "GamePlay");

    EXPECT_TRUE(parse({"--verbose"}).options.verbose);
    auto replay = parse({"--replay", "run.kbreplay", "--verify", "--headless"});
    ASSERT_TRUE(replay.ok()) << replay.error;
    EXPECT_EQ(replay.options.replay, "run.kbreplay");
    EXPECT_TRUE(replay.options.verify);
    // A scripted run may be recorded and given a seed, whereas a replay refuses to be recorded
    // again.
    auto scripted = parse({"--script=menu.kbs", "--record", "run.kbreplay", "--seed", "3"});
    ASSERT_TRUE(scripted.ok()) << scripted.error;
    EXPECT_EQ(scripted.options.script, "menu.kbs");
    EXPECT_EQ(scripted.options.record, "run.kbreplay");
    EXPECT_TRUE(parse({"--stats"}).options.stats);
    EXPECT_FALSE(parse({}).options.stats);
    EXPECT_FALSE(parse({"--stats=1"}).ok());
    EXPECT_TRUE(parse({"-h"}).options.help);
    // Asking for the version does not end the parsing, so a bad option after it is still refused.
    EXPECT_TRUE(parse({"--version", "--bogus-after-version-is-still-an-error"}).ok() == false);
    EXPECT_TRUE(parse({}).ok());
}

TEST(CommandLine, BadLinesAreRefusedWithAMessage) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // Rows with two options mostly test a clash or a missing partner. The reversed range 3-1 comes
    // with --autoplay so that only the range can be at fault, and -1 after --level is taken as its
    // value, not as an unknown option. Sizes are refused at both ends, by 10x10 and by 16385x720.
    const Case cases[] = {
        {{"--fly"}, "unknown option --fly"},
        {{"level"}, "unexpected argument level"},
        {{"--level"}, "option --level needs a value"},
        {{"--level", "-1"}, "bad value for --level: '-1'"},
        {{"--level", "two"}, "bad value for --level: 'two'"},
        {{"--seed", "12x"}, "bad value for --seed: '12x'"},
        {{"--frames=0"}, "bad value for --frames: '0'"},
        {{"--size", "big"}, "bad value for --size: 'big'"},
        {{"--size", "10x10"}, "bad value for --size: '10x10'"},
        {{"--size", "16385x720"}, "bad value for --size: '16385x720'"},
        {{"--quiet", "--verbose"}, "--quiet and --verbose exclude each other"},
        {{"--levels", "3-1", "--autoplay"}, "bad value for --levels: '3-1'"},
        {{"--headless=yes"}, "option --headless takes no value"},
        {{"--headless", "--window"}, "--headless and --window exclude each other"},
        {{"--autoplay"}, "--autoplay needs --level N or --levels A-B"},
        {{"--levels", "0-2"}, "--levels needs --autoplay"},
        {{"--autoplay", "--level", "1", "--levels", "0-2"}, "--level and --levels exclude each other"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window (drop --headless)"},
        {{"--verify"}, "--verify needs --replay FILE"},
        {{"--replay", "r.kbreplay", "--record", "s.kbreplay"}, "--replay plays a recorded run: it takes no --record, --script, --autoplay, --level or --scene"},
        {{"--replay", "r.kbreplay", "--level", "1"}, "--replay plays a recorded run: it takes no --record, --script, --autoplay, --level or --scene"},
        {{"--script", "s.kbs", "--autoplay", "--level", "0"}, "--script excludes --autoplay and --frames"},
        {{"--record"}, "option --record needs a value"},
    };
    for (const auto& c : cases) {
        auto r = parse(c.args);
        // The expected message is printed with a failure because it identifies the row.
        EXPECT_FALSE(r.ok()) << c.message;
        EXPECT_EQ(r.error, c.message);
    }
}

}  // namespace

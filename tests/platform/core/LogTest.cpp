// The log: outside text is escaped on the way in (a table of nasty strings),
// and verbose lines reach every sink but the console only when asked for.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/core/LogEscape.h"

namespace {

using kb::Log;
using kb::LogCapture;
using kb::LogLevel;

TEST(LogEscape, ControlAndBidiCharactersBecomeVisibleEscapes) {
    using namespace std::string_literals;
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"MainMenu", "MainMenu"},
        {"Café Ünter 東京 🚌", "Café Ünter 東京 🚌"},  // ordinary UTF-8 stays
        {"a\nb\r\tc", "a\\x0ab\\x0d\\x09c"},
        {"nul\0after"s, "nul\\x00after"},
        {"\x1b[31mred\x7f", "\\x1b[31mred\\x7f"},
        {"evil\u202Egnp.exe", "evil\\u{202e}gnp.exe"},                 // right-to-left override
        {"\u202A\u202B\u202C\u202D", "\\u{202a}\\u{202b}\\u{202c}\\u{202d}"},
        {"\u2066x\u2067y\u2068z\u2069", "\\u{2066}x\\u{2067}y\\u{2068}z\\u{2069}"},  // isolates
        {"c1\u0085\u009b", "c1\\u{85}\\u{9b}"},                         // C1 controls as UTF-8
        {"\x85\xff raw", "\\x85\\xff raw"},                             // bytes that are not UTF-8
        {"\xc3", "\\xc3"},                                              // a cut sequence
        {"\xc0\xaf", "\\xc0\\xaf"},                                     // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                            // a surrogate
        {"\u2028 and \u200f stay", "\u2028 and \u200f stay"},           // not in the escaped set
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(kb::escapeLogText(c.in), c.out) << c.out;
}

TEST(Log, SinksGetEscapedLinesOfEveryLevel) {
    LogCapture log;
    kb::logVerbose("per frame\nline");
    kb::logError(std::string("scene \0name", 11));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Verbose);
    EXPECT_EQ(log.lines()[0].text, "per frame\\x0aline");
    EXPECT_EQ(log.lines()[1].text, "scene \\x00name");
}

TEST(Log, TheConsoleShowsVerboseLinesOnlyWhenAskedAndQuietKeepsErrors) {
    struct Case {
        bool quiet, verbose;
        bool verboseShown, infoShown, errorShown;
    };
    const Case cases[] = {
        {false, false, false, true, true},
        {false, true, true, true, true},
        {true, false, false, false, true},
        {true, true, false, false, true},  // quiet wins
    };
    for (const auto& c : cases) {
        Log::setQuiet(c.quiet);
        Log::setVerbose(c.verbose);
        testing::internal::CaptureStderr();
        kb::logVerbose("chatter");
        kb::logInfo("news");
        kb::logError("fault");
        const std::string console = testing::internal::GetCapturedStderr();
        EXPECT_EQ(console.find("verbose: chatter") != std::string::npos, c.verboseShown) << console;
        EXPECT_EQ(console.find("news") != std::string::npos, c.infoShown) << console;
        EXPECT_EQ(console.find("error: fault") != std::string::npos, c.errorShown) << console;
    }
    Log::setQuiet(false);
    Log::setVerbose(false);
}

}  // namespace

// Every data file the game reads fails the same way: a copy of the shipped
// data with one fault put in refuses to register anything, with one line that
// names the file and the field. The copy is offered through
// KERBSIDE_CONTENT_DIR, as a player or modder would point the game at it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/QENTGameplaySettings.h"
#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "content/JsonReader.h"
#include "platform/app/Resources.h"
#include "platform/core/Runtime.h"
#include "tests/platform/store/TempFolder.h"

namespace {

namespace fs = std::filesystem;

/// Points the game's content lookup at a folder for one scope.
class ContentDirOverride {
public:
    explicit ContentDirOverride(const fs::path& dir) {
        if (const char* old = std::getenv("KERBSIDE_CONTENT_DIR")) old_ = old;
        setenv("KERBSIDE_CONTENT_DIR", dir.c_str(), 1);
    }
    ~ContentDirOverride() {
        if (old_) setenv("KERBSIDE_CONTENT_DIR", old_->c_str(), 1);
        else unsetenv("KERBSIDE_CONTENT_DIR");
    }
    ContentDirOverride(const ContentDirOverride&) = delete;
    ContentDirOverride& operator=(const ContentDirOverride&) = delete;

private:
    std::optional<std::string> old_;
};

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

constexpr const char* kFolder = "<a folder>";  // the file is replaced by a folder of its name
constexpr const char* kAbsent = "<absent>";    // the file is removed

struct Fault {
    const char* file;
    const char* find;     // the first occurrence is replaced (or kFolder, kAbsent)
    const char* replace;
    const char* message;  // what follows "PATH/FILE: "
};

const Fault kFaults[] = {
    // Numbers too large for any type, where a raw parser would throw.
    {"buses.json", "\"mass\": 9500", "\"mass\": 1e400", "buses[0].mass: number too large: 1e400"},
    {"levels.json", "\"time\": 9000", "\"time\": 1e400", "levels[0].time: number too large: 1e400"},
    {"city.json", "\"roadWidth\": 10", "\"roadWidth\": -1e400", "roadWidth: number too large: -1e400"},
    {"levels.json", "\"cashReward\": 150", "\"cashReward\": 18446744073709551615",
     "levels[0].cashReward: must be between 0 and 1000000"},
    // Misspelt and unknown keys.
    {"levels.json", "\"cashReward\"", "\"cashRewrd\"", "levels[0].cashRewrd: unknown field"},
    {"levels.json", "\"tolerance\": 1.0", "\"tolerence\": 1.0", "levels[0].pickup.tolerence: unknown field"},
    {"city.json", "\"heading\": 0 }", "\"headng\": 0 }", "stops[0].headng: unknown field"},
    {"city.json", "\"seed\": 1907", "\"sead\": 1907", "dressing.sead: unknown field"},
    // Outside text in a message is escaped, so the message stays one plain line.
    {"levels.json", "\"cashReward\"", "\"cash\\nRe\\u202eward\"", "levels[0].cash\\x0aRe\\u202eward: unknown field"},
    // Duplicate keys, where the last would silently win.
    {"levels.json", "\"time\": 9000,", "\"time\": 9000, \"time\": 5,", "levels[0].time: duplicate key"},
    {"city.json", "{ \"name\": \"harbour_south\",", "{ \"name\": \"harbour_south\", \"name\": \"x\",",
     "nodes[0].name: duplicate key"},
    {"buses.json", "\"seats\": 12,", "\"seats\": 12, \"seats\": 60,", "buses[0].seats: duplicate key"},
    {"settings.json", "\"TargetFrameRate\": 60,", "\"TargetFrameRate\": 60, \"TargetFrameRate\": 30,",
     "TargetFrameRate: duplicate key"},
    // Numbers a level or bus sets, out of their bounds.
    {"levels.json", "\"time\": 9000", "\"time\": 5", "levels[0].time: must be between 600 and 216000"},
    {"levels.json", "\"cashReward\": 150", "\"cashReward\": 5000000", "levels[0].cashReward: must be between 0 and 1000000"},
    {"levels.json", "\"passengers\": 3", "\"passengers\": 40", "levels[0].passengers: must be between 1 and 12"},
    {"buses.json", "\"axles\": [3.6, -3.0]", "\"axles\": [-1.0, -3.0]",
     "buses[0].axles[0]: the front axle must lie ahead of the bus's centre"},
    {"buses.json", "\"axles\": [3.6, -3.0]", "\"axles\": [3.6, 1.0]",
     "buses[0].axles[1]: the rear axle must lie behind the bus's centre"},
    // Settings: a fault stops the game like any other file's.
    {"settings.json", "\"TotalLevels\": 15", "\"TotalLevels\": \"five\"", "TotalLevels: expected a whole number"},
    {"settings.json", "\"Products\": [", "\"Products\": [}", "Products[0]: not valid JSON at line"},
    // Whole files.
    {"city.json", kFolder, "", "cannot be read: a folder, not a file"},
    {"levels.json", kAbsent, "", "cannot be read: no such file"},
    {"settings.json", kAbsent, "", "cannot be read: no such file"},
    {"buses.json", "{", "", "top level: not valid JSON at line"},
};

TEST(DataFileFaults, EachFaultNamesFileAndFieldAndRegistersNothing) {
    for (const Fault& f : kFaults) {
        SCOPED_TRACE(std::string(f.file) + ": " + f.find + " -> " + f.replace);
        kbtest::TempFolder dir;
        for (const char* name : {"buses.json", "city.json", "levels.json", "settings.json"})
            fs::copy_file(content::dataDir() / name, dir / name);
        const fs::path target = dir / f.file;
        if (f.find == kFolder) {
            fs::remove(target);
            fs::create_directory(target);
        } else if (f.find == kAbsent) {
            fs::remove(target);
        } else {
            std::string text = readText(target);
            const auto at = text.find(f.find);
            ASSERT_NE(at, std::string::npos) << "the shipped file no longer holds the text this case changes";
            text.replace(at, std::string(f.find).size(), f.replace);
            std::ofstream(target, std::ios::binary | std::ios::trunc) << text;
        }

        ContentDirOverride use(dir.path());
        kb::Runtime rt;
        try {
            content::registerAll(rt);
            ADD_FAILURE() << "accepted";
        } catch (const content::ContentError& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind(target.string() + ": " + f.message, 0), 0u) << msg;
            EXPECT_EQ(msg.find('\n'), std::string::npos) << "one line: " << msg;
        }
        EXPECT_TRUE(rt.scenes().names().empty()) << "a scene was registered from bad data";
        EXPECT_FALSE(rt.get<kb::Resources>().contains(kerbside::QENTGameplaySettings::kResourceName));
    }
}

// The reader on its own: the place of a fault deep in a document, and the
// parser's own errors turned into the same form.
TEST(DataFileFaults, TheReaderNamesThePlaceOfEachTextFault) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"a": [1, {"b": 2, "b": 3}]})", "f.json: a[1].b: duplicate key"},
        {R"({"a": [1, 2, 1e999]})", "f.json: a[2]: number too large: 1e999"},
        {R"({"a": 1} {"b": 2})", "f.json: top level: not valid JSON at line 1, column 10"},
        {"{\n  \"a\": [1,\n  ]\n}", "f.json: a[1]: not valid JSON at line 3, column 3"},
        {"", "f.json: top level: not valid JSON at line 1, column 1"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            content::json::parse(text, "f.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const content::ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(expected, 0), 0u) << e.what();
        }
    }
    // Keys may repeat in different objects, and the document is kept whole.
    const auto doc = content::json::parse(R"({"a": {"k": 1}, "b": [{"k": 2}, {"k": 3}], "k": 4})", "f.json");
    EXPECT_EQ(doc.dump(), R"({"a":{"k":1},"b":[{"k":2},{"k":3}],"k":4})");
}

}  // namespace

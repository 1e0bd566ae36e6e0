// Resources by name: one object per name, unknown names and wrong types, and
// JSON files whose faults are reported with the file and the place.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Resources.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
    int levels = 10;
    int frameRate = 60;
};

// at() throws when "TotalLevels" is absent, and get<int>() throws when it is not a number, so a
// faulty file leaves through an exception that the loader has to turn into a null result. Only
// "TargetFrameRate" may be left out, and then counts as 60.
Settings parseSettings(const nlohmann::json& j) {
    Settings s;
    s.levels = j.at("TotalLevels").get<int>();
    s.frameRate = j.value("TargetFrameRate", 60);
    return s;
}

class ResourcesFixture : public ::testing::Test {
protected:
    kb::Runtime rt;
    // This reference is initialised from rt, so it must stay declared after it. Each test gets a
    // new fixture, and with it a registry without the names of other tests.
    kb::Resources& res = rt.get<kb::Resources>();
    fs::path dir;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kb-res-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path write(const char* name, const char* text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before its path is handed out.
        std::ofstream(dir / name) << text;
        return dir / name;
    }
};

TEST_F(ResourcesFixture, LoadsOnceAndReturnsTheSameObject) {
    int runs = 0;
    res.add<Settings>("GameplaySettings", [&] {
        ++runs;
        return std::make_shared<Settings>(Settings{12, 30});
    });
    auto a = res.load<Settings>("GameplaySettings");
    auto b = res.load<Settings>("GameplaySettings");
    ASSERT_TRUE(a);
    // This compares the pointers and not the contents: both loads must give the very same object.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->levels, 12);
    EXPECT_EQ(runs, 1);
    // Unloading forgets the object but not the loader, so the next load runs it again and the
    // count reaches 2.
    res.unload("GameplaySettings");
    EXPECT_NE(res.load<Settings>("GameplaySettings"), nullptr);
    EXPECT_EQ(runs, 2);
}

TEST_F(ResourcesFixture, UnknownNameWrongTypeAndFailingLoaderGiveNothingAndAnErrorLine) {
    res.add<Settings>("GameplaySettings", [] { return std::make_shared<Settings>(); });
    res.add<Settings>("Broken", []() -> std::shared_ptr<Settings> { throw std::runtime_error("disk on fire"); });
    kb::LogCapture log;
    EXPECT_EQ(res.load<Settings>("GamePlaySettings"), nullptr) << "names are exact";
    EXPECT_TRUE(log.contains("no resource named \"GamePlaySettings\"", kb::LogLevel::Error));
    // The name is known here, but what it holds is a Settings. Asking for another type gives null
    // and an error.
    EXPECT_EQ(res.load<int>("GameplaySettings"), nullptr);
    EXPECT_TRUE(log.contains("not of the type", kb::LogLevel::Error));
    EXPECT_EQ(res.load<Settings>("Broken"), nullptr);
    EXPECT_EQ(res.load<Settings>("Broken"), nullptr);
    EXPECT_EQ(log.count("disk on fire"), 1) << "a failed load is reported once";
    EXPECT_FALSE(res.contains("Nothing"));
}

TEST_F(ResourcesFixture, JsonFilesParseAndTheirFaultsNameTheFileAndPlace) {
    res.addJsonFile<Settings>("Good", write("good.json", R"({"TotalLevels": 15})"), parseSettings);
    res.addJsonFile<Settings>("Bad", write("bad.json", "{\n  \"TotalLevels\": 15,\n  oops\n}"), parseSettings);
    res.addJsonFile<Settings>("Missing", dir / "missing.json", parseSettings);
    res.addJsonFile<Settings>("WrongShape", write("shape.json", R"({"TotalLevels": "many"})"), parseSettings);

    auto good = res.load<Settings>("Good");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->levels, 15);
    EXPECT_EQ(good->frameRate, 60);

    // The capture starts after all four files were registered, so the errors found below come from
    // the loads themselves.
    kb::LogCapture log;
    EXPECT_EQ(res.load<Settings>("Bad"), nullptr);
    EXPECT_TRUE(log.contains("bad.json:3:", kb::LogLevel::Error)) << "line 3 holds the fault";
    EXPECT_EQ(res.load<Settings>("Missing"), nullptr);
    EXPECT_TRUE(log.contains("missing.json", kb::LogLevel::Error));
    // This file is valid JSON. The fault appears only when parseSettings asks for a number and
    // finds text, so the message is checked for the resource name.
    EXPECT_EQ(res.load<Settings>("WrongShape"), nullptr);
    EXPECT_TRUE(log.contains("\"WrongShape\" failed to load", kb::LogLevel::Error));
}

}  // namespace

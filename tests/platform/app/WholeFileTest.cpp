// Whole-file reads: every byte back (zeros and all), an empty file, and the
// two failures callers report apart (no file, and a folder that cannot be read).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/app/WholeFile.h"

namespace fs = std::filesystem;

namespace {

class WholeFileFixture : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kb-whole-XXXXXX").string();
        dir = mkdtemp(tmpl.data());
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& bytes) {
        fs::path p = dir / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }
};

TEST_F(WholeFileFixture, ReadsEveryByteOfFilesOfEverySize) {
    std::string big(300000, '\0');
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 131) % 256);
    for (const std::string& bytes : {std::string(), std::string("{}"), std::string("a\0b\r\n", 5), big}) {
        std::string read = "left over";
        EXPECT_EQ(kb::readWholeFile(write("f.bin", bytes), read), kb::WholeFileRead::Read);
        EXPECT_EQ(read, bytes) << bytes.size() << " bytes";
    }
}

TEST_F(WholeFileFixture, NamesAMissingFileAndAFolderApart) {
    std::string read = "left over";
    EXPECT_EQ(kb::readWholeFile(dir / "absent.json", read), kb::WholeFileRead::Missing);
    EXPECT_TRUE(read.empty());
    // A folder opens as a stream on Linux but cannot be read as a file.
    EXPECT_NE(kb::readWholeFile(dir, read), kb::WholeFileRead::Read);
}

}  // namespace

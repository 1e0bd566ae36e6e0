#pragma once
// Small cities for the city tests: a T junction with a bend and one stop, as
// JSON (for the loader) and written to a private temporary file.

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace citytest {

/// A T junction "mid" with roads west, east and north; the north road bends at
/// "bend" toward "far". One stop in the eastbound lane of mid -> east.
inline nlohmann::json smallCity() {
    return nlohmann::json::parse(R"({
      "roadWidth": 10, "pavementWidth": 4, "cornerRadius": 15, "bendRadius": 40,
      "extent": { "min": [-250, -100], "max": [250, 350] },
      "nodes": [
        { "name": "west",  "position": [-150, 0, 0] },
        { "name": "mid",   "position": [0, 0, 0] },
        { "name": "east",  "position": [150, 0, 0] },
        { "name": "bend",  "position": [0, 0, 150] },
        { "name": "far",   "position": [150, 0, 250] }
      ],
      "segments": [
        { "from": "west", "to": "mid" },
        { "from": "mid",  "to": "east" },
        { "from": "mid",  "to": "bend" },
        { "from": "bend", "to": "far" }
      ],
      "stops": [
        { "name": "Mid Stop", "bayCentre": [75, 0, -3.2], "heading": 90 }
      ]
    })");
}

/// A file in a fresh temporary folder, removed with the object.
class TempFile {
public:
    explicit TempFile(const std::string& name) {
        dir_ = std::filesystem::temp_directory_path() /
               ("kerbside-city-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        std::filesystem::create_directories(dir_);
        path_ = dir_ / name;
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::filesystem::path& write(const std::string& text) {
        std::ofstream(path_) << text;
        return path_;
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static int& counter() {
        static int n = 0;
        return n;
    }
    std::filesystem::path dir_, path_;
};

}  // namespace citytest

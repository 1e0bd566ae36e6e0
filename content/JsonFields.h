#pragma once
// Strict reading of fields from the game's JSON data files (read with
// content/JsonReader.h): a missing field (where one is required), an unknown
// one, a wrong type or a value out of range is a ContentError naming the file
// and the place, "FILE: PATH.TO.FIELD: what is wrong" ("buses.json:
// buses[2].mass: must be between 2000 and 30000").

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/ContentError.h"
#include "platform/math/Math.h"

namespace content::json {

/// Text from a data file made safe for a one-line message: control
/// characters and the bidirectional overrides are written as escapes.
inline std::string printable(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    char buf[12];
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // U+202A..U+202E and U+2066..U+2069 turn the line round on screen.
        if (c == 0xE2 && i + 2 < s.size()) {
            const auto b = static_cast<unsigned char>(s[i + 1]), d = static_cast<unsigned char>(s[i + 2]);
            if ((b == 0x80 && d >= 0xAA && d <= 0xAE) || (b == 0x81 && d >= 0xA6 && d <= 0xA9)) {
                std::snprintf(buf, sizeof buf, "\\u%04x", 0x2000 + (b - 0x80) * 0x40 + (d - 0x80));
                out += buf;
                i += 2;
                continue;
            }
        }
        if (c < 0x20 || c == 0x7F) {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

/// Where in which file a value sits, for messages.
struct Where {
    std::string file;
    std::string path;  ///< "" for the top level

    Where field(const std::string& key) const { return {file, path.empty() ? key : path + "." + key}; }
    Where index(size_t i) const { return {file, path + "[" + std::to_string(i) + "]"}; }
    [[noreturn]] void fail(const std::string& problem) const {
        throw ContentError(printable(file + ": " + (path.empty() ? std::string("top level") : path) + ": " + problem));
    }
};

/// The object at a place (fails unless it is one).
inline const nlohmann::json& object(const nlohmann::json& j, const Where& w) {
    if (!j.is_object()) w.fail("expected an object");
    return j;
}

/// A required member.
inline const nlohmann::json& member(const nlohmann::json& obj, const std::string& key, const Where& w) {
    auto it = obj.find(key);
    if (it == obj.end()) w.field(key).fail("missing");
    return *it;
}

/// An optional member, or nullptr.
inline const nlohmann::json* optional(const nlohmann::json& obj, const std::string& key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

/// "must be between 0.3 and 0.8", numbers written the short way.
inline std::string between(double min, double max) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "must be between %.7g and %.7g", min, max);
    return buf;
}
inline std::string between(int min, int max) {
    return "must be between " + std::to_string(min) + " and " + std::to_string(max);
}

inline int integer(const nlohmann::json& v, const Where& w, int min, int max) {
    if (!v.is_number_integer()) w.fail("expected a whole number");
    // Unsigned values past the signed range must not wrap round into it.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(max))
        w.fail(between(min, max));
    const auto n = v.get<long long>();
    if (n < min || n > max) w.fail(between(min, max));
    return static_cast<int>(n);
}

inline float number(const nlohmann::json& v, const Where& w, float min, float max) {
    if (!v.is_number()) w.fail("expected a number");
    const double d = v.get<double>();
    if (!(d >= min && d <= max)) w.fail(between(min, max));
    return static_cast<float>(d);
}

inline bool boolean(const nlohmann::json& v, const Where& w) {
    if (!v.is_boolean()) w.fail("expected true or false");
    return v.get<bool>();
}

inline std::string text(const nlohmann::json& v, const Where& w, bool allowEmpty = false) {
    if (!v.is_string()) w.fail("expected a text");
    std::string s = v.get<std::string>();
    if (!allowEmpty && s.empty()) w.fail("must not be empty");
    return s;
}

inline const nlohmann::json& array(const nlohmann::json& v, const Where& w, size_t minSize = 0) {
    if (!v.is_array()) w.fail("expected a list");
    if (v.size() < minSize) w.fail("needs at least " + std::to_string(minSize) + " entries");
    return v;
}

/// [x, y, z] within a bound on every component.
inline kb::Vec3 vec3(const nlohmann::json& v, const Where& w, float bound = 1000.f) {
    if (!v.is_array() || v.size() != 3) w.fail("expected [x, y, z]");
    return {number(v[0], w.index(0), -bound, bound), number(v[1], w.index(1), -bound, bound),
            number(v[2], w.index(2), -bound, bound)};
}

/// "#rrggbb" or [r, g, b] in 0..1.
inline kb::Color color(const nlohmann::json& v, const Where& w) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.size() == 7 && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            const unsigned long rgb = std::stoul(s.substr(1), nullptr, 16);
            return kb::Color::rgb8(int((rgb >> 16) & 0xff), int((rgb >> 8) & 0xff), int(rgb & 0xff));
        }
        w.fail("expected a colour \"#rrggbb\"");
    }
    if (!v.is_array() || v.size() != 3) w.fail("expected a colour \"#rrggbb\" or [r, g, b]");
    return kb::Color(number(v[0], w.index(0), 0, 1), number(v[1], w.index(1), 0, 1), number(v[2], w.index(2), 0, 1));
}

/// Rejects members the format does not know (a misspelt key is an error, not a silent default).
inline void onlyKnown(const nlohmann::json& obj, const std::vector<std::string>& known, const Where& w) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const auto& k : known) ok = ok || k == it.key();
        if (!ok) w.field(it.key()).fail("unknown field");
    }
}

}  // namespace content::json

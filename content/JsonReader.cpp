/*
 * Parses JSON text into a document tree and reports what goes wrong as a ContentError. readFile
 * checks that the path names a regular file, reads it whole and hands the text to parse, which
 * drives StrictBuilder through the library's event interface. The builder keeps a stack of open
 * containers: values are stored through the top frame, and path() walks the same stack to say
 * where a fault lies. A callback that returns false ends the parse, and parse then throws the
 * error kept by the builder.
 */
#include "content/JsonReader.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "content/ContentError.h"
#include "content/JsonFields.h"
#include "platform/app/WholeFile.h"

namespace content::json {

namespace {

using Json = nlohmann::json;

// Builds the document event by event, knowing at every moment where in the
// file it is, so that each fault can name its field.
class StrictBuilder : public nlohmann::json_sax<Json> {
public:
    explicit StrictBuilder(std::string_view text) : text_(text) {}

    Json root;
    std::optional<std::string> error;  ///< "PATH: what is wrong" once a fault was met

    bool null() override { return leaf(nullptr); }
    bool boolean(bool v) override { return leaf(v); }
    bool number_integer(number_integer_t v) override { return leaf(v); }
    bool number_unsigned(number_unsigned_t v) override { return leaf(v); }
    bool number_float(number_float_t v, const string_t& written) override {
        if (!std::isfinite(v)) return fail(path(), "number too large: " + written);
        return leaf(v);
    }
    bool string(string_t& v) override { return leaf(std::move(v)); }
    bool binary(binary_t&) override { return fail(path(), "binary values are not JSON text"); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override {
        Frame& top = frames_.back();
        // Set before the duplicate test so that path() already ends in the repeated key. The test
        // needs its own set of keys because place() would simply overwrite the first value.
        top.key = k;
        if (!top.keys.insert(k).second) return fail(path(), "duplicate key");
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::json::exception& ex) override {
        // 406 is the library's number overflow error, and the token is the number as written, such
        // as 1e999.
        if (ex.id == 406) return fail(path(), "number too large: " + token);
        return fail(path(), "not valid JSON at " + lineAndColumn(position) + ": " + reason(ex));
    }

private:
    struct Frame {
        Json* value = nullptr;
        std::string key;            ///< the member being read (objects)
        std::size_t count = 0;      ///< elements finished (arrays)
        std::set<std::string> keys; ///< members seen so far (objects)
    };

    /// Where the next value goes: "buses[2].mass", "" at the top.
    std::string path() const {
        std::string p;
        for (const Frame& f : frames_) {
            if (f.value->is_object()) {
                // A new frame starts with an empty key, so a fault before the first member names
                // the object itself.
                if (f.key.empty()) continue;
                if (!p.empty()) p += '.';
                p += f.key;
            } else {
                p += '[';
                p += std::to_string(f.count);
                p += ']';
            }
        }
        return p;
    }

    bool fail(const std::string& where, const std::string& what) {
        error = (where.empty() ? std::string("top level") : where) + ": " + what;
        return false;
    }

    // Stores a value in the innermost open container, or as the root when none is open, and
    // returns its address in the tree. open() keeps that address so that children are written
    // straight into their final place.
    Json* place(Json value) {
        if (frames_.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& top = frames_.back();
        if (top.value->is_object()) {
            Json& slot = (*top.value)[top.key];
            slot = std::move(value);
            return &slot;
        }
        top.value->push_back(std::move(value));
        return &top.value->back();
    }

    // An open container stays the last element of its parent until it is
    // closed, so the pointers held by the frames stay valid.
    bool leaf(Json value) {
        place(std::move(value));
        finished();
        return true;
    }
    bool open(Json container) {
        Frame f;
        // The frame is pushed only after place(), which takes the top of the stack as the parent.
        f.value = place(std::move(container));
        frames_.push_back(std::move(f));
        return true;
    }
    bool close() {
        // Popped first so that finished() counts the closed container in its parent. In [[7, 8],
        // 9] the inner count reaches 2 and is dropped, the outer one becomes 1, and a fault at 9
        // is reported at [1].
        frames_.pop_back();
        finished();
        return true;
    }
    void finished() {
        if (!frames_.empty() && frames_.back().value->is_array()) ++frames_.back().count;
    }

    std::string lineAndColumn(std::size_t position) const {
        std::size_t line = 1, column = 1;
        const std::size_t upto = std::min(position > 0 ? position - 1 : 0, text_.size());
        for (std::size_t i = 0; i < upto; ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    /// The parser's own words without its "[json.exception...] parse error at ...: " preamble.
    static std::string reason(const nlohmann::json::exception& ex) {
        std::string s = ex.what();
        if (auto close = s.find("] "); s.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            s.erase(0, close + 2);
        if (auto colon = s.find(": "); s.rfind("parse error", 0) == 0 && colon != std::string::npos)
            s.erase(0, colon + 2);
        return s;
    }

    std::string_view text_;
    std::vector<Frame> frames_;
};

}  // namespace

Json parse(std::string_view text, const std::string& fileName) {
    StrictBuilder builder(text);
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const std::exception& e) {  // the parser's own faults, whatever their type
        throw ContentError(printable(fileName + ": top level: not valid JSON: " + e.what()));
    }
    if (!ok || builder.error)
        throw ContentError(printable(fileName + ": " + builder.error.value_or("top level: not valid JSON")));
    // root is a member, so without the move the whole tree would be copied on return.
    return std::move(builder.root);
}

Json readFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) throw ContentError(printable(name + ": cannot be read: no such file"));
    // A folder would also fail the regular-file test below, so it is tested first to get its own
    // message.
    if (std::filesystem::is_directory(status)) throw ContentError(printable(name + ": cannot be read: a folder, not a file"));
    if (!std::filesystem::is_regular_file(status)) throw ContentError(printable(name + ": cannot be read: not a regular file"));
    std::string text;
    if (kb::readWholeFile(file, text) != kb::WholeFileRead::Read)
        throw ContentError(printable(name + ": cannot be read: " + std::strerror(errno)));
    return parse(text, name);
}

}  // namespace content::json

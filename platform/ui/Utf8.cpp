/*
 * Cleans, counts and cuts UTF-8 text by code point. Only sanitize validates, through decode; the
 * other functions just look for bytes that are not continuation bytes, so their results hold only
 * for text that is already valid. A prefix is a view into the caller's buffer and lives no longer
 * than that.
 */
#include "platform/ui/Utf8.h"

namespace kb::utf8 {

namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

/// Decodes one code point at text[i]; returns its byte length, or 0 when the
/// sequence is invalid (bad lead, truncated, overlong, surrogate, > U+10FFFF).
size_t decode(std::string_view text, size_t i, char32_t& out) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t len;
    char32_t cp;
    if (c < 0x80) {
        out = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        len = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        len = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(cc)) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point allowed for each byte length, indexed by that length. C0 80 decodes to
    // 0, below the 0x80 needed for two bytes, so it is refused as overlong.
    static constexpr char32_t kMinForLength[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinForLength[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    out = cp;
    return len;
}

bool isControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

}  // namespace

std::string sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t cp = 0;
        size_t len = decode(text, i, cp);
        if (len == 0) {
            // Skipping a single byte keeps a good character behind a broken lead: E2 41 loses E2
            // but keeps the 41.
            ++i;  // skip one bad byte and resynchronise on the next
            continue;
        }
        if (!isControl(cp)) out.append(text.substr(i, len));
        i += len;
    }
    return out;
}

int length(std::string_view text) {
    int n = 0;
    for (unsigned char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

std::string_view prefix(std::string_view text, int maxCodePoints) {
    if (maxCodePoints <= 0) return text.substr(0, 0);
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(static_cast<unsigned char>(text[i]))) continue;
        // Cutting at the next code point's start keeps the last one whole: with a limit of 1, C3
        // A9 41 is cut at offset 2.
        if (seen == maxCodePoints) return text.substr(0, i);
        ++seen;
    }
    return text;
}

size_t lastCodePointStart(std::string_view text) {
    size_t i = text.size();
    while (i > 0) {
        --i;
        if (!isContinuation(static_cast<unsigned char>(text[i]))) return i;
    }
    return 0;
}

}  // namespace kb::utf8

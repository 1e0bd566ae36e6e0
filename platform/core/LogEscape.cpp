/*
 * Copies text while turning control characters, ill-formed bytes and bidirectional controls into
 * visible escapes. Printable ASCII passes as it is; a byte from 0x80 up goes to a strict UTF-8
 * decoder, whose length and code point decide between keeping the sequence, escaping the code
 * point and escaping a single byte.
 */
#include "platform/core/LogEscape.h"

#include <cstdint>
#include <cstdio>

namespace kb {
namespace {

bool plainAscii(unsigned char c) { return c >= 0x20 && c < 0x7f; }

bool needsEscape(char32_t cp) {
    return (cp >= 0x80 && cp <= 0x9f) || (cp >= 0x202a && cp <= 0x202e) || (cp >= 0x2066 && cp <= 0x2069);
}

/// Length of the well-formed UTF-8 sequence at text[i] and its code point; 0 when ill-formed.
size_t decode(std::string_view text, size_t i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    char32_t min = 0;
    // The lead byte gives the length, and min is the smallest code point that needs it: 0xc3 0xa9
    // gives (3 << 6) | 0x29 = 0xe9, while 0xe0 0x80 0x80 gives 0, below 0x800, and is refused.
    if (lead >= 0xc2 && lead <= 0xdf) length = 2, cp = lead & 0x1f, min = 0x80;
    else if (lead >= 0xe0 && lead <= 0xef) length = 3, cp = lead & 0x0f, min = 0x800;
    else if (lead >= 0xf0 && lead <= 0xf4) length = 4, cp = lead & 0x07, min = 0x10000;
    else return 0;
    if (i + length > text.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3f);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if (cp < min || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff) return 0;
    return length;
}

}  // namespace

std::string escapeLogText(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && plainAscii(static_cast<unsigned char>(text[i]))) ++i;
    if (i == text.size()) return std::string(text);  // the common line: nothing to do

    std::string out(text.substr(0, i));
    out.reserve(text.size() + 16);
    char buf[16];
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (plainAscii(c)) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        char32_t cp = 0;
        const size_t length = c >= 0x80 ? decode(text, i, cp) : 0;
        // Just one byte is consumed, so decoding picks up again at the very next one: a stray 0xe2
        // before '(' becomes \xe2 and the bracket survives.
        if (length == 0) {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            ++i;
        } else if (needsEscape(cp)) {
            std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(cp));
            out += buf;
            i += length;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

}  // namespace kb

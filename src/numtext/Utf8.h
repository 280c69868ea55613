#pragma once
// UTF-8: the form of one separator character, and the walk of a text's code points.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace uc3842::utf8 {

struct EncodedChar {
    char bytes[4] = {};
    unsigned size = 0; // 0: no character (U'\0', a surrogate or beyond U+10FFFF)
};

constexpr EncodedChar Encode(char32_t c) {
    EncodedChar e;
    const auto u = static_cast<std::uint32_t>(c);
    if (u - 1 < 0x7F) { // ASCII but NUL: the usual separators, first
        e.bytes[0] = static_cast<char>(u);
        e.size = 1;
        return e;
    }
    if (u == 0 || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return e;
    if (u < 0x800) {
        e.bytes[0] = static_cast<char>(0xC0 | (u >> 6));
        e.bytes[1] = static_cast<char>(0x80 | (u & 0x3F));
        e.size = 2;
    } else if (u < 0x10000) {
        e.bytes[0] = static_cast<char>(0xE0 | (u >> 12));
        e.bytes[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        e.bytes[2] = static_cast<char>(0x80 | (u & 0x3F));
        e.size = 3;
    } else {
        e.bytes[0] = static_cast<char>(0xF0 | (u >> 18));
        e.bytes[1] = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        e.bytes[2] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        e.bytes[3] = static_cast<char>(0x80 | (u & 0x3F));
        e.size = 4;
    }
    return e;
}

// Appends `c` to a UTF-8 text: U'\0' as a NUL byte, a surrogate or beyond U+10FFFF as nothing.
inline void Append(std::string& text, char32_t c) {
    if (c == 0) text += '\0';
    const EncodedChar e = Encode(c);
    text.append(e.bytes, e.size);
}

// The code point at byte `i` of `text` and the index after it. A byte that starts no well-formed
// sequence (the shortest form, no surrogate, nothing beyond U+10FFFF) stands alone for U+FFFD, as
// Qt's conversion has it.
constexpr std::pair<char32_t, std::size_t> CodePoint(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned lead = byte(i);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    char32_t c = length == 1   ? lead
                 : length == 2 ? lead & 0x1F
                 : length == 3 ? lead & 0x0F
                               : lead & 0x07;
    bool valid = length != 0 && i + length <= text.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        valid = (byte(i + k) & 0xC0) == 0x80;
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    valid = valid && !(length == 3 && c < 0x800) &&
            !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) && !(c >= 0xD800 && c <= 0xDFFF);
    return valid ? std::pair{c, i + length} : std::pair{U'\uFFFD', i + 1};
}

} // namespace uc3842::utf8

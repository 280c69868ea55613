#pragma once
// The UTF-8 form of one separator character.

#include <cstdint>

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

} // namespace uc3842::utf8

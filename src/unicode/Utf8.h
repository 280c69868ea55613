#pragma once
// UTF-8, the one conversion of the program's texts: a separator's bytes, a UTF-16 text's UTF-8
// form and a UTF-8 text read into UTF-16. numtext, the field's rules and the browser edition's
// bridge all convert here, so that a text converts alike wherever it goes.

#include "unicode/Utf16.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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
    if (u == 0 || utf16::IsSurrogate(c) || u > 0x10FFFF) return e;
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

struct DecodedChar {
    char32_t c = 0;
    std::size_t size = 0; // 0: no valid sequence
};

// The character whose UTF-8 sequence starts at `i` (< text.size()), in its shortest form only:
// none for a stray or cut-short sequence, an overlong one, a surrogate or beyond U+10FFFF.
constexpr DecodedChar Decode(std::string_view text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) return {lead, 1};
    std::size_t size = 0;
    std::uint32_t c = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2, c = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3, c = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4, c = lead & 0x07u, least = 0x10000;
    } else {
        return {};
    }
    if (text.size() - i < size) return {};
    for (std::size_t k = 1; k < size; ++k) {
        const auto b = static_cast<unsigned char>(text[i + k]);
        if ((b & 0xC0) != 0x80) return {};
        c = (c << 6) | (b & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || utf16::IsSurrogate(c)) return {};
    return {static_cast<char32_t>(c), size};
}

// The UTF-8 form of a UTF-16 text, NUL included. A lone surrogate is no character: it becomes
// `loneSurrogate`, or, without one, the text has no UTF-8 form.
inline std::optional<std::string> FromUtf16(std::u16string_view text,
                                            std::optional<char> loneSurrogate = std::nullopt) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto [c, next] = utf16::CodePoint(text, i);
        i = next;
        const EncodedChar e = Encode(c);
        if (e.size != 0)
            out.append(e.bytes, e.size);
        else if (c == 0)
            out += '\0';
        else if (loneSurrogate)
            out += *loneSurrogate;
        else
            return std::nullopt;
    }
    return out;
}

// A UTF-8 text in UTF-16; each byte that starts no valid sequence becomes U+FFFD.
inline std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const DecodedChar d = Decode(text, i);
        if (d.size == 0) {
            out += u'\uFFFD';
            ++i;
        } else {
            utf16::Append(out, d.c);
            i += d.size;
        }
    }
    return out;
}

// Appends `c` to a UTF-8 text: U'\0' as a NUL byte, a surrogate or beyond U+10FFFF as nothing.
inline void Append(std::string& text, char32_t c) {
    if (c == 0) text += '\0';
    const EncodedChar e = Encode(c);
    text.append(e.bytes, e.size);
}

// The code point at byte `i` of `text` and the index after it; a byte that starts no valid
// sequence stands alone for U+FFFD, as Qt's conversion has it.
constexpr std::pair<char32_t, std::size_t> CodePoint(std::string_view text, std::size_t i) {
    const DecodedChar d = Decode(text, i);
    return d.size == 0 ? std::pair{U'\uFFFD', i + 1} : std::pair{d.c, i + d.size};
}

} // namespace uc3842::utf8

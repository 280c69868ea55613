#pragma once
// Code points in and out of UTF-16 texts, as the field's rules and the browser edition's bridge
// walk them: a lone surrogate stands for itself, so that no text is changed by being walked.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace uc3842::utf16 {

// The halves of a surrogate pair, and either: code units that stand for no character alone. Every
// test of a code unit or a code point for a surrogate is one of these.
constexpr bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
constexpr bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
constexpr bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The code point at `i` (a lone surrogate stands for itself) and the index after it.
inline std::pair<char32_t, std::size_t> CodePoint(std::u16string_view text, std::size_t i) {
    const char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
        return {0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u), i + 2};
    return {c, i + 1};
}

inline void Append(std::u16string& text, char32_t c) {
    if (c < 0x10000) {
        text += static_cast<char16_t>(c);
    } else {
        text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
}

} // namespace uc3842::utf16

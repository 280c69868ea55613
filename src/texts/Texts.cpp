/*
 * Keeps the texts in an array built at compile time and finds one by its position. FormatText
 * copies a pattern byte by byte, putting arguments in place of its numbered marks.
 */
#include "texts/Texts.h"

#include <array>
#include <cstddef>

namespace uc3842 {

namespace {

constexpr std::array kTexts{
#define UC3842_TEXT_ENTRY(id, text) TextEntry{#id, text},
    UC3842_TEXTS(UC3842_TEXT_ENTRY)
#undef UC3842_TEXT_ENTRY
};

} // namespace

std::string_view UiText(TextId id) {
    return kTexts[static_cast<std::size_t>(id)].text;
}

std::span<const TextEntry> UiTexts() {
    return kTexts;
}

std::string FormatText(TextId id, std::span<const std::string_view> arguments) {
    const std::string_view pattern = UiText(id);
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Wraps to a huge value when `next` is below '1'; the tests of `next` below reject that
        // case.
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < arguments.size()) {
            // What is appended is not scanned again: a file name holding "%2" stays as it is.
            text += arguments[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace uc3842

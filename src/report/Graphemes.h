#pragma once
// Extended grapheme clusters, the characters a reader counts (a letter with its accents, an emoji
// with its modifiers, a flag), by Unicode's rules over the classes of Graphemes.inc. The same
// count on the desktop and in the browser, whatever the toolkit's or the browser's own.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace uc3842 {

// A code point's class for the cluster rules: its Grapheme_Cluster_Break, or
// ExtendedPictographic for an Other that is Extended_Pictographic.
enum class GraphemeClass : std::uint8_t {
    Other,
    CR,
    LF,
    Control,
    Extend,
    ZWJ,
    RegionalIndicator,
    Prepend,
    SpacingMark,
    L,
    V,
    T,
    LV,
    LVT,
    ExtendedPictographic,
    HangulSyllable, // only in the table: LV or LVT by the syllable's place
};

GraphemeClass GraphemeClassOf(char32_t c);

// The Unicode version of the table.
std::string_view GraphemeTableVersion();

// Where each cluster of `text` ends (the last end is text.size()), or the first `limit` of them;
// none for an empty text.
std::vector<std::size_t> GraphemeEnds(std::u32string_view text, std::size_t limit = SIZE_MAX);

} // namespace uc3842

#include "report/Graphemes.h"

#include <algorithm>
#include <initializer_list>

namespace uc3842 {

namespace {

struct GraphemeRange {
    char32_t first;
    char32_t last;
    GraphemeClass klass;
};

using G = GraphemeClass;
#include "report/Graphemes.inc"

// Whether there is a cluster boundary between `before` and `after`. `pictographicZwj`: the text
// up to `after` ends with an Extended_Pictographic, Extends and a ZWJ; `oddRegional`: it ends
// with an odd number of regional indicators.
bool Breaks(G before, G after, bool pictographicZwj, bool oddRegional) {
    const auto in = [](G c, std::initializer_list<G> set) {
        return std::find(set.begin(), set.end(), c) != set.end();
    };
    if (before == G::CR && after == G::LF) return false;
    if (in(before, {G::Control, G::CR, G::LF}) || in(after, {G::Control, G::CR, G::LF}))
        return true;
    if (before == G::L && in(after, {G::L, G::V, G::LV, G::LVT})) return false;
    if (in(before, {G::LV, G::V}) && in(after, {G::V, G::T})) return false;
    if (in(before, {G::LVT, G::T}) && after == G::T) return false;
    if (in(after, {G::Extend, G::ZWJ, G::SpacingMark}) || before == G::Prepend) return false;
    if (pictographicZwj && after == G::ExtendedPictographic) return false;
    return !(oddRegional && after == G::RegionalIndicator);
}

} // namespace

GraphemeClass GraphemeClassOf(char32_t c) {
    // ASCII, most of every message, without the search.
    if (c < 0x7F)
        return c >= 0x20 ? G::Other : c == U'\r' ? G::CR : c == U'\n' ? G::LF : G::Control;
    const auto* range =
        std::upper_bound(std::begin(kGraphemeRanges), std::end(kGraphemeRanges), c,
                         [](char32_t v, const GraphemeRange& r) { return v < r.first; });
    if (range == std::begin(kGraphemeRanges) || c > (--range)->last) return G::Other;
    if (range->klass != G::HangulSyllable) return range->klass;
    // The syllables are composed 28 to a leading and vowel jamo: the first of each has no trail.
    return (c - range->first) % 28 == 0 ? G::LV : G::LVT;
}

std::string_view GraphemeTableVersion() {
    return kGraphemeTableVersion;
}

std::vector<std::size_t> GraphemeEnds(std::u32string_view text, std::size_t limit) {
    std::vector<std::size_t> ends;
    G before = G::Other;
    bool pictographic = false; // the text so far ends with an Extended_Pictographic and Extends
    bool pictographicZwj = false;
    std::size_t regional = 0; // regional indicators at the end of the text so far
    for (std::size_t i = 0; i < text.size(); ++i) {
        const G after = GraphemeClassOf(text[i]);
        if (i > 0 && Breaks(before, after, pictographicZwj, regional % 2 == 1)) {
            ends.push_back(i);
            if (ends.size() == limit) return ends;
        }
        pictographicZwj = pictographic && after == G::ZWJ;
        pictographic = after == G::ExtendedPictographic || (pictographic && after == G::Extend);
        regional = after == G::RegionalIndicator ? regional + 1 : 0;
        before = after;
    }
    if (!text.empty() && ends.size() < limit) ends.push_back(text.size());
    return ends;
}

} // namespace uc3842

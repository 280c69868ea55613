// Grapheme clusters: the table against Unicode's data files and the boundaries against Unicode's
// own test cases, where Debian's unicode-data package has put them.
#include "report/Graphemes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace uc3842 {
namespace {

// Paths are appended directly, so the slash at the end is needed.
const std::string kUnicodeData = "/usr/share/unicode/";

// The ranges of property values of a data file's lines "first[..last] ; value # ...".
template <class Set> bool ReadRanges(const std::string& path, Set set) {
    std::ifstream file(kUnicodeData + path);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line.substr(0, line.find('#')));
        std::string range, semicolon, value;
        // Splits at white space, so the semicolon must stand apart from the range.
        fields >> range >> semicolon >> value;
        const std::size_t dots = range.find("..");
        // Without "..", dots is npos, and substr takes the whole field as a single code point.
        const auto first = static_cast<char32_t>(std::stoul(range.substr(0, dots), nullptr, 16));
        const auto last =
            dots == std::string::npos
                ? first
                : static_cast<char32_t>(std::stoul(range.substr(dots + 2), nullptr, 16));
        for (char32_t c = first; c <= last; ++c) set(c, value);
    }
    // A file that could not be opened fails the first getline without reaching its end, so this is
    // false and the caller skips the test.
    return bool(file.eof());
}

TEST(Graphemes, TableMatchesUnicodeData) {
    using G = GraphemeClass;
    const std::map<std::string, G> kValues = {
        {"CR", G::CR},
        {"LF", G::LF},
        {"Control", G::Control},
        {"Extend", G::Extend},
        {"ZWJ", G::ZWJ},
        {"Regional_Indicator", G::RegionalIndicator},
        {"Prepend", G::Prepend},
        {"SpacingMark", G::SpacingMark},
        {"L", G::L},
        {"V", G::V},
        {"T", G::T},
        {"LV", G::LV},
        {"LVT", G::LVT},
    };
    // Code points named in neither file stay Other.
    std::vector<G> expected(0x110000, G::Other);
    // The emoji file is read second, and only if the first was found. Its Extended_Pictographic
    // replaces the class set before, and its other properties are passed over. A break property
    // missing from kValues makes at() throw, so a new class in the data fails the test instead of
    // going unnoticed.
    const bool found =
        ReadRanges(
            "auxiliary/GraphemeBreakProperty.txt",
            [&](char32_t c, const std::string& value) { expected[c] = kValues.at(value); }) &&
        ReadRanges("emoji/emoji-data.txt", [&](char32_t c, const std::string& value) {
            if (value == "Extended_Pictographic") expected[c] = G::ExtendedPictographic;
        });
    if (!found) GTEST_SKIP() << "no Unicode data in " << kUnicodeData;
    // ASSERT stops at the first difference; a shifted table could otherwise report up to 1114112
    // of them.
    for (char32_t c = 0; c < expected.size(); ++c)
        ASSERT_EQ(GraphemeClassOf(c), expected[c]) << std::hex << "U+" << unsigned(c);
}

// Each line of GraphemeBreakTest.txt: code points with "÷" (a boundary) or "×" (none) between.
TEST(Graphemes, BoundariesMatchUnicodeTests) {
    std::ifstream file(kUnicodeData + "auxiliary/GraphemeBreakTest.txt");
    if (!file) GTEST_SKIP() << "no Unicode data in " << kUnicodeData;
    std::string version;
    for (std::string line; std::getline(file, line);) {
        // The prefix is 20 characters long, and the version is what stands between it and ".txt".
        if (line.starts_with("# GraphemeBreakTest-"))
            version = line.substr(20, line.find(".txt") - 20);
        std::istringstream tokens(line.substr(0, line.find('#')));
        std::u32string text;
        std::vector<std::size_t> ends;
        for (std::string token; tokens >> token;) {
            // The mark at the start of a line comes before any character and ends no cluster,
            // hence the test for an empty text. "÷ 0061 × 0308 ÷ 0062 ÷" gives three characters
            // and the ends 2 and 3.
            if (token == "\xC3\xB7") { // ÷
                if (!text.empty()) ends.push_back(text.size());
            } else if (token != "\xC3\x97") { // ×
                text += static_cast<char32_t>(std::stoul(token, nullptr, 16));
            }
        }
        // Lines that hold only a comment leave no text and are passed over.
        if (!text.empty()) {
            EXPECT_EQ(GraphemeEnds(text), ends) << line;
        }
    }
    // Another version of the data: run scripts/gen-graphemes.py.
    EXPECT_EQ(version, GraphemeTableVersion());
}

} // namespace
} // namespace uc3842

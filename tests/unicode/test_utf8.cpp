#include "unicode/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace uc3842::utf8 {
namespace {

using namespace std::string_view_literals;

std::string Codes(std::u16string_view text) {
    std::string codes;
    for (const char16_t c : text) codes += std::to_string(static_cast<unsigned>(c)) + " ";
    return codes;
}

TEST(Utf8Test, FromUtf16KeepsEveryCharacterAndALoneSurrogateNeverPassesSilently) {
    struct Case {
        std::u16string_view text;
        std::optional<char> loneSurrogate;
        std::optional<std::string_view> expected;
    };
    const Case cases[] = {
        {u"1,5", std::nullopt, "1,5"sv},
        {u"\u0159\U0001F600", std::nullopt, "\xc5\x99\xf0\x9f\x98\x80"sv},
        {u"1\0"
         u"2"sv,
         std::nullopt,
         "1\0"
         "2"sv}, // NUL is a character of the text
        {u"1\xD800"
         u"2",
         std::nullopt, std::nullopt}, // no text of characters: no UTF-8 form
        {u"1\xD800"
         u"2",
         '?', "1?2"sv},                 // as the desktop's fields convert it
        {u"\xDC00\xD800", '?', "??"sv}, // halves in the wrong order: two lone ones
        {u"", std::nullopt, ""sv},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Codes(c.text));
        EXPECT_EQ(FromUtf16(c.text, c.loneSurrogate), c.expected);
    }
}

TEST(Utf8Test, ToUtf16ReadsShortestFormsAndMarksEveryOtherByte) {
    struct Case {
        std::string_view text;
        std::u16string_view expected;
    };
    const Case cases[] = {
        {"1,5", u"1,5"},
        {"\xc5\x99", u"\u0159"},
        {"\xf0\x9f\x98\x80", u"\U0001F600"}, // a surrogate pair
        {"1\0"
         "2"sv,
         u"1\0"
         u"2"sv},
        {"\x80", u"\uFFFD"},                               // a stray continuation byte
        {"\xc0\xae", u"\uFFFD\uFFFD"},                     // overlong
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"},           // a surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\xe2\x82"
         "1",
         u"\uFFFD\uFFFD"
         u"1"}, // cut short: what follows is read again
        {"\xff"
         "a",
         u"\uFFFD"
         u"a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(Codes(ToUtf16(c.text)), Codes(c.expected));
    }
}

} // namespace
} // namespace uc3842::utf8

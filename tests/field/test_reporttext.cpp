// The error report's text: the full stop rule, and how a long message is shortened without
// splitting a character, on the cases shared with the browser edition's tests and on bytes that
// are no UTF-8.
#include "field/ReportText.h"

#include "support/SharedCases.h"

#include <gtest/gtest.h>

#include <string>

namespace uc3842 {
namespace {

TEST(ReportText, SharedCases) {
    for (const auto& row : test::SharedCases("report")) {
        const std::string message = test::Utf8(row.at(0));
        SCOPED_TRACE(message.substr(0, 80));
        EXPECT_EQ(ReportText(message), test::Utf8(row.at(1)));
    }
}

// Each byte that starts no UTF-8 sequence shows as U+FFFD, and the window's cut moves at most to
// the next code point, so a long run of such bytes is still shown by its ends.
TEST(ReportText, BytesThatAreNoUtf8) {
    const std::string kBad = "\xEF\xBF\xBD"; // U+FFFD
    const auto repeated = [](const std::string& unit, std::size_t count) {
        std::string text;
        while (count-- > 0) text += unit;
        return text;
    };
    const std::pair<std::string, std::string> cases[] = {
        {"\xFF", kBad + "."},
        {"ab\xE2\x82", "ab" + kBad + kBad + "."},
        {"\xE2\x82"
         "a",
         kBad + kBad + "a."},
        {"\xED\xA0\x80x", repeated(kBad, 3) + "x."},   // a surrogate
        {"\xC0\xAF", kBad + kBad + "."},               // not the shortest form
        {"\xF4\x90\x80\x80", repeated(kBad, 4) + "."}, // beyond U+10FFFF
        {std::string("1\0"
                     "2",
                     3),
         std::string("1\0"
                     "2.",
                     4)},
        {std::string(10'000'000, '\x80'),
         repeated(kBad, 150) + "\u2026" + repeated(kBad, 149) + "."},
        {std::string(10'000'000, '\xF0'),
         repeated(kBad, 150) + "\u2026" + repeated(kBad, 149) + "."},
    };
    for (const auto& [message, shown] : cases) {
        SCOPED_TRACE(message.substr(0, 20));
        EXPECT_EQ(ReportText(message), shown);
    }
}

} // namespace
} // namespace uc3842

// The error report's text: the full stop rule, and how a long message is shortened without
// splitting a character, on the cases shared with the browser edition's tests and on bytes that
// are no UTF-8.
#include "report/ReportText.h"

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
         "1\u24002."}, // a NUL as its mark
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

// The windows of a long message are cut between code points as the whole message has them, so a
// window of few long characters shows each of them whole, and a byte that is no UTF-8 as U+FFFD.
TEST(ReportText, WindowsAreCutBetweenCodePoints) {
    const std::string emoji = "\xF0\x9F\x98\x80", bad = "\xEF\xBF\xBD"; // U+1F600, U+FFFD
    const auto accented = [](std::size_t marks) { // one character of 1 + 2 * marks bytes
        std::string text = "e";
        for (std::size_t i = 0; i < marks; ++i) text += "\xCC\x81";
        return text;
    };
    const std::string ys(10'000, 'y'), head = std::string(150, 'y') + "\u2026";
    const std::string tail = "\u2026" + std::string(149, 'y') + ".";
    static_assert(kReportWindow == 4800);
    const std::pair<std::string, std::string> cases[] = {
        // the head window ends inside the emoji, or on a stray byte just after it
        {accented(2398) + "x" + emoji + ys, accented(2398) + "x" + tail},
        {accented(2397) + "x" + emoji + "\x80" + ys, accented(2397) + "x" + emoji + tail},
        // the tail window starts inside the emoji, or on a stray byte just after it
        {ys + emoji + accented(2398) + "z", head + accented(2398) + "z."},
        {ys + emoji + "\x80" + accented(2399), head + bad + accented(2399) + "."},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) // texts of 4800 bytes: not printed
        EXPECT_TRUE(ReportText(cases[k].first) == cases[k].second) << "case " << k;
}

} // namespace
} // namespace uc3842

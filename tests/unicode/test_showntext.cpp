// How a text is shown in a field, the error report and the printed sheet: each character that a
// toolkit would drop, blank or break a line at as its mark, one code unit for one, so that every
// position in the shown text is the same position in the text.
#include "unicode/ShownText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace uc3842 {
namespace {

TEST(ShownText, EachKindOfCharacterThatCannotShowAsItIsShowsAsItsMark) {
    const struct {
        const char* what;
        std::u16string text;
        std::u16string shown;
    } cases[] = {
        {"ordinary characters as they are", u"1 234,5 é€\u00A0\u202F\uFFFD\u2400",
         u"1 234,5 é€\u00A0\u202F\uFFFD\u2400"},
        {"line feed, carriage return, tab", u"1\n2\r3\t4", u"1\u240A2\u240D3\u24094"},
        {"NUL and the other C0 controls", std::u16string(u"\0\x01\x1B\x1F", 4),
         u"\u2400\u2401\u241B\u241F"},
        {"DEL", u"\x7F", u"\u2421"},
        {"C1 controls", u"\x80\x85\x9F", u"\uFFFD\uFFFD\uFFFD"},
        {"line and paragraph separators", u"\u2028\u2029", u"\u2424\u2424"},
        {"object replacement", u"\uFFFC", u"\uFFFD"},
        {"lone surrogates", std::u16string{u'1', u'\xD800', u'2', u'\xDC00'}, u"1\uFFFD2\uFFFD"},
        {"a pair as it is", u"\U0001D7D9\U0001F600", u"\U0001D7D9\U0001F600"},
        {"a high surrogate before a pair",
         std::u16string{u'\xD800', u'\xD83D', u'\xDE00', u'\xDC00'}, u"\uFFFD\U0001F600\uFFFD"},
        {"empty", u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShownText(c.text), c.shown);
    }
}

// Over many random texts of every kind of code unit: the shown text is as long as the text; each
// code unit is itself unless it shows as a mark, a surrogate pair stays whole; and nothing shown
// is a character that would not show as itself.
TEST(ShownText, EveryPositionIsThePositionInTheText) {
    std::mt19937 random(32);
    const char16_t kUnits[] = {u'0',      u'\n',     u'\r',     u'\t',     u'\0',
                               u'\x7F',   u'\x85',   u'\u2028', u'\xD800', u'\xDBFF',
                               u'\xDC00', u'\xDFFF', u'\uFFFC', u'\u2424'};
    for (int run = 0; run < 20000; ++run) {
        std::u16string text(random() % 12, u'\0');
        for (char16_t& unit : text)
            unit = random() % 2 ? kUnits[random() % std::size(kUnits)]
                                : static_cast<char16_t>(random() % 0x10000);
        const std::u16string shown = ShownText(text);
        ASSERT_EQ(shown.size(), text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char16_t c = text[i];
            const auto isHigh = [](char16_t u) { return u >= 0xD800 && u <= 0xDBFF; };
            const auto isLow = [](char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
            const bool high = isHigh(c), low = isLow(c);
            // A high surrogate is never the second half of a pair: each one before a low pairs.
            const bool paired = (high && i + 1 < text.size() && isLow(text[i + 1])) ||
                                (low && i > 0 && isHigh(text[i - 1]));
            const char16_t expected = paired          ? c
                                      : (high || low) ? u'\uFFFD'
                                                      : static_cast<char16_t>(ShownCharacter(c));
            EXPECT_EQ(shown[i], expected);
            if (!paired) {
                EXPECT_EQ(ShownCharacter(shown[i]), shown[i]);
            }
        }
    }
}

} // namespace
} // namespace uc3842

/*
 * Checks ParseFieldNumber, which reads a text with the decimal separator of NumberSettings into an
 * 80-bit extended value and throws EConvertError for a text it cannot read. Tables of readable and
 * unreadable texts run under several separator pairs after test::ForReading has rewritten them.
 * SameNumber asks for the exact value, Near allows for rounded powers of ten, and Fails checks the
 * exception together with its message. Further tests set the separators through Use and cover
 * exponent limits, very long texts, allocations and, without MPFR, the x87 control word.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace uc3842 {
namespace {

using namespace std::string_view_literals;

// Same value, sign of zero included.
// The expected literal is the nearest long double, which where it is wider than the extended
// format rounds to the extended value nearest to the decimal.
::testing::AssertionResult SameNumber(Float80 read, long double expected) {
    if (read == Float80(expected)) return ::testing::AssertionSuccess();
    const auto actual = static_cast<long double>(read);
    // Both numbers are printed as doubles, so two that differ only in the last extended bits can
    // look the same here.
    return ::testing::AssertionFailure()
           << "read " << static_cast<double>(actual) << " (sign " << std::signbit(actual)
           << "), expected " << static_cast<double>(expected);
}

std::string Message(std::string_view text) {
    // Built from the view with its length, so NUL bytes inside the text are kept.
    return "'" + std::string(text) + "' is not a valid floating point value";
}

// The text fails, and the message names it whole.
::testing::AssertionResult Fails(std::string_view text) {
    try {
        const auto v = static_cast<long double>(ParseFieldNumber(text, NumberSettings));
        return ::testing::AssertionFailure() << "read as " << static_cast<double>(v);
    } catch (const EConvertError& e) {
        // Message() and not what(), since a C string would end at the first NUL of the text.
        // Exceptions not derived from EConvertError pass through and fail the test.
        if (e.Message() != Message(text))
            return ::testing::AssertionFailure() << "message \"" << e.what() << "\"";
        return ::testing::AssertionSuccess();
    }
}

struct ReadCase {
    std::string_view text; // for "," as decimal separator
    long double value;
};

// Spaces may stand at both ends. Digits may be missing on either side of the separator, or on
// both, which reads as zero, and an exponent mark without digits counts as exponent 0. From 2^64
// on, neighbouring extended values are 2 apart: 2^64 + 1 lies between 2^64 and 2^64 + 2 and goes
// to the first, 2^64 + 3 goes up to 2^64 + 4.
const ReadCase kReadable[] = {
    {" 12,5 ", 12.5L},
    {"1,5e3", 1500.0L},
    {"1,5E-3", 0.0015L},
    {"-,5", -0.5L},
    {"+7", 7.0L},
    {"007", 7.0L},
    {"1e", 1.0L},
    {"1E+", 1.0L},
    {"1e-", 1.0L},
    {"1e+0000002", 100.0L},
    {"1e0002", 100.0L},
    {",", 0.0L},
    {",e5", 0.0L},
    {"5,", 5.0L},
    {"-0", -0.0L},
    {"-,", -0.0L},
    {"-0e-999", -0.0L},
    {"   7640", 7640.0L},
    {"2,5   ", 2.5L},
    {"0,001", 0.001L},
    {"0,1", 0.1L},
    {"123456789,123456789", 123456789.123456789L},
    {"-14", -14.0L},
    {"18446744073709551615", 18446744073709551615.0L},
    {"18446744073709551616", 0x1p64L},
    {"18446744073709551617", 0x1p64L},     // halfway: to even
    {"18446744073709551619", 0x1p64L + 4}, // halfway: to even
};

// Spaces inside a number, tabs, line ends and no-break spaces are refused, as is a bare exponent.
// "1,19e4932" is just over the largest extended value, about 1,1897e4932. Entries with a NUL need
// the sv suffix, or their length would end there. "\0001" is a NUL and the digit 1, as an octal
// escape takes three digits at most; a hex escape takes every hex digit that follows, hence the
// split literal at the end.
const std::string_view kUnreadable[] = {
    "",
    " ",
    "-",
    "+",
    "- 5",
    "+-5",
    "--5",
    "5-",
    "1.5",
    "1 000",
    "12a",
    "1,5,3",
    "1 e5",
    "e5",
    "E5",
    "1e5000",
    "1e0005000",
    "1e4999",
    "1e49999",
    "1ee5",
    "1e5e5",
    "1e5,5",
    "1e 5",
    "\t1",
    "1\n",
    "1\xc2\xa0",
    "0x10",
    "inf",
    "nan",
    ",,",
    "1,19e4932",
    "\0"sv,
    "1\0"sv,
    "\0001"sv,
    "1\xff",
    "\xc3\x28",
    "1\xe2\x82",
    "\xef\xbb\xbf"
    "1",
};

class ParseFieldNumberTest : public test::SeparatorsTest {};

TEST_P(ParseFieldNumberTest, ReadsNumbers) {
    for (const ReadCase& c : kReadable) {
        const std::string text = test::ForReading(c.text, GetParam());
        SCOPED_TRACE("\"" + text + "\"");
        // Catching here lets the loop go on with the next row after a text is wrongly refused.
        try {
            EXPECT_TRUE(SameNumber(ParseFieldNumber(text, NumberSettings), c.value));
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST_P(ParseFieldNumberTest, RejectsTextsThatAreNoNumbers) {
    for (std::string_view raw : kUnreadable) {
        const std::string text = test::ForReading(raw, GetParam());
        // PrintToString escapes control bytes, which would garble the trace if printed raw.
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_TRUE(Fails(text));
    }
}

// Thousands separators are written by FormatFieldNumber but not read back: "1 234" is refused even
// where " " is the separator in force.
TEST_P(ParseFieldNumberTest, TheOtherSeparatorIsNoNumber) {
    const bool comma = GetParam().decimal == U',';
    EXPECT_TRUE(Fails(comma ? "2.5" : "2,5"));
    EXPECT_TRUE(Fails(comma ? "1 234" : "1,234"));
    EXPECT_TRUE(SameNumber(ParseFieldNumber(comma ? "2,5" : "2.5", NumberSettings), 2.5L));
}

INSTANTIATE_TEST_SUITE_P(Separators, ParseFieldNumberTest, test::kSeparatorPairs,
                         test::SeparatorsName);

using ParseFieldNumberDetailTest = test::NumberSettingsTest;

TEST_F(ParseFieldNumberDetailTest, MessagesNameTheWholeText) {
    struct Case {
        std::string_view text;
        const char* message;
    };
    const Case cases[] = {
        {"1.5", "'1.5' is not a valid floating point value"},
        {" ", "' ' is not a valid floating point value"},
        {"", "'' is not a valid floating point value"},
        {"  -  ", "'  -  ' is not a valid floating point value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            (void)ParseFieldNumber(c.text, NumberSettings);
            ADD_FAILURE() << "read";
        } catch (const Exception& e) {
            // Caught as Exception, so this also holds EConvertError to that base class. The texts
            // of this table have no NUL, so comparing C strings is enough.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Bytes as they are, NUL and invalid UTF-8 included.
    const std::string_view odd = "1\0\xff\xc3 x"sv;
    try {
        (void)ParseFieldNumber(odd, NumberSettings);
        ADD_FAILURE() << "read";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), Message(odd));
    }
}

// Beyond 10^27 the factors are rounded, and so is every product: close, not always nearest.
::testing::AssertionResult Near(Float80 read, long double expected) {
    const auto actual = static_cast<long double>(read);
    // A relative error of 2^-61 is four to eight units in the last place of a 64-bit significand.
    // An expected zero would need an exact zero.
    if (std::fabs(actual - expected) <= std::fabs(expected) * 0x1p-61L)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "read " << static_cast<double>(actual);
}

TEST_F(ParseFieldNumberDetailTest, LargeAndSmallExponents) {
    EXPECT_TRUE(Near(ParseFieldNumber("1e400", NumberSettings), 1e400L));
    EXPECT_TRUE(Near(ParseFieldNumber("1e499", NumberSettings), 1e499L));
    EXPECT_TRUE(Near(ParseFieldNumber("1e500", NumberSettings), 1e500L));
    EXPECT_TRUE(Near(ParseFieldNumber("-1,18e4932", NumberSettings), -1.18e4932L));
    EXPECT_TRUE(Near(ParseFieldNumber("1e-400", NumberSettings), 1e-400L));
    EXPECT_TRUE(Near(ParseFieldNumber("12345e-4000", NumberSettings), 12345e-4000L));
}

// The two ends of the range differ: a result too large makes the text fail, one too small reads as
// zero. Leading zeros of the exponent do not count, so "1e00000499" is 1e499.
TEST_F(ParseFieldNumberDetailTest, TheExponentStopsAt500) {
    EXPECT_TRUE(Near(ParseFieldNumber("1e999", NumberSettings), 1e999L));
    EXPECT_GT(static_cast<long double>(ParseFieldNumber("1e-999", NumberSettings)), 0.0L);
    EXPECT_TRUE(Near(ParseFieldNumber("1e00000499", NumberSettings), 1e499L));
    EXPECT_TRUE(Fails("1e9999"));
    EXPECT_TRUE(Fails("1e5000"));
    EXPECT_TRUE(
        SameNumber(ParseFieldNumber("1e-4999", NumberSettings), 0.0L)); // below the subnormals
    EXPECT_GT(static_cast<long double>(ParseFieldNumber("1e-4940", NumberSettings)),
              0.0L); // subnormal
}

TEST_F(ParseFieldNumberDetailTest, MantissaRoundsAtEveryStepPast64Bits) {
    const std::string_view digits = "12345678901234567890123456789";
    Extended expected = 0;
    // Repeats the multiply-and-add digit by digit, with a rounding at each operation. The first 20
    // digits, 12345678901234567890, still fit below 2^64; from the 21st on the errors add up. A
    // single rounding of the whole decimal could give another last bit, so a change in the order
    // of the steps can break this test.
    for (char c : digits) expected = expected * 10 + (c - '0');
    EXPECT_EQ(ParseFieldNumber(digits, NumberSettings), expected.Value());
}

TEST_F(ParseFieldNumberDetailTest, StoringAsDoubleOverflowsOrUnderflows) {
    // Reading succeeds in the first two cases, since 1e400 and 1e-400 fit the extended format.
    // Only the step to double fails: too large throws, too small becomes 0 without an exception.
    EXPECT_THROW((void)StoreDouble(ParseFieldNumber("1e400", NumberSettings)), EOverflow);
    EXPECT_EQ(StoreDouble(ParseFieldNumber("1e-400", NumberSettings)), 0.0);
    EXPECT_EQ(StoreDouble(ParseFieldNumber("-2,5", NumberSettings)), -2.5);
}

TEST_F(ParseFieldNumberDetailTest, LongTexts) {
    const std::size_t mega = 1 << 20;
    const std::string ones(mega, '1');
    EXPECT_TRUE(Fails(ones)); // the mantissa overflows long before its end
    // Zeros leave the mantissa at 0 however many there are, so length alone is no reason to refuse
    // a text.
    EXPECT_TRUE(SameNumber(ParseFieldNumber(std::string(mega, '0'), NumberSettings), 0.0L));
    EXPECT_TRUE(
        SameNumber(ParseFieldNumber(std::string(mega, '0') + "7e-3", NumberSettings), 0.007L));
    EXPECT_TRUE(
        SameNumber(ParseFieldNumber("0," + std::string(mega, '0') + "1", NumberSettings), 0.0L));
    EXPECT_TRUE(SameNumber(
        ParseFieldNumber(std::string(mega, ' ') + "-5" + std::string(mega, ' '), NumberSettings),
        -5.0L));
    EXPECT_TRUE(Fails(std::string(mega, ' ')));
    // The value is only about 0.11, yet the text fails: digits after the separator go into the
    // same mantissa as those before it, and it overflows.
    EXPECT_TRUE(Fails("," + ones));
    EXPECT_TRUE(Fails(std::string(mega, '-')));
    EXPECT_TRUE(Fails("1" + std::string(mega, 'e')));
    // As many digits as the range allows, and one more mantissa digit than that.
    EXPECT_TRUE(Near(ParseFieldNumber("1," + std::string(4000, '0'), NumberSettings), 1.0L));
    EXPECT_TRUE(Fails("1," + std::string(5000, '0')));
    // Arbitrary bytes.
    std::string noise(mega, '\0');
    unsigned state = 12345;
    for (char& c : noise) {
        // Unsigned arithmetic wraps by definition, and the fixed start gives the same bytes on
        // each run. The top byte is taken because the low bits of such a generator repeat after
        // short periods.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    EXPECT_TRUE(Fails(noise));
}

TEST_F(ParseFieldNumberDetailTest, NoDecimalSeparatorMatchesNothing) {
    Use(U'\0', U' ');
    EXPECT_TRUE(SameNumber(ParseFieldNumber("15", NumberSettings), 15.0L));
    EXPECT_TRUE(SameNumber(ParseFieldNumber(" -15e2 ", NumberSettings), -1500.0L));
    // Without a separator, a NUL byte in the text must not pass for one. The literal is split
    // because "\05" would be a single octal escape.
    EXPECT_TRUE(Fails("1\0"
                      "5"sv));
    EXPECT_TRUE(Fails("1\0"sv));
    EXPECT_TRUE(Fails("\0"sv));
    EXPECT_TRUE(Fails("1,5"));
    EXPECT_TRUE(Fails("1.5"));
    Use(static_cast<char32_t>(0xD800), U' '); // no character either
    // These three bytes are what encoding the surrogate 0xD800 like an ordinary character would
    // give; they must not match either.
    EXPECT_TRUE(Fails("1\xed\xa0\x80"
                      "5"));
    EXPECT_TRUE(SameNumber(ParseFieldNumber("15", NumberSettings), 15.0L));
}

TEST_F(ParseFieldNumberDetailTest, MultiByteDecimalSeparators) {
    struct Case {
        char32_t separator;
        std::string_view encoded;
    };
    const Case cases[] = {{U'\u00B7', "\xc2\xb7"},
                          {U'\u066B', "\xd9\xab"},
                          {U'\u2396', "\xe2\x8e\x96"},
                          {U'\U0001F4A0', "\xf0\x9f\x92\xa0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.encoded));
        Use(c.separator, U' ');
        const std::string sep(c.encoded);
        EXPECT_TRUE(SameNumber(ParseFieldNumber("1" + sep + "5", NumberSettings), 1.5L));
        EXPECT_TRUE(SameNumber(ParseFieldNumber("-" + sep + "25e1", NumberSettings), -2.5L));
        EXPECT_TRUE(SameNumber(ParseFieldNumber(sep, NumberSettings), 0.0L));
        EXPECT_TRUE(SameNumber(ParseFieldNumber("7" + sep, NumberSettings), 7.0L));
        // The separator has to match in full: its bytes without the last one, or without the first
        // one below, are no separator.
        EXPECT_TRUE(Fails("1" + sep.substr(0, sep.size() - 1) + "5")); // cut short
        EXPECT_TRUE(Fails("1" + sep.substr(0, sep.size() - 1)));
        EXPECT_TRUE(Fails("1" + sep.substr(1)));
        EXPECT_TRUE(Fails("1.5"));
        EXPECT_TRUE(Fails("1,5"));
    }
}

TEST_F(ParseFieldNumberDetailTest, AllocatesNothingOnSuccess) {
    // Built before the count is taken, so its own memory does not show. Over 200000 characters
    // long, it would reveal any copy of the text.
    const std::string longText = std::string(100000, ' ') + std::string(100000, '0') + "1,5";
    const long before = test::AllocationCount();
    long double sum = 0;
    for (std::string_view text : {"7640"sv, "2,5"sv, "0,001"sv, "-14"sv, "123456,789"sv,
                                  "12345678901234567890123"sv, "1e-400"sv, ","sv})
        sum += static_cast<long double>(ParseFieldNumber(text, NumberSettings));
    sum += static_cast<long double>(ParseFieldNumber(longText, NumberSettings));
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_GT(sum, 0.0L);
}

#if !defined(UC3842_ARITHMETIC_MPFR)
// The unit's control word and flags are as they were, whatever the text and outcome.
TEST_F(ParseFieldNumberDetailTest, LeavesTheUnitAsFound) {
    struct State {
        const char* what;
        std::uint16_t controlWord;
        bool raiseFlags;
    };
    // Pending flags are paired only with control words that mask every exception; an unmasked one
    // would trap at once.
    const State states[] = {
        {"arithmetic settings", 0x037F, false},
        {"arithmetic settings, flags pending", 0x037F, true},
        {"round towards zero, 53-bit precision", 0x0E7F, false},
        {"round up, flags pending", 0x0B7F, true},
        {"invalid, zero-divide and overflow unmasked", 0x0372, false},
    };
    // Successes and failures are mixed on purpose, so the way out by exception has to restore the
    // unit as well. "1e4999" leaves the extended range, which matters most with overflow unmasked.
    const std::string_view texts[] = {
        "7640", "0,001", "1e-4940", "1e4999", "12a", "1e400", "123456789012345678901234567890"};
    for (const State& s : states) {
        for (std::string_view text : texts) {
            SCOPED_TRACE(std::string(s.what) + ": " + std::string(text));
            test::ExpectLeavesTheUnitAsFound(s.controlWord, s.raiseFlags, [&] {
                try {
                    (void)ParseFieldNumber(text, NumberSettings);
                } catch (const EConvertError&) {
                }
            });
        }
    }
}

TEST_F(ParseFieldNumberDetailTest, ReadsUnderThePrecisionInForce) {
    // Unlike FormatFieldNumber, which gives the same texts under the control words tried, reading
    // follows the precision in force: "0,1" comes out as the double 0.1.
    x87::LoadControlWord(0x027F); // 53-bit precision
    const Float80 tenth = ParseFieldNumber("0,1", NumberSettings);
    // Has to come before the checks, or the second reading would still be limited to 53 bits.
    SetArithmeticSettings();
    EXPECT_EQ(tenth, Float80(0.1));
    EXPECT_EQ(ParseFieldNumber("0,1", NumberSettings), Float80(0.1L));
}
#endif

} // namespace
} // namespace uc3842

/*
 * Checks FormatFieldNumber, which turns an 80-bit extended value into the text of a field, given a
 * number of decimals and the separators in NumberSettings. A table of doubles runs under several
 * separator pairs, with the expected texts rewritten by test::ForShowing. Further tests set the
 * separators through Use and cover odd encodings, extreme decimals, allocations and, without MPFR,
 * the x87 control word. At the end, where long double has 64 significant bits, random values go
 * through both FormatFieldNumber and Reference, a second way to the same text, and the two must
 * agree.
 */
#include "TestSupport.h"

#include "numtext/PowersOfTen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace uc3842 {
namespace {

struct ShowCase {
    Float80 value;
    // Counts for the number form only: 1e16 with 2 decimals still gives "1E16".
    int decimals;
    // At most 16 significant digits are shown and zeros fill the rest, so 123456789012345.67 at 2
    // decimals ends in ",70". More than 16 digits before the separator bring the scientific form:
    // 9999999999999998 is written out, 1e16 is not.
    const char* text; // for "," as decimal and " " as thousands separator
};

// Values as a result field gets them: stored doubles (the literals are doubles on purpose).
const ShowCase kShown[] = {
    {1234567.891, 2, "1 234 567,89"},
    {-1234.5, 1, "-1 234,5"},
    {0.125, 2, "0,13"},
    {2.5, 0, "3"},
    {-2.5, 0, "-3"},
    {0.5, 0, "1"},
    {0.49, 0, "0"},
    {1.005, 2, "1,00"},
    {999.995, 2, "1 000,00"},
    {-0.004, 2, "0,00"},
    {-0.005, 2, "-0,01"},
    {-0.0, 1, "0,0"},
    {0.0, 0, "0"},
    {0.00000015, 2, "0,00"},
    {1e15, 0, "1 000 000 000 000 000"},
    {2.132e15, 2, "2 132 000 000 000 000,00"},
    {9999999999999998.0, 2, "9 999 999 999 999 998,00"},
    {123456789012345.67, 2, "123 456 789 012 345,70"},
    {1e16, 2, "1E16"},
    {3e17, 1, "3E17"},
    {3.5e19, 0, "3,5E19"},
    {1.2345678901234567e19, 2, "1,234567890123457E19"},
    {-1.5e300, 0, "-1,5E300"},
    // Results of the default form.
    {59.6, 1, "59,6"},
    {761.0, 1, "761,0"},
    {3380.0, 0, "3 380"},
    {0.44, 2, "0,44"},
    {12.1, 2, "12,10"},
    // Grouping from the right, carries through every digit, small numbers.
    {100.0, 0, "100"},
    {1000.0, 0, "1 000"},
    {12345.0, 0, "12 345"},
    {999999.5, 0, "1 000 000"},
    {9.96, 1, "10,0"},
    {0.05, 1, "0,1"},
    {0.04, 1, "0,0"},
    {0.0049, 2, "0,00"},
    {0.051, 2, "0,05"},
    {0.995, 2, "0,99"}, // the double lies below 0.995
    {0.375, 2, "0,38"},
    {1e-300, 2, "0,00"},
    {5e-324, 2, "0,00"}, // subnormal double, normal as an extended value
    {7.0, 2, "7,00"},
    {-7.0, 0, "-7"},
    {1.7976931348623157e308, 0, "1,797693134862316E308"},
    {9999999999999999.0, 0, "1E16"},                  // the double is 1e16
    {99999999999999990.0, 0, "9,999999999999998E16"}, // the double is ...984
};

class FormatFieldNumberTest : public test::SeparatorsTest {};

TEST_P(FormatFieldNumberTest, ShowsNumbers) {
    for (const ShowCase& c : kShown) {
        SCOPED_TRACE(::testing::Message() << static_cast<double>(static_cast<long double>(c.value))
                                          << ", " << c.decimals);
        EXPECT_EQ(FormatFieldNumber(c.value, c.decimals, NumberSettings),
                  test::ForShowing(c.text, GetParam()));
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, FormatFieldNumberTest, test::kSeparatorPairs,
                         test::SeparatorsName);

using FormatFieldNumberDetailTest = test::NumberSettingsTest;

TEST_F(FormatFieldNumberDetailTest, NoThousandsSeparatorGroupsNothing) {
    Use(U',', U'\0');
    EXPECT_EQ(FormatFieldNumber(1234567.891, 2, NumberSettings), "1234567,89");
    EXPECT_EQ(FormatFieldNumber(-1e15, 0, NumberSettings), "-1000000000000000");
    EXPECT_EQ(FormatFieldNumber(3.5e19, 0, NumberSettings), "3,5E19");
}

TEST_F(FormatFieldNumberDetailTest, SeparatorsOfSeveralBytes) {
    // In UTF-8 these two take two and three bytes, the pair further down four each. The last text
    // has a sign, 18 digits and six separators, 1 + 18 + 24 = 43 bytes, so room has to be counted
    // in bytes, not characters.
    Use(U'\u066B', U'\u202F');
    EXPECT_EQ(FormatFieldNumber(1234567.891, 2, NumberSettings), "1\u202F234\u202F567\u066B89");
    EXPECT_EQ(FormatFieldNumber(-1.5e300, 0, NumberSettings), "-1\u066B5E300");
    Use(U'\U0001F4A0', U'\U0001F4A1');
    EXPECT_EQ(FormatFieldNumber(-1234567890123456.0, 2, NumberSettings),
              "-1\U0001F4A1234\U0001F4A1567\U0001F4A1890\U0001F4A1123\U0001F4A1456\U0001F4A000");
}

TEST_F(FormatFieldNumberDetailTest, NoDecimalSeparatorStillMarksTheFraction) {
    Use(U'\0', U' ');
    EXPECT_EQ(FormatFieldNumber(1234.5, 1, NumberSettings), "1 234.5");
    // 0x110000 lies past the last code point and 0xDC00 is a surrogate. Both behave like U'\0':
    // the decimal separator falls back to "." and the grouping goes.
    Use(static_cast<char32_t>(0x110000), static_cast<char32_t>(0xDC00));
    EXPECT_EQ(FormatFieldNumber(1234.5, 1, NumberSettings), "1234.5");
}

// An extended value from its sign-and-exponent field and significand.
Float80 Bits(std::uint16_t signExponent, std::uint64_t significand) {
    // The braces take the significand first, the reverse of the parameters. Bit 15 of signExponent
    // is the sign, the rest the exponent biased by 0x3FFF. The integer bit is explicit, so 1.0 is
    // 0x3FFF with 0x8000000000000000.
    return {significand, signExponent};
}

TEST_F(FormatFieldNumberDetailTest, EveryKindOfExtendedValue) {
    struct Case {
        const char* what;
        Float80 value;
        const char* text;
    };
    // With exponent field 0x7FFF the low 63 bits decide: zero gives INF with its sign, anything
    // else NAN without one. Below that, a clear top bit under a nonzero exponent gives NAN too.
    // 2^53 has 16 digits and stays in number form; 2^54 = 18014398509481984 has 17 and turns
    // scientific.
    const Case cases[] = {
        {"infinity", Bits(0x7FFF, 0x8000000000000000), "INF"},
        {"minus infinity", Bits(0xFFFF, 0x8000000000000000), "-INF"},
        {"quiet NaN", Bits(0x7FFF, 0xC000000000000000), "NAN"},
        {"negative quiet NaN", Bits(0xFFFF, 0xC000000000000000), "NAN"},
        {"signalling NaN", Bits(0x7FFF, 0xA000000000000000), "NAN"},
        {"pseudo-infinity", Bits(0x7FFF, 0), "INF"},
        {"negative pseudo-infinity", Bits(0xFFFF, 0), "-INF"},
        {"pseudo-NaN", Bits(0x7FFF, 1), "NAN"},
        {"unnormal", Bits(0x3FFF, 0x4000000000000000), "NAN"},
        {"unnormal zero", Bits(0x4000, 0), "NAN"},
        {"pseudo-denormal", Bits(0x0000, 0x8000000000000000), "0,00"},
        {"subnormal", Bits(0x0000, 1), "0,00"},
        {"negative subnormal", Bits(0x8000, 1), "0,00"},
        {"smallest normal", Bits(0x0001, 0x8000000000000000), "0,00"},
        {"largest", Bits(0x7FFE, 0xFFFFFFFFFFFFFFFF), "1,189731495357232E4932"},
        {"most negative", Bits(0xFFFE, 0xFFFFFFFFFFFFFFFF), "-1,189731495357232E4932"},
        {"1e4000", 1e4000L, "1E4000"},
        {"1e-4000", 1e-4000L, "0,00"},
        {"extended 2.675: below it, but rounded on 18 digits", 2.675L, "2,68"},
        {"2^53", 0x1p53L, "9 007 199 254 740 992,00"},
        {"2^54", 0x1p54L, "1,801439850948198E16"},
        {"2^64", 0x1p64L, "1,844674407370955E19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FormatFieldNumber(c.value, 2, NumberSettings), c.text);
    }
}

TEST_F(FormatFieldNumberDetailTest, DecimalsOutsideTheUsualRange) {
    // A negative count acts as 0. Taken literally, -3 would round 1.25 away to "0".
    EXPECT_EQ(FormatFieldNumber(1.25, -3, NumberSettings), "1");
    EXPECT_EQ(FormatFieldNumber(0.125, 3, NumberSettings), "0,125");
    // 40 is cut to 18 decimals, of which the first 16 carry digits.
    EXPECT_EQ(FormatFieldNumber(1.0 / 3.0, 40, NumberSettings), "0,333333333333333300");
}

TEST_F(FormatFieldNumberDetailTest, ShortTextsAllocateNothing) {
    const long before = test::AllocationCount();
    std::size_t total = 0;
    // The longest of these texts, "123 456 789,25", has 14 bytes, which std::string commonly holds
    // without the heap. Longer values would allocate and fail the count.
    for (double v : {1234567.891, -1234.5, 0.125, -1.5e300, 0.0, 123456789.25})
        total += FormatFieldNumber(v, 2, NumberSettings).size();
    EXPECT_EQ(test::AllocationCount() - before, 0);
    EXPECT_GT(total, 0u);
}

#if !defined(UC3842_ARITHMETIC_MPFR)
TEST_F(FormatFieldNumberDetailTest, LeavesTheUnitAsFoundAndRoundsToNearestRegardless) {
    // Bits 10 and 11 set the rounding, bits 8 and 9 the precision, the low six mask the
    // exceptions. The words after the first round towards zero, round up, compute with 24 bits,
    // and unmask three exceptions.
    const std::uint16_t controlWords[] = {0x037F, 0x0F7F, 0x0B7F, 0x007F, 0x0372};
    for (std::uint16_t controlWord : controlWords) {
        for (bool raise : {false, true}) {
            SCOPED_TRACE(::testing::Message() << std::hex << controlWord << " " << raise);
            if (raise && (controlWord & 0x3F) != 0x3F) continue; // would trap at once
            // Only the calls run inside the lambda; the texts are kept and compared afterwards,
            // outside the unit state under test.
            std::string a, b, c;
            test::ExpectLeavesTheUnitAsFound(controlWord, raise, [&] {
                a = FormatFieldNumber(123456789012345.67, 2, NumberSettings);
                b = FormatFieldNumber(1e-4000L, 2, NumberSettings);
                c = FormatFieldNumber(2.675L, 2, NumberSettings);
            });
            EXPECT_EQ(a, "123 456 789 012 345,70");
            EXPECT_EQ(b, "0,00");
            // Depends on rounding to nearest: 2.675L lies just below 2.675, and its 18 digits
            // become 267500000000000000. Cut off instead, they would be 267499999999999999 and
            // give "2,67".
            EXPECT_EQ(c, "2,68");
        }
    }
}

#endif

#if LDBL_MANT_DIG == 64
// The decimal form step by step on the unit, digits as characters: the plain reading of the rules,
// for the comparison below. Number form only, no grouping, "." as decimal separator.
std::string Reference(long double x, int decimals) {
    int binaryExponent;
    (void)std::frexp(x, &binaryExponent);
    const int e = binaryExponent - 1;
    // Estimates the decimal exponent, the count of digits before the point, from the binary one;
    // 19728/65536 is close to log10(2). For 1234.5, e is 10 and the result 4, and scaling by 10^14
    // gives 18 digits. For 15, e is 3 and the estimate 1, one too low; the division by ten below
    // corrects that.
    int exponent = static_cast<int>(std::floor(e * 19728.0 / 65536.0)) + 1;
    long double scaled =
        std::rint(static_cast<long double>(powers::ScaleByPowerOfTen(std::fabs(x), 18 - exponent)));
    if (scaled >= 1e18L) {
        volatile long double tenth = scaled / 10.0L;
        scaled = tenth;
        ++exponent;
    }
    // Matters only after the division, which can leave a fraction; otherwise scaled is whole
    // already.
    scaled = std::rint(scaled);
    char d[19];
    std::snprintf(d, sizeof d, "%018lld", static_cast<long long>(scaled));
    std::string s;
    // Number of leading digits to keep. 0.004 at 1 decimal has exponent -2, so k is -1 and nothing
    // is left, not even by rounding up.
    int k = exponent + decimals;
    if (k >= 0) {
        // The 17th digit then decides and the 18th is ignored.
        k = std::min(k, 16);
        if (d[k] >= '5') {
            int i = k - 1;
            while (i >= 0 && d[i] == '9') --i;
            // Nines up to the front: 999.995 at 2 decimals keeps 99999, the next digit is 5, and
            // the result is "1" with exponent 4, shown as 1000.00. With k = 0 this turns 0.05 at 1
            // decimal into 0.1.
            if (i < 0) {
                s = "1";
                ++exponent;
            } else {
                ++d[i];
                s.assign(d, static_cast<std::size_t>(i + 1));
            }
        } else {
            s.assign(d, static_cast<std::size_t>(k));
            while (!s.empty() && s.back() == '0') s.pop_back();
        }
    }
    if (s.empty()) exponent = 0;
    // Tested after rounding, as a carry can lift the exponent from 16 to 17. The empty text tells
    // the caller to skip the value.
    if (exponent > 16) return "";
    // A value rounded to nothing loses its sign: -0.004 at 2 decimals is "0.00".
    std::string text = !s.empty() && x < 0 ? "-" : "";
    if (exponent <= 0) text += '0';
    for (int i = 0; i < exponent; ++i)
        text += i < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(i)] : '0';
    if (decimals > 0) text += '.';
    for (int j = 0; j < decimals; ++j) {
        // Negative for the zeros between the point and the first digit: 0.05 has exponent -1, so j
        // = 0 gives '0' and j = 1 the '5'.
        const int i = exponent + j;
        text += i >= 0 && i < static_cast<int>(s.size()) ? s[static_cast<std::size_t>(i)] : '0';
    }
    return text;
}

TEST_F(FormatFieldNumberDetailTest, AgreesWithTheStepByStepRules) {
    // Must match the separators that Reference writes.
    Use(U'.', U'\0');
    test::XorShift next(0x243F6A8885A308D3);
    int mismatches = 0;
    for (int i = 0; i < 100000 && mismatches < 10; ++i) {
        // Doubles and full extended values from 1e-12 to 1e16, and numbers near halves.
        const int decimals = static_cast<int>(next() % 3);
        long double x;
        const std::uint64_t r = next();
        if (i % 3 == 0) {
            // r | 1 rules out zero, and the exponent runs from -40 to 53, so values stay below
            // 2^53.
            x = std::ldexp(static_cast<long double>(r | 1) / 0x1p64L,
                           static_cast<int>(next() % 94) - 40);
        } else if (i % 3 == 1) {
            x = static_cast<double>(std::ldexp(static_cast<long double>(r) / 0x1p64L,
                                               static_cast<int>(next() % 94) - 40));
        } else {
            // Multiples of 0.005 up to 10000. A remainder of 2 gives 0.015, a half at 2 decimals
            // that as a double lies slightly to one side.
            x = static_cast<double>(static_cast<long double>(r % 2000000) / 200.0L + 0.005L);
        }
        if (next() % 2 != 0) x = -x;
        const std::string expected = Reference(x, decimals);
        if (expected.empty()) continue; // scientific form
        const std::string actual = FormatFieldNumber(Float80(x), decimals, NumberSettings);
        if (actual != expected) {
            ++mismatches;
            ADD_FAILURE() << static_cast<double>(x) << ", " << decimals << ": " << actual
                          << " instead of " << expected;
        }
    }
}

#endif

} // namespace
} // namespace uc3842

/*
 * Checks the arithmetic on `Extended` operands and its functions: which fault each operation
 * throws, and which value it yields when it throws none. One table of small operations drives two
 * tests, once from clean settings and once with flags already raised, and `FaultOf` turns the
 * exception of an operation into a value to compare. The remaining tests cover operand order,
 * rounding on 64 bits, `Ceil` at its edges, narrowing to double and the formula constants. The
 * fixture puts the arithmetic settings in force before each test. The last test drives the x87
 * control word directly and exists only without the MPFR backend.
 */
#include "TestSupport.h"

#include "numtext/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace uc3842 {
namespace {

// Extended values by their bits, the same on every platform.
constexpr Float80 kMax{0xFFFFFFFFFFFFFFFF, 0x7FFE};
constexpr Float80 kMin{0x8000000000000000, 0x0001}; // the smallest normal value
// Exponent field 0 with only the lowest bit set: 2^-16445, the smallest value above zero.
constexpr Float80 kDenormMin{1, 0};
constexpr Float80 kInfinity{0x8000000000000000, 0x7FFF};
// Bit 62 tells the two NaNs apart: set here, clear in the signalling one, which needs another
// fraction bit set so as not to read as infinity.
constexpr Float80 kQuietNaN{0xC000000000000000, 0x7FFF};
constexpr Float80 kSignallingNaN{0xA000000000000000, 0x7FFF};

// `None` means that nothing was thrown; the result may still be infinite, subnormal, zero or a
// NaN.
enum class Fault { None, Invalid, ZeroDivide, Overflow };

// The tests compare these words instead of the enumerators, so that a failure prints readable
// text.
const char* Name(Fault f) {
    switch (f) {
    case Fault::None:
        return "none";
    case Fault::Invalid:
        return "invalid";
    case Fault::ZeroDivide:
        return "zero-divide";
    case Fault::Overflow:
        return "overflow";
    }
    return "?";
}

// Runs the operation and maps its exception to a `Fault`. An exception of another type passes
// through and fails the test.
Fault FaultOf(void (*operation)()) {
    try {
        operation();
    } catch (const EInvalidOp&) {
        return Fault::Invalid;
    } catch (const EZeroDivide&) {
        return Fault::ZeroDivide;
    } catch (const EOverflow&) {
        return Fault::Overflow;
    }
    return Fault::None;
}

class ExtendedTest : public ::testing::Test {
protected:
    // A test may leave flags raised or another control word loaded, so the next one must not rely
    // on what it finds.
    void SetUp() override { SetArithmeticSettings(); }
};

// Some rows sit in pairs on either side of a limit. The logarithm of the largest extended value is
// about 11356.5, so exp 11356 passes and exp 11357 overflows; for double the limit is about
// 709.783, hence 709.78 and 709.79.
struct FaultCase {
    const char* what;
    // A plain function pointer: a lambda converts to it only without captures, so each row holds
    // its operands in its own body.
    void (*operation)();
    Fault expected;
};

// The operands are literals on purpose: the compiler must not fold them into a silent result.
const FaultCase kFaultCases[] = {
    {"1 / 0", [] { (void)(Extended(1.0L) / Extended(0.0L)); }, Fault::ZeroDivide},
    {"-1 / 0", [] { (void)(Extended(-1.0L) / Extended(0.0L)); }, Fault::ZeroDivide},
    {"0 / 0", [] { (void)(Extended(0.0L) / Extended(0.0L)); }, Fault::Invalid},
    {"1 / -0", [] { (void)(Extended(1.0L) / Extended(-0.0L)); }, Fault::ZeroDivide},
    {"ln 0", [] { (void)Ln(0.0L); }, Fault::ZeroDivide},
    {"ln -0", [] { (void)Ln(-0.0L); }, Fault::ZeroDivide},
    {"ln -1", [] { (void)Ln(-1.0L); }, Fault::Invalid},
    {"ln of the smallest subnormal", [] { (void)Ln(kDenormMin); }, Fault::None},
    {"sqrt -1", [] { (void)Sqrt(-1.0L); }, Fault::Invalid},
    {"sqrt -0", [] { (void)Sqrt(-0.0L); }, Fault::None},
    {"ceil 1e4000 is exact", [] { (void)Ceil(1e4000L); }, Fault::None},
    {"ceil -0.5", [] { (void)Ceil(-0.5L); }, Fault::None},
    {"ceil inf", [] { (void)Ceil(kInfinity); }, Fault::None},
    {"max * 2", [] { (void)(Extended(kMax) * Extended(2.0L)); }, Fault::Overflow},
    {"max + max", [] { (void)(Extended(kMax) + Extended(kMax)); }, Fault::Overflow},
    {"-max - max", [] { (void)(Extended(-kMax) - Extended(kMax)); }, Fault::Overflow},
    {"max / 0.5", [] { (void)(Extended(kMax) / Extended(0.5L)); }, Fault::Overflow},
    {"inf - inf", [] { (void)(Extended(kInfinity) - Extended(kInfinity)); }, Fault::Invalid},
    {"0 * inf", [] { (void)(Extended(0.0L) * Extended(kInfinity)); }, Fault::Invalid},
    {"min * min underflows silently", [] { (void)(Extended(kMin) * Extended(kMin)); }, Fault::None},
    {"1 / 3 is only inexact", [] { (void)(Extended(1.0L) / Extended(3.0L)); }, Fault::None},
    {"exp 11356", [] { (void)Exp(11356.0L); }, Fault::None},
    {"exp 11357", [] { (void)Exp(11357.0L); }, Fault::Overflow},
    {"exp 1e4000", [] { (void)Exp(1e4000L); }, Fault::Overflow},
    {"exp -11360 is subnormal", [] { (void)Exp(-11360.0L); }, Fault::None},
    {"exp -1e4000 is zero", [] { (void)Exp(-1e4000L); }, Fault::None},
    {"store exp 709.78", [] { (void)StoreDouble(Exp(709.78L)); }, Fault::None},
    {"store exp 709.79", [] { (void)StoreDouble(Exp(709.79L)); }, Fault::Overflow},
    {"store 1e400", [] { (void)StoreDouble(1e400L); }, Fault::Overflow},
    {"store -1e400", [] { (void)StoreDouble(-1e400L); }, Fault::Overflow},
    {"store 1e-400 underflows silently", [] { (void)StoreDouble(1e-400L); }, Fault::None},
    {"store exp -746", [] { (void)StoreDouble(Exp(-746.0L)); }, Fault::None},
    {"store a quiet NaN", [] { (void)StoreDouble(kQuietNaN); }, Fault::None},
    {"store a signalling NaN", [] { (void)StoreDouble(kSignallingNaN); }, Fault::Invalid},
};

TEST_F(ExtendedTest, EachOperationRaisesTheFaultOfItsKind) {
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.what);
        EXPECT_STREQ(Name(FaultOf(c.operation)), Name(c.expected));
    }
}

TEST_F(ExtendedTest, FaultMessages) {
    EXPECT_STREQ(EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(EZeroDivide().what(), "Floating point division by zero");
    EXPECT_STREQ(EOverflow().what(), "Floating point overflow");
    try {
        (void)(Extended(1.0L) / Extended(0.0L));
        FAIL() << "no fault";
    } catch (const EMathError& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
}

TEST_F(ExtendedTest, TheFirstFaultingOperationThrows) {
    // A frequency of -14 kHz: (-14 + 14) is exact zero, the logarithm of it divides by zero.
    const Extended frequency = -14.0L;
    // Counts the steps completed. If `Ln` returned minus infinity instead of throwing, -1 times it
    // would be plus infinity, whose square root is valid, and no later step would report a fault.
    int reached = 0;
    try {
        const Extended sum = frequency + Extended(14.0L);
        ++reached;
        const Extended log = Ln(sum);
        ++reached;
        (void)Sqrt(Extended(-1.0L) * log);
        ++reached;
    } catch (const EZeroDivide&) {
        // One step done: the addition passed and the logarithm threw.
        EXPECT_EQ(reached, 1);
        return;
    }
    FAIL() << "no division by zero";
}

TEST_F(ExtendedTest, FlagsLeftByEarlierCodeDoNotCount) {
    for (const FaultCase& c : kFaultCases) {
        SCOPED_TRACE(c.what);
        // Raised anew for each case, so that no case depends on the flags the one before it left.
        test::RaiseFpuFlags(); // invalid, zero-divide and precision flags pending, faults masked
        EXPECT_STREQ(Name(FaultOf(c.operation)), Name(c.expected));
    }
    test::RaiseFpuFlags();
    EXPECT_EQ((Extended(6.0L) / Extended(3.0L)).Value(), 2.0L);
    EXPECT_EQ(StoreDouble(0.5L), 0.5);
    EXPECT_EQ(Sqrt(4.0L).Value(), 2.0L);
}

// Subtraction and division show a swap of operands: 2 / 8 would give 4 instead of 0.25. The
// compound forms are traced as 10 - 4 = 6, then 6 / 4 = 1.5.
TEST_F(ExtendedTest, OperandsKeepTheirOrder) {
    EXPECT_EQ((Extended(7.0L) - Extended(2.0L)).Value(), 5.0L);
    EXPECT_EQ((Extended(2.0L) - Extended(7.0L)).Value(), -5.0L);
    EXPECT_EQ((Extended(7.0L) / Extended(2.0L)).Value(), 3.5L);
    EXPECT_EQ((Extended(2.0L) / Extended(8.0L)).Value(), 0.25L);
    EXPECT_EQ((Extended(3.0L) * Extended(-4.0L)).Value(), -12.0L);
    EXPECT_EQ((-Extended(3.0L)).Value(), -3.0L);
    Extended x = 10.0L;
    x -= 4.0L;
    x /= 4.0L;
    EXPECT_EQ(x.Value(), 1.5L);
}

TEST_F(ExtendedTest, ArithmeticIsDoubleExtendedRoundedToNearest) {
    const long double ulp = 0x1p-63L; // of 1
    // With 53-bit precision the sum would round back to 1 and the difference would be 0.
    EXPECT_EQ((Extended(1.0L) + Extended(ulp) - Extended(1.0L)).Value(), ulp);
    // Halfway cases go to even.
    EXPECT_EQ((Extended(1.0L) + Extended(ulp / 2)).Value(), 1.0L);
    // 1 + ulp has an odd last bit, so this tie goes up, while the tie above went down to 1.
    // Together they rule out a rounding that always goes one way.
    EXPECT_EQ((Extended(1.0L + ulp) + Extended(ulp / 2)).Value(), 1.0L + 2 * ulp);
    EXPECT_EQ((Extended(1.0L) / Extended(3.0L)).Value(), 1.0L / 3.0L);
}

TEST_F(ExtendedTest, Functions) {
    EXPECT_EQ(Ln(1.0L).Value(), 0.0L);
    EXPECT_EQ(Exp(0.0L).Value(), 1.0L);
    EXPECT_EQ(Sqrt(2.25L).Value(), 1.5L);
    EXPECT_TRUE(Sqrt(-0.0L).Value().Negative());
    // Ceil: the smallest integral value not below, from either side, and no other rounding after.
    const long double ulp = 0x1p-63L; // of 1
    // Between 2^62 and 2^63 neighbouring values are 0.5 apart, so 2^62 + 0.5 carries its fraction
    // in the last bit; from 2^63 on every value is integral. 2^-16445 is the smallest subnormal
    // and must still go up to 1.
    const std::pair<long double, long double> ceilings[] = {
        {1.5L, 2.0L},        {2.0L, 2.0L},
        {-1.5L, -1.0L},      {1.0L + ulp, 2.0L},
        {0x1p63L, 0x1p63L},  {0x1p62L + 0.5L, 0x1p62L + 1.0L},
        {0x1p-16445L, 1.0L}, {-0.0L, -0.0L},
        {0.3L, 1.0L},        {-(0x1p63L - 0.5L), -(0x1p63L - 1.0L)}};
    for (const auto& [x, up] : ceilings) {
        // The trace is narrowed to double, so 1 + ulp reads as 1 and 2^-16445 as 0.
        SCOPED_TRACE(static_cast<double>(x));
        EXPECT_EQ(Ceil(x).Value(), Float80(up));
    }
    EXPECT_TRUE(Ceil(-0.5L).Value().Negative());
    EXPECT_EQ(Ceil(-0.5L).Value(), Float80(-0.0L));
    // It leaves the rounding as it found it: the next operation rounds to nearest.
    (void)Ceil(1.5L);
    // Were rounding upwards still in force, this would give 1 + ulp.
    EXPECT_EQ((Extended(1.0L) + Extended(ulp / 2)).Value(), 1.0L);
    EXPECT_TRUE(arith::RoundsToNearestOn64Bits());
    EXPECT_NEAR(static_cast<double>(static_cast<long double>(Ln(10.0L).Value())), 2.302585092994046,
                1e-15);
    EXPECT_NEAR(static_cast<double>(static_cast<long double>(Exp(1.0L).Value())), 2.718281828459045,
                1e-15);
    EXPECT_NEAR(static_cast<double>(static_cast<long double>(Exp(-1.0L).Value())),
                0.36787944117144233, 1e-16);
    // Within a few units in the last place of the extended result.
    EXPECT_LE(std::fabs(static_cast<long double>(Exp(1.0L).Value()) - 2.718281828459045235360287L),
              4 * 0x1p-62L);
    // ln 2 lies between 0.5 and 1, where the last place is worth 2^-64, so two units are allowed.
    EXPECT_LE(std::fabs(static_cast<long double>(Ln(2.0L).Value()) - 0.693147180559945309417232L),
              2 * 0x1p-64L);
    EXPECT_EQ(Exp(-1e4000L).Value(), 0.0L);
    // The smallest normal value is about e^-11355.1 and the smallest subnormal about e^-11398.8,
    // so this result must fall between zero and `kMin`.
    const auto tiny = static_cast<long double>(Exp(-11360.0L).Value());
    EXPECT_GT(tiny, 0.0L);
    EXPECT_LT(tiny, static_cast<long double>(kMin));
    EXPECT_EQ(StoreDouble(1e-400L), 0.0);
    // Half the smallest subnormal double is about e^-745.1; e^-746 is below that and rounds to
    // zero.
    EXPECT_EQ(StoreDouble(Exp(-746.0L)), 0.0);
    EXPECT_EQ(StoreDouble(0.1L), 0.1);
    EXPECT_EQ(StoreDouble(-2.5L), -2.5);
}

// The constants of the formulas, written as long double literals: each must be the extended value
// nearest to its decimal, also where long double is wider and the literal is rounded once more.
TEST_F(ExtendedTest, ConstantsOfTheFormulas) {
    // The value is significand * 2^(signExponent - 16383 - 63) for these positive constants. For
    // 0.7 the significand stands for 1.4 and 0x3FFE for 2^-1.
    struct Case {
        long double literal;
        std::uint64_t significand;
        std::uint16_t signExponent;
    };
    const Case cases[] = {
        {0.7L, 0xB333333333333333, 0x3FFE},   {0.03L, 0xF5C28F5C28F5C28F, 0x3FF9},
        {0.18L, 0xB851EB851EB851EC, 0x3FFC},  {0.55L, 0x8CCCCCCCCCCCCCCD, 0x3FFE},
        {3.14L, 0xC8F5C28F5C28F5C3, 0x4000},  {0.001L, 0x83126E978D4FDF3B, 0x3FF5},
        {1e-11L, 0xAFEBFF0BCB24AAFF, 0x3FDA}, {1e-18L, 0x9392EE8E921D5D07, 0x3FC3},
        {1e-7L, 0xD6BF94D5E57A42BC, 0x3FE7},  {1e-6L, 0x8637BD05AF6C69B6, 0x3FEB},
        {1e-15L, 0x901D7CF73AB0ACD9, 0x3FCD}, {1e-13L, 0xE12E13424BB40E13, 0x3FD3},
        {1e-9L, 0x89705F4136B4A597, 0x3FE1},  {1e-17L, 0xB877AA3236A4B449, 0x3FC6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<double>(c.literal));
        // Compares all 64 bits: a constant that had passed through double would end in eleven zero
        // bits.
        EXPECT_EQ(Extended(c.literal).Value(), (Float80{c.significand, c.signExponent}));
    }
}

#if !defined(UC3842_ARITHMETIC_MPFR)
TEST_F(ExtendedTest, ArithmeticSettingsMaskEveryFaultWithFullPrecision) {
    x87::LoadControlWord(0x0C7F); // 24-bit precision, round towards zero
    // The word just loaded masks all six exceptions, so these operations set flags without
    // trapping.
    test::RaiseFpuFlags();
    SetArithmeticSettings();
    // The mask keeps the six exception masks, the precision and the rounding field. 0x033F means
    // all masked, 64-bit precision and rounding to nearest.
    EXPECT_EQ(x87::ControlWord() & 0x0F3F, 0x033F);
    EXPECT_EQ(x87::StatusWord() & test::kAllExceptionFlags, 0);
    x87::LoadControlWord(0x0272); // 53-bit precision, invalid, zero-divide, overflow unmasked
    SetArithmeticSettings();
    EXPECT_EQ(x87::ControlWord() & 0x0F3F, 0x033F);
    // The low byte also holds the stack fault and error summary bits, beyond the six exception
    // flags.
    EXPECT_EQ(x87::StatusWord() & 0x00FF, 0);
}

#endif

} // namespace
} // namespace uc3842

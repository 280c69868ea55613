// The two arithmetic backends against each other on x86-64: the exactly defined operations bit for
// bit, values and flags; Ln and the 2^x - 1 step of Exp within the unit's bounds. The operand count
// per operation is UC3842_DIFFERENTIAL_COUNT (200000 by default); scripts/differential runs the
// long comparison.
#include "Operands.h"
#include "TestSupport.h"
#include "numtext/ArithmeticMpfr.h"
#include "numtext/ArithmeticX87.h"
#include "numtext/ExactScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace uc3842 {
namespace {

using test::kIntegerBit;
using test::Operands;

long OperandCount() {
    const char* text = std::getenv("UC3842_DIFFERENTIAL_COUNT");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 200000;
}

std::string Show(Float80 v) {
    char text[40];
    std::snprintf(text, sizeof text, "%04X:%016llX", v.signExponent,
                  static_cast<unsigned long long>(v.significand));
    return text;
}

// Runs an operation on both backends from clear flags: the value's bits and the flags.
template <class Result> struct Outcome {
    Result value;
    ArithmeticFlags flags;
};

template <class F> auto OnX87(F f) {
    x87arith::SetArithmeticSettings();
    const auto v = f();
    Outcome<decltype(v)> o{v, x87arith::TestFlags()};
    return o;
}
template <class F> auto OnMpfr(F f) {
    mpfrarith::ClearFlags();
    const auto v = f();
    Outcome<decltype(v)> o{v, mpfrarith::TestFlags()};
    return o;
}

std::uint64_t BitsOf(double d) {
    std::uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}
std::uint64_t BitsOf(std::int64_t i) {
    return static_cast<std::uint64_t>(i);
}
std::string ShowResult(Float80 v) {
    return Show(v);
}
std::string ShowResult(double d) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(BitsOf(d)));
    return text;
}
std::string ShowResult(std::int64_t i) {
    return std::to_string(i);
}
bool Same(Float80 a, Float80 b) {
    return a == b;
}
template <class T> bool Same(T a, T b) {
    return BitsOf(a) == BitsOf(b);
}

// Compares one operation over `count` operands; reports the first few differences.
template <class Draw, class X87, class Mpfr>
long Differences(const char* name, long count, Draw draw, X87 x87, Mpfr mpfr) {
    long differences = 0;
    for (long i = 0; i < count; ++i) {
        const auto operands = draw();
        const auto a = OnX87([&] { return std::apply(x87, operands); });
        const auto b = OnMpfr([&] { return std::apply(mpfr, operands); });
        if (!Same(a.value, b.value) || a.flags != b.flags) {
            if (++differences <= 5) {
                std::string shown;
                std::apply([&](auto... o) { ((shown += ShowResult(o) + " "), ...); }, operands);
                ADD_FAILURE() << name << "(" << shown << "): x87 " << ShowResult(a.value)
                              << " flags " << a.flags << ", MPFR " << ShowResult(b.value)
                              << " flags " << b.flags;
            }
        }
    }
    std::printf("%-16s %ld operands, %ld differences\n", name, count, differences);
    return differences;
}

// The x87 backend's operations on bits (it has them on its registers too).
using Binary = Float80 (*)(Float80, Float80);
using Unary = Float80 (*)(Float80);

class DifferentialTest : public ::testing::Test {
protected:
    void TearDown() override { SetArithmeticSettings(); }
    Operands m_draw{0x2545F4914F6CDD1D};
    long m_count = OperandCount();
};

TEST_F(DifferentialTest, BasicOperationsAgreeBitForBit) {
    auto pair = [this] { return m_draw.Pair(); };
    auto one = [this] { return std::tuple{m_draw.Any()}; };
    EXPECT_EQ(Differences("add", m_count, pair, static_cast<Binary>(x87arith::Add), mpfrarith::Add),
              0);
    EXPECT_EQ(
        Differences("subtract", m_count, pair, static_cast<Binary>(x87arith::Sub), mpfrarith::Sub),
        0);
    EXPECT_EQ(
        Differences("multiply", m_count, pair, static_cast<Binary>(x87arith::Mul), mpfrarith::Mul),
        0);
    auto boundary = [this] { return m_draw.ProductOnTheUnderflowBoundary(); };
    EXPECT_EQ(Differences("multiply, tiny", m_count / 10, boundary,
                          static_cast<Binary>(x87arith::Mul), mpfrarith::Mul),
              0);
    EXPECT_EQ(
        Differences("divide", m_count, pair, static_cast<Binary>(x87arith::Div), mpfrarith::Div),
        0);
    EXPECT_EQ(Differences("square root", m_count, one, static_cast<Unary>(x87arith::Sqrt),
                          mpfrarith::Sqrt),
              0);
}

TEST_F(DifferentialTest, RoundingAndConversionsAgreeBitForBit) {
    auto one = [this] { return std::tuple{m_draw.Any()}; };
    EXPECT_EQ(Differences("round integral", m_count, one, x87arith::RoundToIntegral,
                          mpfrarith::RoundToIntegral),
              0);
    EXPECT_EQ(
        Differences("ceil", m_count, one, static_cast<Unary>(x87arith::Ceil), mpfrarith::Ceil), 0);
    EXPECT_EQ(Differences("to int64", m_count, one, x87arith::ToInt64, mpfrarith::ToInt64), 0);
    EXPECT_EQ(Differences("to double", m_count, one,
                          static_cast<double (*)(Float80)>(x87arith::ToDouble),
                          mpfrarith::ToDouble),
              0);
    auto integer = [this] { return std::tuple{m_draw.Integer()}; };
    EXPECT_EQ(
        Differences("from int64", m_count, integer, x87arith::FromInt64, mpfrarith::FromInt64), 0);
    auto dbl = [this] { return std::tuple{m_draw.Double()}; };
    EXPECT_EQ(Differences("from double", m_count, dbl, x87arith::FromDouble, mpfrarith::FromDouble),
              0);
}

// The exact decimal scaling of reading and showing numbers: the integer form (its division
// portable or the divq instruction) against the backends' rounded multiplications and divisions.
TEST_F(DifferentialTest, ExactDecimalScalingAgreesWithBothBackends) {
    long differences = 0;
    for (long i = 0; i < m_count; ++i) {
        const std::uint64_t m = (m_draw.Bits() >> m_draw.Below(64)) | 1;
        const int k = static_cast<int>(m_draw.Below(55)) - 27;
        const exact::Magnitude x =
            i % 2 == 0
                ? exact::FromInteger(m)
                : exact::Magnitude{m | kIntegerBit, static_cast<int>(m_draw.Below(200)) - 100};
        const Float80 integer = exact::ToFloat80(exact::Scale(x, k), false);
        const Float80 input = exact::ToFloat80(x, false);
        const Float80 factor = Float80::FromInteger(1); // 10^|k| is exact up to 10^27
        Float80 power = factor;
        for (int j = 0; j < (k < 0 ? -k : k); ++j)
            power = x87arith::Mul(power, Float80::FromInteger(10));
        const Float80 onX87 = k < 0 ? x87arith::Div(input, power) : x87arith::Mul(input, power);
        const Float80 onMpfr = k < 0 ? mpfrarith::Div(input, power) : mpfrarith::Mul(input, power);
        std::uint64_t r1, r2;
        const std::uint64_t d = m_draw.Bits() | kIntegerBit, hi = m_draw.Bits() % d;
        const std::uint64_t lo = m_draw.Bits();
        const bool divisionsAgree =
            exact::Divide(hi, lo, d, r1) == exact::DivideInC(hi, lo, d, r2) && r1 == r2;
        if (integer != onX87 || integer != onMpfr || !divisionsAgree) {
            if (++differences <= 5)
                ADD_FAILURE() << Show(input) << " * 10^" << k << ": integer " << Show(integer)
                              << ", x87 " << Show(onX87) << ", MPFR " << Show(onMpfr);
        }
    }
    std::printf("%-16s %ld operands, %ld differences\n", "decimal scaling", m_count, differences);
    SetArithmeticSettings();
}

__extension__ typedef __int128 Int128;

// The place of a finite value among the extended values, so that neighbours differ by one.
Int128 Place(Float80 v) {
    const int field = v.ExponentField();
    const Int128 magnitude = field == 0 ? static_cast<Int128>(v.significand)
                                        : static_cast<Int128>(field) * (Int128{1} << 63) +
                                              static_cast<Int128>(v.significand & ~kIntegerBit);
    return v.Negative() ? -magnitude : magnitude;
}

// Counts the results that differ, by how many units in the last place; the flags but inexact
// must agree, and no result may differ by more than `bound` units.
template <class Draw, class X87, class Mpfr>
void WithinBounds(const char* name, long count, Draw draw, X87 x87, Mpfr mpfr, int bound) {
    long differences = 0, beyond = 0, flagDifferences = 0;
    for (long i = 0; i < count; ++i) {
        const Float80 x = draw();
        const auto a = OnX87([&] { return x87(x); });
        const auto b = OnMpfr([&] { return mpfr(x); });
        if ((a.flags & ~kInexactFlag) != (b.flags & ~kInexactFlag)) {
            if (++flagDifferences <= 5)
                ADD_FAILURE() << name << "(" << Show(x) << "): flags x87 " << a.flags << ", MPFR "
                              << b.flags;
        }
        if (a.value == b.value) continue;
        ++differences;
        const bool bothFinite =
            a.value.ExponentField() != 0x7FFF && b.value.ExponentField() != 0x7FFF;
        const Int128 distance = bothFinite ? Place(a.value) - Place(b.value) : 1 << 30;
        if (distance > bound || distance < -bound) {
            if (++beyond <= 5)
                ADD_FAILURE() << name << "(" << Show(x) << "): x87 " << Show(a.value) << ", MPFR "
                              << Show(b.value);
        }
    }
    std::printf("%-16s %ld operands, %ld differ by 1 ulp (%.2f %%), %ld beyond\n", name, count,
                differences - beyond,
                100.0 * static_cast<double>(differences) / static_cast<double>(count), beyond);
}

// Ln: the unit's fyl2x is within 1.35 ulp of ln 2 * log2 x, MPFR correctly rounded: at most one
// unit apart. 2^x - 1: within 1 ulp on the unit, so at most one apart as well.
TEST_F(DifferentialTest, LnAndTwoToXMinus1WithinTheUnitsBounds) {
    auto positive = [this] { return m_draw.Positive(); };
    WithinBounds("ln", m_count, positive, static_cast<Unary>(x87arith::Ln), mpfrarith::Ln, 1);
    auto unit = [this] { return m_draw.UnitInterval(); };
    WithinBounds("2^x - 1", m_count, unit, x87arith::TwoToXMinus1, mpfrarith::TwoToXMinus1, 1);
    // Exp carries the step's difference through an exact addition of 1 and a scaling, which round
    // it once more.
    auto any = [this] { return m_draw.ExpArgument(); };
    WithinBounds("exp", m_count, any, static_cast<Unary>(x87arith::Exp), mpfrarith::Exp, 1);
}

} // namespace
} // namespace uc3842

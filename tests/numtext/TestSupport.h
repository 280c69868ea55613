#pragma once
// What the numtext tests share: pinned separators, the x87 state, allocation counting.

#include "numtext/Arithmetic.h"
#include "numtext/numtext.h"
#if !defined(UC3842_ARITHMETIC_MPFR)
#include "numtext/x87.h"
#endif
#include "support/NumberSettingsTest.h"
#include "support/Separators.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace uc3842::test {

// Operator new calls of the whole test program so far (CountingNew.cpp replaces it).
long AllocationCount();

// The two separator pairs that every table runs under: the texts of a table are written for the
// decimal comma and blank grouping, and translated for the decimal point and comma grouping.

// A table test run under each separator pair: derive, then instantiate with
// INSTANTIATE_TEST_SUITE_P(Separators, <Test>, kSeparatorPairs, SeparatorsName).
class SeparatorsTest : public NumberSettingsTest, public ::testing::WithParamInterface<Separators> {
protected:
    void SetUp() override {
        NumberSettingsTest::SetUp();
        Use(GetParam().decimal, GetParam().thousands);
    }
};
inline const auto kSeparatorPairs = ::testing::Values(kCommaBlank, kPointComma);
inline std::string SeparatorsName(const ::testing::TestParamInfo<Separators>& info) {
    return info.param.name;
}

// A field text written for "," as decimal separator, for the pair in use: "," and "." swap.
inline std::string ForReading(std::string_view text, const Separators& s) {
    std::string t(text);
    if (s.decimal == U'.') {
        for (char& c : t) c = c == ',' ? '.' : c == '.' ? ',' : c;
    }
    return t;
}

// A result text written for "," and " ", for the pair in use.
inline std::string ForShowing(std::string_view text, const Separators& s) {
    std::string t(text);
    if (s.decimal == U'.') {
        for (char& c : t) c = c == ',' ? '.' : c == ' ' ? ',' : c;
    }
    return t;
}

// A small, fixed sequence of pseudo-random 64-bit numbers for the randomised comparisons.
class XorShift {
public:
    explicit XorShift(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t operator()() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 7;
        m_state ^= m_state << 17;
        return m_state;
    }

private:
    std::uint64_t m_state;
};

// Leaves the invalid-operation, zero-divide and inexact flags raised, as earlier code might.
inline void RaiseFpuFlags() {
#if defined(UC3842_ARITHMETIC_MPFR)
    arith::SetFlags(kInvalidFlag | kZeroDivideFlag | kInexactFlag);
#else
    asm volatile("fldz\n\tfldz\n\tfdivp\n\tfstp %%st(0)\n\t"
                 "fldz\n\tfld1\n\tfdivp\n\tfstp %%st(0)\n\t"
                 "fld1\n\tfldl2t\n\tfdivp\n\tfstp %%st(0)"
                 :
                 :
                 : "st", "st(1)", "memory");
#endif
}

// All six exception flags of the status word: invalid, denormal, zero-divide, overflow,
// underflow and precision.
inline constexpr std::uint16_t kAllExceptionFlags = 0x3F;

// Runs `work` under `controlWord`, with every exception flag raised first if `raiseFlags`, and
// expects it to leave the control word and the status word's flags as it found them. The
// arithmetic settings are in force again afterwards.
#if !defined(UC3842_ARITHMETIC_MPFR)
template <class Work>
void ExpectLeavesTheUnitAsFound(std::uint16_t controlWord, bool raiseFlags, Work work) {
    SetArithmeticSettings();
    if (raiseFlags) RaiseFpuFlags();
    x87::LoadControlWord(controlWord);
    const std::uint16_t cw = x87::ControlWord();
    const std::uint16_t sw = x87::StatusWord();
    work();
    const std::uint16_t cwAfter = x87::ControlWord();
    const std::uint16_t swAfter = x87::StatusWord();
    SetArithmeticSettings();
    EXPECT_EQ(cwAfter, cw);
    EXPECT_EQ(swAfter & 0x00FF, sw & 0x00FF);
}
#endif

} // namespace uc3842::test

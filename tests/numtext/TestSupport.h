#pragma once
// What the numtext tests share: pinned separators, the x87 state, allocation counting.

#include "numtext/numtext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace uc3842::test {

// Operator new calls of the whole test program so far (CountingNew.cpp replaces it).
long AllocationCount();

// Puts the arithmetic settings in force and pins the separators; puts the old ones back after.
class NumberSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetArithmeticSettings();
        Use(U',', U' ');
    }
    void TearDown() override { NumberSettings = m_saved; }

    static void Use(char32_t decimal, char32_t thousands) {
        NumberSettings.DecimalSeparator = decimal;
        NumberSettings.ThousandsSeparator = thousands;
    }

private:
    TNumberSettings m_saved = NumberSettings;
};

// The two separator pairs that every table runs under: the texts of a table are written for the
// decimal comma and blank grouping, and translated for the decimal point and comma grouping.
struct Separators {
    const char* name;
    char32_t decimal;
    char32_t thousands;
};
inline constexpr Separators kCommaBlank{"comma_blank", U',', U' '};
inline constexpr Separators kPointComma{"point_comma", U'.', U','};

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

inline std::uint16_t FpuControlWord() {
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
    return cw;
}

inline std::uint16_t FpuStatusWord() {
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=a"(sw) : : "memory");
    return sw;
}

inline void LoadFpuControlWord(std::uint16_t cw) {
    asm volatile("fldcw %0" : : "m"(cw) : "memory");
}

inline void ClearFpuFlags() {
    asm volatile("fnclex" : : : "memory");
}

// Raises the invalid-operation, zero-divide and precision flags (faults masked): 0/0, 1/0 and
// 1/log2(10).
inline void RaiseFpuFlags() {
    asm volatile("fldz\n\tfldz\n\tfdivp\n\tfstp %%st(0)\n\t"
                 "fldz\n\tfld1\n\tfdivp\n\tfstp %%st(0)\n\t"
                 "fld1\n\tfldl2t\n\tfdivp\n\tfstp %%st(0)"
                 :
                 :
                 : "st", "st(1)", "memory");
}

inline constexpr std::uint16_t kFaultFlags = 0x3F;

} // namespace uc3842::test

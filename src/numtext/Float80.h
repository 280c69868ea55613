#pragma once
// The calculator's working format, the 80-bit extended format of the x87 unit, held as its bits on
// every platform: a 64-bit significand with an explicit integer bit, and a 16-bit word of the sign
// (bit 15) and the exponent biased by 16383. The arithmetic backends (Arithmetic.h) compute on it;
// here are only the exact, flag-free conversions that need no backend.

#include <bit>
#include <cfloat>
#include <cstdint>

namespace uc3842 {

// The flags an operation raises, at the bit positions of the x87 status word. Invalid operation,
// division by zero and overflow are the faults; underflow and inexact result are silent.
using ArithmeticFlags = std::uint16_t;
inline constexpr ArithmeticFlags kInvalidFlag = 0x01;
inline constexpr ArithmeticFlags kZeroDivideFlag = 0x04;
inline constexpr ArithmeticFlags kOverflowFlag = 0x08;
inline constexpr ArithmeticFlags kUnderflowFlag = 0x10;
inline constexpr ArithmeticFlags kInexactFlag = 0x20;
inline constexpr ArithmeticFlags kFaultFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;
inline constexpr ArithmeticFlags kEveryFlag = kFaultFlags | kUnderflowFlag | kInexactFlag;

struct Float80 {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;

    constexpr Float80() = default;
    constexpr Float80(std::uint64_t sig, std::uint16_t se) : significand(sig), signExponent(se) {}
    // A double, exactly (a signalling NaN keeps its bits but for the quiet bit, which is set).
    constexpr Float80(double d) { // NOLINT: implicit on purpose, as a double is an exact value
        // The compilers' own form of std::bit_cast, which emscripten's libc++ lacks.
        const auto bits = __builtin_bit_cast(std::uint64_t, d);
        const auto sign = static_cast<std::uint16_t>((bits >> 48) & 0x8000);
        const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7FF) {
            significand = std::uint64_t{1} << 63 | fraction << 11;
            if (fraction != 0) significand |= std::uint64_t{1} << 62;
            signExponent = sign | 0x7FFF;
        } else if (exponent != 0) {
            significand = std::uint64_t{1} << 63 | fraction << 11;
            signExponent = static_cast<std::uint16_t>(sign | (exponent - 1023 + 16383));
        } else if (fraction != 0) { // subnormal: normal in the extended format
            const int shift = std::countl_zero(fraction);
            significand = fraction << shift;
            signExponent = static_cast<std::uint16_t>(sign | (-1022 - (shift - 11) + 16383));
        } else {
            signExponent = sign;
        }
    }
#if LDBL_MANT_DIG >= 64
    // A long double: exact where it is the x87 format itself, rounded to nearest (ties to even)
    // where it is wider. For constants written as literals and for tests.
    Float80(long double v); // NOLINT: implicit, so that a literal never passes through a double
    explicit operator long double() const;
#endif

    static constexpr Float80 FromInteger(std::int64_t i) {
        if (i == 0) return {};
        const bool negative = i < 0;
        const std::uint64_t m =
            negative ? 0 - static_cast<std::uint64_t>(i) : static_cast<std::uint64_t>(i);
        const int shift = std::countl_zero(m);
        return {m << shift,
                static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (16383 + 63 - shift))};
    }

    constexpr bool Negative() const {
        return (signExponent & 0x8000) != 0;
    }
    constexpr int ExponentField() const {
        return signExponent & 0x7FFF;
    }
    constexpr bool IsNaN() const {
        return ExponentField() == 0x7FFF && (significand << 1) != 0;
    }
    // A change of sign: exact, and it raises no flag.
    constexpr Float80 operator-() const {
        return {significand, static_cast<std::uint16_t>(signExponent ^ 0x8000)};
    }

    // Bit for bit.
    friend constexpr bool operator==(const Float80&, const Float80&) = default;
};

// The x87 unit's default NaN, the result of an invalid operation: sign set, quiet, payload zero.
inline constexpr Float80 kDefaultNaN{0xC000000000000000, 0xFFFF};

#if LDBL_MANT_DIG == 64
inline Float80::Float80(long double v) {
    static_assert(sizeof(long double) >= 10);
    unsigned char bytes[sizeof(long double)];
    __builtin_memcpy(bytes, &v, sizeof bytes);
    __builtin_memcpy(&significand, bytes, 8);
    __builtin_memcpy(&signExponent, bytes + 8, 2);
}
inline Float80::operator long double() const {
    unsigned char bytes[sizeof(long double)] = {};
    __builtin_memcpy(bytes, &significand, 8);
    __builtin_memcpy(bytes + 8, &signExponent, 2);
    long double v;
    __builtin_memcpy(&v, bytes, sizeof v);
    return v;
}
#endif

} // namespace uc3842

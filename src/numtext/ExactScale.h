#pragma once
// Scaling by 10^k for |k| <= 27 in integer arithmetic, giving the same bits as the FPU: there the
// factor 10^k is exact, so the product or quotient is rounded once, to nearest with ties to even
// on a 64-bit significand. 10^k = 5^k * 2^k and 5^27 < 2^64, so one 64-bit multiplication or one
// 128-by-64-bit division does it. Conversions use it for the usual numbers and leave the FPU
// (its flags and its control word) untouched. On x86-64 the division is the integer unit's divq,
// the one instruction here written by hand (the compiler would call a 128-by-128-bit division
// routine); elsewhere it is that routine.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "numtext/Float80.h"

namespace uc3842::exact {

inline constexpr int kMaxPower = 27;

inline constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, kMaxPower + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

__extension__ typedef unsigned __int128 UInt128;

// significand * 2^(exponent - 63), the significand's top bit set: a normal extended magnitude.
struct Magnitude {
    std::uint64_t significand;
    int exponent;
};

inline Magnitude FromInteger(std::uint64_t m) { // m != 0
    const int shift = std::countl_zero(m);
    return {m << shift, 63 - shift};
}

// floor((hi * 2^64 + lo) / d) and the remainder; hi < d. Portable.
inline std::uint64_t DivideInC(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                               std::uint64_t& remainder) {
    const UInt128 n = static_cast<UInt128>(hi) << 64 | lo;
    remainder = static_cast<std::uint64_t>(n % d);
    return static_cast<std::uint64_t>(n / d);
}

// The same; on x86-64 one instruction.
inline std::uint64_t Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d,
                            std::uint64_t& remainder) {
#if defined(__x86_64__)
    std::uint64_t q;
    asm("divq %4" : "=a"(q), "=d"(remainder) : "a"(lo), "d"(hi), "rm"(d) : "cc");
    return q;
#else
    return DivideInC(hi, lo, d, remainder);
#endif
}

// x * 10^k rounded to nearest, ties to even; |k| <= kMaxPower.
inline Magnitude Scale(Magnitude x, int k) {
    if (k >= 0) {
        const UInt128 p =
            static_cast<UInt128>(x.significand) * kPowersOfFive[static_cast<std::size_t>(k)];
        const auto hi = static_cast<std::uint64_t>(p >> 64);
        if (hi == 0) return {x.significand, x.exponent + k}; // 5^0
        const int shift = 64 - std::countl_zero(hi);         // bits below the 64 kept
        std::uint64_t q = static_cast<std::uint64_t>(p >> shift);
        const UInt128 rest = p & ((static_cast<UInt128>(1) << shift) - 1);
        const UInt128 half = static_cast<UInt128>(1) << (shift - 1);
        int exponent = x.exponent + k + shift;
        if (rest > half || (rest == half && (q & 1) != 0)) {
            if (++q == 0) {
                q = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
        return {q, exponent};
    }
    const int j = -k;
    const std::uint64_t five = kPowersOfFive[static_cast<std::size_t>(j)];
    const int t = std::countl_zero(five);
    const std::uint64_t d = five << t;
    const std::uint64_t n = x.significand;
    // n / d lies in (1/2, 2): a quotient of 64 bits is n * 2^64 / d below 1, n * 2^63 / d above.
    const bool above1 = n >= d;
    std::uint64_t r;
    std::uint64_t q = Divide(above1 ? n >> 1 : n, above1 ? n << 63 : 0, d, r);
    int exponent = x.exponent + t - 64 - j + (above1 ? 1 : 0);
    const std::uint64_t above = d - r; // r < d
    if (r > above || (r == above && (q & 1) != 0)) {
        if (++q == 0) {
            q = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {q, exponent};
}

// The extended value of a magnitude with the given sign; its exponent lies within the range of
// normal extended values.
inline Float80 ToFloat80(Magnitude x, bool negative) {
    return {x.significand,
            static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (x.exponent + 16383))};
}

} // namespace uc3842::exact

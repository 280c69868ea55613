#pragma once
// The few x87 instructions that numtext issues itself. Each arithmetic step is its own asm volatile
// statement, so the compiler can neither fold it at compile time nor move it across the reads and
// clears of the status word that bracket it.

#include <cstdint>

namespace uc3842::x87 {

// Status word fault flags.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kDenormal = 0x0002;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kUnderflow = 0x0010;
inline constexpr std::uint16_t kPrecision = 0x0020;
inline constexpr std::uint16_t kAllFlags = 0x003F;
inline constexpr std::uint16_t kStackFault = 0x0040;
inline constexpr std::uint16_t kSummary = 0x0080;
// Control word: every fault masked, 64-bit precision, round to nearest.
inline constexpr std::uint16_t kArithmeticSettings = 0x037F;
inline constexpr std::uint16_t kAllMasks = 0x003F;

inline std::uint16_t ControlWord() {
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
    return cw;
}

inline void LoadControlWord(std::uint16_t cw) {
    asm volatile("fldcw %0" : : "m"(cw) : "memory");
}

inline std::uint16_t StatusWord() {
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=a"(sw) : : "memory");
    return sw;
}

// The status word once `v` has been computed: the data dependence keeps every operation that
// leads to `v` before the read.
inline std::uint16_t StatusWordAfter(long double v) {
    std::uint16_t sw;
    asm volatile("fnstsw %0" : "=a"(sw) : "f"(v) : "memory");
    return sw;
}

inline void ClearFlags() {
    asm volatile("fnclex" : : : "memory");
}

// Puts back a control word and the flags and condition codes of a status word kept earlier, while
// keeping the register stack as it is now (top-of-stack field and tags): the environment is read
// and written in one statement, so no register the compiler uses can change in between.
inline void RestoreState(std::uint16_t cw, std::uint16_t sw) {
    alignas(4) unsigned char env[28];
    const std::uint16_t keep = static_cast<std::uint16_t>(sw & ~0x3800);
    asm volatile("fnstenv (%[p])\n\t"
                 "movw %[cw], (%[p])\n\t"
                 "movw 4(%[p]), %%ax\n\t"
                 "andw $0x3800, %%ax\n\t"
                 "orw %[sw], %%ax\n\t"
                 "movw %%ax, 4(%[p])\n\t"
                 "fldenv (%[p])"
                 :
                 : [p] "r"(env), [cw] "r"(cw), [sw] "r"(keep)
                 : "ax", "memory");
}

// One rounded multiplication, a * b.
inline long double Mul(long double a, long double b) {
    long double r;
    asm volatile("fmul %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
    return r;
}

// One rounded division, a / b.
inline long double Div(long double a, long double b) {
    long double r;
    asm volatile("fdiv %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
    return r;
}

// v * 10 + digit, the multiplication and the addition each rounded.
inline long double MulTenAdd(long double v, std::int32_t digit) {
    static constexpr std::int32_t ten = 10;
    asm volatile("fimull %1\n\tfiaddl %2" : "+t"(v) : "m"(ten), "m"(digit));
    return v;
}

// v rounded to an integer under the rounding in force (to nearest, ties to even), as an integer.
// |v| must be below 2^63.
inline std::int64_t RoundToInt64(long double v) {
    std::int64_t r;
    asm volatile("fistpll %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

// The exact value of a 64-bit integer.
inline long double FromInt64(std::int64_t i) {
    long double r;
    asm("fildll %1" : "=t"(r) : "m"(i));
    return r;
}

// The exact value of a 64-bit unsigned integer.
inline long double FromUInt64(std::uint64_t m) {
    // As a signed integer m may read as m - 2^64; adding 2^64 back is exact, as m fits 64 bits.
    const auto s = static_cast<std::int64_t>(m);
    long double r;
    asm volatile("fildll %1" : "=t"(r) : "m"(s));
    if (s < 0) {
        long double two64 = 0x1p64L;
        asm volatile("faddp" : "=t"(r) : "0"(r), "u"(two64) : "st(1)");
    }
    return r;
}

} // namespace uc3842::x87

#include "numtext/extended.h"

#include "numtext/errors.h"
#include "numtext/x87.h"

#include <cstdint>

namespace uc3842 {

namespace {

constexpr std::uint16_t kFaults = x87::kInvalid | x87::kZeroDivide | x87::kOverflow;

// One instruction can raise several flags; the invalid operation counts first, then the division
// by zero, then the overflow.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowFault(std::uint16_t sw) {
    if (sw & x87::kInvalid) throw EInvalidOp();
    if (sw & x87::kZeroDivide) throw EZeroDivide();
    throw EOverflow();
}

inline long double Checked(long double r, std::uint16_t sw) {
    if (sw & kFaults) [[unlikely]]
        ThrowFault(sw);
    return r;
}

} // namespace

void SetArithmeticSettings() {
    const std::uint16_t cw = x87::kArithmeticSettings;
    asm volatile("fninit\n\tfldcw %0" : : "m"(cw) : "memory");
}

// Each operation is one instruction between two reads of the status word. A fault flag that the
// instruction raised is one that is set after it and was not before; faults still flagged from
// earlier code (seldom: a fault is thrown at once and the settings are put back after it) would
// hide it, and then the instruction runs again right after the flags are cleared. Reading the
// flags twice costs less than clearing them before every instruction, with the same outcome.
// The non-popping forms with st(0) as destination read the same in every assembler syntax:
// st(0) = st(0) op st(1).
#define UC3842_X87_BINARY(instruction)                                                             \
    long double r;                                                                                 \
    std::uint16_t before, after;                                                                   \
    asm volatile("fnstsw %1\n\t" instruction "\n\tfnstsw %2"                                       \
                 : "=t"(r), "=m"(before), "=a"(after)                                              \
                 : "0"(a.m_value), "u"(b.m_value));                                                \
    if ((after & kFaults) != 0) [[unlikely]] {                                                     \
        if ((before & kFaults) != 0)                                                               \
            asm volatile("fnclex\n\t" instruction "\n\tfnstsw %1"                                  \
                         : "=t"(r), "=a"(after)                                                    \
                         : "0"(a.m_value), "u"(b.m_value));                                        \
        if ((after & kFaults) != 0) ThrowFault(after);                                             \
    }                                                                                              \
    return r

Extended operator+(Extended a, Extended b) {
    UC3842_X87_BINARY("fadd %%st(1), %%st");
}

Extended operator-(Extended a, Extended b) {
    UC3842_X87_BINARY("fsub %%st(1), %%st");
}

Extended operator*(Extended a, Extended b) {
    UC3842_X87_BINARY("fmul %%st(1), %%st");
}

Extended operator/(Extended a, Extended b) {
    UC3842_X87_BINARY("fdiv %%st(1), %%st");
}

#undef UC3842_X87_BINARY

// A change of sign is exact and never faults.
Extended operator-(Extended a) {
    long double r;
    asm volatile("fchs" : "=t"(r) : "0"(a.m_value));
    return r;
}

// ln x = ln 2 * log2 x; fyl2x pops, so the stack holds one value more only for a moment.
Extended Ln(Extended x) {
    long double r;
    std::uint16_t sw;
    asm volatile("fnclex\n\tfldln2\n\tfxch %%st(1)\n\tfyl2x\n\tfnstsw %1"
                 : "=t"(r), "=a"(sw)
                 : "0"(x.Value())
                 : "st(1)");
    return Checked(r, sw);
}

// e^x: t = x * log2(e) (one rounded multiplication by the unit's constant), n = t rounded to an
// integer, f = t - n, 2^f = (2^f - 1) + 1, scaled by 2^n.
Extended Exp(Extended x) {
    long double r;
    std::uint16_t sw;
    asm volatile("fnclex\n\t"
                 "fldl2e\n\t"             // log2(e), x
                 "fmulp\n\t"              // t
                 "fld %%st(0)\n\t"        // t, t
                 "frndint\n\t"            // n, t
                 "fxch %%st(1)\n\t"       // t, n
                 "fsub %%st(1), %%st\n\t" // f = t - n, n
                 "f2xm1\n\t"              // 2^f - 1, n
                 "fld1\n\t"               // 1, 2^f - 1, n
                 "faddp\n\t"              // 2^f, n
                 "fscale\n\t"             // 2^f * 2^n, n
                 "fstp %%st(1)\n\t"       // result
                 "fnstsw %1"
                 : "=t"(r), "=a"(sw)
                 : "0"(x.Value())
                 : "st(1)", "st(2)");
    return Checked(r, sw);
}

Extended Sqrt(Extended x) {
    long double r;
    std::uint16_t before, after;
    asm volatile("fnstsw %1\n\tfsqrt\n\tfnstsw %2"
                 : "=t"(r), "=m"(before), "=a"(after)
                 : "0"(x.Value()));
    if ((after & kFaults) != 0 && (before & kFaults) != 0) [[unlikely]] {
        asm volatile("fnclex\n\tfsqrt\n\tfnstsw %1" : "=t"(r), "=a"(after) : "0"(x.Value()));
    }
    return Checked(r, after);
}

double StoreDouble(Extended x) {
    double d;
    std::uint16_t before, after;
    asm volatile("fnstsw %1\n\tfstl %0\n\tfnstsw %2"
                 : "=m"(d), "=m"(before), "=a"(after)
                 : "t"(x.Value()));
    if ((after & kFaults) != 0 && (before & kFaults) != 0) [[unlikely]] {
        asm volatile("fnclex\n\tfstl %0\n\tfnstsw %1" : "=m"(d), "=a"(after) : "t"(x.Value()));
    }
    Checked(0.0L, after);
    return d;
}

} // namespace uc3842

#include "numtext/extended.h"

#include "numtext/errors.h"
#include "numtext/x87.h"

#include <cstdint>

namespace uc3842 {

namespace {

static_assert(detail::kFpuFaults == (x87::kInvalid | x87::kZeroDivide | x87::kOverflow));

inline long double Checked(long double r, std::uint16_t sw) {
    if (sw & detail::kFpuFaults) [[unlikely]]
        detail::ThrowFpuFault(sw);
    return r;
}

} // namespace

void SetArithmeticSettings() {
    const std::uint16_t cw = x87::kArithmeticSettings;
    asm volatile("fninit\n\tfldcw %0" : : "m"(cw) : "memory");
}

namespace detail {

// One instruction can raise several flags; the invalid operation counts first, then the division
// by zero, then the overflow.
void ThrowFpuFault(std::uint16_t statusWord) {
    if (statusWord & x87::kInvalid) throw EInvalidOp();
    if (statusWord & x87::kZeroDivide) throw EZeroDivide();
    throw EOverflow();
}

long double RetryBinary(int operation, long double a, long double b) {
    long double r;
    std::uint16_t sw;
    switch (operation) {
    case 0:
        asm volatile("fnclex\n\tfadd %%st(1), %%st\n\tfnstsw %1"
                     : "=t"(r), "=a"(sw)
                     : "0"(a), "u"(b));
        break;
    case 1:
        asm volatile("fnclex\n\tfsub %%st(1), %%st\n\tfnstsw %1"
                     : "=t"(r), "=a"(sw)
                     : "0"(a), "u"(b));
        break;
    case 2:
        asm volatile("fnclex\n\tfmul %%st(1), %%st\n\tfnstsw %1"
                     : "=t"(r), "=a"(sw)
                     : "0"(a), "u"(b));
        break;
    default:
        asm volatile("fnclex\n\tfdiv %%st(1), %%st\n\tfnstsw %1"
                     : "=t"(r), "=a"(sw)
                     : "0"(a), "u"(b));
        break;
    }
    return Checked(r, sw);
}

} // namespace detail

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
    if ((after & detail::kFpuFaults) != 0 && (before & detail::kFpuFaults) != 0) [[unlikely]] {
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
    if ((after & detail::kFpuFaults) != 0 && (before & detail::kFpuFaults) != 0) [[unlikely]] {
        asm volatile("fnclex\n\tfstl %0\n\tfnstsw %1" : "=m"(d), "=a"(after) : "t"(x.Value()));
    }
    Checked(0.0L, after);
    return d;
}

} // namespace uc3842

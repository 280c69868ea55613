#pragma once
// x87 80-bit extended arithmetic with fault detection. Each operation is one x87 instruction (Exp
// one short sequence, x87.h). Faults stay masked in the control word and are found through the
// FPU's sticky fault flags.
//
// Extended checks every single operation by one rule: clear the flags, run it, read the flags.
// Flags left over from earlier code therefore never count, and the first faulting operation
// throws EInvalidOp, EZeroDivide or EOverflow (in that order when one instruction raises several).
// UncheckedExtended runs the same instructions and leaves the flags to the caller, who tests them
// once after a stretch of formulas (FaultFlagged) and, should one be set, runs the stretch again
// with Extended, which then throws where the fault arises; a flag left over from before the
// stretch costs no more than that second run. Formulas written once as a template over the two
// types compute the same bits either way.

#include "numtext/x87.h"

#include <cstdint>
#include <limits>

namespace uc3842 {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculator needs long double to be the x87 80-bit extended format");

// Puts the arithmetic settings in force: FPU initialised, 64-bit precision, round to nearest,
// every fault masked (detected through the flags instead).
void SetArithmeticSettings();

// Throws the error of the first fault flagged in a status word.
[[noreturn, gnu::cold]] void ThrowFpuFault(std::uint16_t statusWord);

// Clears the fault flags. Reads the status word first: clearing costs several times more, and
// the flags are seldom set.
inline void ClearFaultFlags() {
    if ((x87::StatusWord() & x87::kFaultFlags) != 0) [[unlikely]]
        x87::ClearFlags();
}
// Whether a fault flag is set: after a stretch of unchecked operations, whether one of them (or
// code before them) faulted.
inline bool FaultFlagged() {
    return (x87::StatusWord() & x87::kFaultFlags) != 0;
}

namespace detail {

// Every operation on its own: clear the flags, run it, throw the fault it raised.
struct CheckEachOperation {
    template <auto operation, class... Operands> static long double Run(Operands... operands) {
        ClearFaultFlags();
        const long double r = operation(operands...);
        const std::uint16_t sw = x87::StatusWordAfter(r);
        if ((sw & x87::kFaultFlags) != 0) [[unlikely]]
            ThrowFpuFault(sw);
        return r;
    }
    static double Store(long double v) {
        ClearFaultFlags();
        const double d = x87::ToDouble(v);
        const std::uint16_t sw = x87::StatusWord();
        if ((sw & x87::kFaultFlags) != 0) [[unlikely]]
            ThrowFpuFault(sw);
        return d;
    }
};

// Only the operation; the flags it raises stay for the caller's one test.
struct LeaveFlags {
    template <auto operation, class... Operands> static long double Run(Operands... operands) {
        return operation(operands...);
    }
    static double Store(long double v) { return x87::ToDouble(v); }
};

} // namespace detail

template <class Check> class BasicExtended {
public:
    BasicExtended() = default;
    // Implicit on purpose: formulas mix working values and constants like 0.7L freely.
    constexpr BasicExtended(long double value) : m_value(value) {}
    constexpr long double Value() const { return m_value; }

    friend BasicExtended operator+(BasicExtended a, BasicExtended b) {
        return Check::template Run<x87::Add>(a.m_value, b.m_value);
    }
    friend BasicExtended operator-(BasicExtended a, BasicExtended b) {
        return Check::template Run<x87::Sub>(a.m_value, b.m_value);
    }
    friend BasicExtended operator*(BasicExtended a, BasicExtended b) {
        return Check::template Run<x87::Mul>(a.m_value, b.m_value);
    }
    friend BasicExtended operator/(BasicExtended a, BasicExtended b) {
        return Check::template Run<x87::Div>(a.m_value, b.m_value);
    }
    // A change of sign is exact and never faults.
    friend BasicExtended operator-(BasicExtended a) { return x87::Negate(a.m_value); }

    BasicExtended& operator+=(BasicExtended b) { return *this = *this + b; }
    BasicExtended& operator-=(BasicExtended b) { return *this = *this - b; }
    BasicExtended& operator*=(BasicExtended b) { return *this = *this * b; }
    BasicExtended& operator/=(BasicExtended b) { return *this = *this / b; }

private:
    long double m_value = 0.0L;
};

using Extended = BasicExtended<detail::CheckEachOperation>;
using UncheckedExtended = BasicExtended<detail::LeaveFlags>;

template <class Check> BasicExtended<Check> Ln(BasicExtended<Check> x) {
    return Check::template Run<x87::Ln>(x.Value());
}
template <class Check> BasicExtended<Check> Exp(BasicExtended<Check> x) {
    return Check::template Run<x87::Exp>(x.Value());
}
template <class Check> BasicExtended<Check> Sqrt(BasicExtended<Check> x) {
    return Check::template Run<x87::Sqrt>(x.Value());
}
// Rounds to double as a working value is stored; beyond the largest double is an overflow.
template <class Check> double StoreDouble(BasicExtended<Check> x) {
    return Check::Store(x.Value());
}

// The same, checked, for a long double at hand.
inline Extended Ln(long double x) {
    return Ln(Extended(x));
}
inline Extended Exp(long double x) {
    return Exp(Extended(x));
}
inline Extended Sqrt(long double x) {
    return Sqrt(Extended(x));
}
inline double StoreDouble(long double x) {
    return StoreDouble(Extended(x));
}

} // namespace uc3842

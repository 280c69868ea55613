#pragma once
// Extended arithmetic with fault detection, over the arithmetic interface (Arithmetic.h): each
// operation is one operation of the backend (on the x87 unit one instruction; Ln three, Exp one
// short sequence, x87.h), and faults are found through the backend's sticky flags.
//
// Extended checks every single operation by one rule: clear the flags, run it, read the flags.
// Flags left over from earlier code therefore never count, and the first faulting operation
// throws EInvalidOp, EZeroDivide or EOverflow (in that order when one operation raises several).
// UncheckedExtended runs the same operations and leaves the flags to the caller, who tests them
// once after a stretch of formulas (FaultFlagged) and, should one be set, runs the stretch again
// with Extended, which then throws where the fault arises; a flag left over from before the
// stretch costs no more than that second run. Formulas written once as a template over the two
// types compute the same bits either way.

#include "numtext/Arithmetic.h"
#include "numtext/Float80.h"

#include <cstdint>

namespace uc3842 {

// Puts the arithmetic settings in force: on the x87 unit, the FPU initialised, 64-bit precision,
// round to nearest, every fault masked (detected through the flags instead); every backend: no
// flag raised.
inline void SetArithmeticSettings() {
    arith::SetArithmeticSettings();
}

// Throws the error of the first fault among the flags.
[[noreturn, gnu::cold]] void ThrowFpuFault(ArithmeticFlags flags);

// Clears the fault flags. Reads them first: on the x87 unit clearing costs several times more,
// and the flags are seldom set.
inline void ClearFaultFlags() {
    if ((arith::TestFlags() & kFaultFlags) != 0) [[unlikely]]
        arith::ClearFlags();
}
// Whether a fault flag is set: after a stretch of unchecked operations, whether one of them (or
// code before them) faulted.
inline bool FaultFlagged() {
    return (arith::TestFlags() & kFaultFlags) != 0;
}

namespace detail {

// Every operation on its own: clear the flags, run it, throw the fault it raised.
struct CheckEachOperation {
    template <class Operation, class... Operands>
    static arith::Value Run(Operation operation, Operands... operands) {
        ClearFaultFlags();
        const arith::Value r = operation(operands...);
        const ArithmeticFlags flags = arith::TestFlagsAfter(r);
        if ((flags & kFaultFlags) != 0) [[unlikely]]
            ThrowFpuFault(flags);
        return r;
    }
    static double Store(arith::Value v) {
        ClearFaultFlags();
        const double d = arith::ToDouble(v);
        const ArithmeticFlags flags = arith::TestFlags();
        if ((flags & kFaultFlags) != 0) [[unlikely]]
            ThrowFpuFault(flags);
        return d;
    }
};

// Only the operation; the flags it raises stay for the caller's one test.
struct LeaveFlags {
    template <class Operation, class... Operands>
    static arith::Value Run(Operation operation, Operands... operands) {
        return operation(operands...);
    }
    static double Store(arith::Value v) { return arith::ToDouble(v); }
};

} // namespace detail

// A value of the formulas: the backend's working form of an extended value (arith::Value: on the
// x87 unit a register, elsewhere its bits), its bits (Float80) at the edges.
template <class Check> class BasicExtended {
public:
    BasicExtended() = default;
    // Implicit on purpose: formulas mix working values, parsed numbers, whole numbers and
    // constants like 0.7L freely. A constant's literal is read by the compiler as the nearest
    // long double, which is the extended value itself on x86-64 and, on platforms with a wider
    // long double, rounded to it once; ExtendedTest.ConstantsOfTheFormulas pins their bits.
    BasicExtended(Float80 value) : m_value(arith::FromBits(value)) {}
    BasicExtended(double value) : m_value(arith::ValueOf(value)) {}
    BasicExtended(int value) : m_value(arith::FromBits(Float80::FromInteger(value))) {}
    BasicExtended(long double value) : m_value(arith::ValueOf(value)) {}
    Float80 Value() const { return arith::ToBits(m_value); }

    friend BasicExtended operator+(BasicExtended a, BasicExtended b) {
        return Wrap(Check::Run([](arith::Value x, arith::Value y) { return arith::Add(x, y); },
                               a.m_value, b.m_value));
    }
    friend BasicExtended operator-(BasicExtended a, BasicExtended b) {
        return Wrap(Check::Run([](arith::Value x, arith::Value y) { return arith::Sub(x, y); },
                               a.m_value, b.m_value));
    }
    friend BasicExtended operator*(BasicExtended a, BasicExtended b) {
        return Wrap(Check::Run([](arith::Value x, arith::Value y) { return arith::Mul(x, y); },
                               a.m_value, b.m_value));
    }
    friend BasicExtended operator/(BasicExtended a, BasicExtended b) {
        return Wrap(Check::Run([](arith::Value x, arith::Value y) { return arith::Div(x, y); },
                               a.m_value, b.m_value));
    }
    // A change of sign is exact and never faults.
    friend BasicExtended operator-(BasicExtended a) { return Wrap(arith::Negate(a.m_value)); }

    BasicExtended& operator+=(BasicExtended b) { return *this = *this + b; }
    BasicExtended& operator-=(BasicExtended b) { return *this = *this - b; }
    BasicExtended& operator*=(BasicExtended b) { return *this = *this * b; }
    BasicExtended& operator/=(BasicExtended b) { return *this = *this / b; }

    friend BasicExtended Ln(BasicExtended x) {
        return Wrap(Check::Run([](arith::Value v) { return arith::Ln(v); }, x.m_value));
    }
    friend BasicExtended Exp(BasicExtended x) {
        return Wrap(Check::Run([](arith::Value v) { return arith::Exp(v); }, x.m_value));
    }
    friend BasicExtended Sqrt(BasicExtended x) {
        return Wrap(Check::Run([](arith::Value v) { return arith::Sqrt(v); }, x.m_value));
    }
    // The smallest integral value not below x: exact, since 64 bits hold every such integer.
    friend BasicExtended Ceil(BasicExtended x) {
        return Wrap(Check::Run([](arith::Value v) { return arith::Ceil(v); }, x.m_value));
    }
    // Rounds to double as a working value is stored; beyond the largest double is an overflow.
    friend double StoreDouble(BasicExtended x) { return Check::Store(x.m_value); }

private:
    static BasicExtended Wrap(arith::Value v) {
        BasicExtended e;
        e.m_value = v;
        return e;
    }
    arith::Value m_value{};
};

using Extended = BasicExtended<detail::CheckEachOperation>;
using UncheckedExtended = BasicExtended<detail::LeaveFlags>;

// The same, checked, for a value at hand.
inline Extended Ln(Float80 x) {
    return Ln(Extended(x));
}
inline Extended Exp(Float80 x) {
    return Exp(Extended(x));
}
inline Extended Sqrt(Float80 x) {
    return Sqrt(Extended(x));
}
inline Extended Ceil(Float80 x) {
    return Ceil(Extended(x));
}
inline double StoreDouble(Float80 x) {
    return StoreDouble(Extended(x));
}

} // namespace uc3842

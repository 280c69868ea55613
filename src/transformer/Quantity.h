#pragma once
// A working value of the transformer design window: a number stored as a double, or the reason
// (Czech, UTF-8) why there is none, which a figure that needs it takes over as its own. So a text
// that is no number, an input out of its range or a fault of the arithmetic leaves only the
// figures that depend on it without a value, each saying why.

#include "numtext/errors.h"
#include "numtext/extended.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace uc3842 {

struct Quantity {
    double value = 0;
    std::string reason; // empty: `value` holds

    bool Holds() const { return reason.empty(); }
    static Quantity Of(double v) { return {v, {}}; }
    static Quantity None(std::string why) { return {0, std::move(why)}; }
};

// The reason of an arithmetic fault among `flags`, the first by the kinds' order.
std::string FaultReason(ArithmeticFlags flags);

// `q` where it holds and `inRange` is true of its value; else q's own reason or `outOfRange`.
template <class Test>
Quantity Within(const Quantity& q, Test inRange, std::string_view outOfRange) {
    if (!q.Holds()) return q;
    if (!inRange(q.value)) return Quantity::None(std::string(outOfRange));
    return q;
}

// A figure: the reason of the first quantity of `needs` that has no value; else the value of
// `formula` (a Number of the arithmetic) stored as a double, or the reason of the fault that it
// raised. With UncheckedExtended the fault flags are tested once after the figure, and cleared.
template <class Formula>
Quantity Figure(std::initializer_list<const Quantity*> needs, Formula formula) {
    for (const Quantity* q : needs)
        if (!q->Holds()) return *q;
    ClearFaultFlags();
    try {
        const double value = StoreDouble(formula());
        const ArithmeticFlags flags = arith::TestFlags();
        if ((flags & kFaultFlags) != 0) {
            arith::ClearFlags();
            return Quantity::None(FaultReason(flags));
        }
        return Quantity::Of(value);
    } catch (const EMathError& fault) { // Extended, which throws at the fault
        arith::ClearFlags();
        return Quantity::None(FaultReason(dynamic_cast<const EInvalidOp*>(&fault) ? kInvalidFlag
                                          : dynamic_cast<const EZeroDivide*>(&fault)
                                              ? kZeroDivideFlag
                                              : kOverflowFlag));
    }
}

} // namespace uc3842

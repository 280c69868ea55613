#pragma once
// x87 80-bit extended arithmetic with fault detection. Each operation below is one x87
// instruction (Exp one short sequence) in inline assembly, so the compiler neither folds nor moves
// it; the FPU's fault flags it raises are tested right after it, and the first fault throws
// EInvalidOp, EZeroDivide or EOverflow (in that order when one instruction raises several).
// Faults stay masked in the control word; flags left over from earlier code do not count.

#include <limits>

namespace uc3842 {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculator needs long double to be the x87 80-bit extended format");

// Puts the arithmetic settings in force: FPU initialised, 64-bit precision, round to nearest,
// every fault masked (detected through the flags instead).
void SetArithmeticSettings();

class Extended {
public:
    Extended() = default;
    // Implicit on purpose: formulas mix working values and constants like 0.7L freely.
    constexpr Extended(long double value) : m_value(value) {}
    constexpr long double Value() const { return m_value; }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend Extended operator-(Extended a);

    Extended& operator+=(Extended b) { return *this = *this + b; }
    Extended& operator-=(Extended b) { return *this = *this - b; }
    Extended& operator*=(Extended b) { return *this = *this * b; }
    Extended& operator/=(Extended b) { return *this = *this / b; }

private:
    long double m_value = 0.0L;
};

Extended Ln(Extended x);
Extended Exp(Extended x);
Extended Sqrt(Extended x);
// Rounds to double as a working value is stored; beyond the largest double is an overflow.
double StoreDouble(Extended x);

} // namespace uc3842

#pragma once
// x87 80-bit extended arithmetic with fault detection. Each operation below is one x87
// instruction (Exp one short sequence) in inline assembly, so the compiler neither folds nor moves
// it; the FPU's fault flags it raises are tested right after it, and the first fault throws
// EInvalidOp, EZeroDivide or EOverflow (in that order when one instruction raises several).
// Faults stay masked in the control word; flags left over from earlier code do not count.

#include <cstdint>
#include <limits>

namespace uc3842 {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the calculator needs long double to be the x87 80-bit extended format");

// Puts the arithmetic settings in force: FPU initialised, 64-bit precision, round to nearest,
// every fault masked (detected through the flags instead).
void SetArithmeticSettings();

namespace detail {
inline constexpr std::uint16_t kFpuFaults = 0x000D; // invalid operation, zero divide, overflow
// Throws the error of the first fault flagged in a status word.
[[noreturn, gnu::cold]] void ThrowFpuFault(std::uint16_t statusWord);
// Runs the instruction again with the flags cleared, when flags left over from earlier code
// could hide what it raised; throws its fault, if any.
[[gnu::cold]] long double RetryBinary(int operation, long double a, long double b);
} // namespace detail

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

// The four operations are inline: each is one instruction between two reads of the status word,
// so a cycle's formulas stay on the register stack. A fault flag that the instruction raised is
// one set after it and not before; flags still set from earlier code (seldom: a fault is thrown
// at once and the settings are put back after it) send it to RetryBinary, which clears them and
// runs it again. The forms with st(0) as destination read alike in every assembler syntax.
#define UC3842_X87_BINARY(instruction, operation)                                                  \
    long double r;                                                                                 \
    std::uint16_t before, after;                                                                   \
    asm volatile("fnstsw %1\n\t" instruction "\n\tfnstsw %2"                                       \
                 : "=t"(r), "=m"(before), "=a"(after)                                              \
                 : "0"(a.Value()), "u"(b.Value()));                                                \
    if ((after & detail::kFpuFaults) != 0) [[unlikely]] {                                          \
        if ((before & detail::kFpuFaults) != 0)                                                    \
            return detail::RetryBinary(operation, a.Value(), b.Value());                           \
        detail::ThrowFpuFault(after);                                                              \
    }                                                                                              \
    return r

inline Extended operator+(Extended a, Extended b) {
    UC3842_X87_BINARY("fadd %%st(1), %%st", 0);
}
inline Extended operator-(Extended a, Extended b) {
    UC3842_X87_BINARY("fsub %%st(1), %%st", 1);
}
inline Extended operator*(Extended a, Extended b) {
    UC3842_X87_BINARY("fmul %%st(1), %%st", 2);
}
inline Extended operator/(Extended a, Extended b) {
    UC3842_X87_BINARY("fdiv %%st(1), %%st", 3);
}

#undef UC3842_X87_BINARY

} // namespace uc3842

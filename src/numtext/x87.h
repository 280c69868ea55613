#pragma once
// The x87 instructions behind the x87 backend (ArithmeticX87.h) and the names of the control and
// status word bits it uses. Each operation that can raise a flag is written by hand as one asm
// volatile statement, so the compiler can neither fold it at compile time nor drop it. The
// compiler still emits x87 code of its own around them: loads of doubles and constants, copies
// between registers, spills to memory; the backend's fldt and fstpt between a value's bits
// (Float80) and a register are plain asm. None of those raises a flag (a signalling NaN never
// reaches them: the calculator makes none), so the flags that a statement raises are read by a
// later StatusWord() and by nothing else in between.
//
// The order of clearing the flags, running an operation and reading them relies on GCC keeping
// asm volatile statements in their source order relative to each other; StatusWordAfter adds a
// data dependence on the result for the read. A compiler that moved an operation across a flag
// test would fail ExtendedTest.TheFirstFaultingOperationThrows and
// EachOperationRaisesTheFaultOfItsKind (a fault missed or thrown at the wrong operation), and
// FlagsLeftByEarlierCodeDoNotCount (a clearing moved after the operation).
//
// The functions here never test the fault flags. Extended (extended.h) builds the checked
// arithmetic on them with one rule: clear the flags, run the operation, read the flags.
// FpuScope (FpuScope.h) runs a conversion with every fault masked and leaves the FPU as found.

#include <cstdint>

namespace uc3842::x87 {

// Status word: the sticky fault flags.
inline constexpr std::uint16_t kInvalid = 0x0001;
inline constexpr std::uint16_t kZeroDivide = 0x0004;
inline constexpr std::uint16_t kOverflow = 0x0008;
inline constexpr std::uint16_t kAllFlags = 0x003F; // the six flags, inexact result included
// The three the calculator treats as faults; the others (denormal operand, underflow, inexact
// result) are silent.
inline constexpr std::uint16_t kFaultFlags = kInvalid | kZeroDivide | kOverflow;
// Status word: stack fault and error summary, set alongside a flag on stack trouble.
inline constexpr std::uint16_t kStackFault = 0x0040;
inline constexpr std::uint16_t kErrorSummary = 0x0080;
// Status word: the register stack's top-of-stack field.
inline constexpr std::uint16_t kStackTop = 0x3800;

// Control word: the six fault masks, the precision field and the rounding field.
inline constexpr std::uint16_t kAllMasks = 0x003F;
inline constexpr std::uint16_t kPrecisionField = 0x0300;
inline constexpr std::uint16_t kPrecision64 = 0x0300;
inline constexpr std::uint16_t kRoundingField = 0x0C00;
inline constexpr std::uint16_t kRoundToNearest = 0x0000;
inline constexpr std::uint16_t kRoundUp = 0x0800;
inline constexpr std::uint16_t kPrecisionAndRounding = kPrecisionField | kRoundingField;
// The arithmetic settings: every fault masked (detected through the flags instead), 64-bit
// precision, round to nearest; 0x0040 is a reserved bit that fninit sets.
inline constexpr std::uint16_t kArithmeticSettings =
    0x0040 | kPrecision64 | kRoundToNearest | kAllMasks; // 0x037F

// ---- Control and status words

inline std::uint16_t ControlWord() {
    std::uint16_t cw;
    asm volatile("fnstcw %0" : "=m"(cw) : : "memory");
    return cw;
}

inline void LoadControlWord(std::uint16_t cw) {
    asm volatile("fldcw %0" : : "m"(cw) : "memory");
}

// Empties the register stack, clears every flag and loads `cw`.
inline void Initialise(std::uint16_t cw) {
    asm volatile("fninit\n\tfldcw %0" : : "m"(cw) : "memory");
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
// and written in one statement, so no register the compiler uses can change in between. The
// status word sits at byte 4 of the environment.
inline void RestoreState(std::uint16_t cw, std::uint16_t sw) {
    alignas(4) unsigned char env[28];
    const auto keep = static_cast<std::uint16_t>(sw & ~kStackTop);
    asm volatile("fnstenv (%[p])\n\t"
                 "movw %[cw], (%[p])\n\t"
                 "movw 4(%[p]), %%ax\n\t"
                 "andw %[top], %%ax\n\t"
                 "orw %[sw], %%ax\n\t"
                 "movw %%ax, 4(%[p])\n\t"
                 "fldenv (%[p])"
                 :
                 : [p] "r"(env), [cw] "r"(cw), [sw] "r"(keep), [top] "i"(kStackTop)
                 : "ax", "memory");
}

// ---- Arithmetic: one rounded operation each, under the precision and rounding in force. The
// forms with st(0) as destination read alike in every assembler syntax.

inline long double Add(long double a, long double b) {
    asm volatile("fadd %%st(1), %%st" : "+t"(a) : "u"(b));
    return a;
}

inline long double Sub(long double a, long double b) {
    asm volatile("fsub %%st(1), %%st" : "+t"(a) : "u"(b));
    return a;
}

inline long double Mul(long double a, long double b) {
    asm volatile("fmul %%st(1), %%st" : "+t"(a) : "u"(b));
    return a;
}

inline long double Div(long double a, long double b) {
    asm volatile("fdiv %%st(1), %%st" : "+t"(a) : "u"(b));
    return a;
}

// A change of sign: exact, and it raises no flag.
inline long double Negate(long double a) {
    asm volatile("fchs" : "+t"(a));
    return a;
}

inline long double Sqrt(long double a) {
    asm volatile("fsqrt" : "+t"(a));
    return a;
}

// ln x = ln 2 * log2 x in three instructions: fldln2 pushes ln 2, fxch puts x back on top, fyl2x
// computes st(1) * log2 st(0) and pops. The push takes a second register for a moment: the
// clobber of st(1) tells the compiler that it holds no value of its own across the statement.
inline long double Ln(long double x) {
    asm volatile("fldln2\n\tfxch %%st(1)\n\tfyl2x" : "+t"(x) : : "st(1)");
    return x;
}

// e^x: t = x * log2(e) (one rounded multiplication by the FPU's constant), n = t rounded to an
// integer, f = t - n (|f| <= 1/2), 2^f = (2^f - 1) + 1, scaled by 2^n. The sequence holds up to
// three values at once (1, 2^f - 1, n): st(1) and st(2) are clobbered for the same reason as in Ln.
inline long double Exp(long double x) {
    asm volatile("fldl2e\n\t"             // log2(e), x
                 "fmulp\n\t"              // t
                 "fld %%st(0)\n\t"        // t, t
                 "frndint\n\t"            // n, t
                 "fxch %%st(1)\n\t"       // t, n
                 "fsub %%st(1), %%st\n\t" // f = t - n, n
                 "f2xm1\n\t"              // 2^f - 1, n
                 "fld1\n\t"               // 1, 2^f - 1, n
                 "faddp\n\t"              // 2^f, n
                 "fscale\n\t"             // 2^f * 2^n, n
                 "fstp %%st(1)"           // result
                 : "+t"(x)
                 :
                 : "st(1)", "st(2)");
    return x;
}

// 2^x - 1 for |x| <= 1: the step of Exp whose result the unit defines only to within its bounds.
inline long double TwoToXMinus1(long double x) {
    asm volatile("f2xm1" : "+t"(x));
    return x;
}

// x rounded to an integral value under the rounding in force.
inline long double RoundToIntegral(long double x) {
    asm volatile("frndint" : "+t"(x));
    return x;
}

// x rounded up to an integral value: frndint under rounding towards plus infinity, the control
// word put back in the same statement, so that no other operation runs under it.
inline long double Ceil(long double x) {
    const std::uint16_t cw = ControlWord();
    const auto up = static_cast<std::uint16_t>((cw & ~kRoundingField) | kRoundUp);
    asm volatile("fldcw %[up]\n\t"
                 "frndint\n\t"
                 "fldcw %[cw]"
                 : "+t"(x)
                 : [up] "m"(up), [cw] "m"(cw));
    return x;
}

// A double loaded exactly; a signalling NaN raises the invalid-operation flag.
inline long double FromDouble(double d) {
    long double r;
    asm volatile("fldl %1" : "=t"(r) : "m"(d));
    return r;
}

// Rounded to double; beyond the largest double raises the overflow flag.
inline double ToDouble(long double v) {
    double d;
    asm volatile("fstl %0" : "=m"(d) : "t"(v));
    return d;
}

// v rounded to an integer under the rounding in force (to nearest, ties to even). Beyond the
// 64-bit range, or not a number: the invalid-operation flag and INT64_MIN.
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

} // namespace uc3842::x87

#pragma once
// The x87 backend of the arithmetic interface (Arithmetic.h): each operation is the x87 unit's own
// instruction or sequence (x87.h) on the value loaded from its bits, and the flags are the unit's
// sticky status flags. `long double` appears in numtext only here and in x87.h.

#include "numtext/Float80.h"
#include "numtext/FpuScope.h"
#include "numtext/x87.h"

#include <cstdint>

namespace uc3842::x87arith {

static_assert(LDBL_MANT_DIG == 64, "the x87 backend needs long double to be the x87 format");

// The value in and out of the register stack by the ten bytes of its memory image (which Float80's
// layout is), one fldt and one fstpt: copies through integer registers would stall the load, as
// it would span two stores.
inline long double Load(const Float80& v) {
    long double r;
    asm("fldt %1" : "=t"(r) : "m"(v));
    return r;
}
inline Float80 Keep(long double v) {
    Float80 r;
    asm("fstpt %0" : "=m"(r) : "t"(v) : "st");
    return r;
}

// ---- The working form of a value for a stretch of formulas: a register of the unit, so that one
// operation's result goes to the next without passing through memory. Its bits at the edges.

struct Value {
    long double v;
};
inline Value FromBits(const Float80& f) {
    return {Load(f)};
}
inline Float80 ToBits(Value x) {
    return Keep(x.v);
}
inline Value ValueOf(double d) {
    return {d}; // exact
}
inline Value ValueOf(long double d) {
    return {d};
}
inline Value Negate(Value x) {
    return {x87::Negate(x.v)};
}
inline Value Add(Value a, Value b) {
    return {x87::Add(a.v, b.v)};
}
inline Value Sub(Value a, Value b) {
    return {x87::Sub(a.v, b.v)};
}
inline Value Mul(Value a, Value b) {
    return {x87::Mul(a.v, b.v)};
}
inline Value Div(Value a, Value b) {
    return {x87::Div(a.v, b.v)};
}
inline Value Sqrt(Value a) {
    return {x87::Sqrt(a.v)};
}
inline Value Ceil(Value a) {
    return {x87::Ceil(a.v)};
}
inline Value Ln(Value x) {
    return {x87::Ln(x.v)};
}
inline Value Exp(Value x) {
    return {x87::Exp(x.v)};
}
inline double ToDouble(Value x) {
    return x87::ToDouble(x.v);
}

// ---- The flags: the five of the status word (the denormal-operand flag is left out)

inline ArithmeticFlags TestFlags() {
    return x87::StatusWord() & kEveryFlag;
}
// The flags once `x` has been computed: the data dependence keeps the operation before the read.
inline ArithmeticFlags TestFlagsAfter(Value x) {
    return x87::StatusWordAfter(x.v) & kEveryFlag;
}
inline ArithmeticFlags TestFlagsAfter(const Float80& v) {
    return x87::StatusWordAfter(Load(v)) & kEveryFlag;
}
inline void ClearFlags() {
    x87::ClearFlags();
}
// The unit initialised: 64-bit precision, round to nearest, every fault masked, no flag raised.
inline void SetArithmeticSettings() {
    x87::Initialise(x87::kArithmeticSettings);
}
// Whether the precision and rounding in force are those of the arithmetic settings, under which
// the exact integer scaling of the conversions gives the unit's result.
inline bool RoundsToNearestOn64Bits() {
    return (x87::ControlWord() & x87::kPrecisionAndRounding) ==
           (x87::kPrecision64 | x87::kRoundToNearest);
}

// Runs a conversion without a fault and leaves the flags (and the unit) as found.
using ConversionScope = x87::FpuScope;

// ---- The operations, each rounded once under the precision and rounding in force

inline Float80 Add(Float80 a, Float80 b) {
    return Keep(x87::Add(Load(a), Load(b)));
}
inline Float80 Sub(Float80 a, Float80 b) {
    return Keep(x87::Sub(Load(a), Load(b)));
}
inline Float80 Mul(Float80 a, Float80 b) {
    return Keep(x87::Mul(Load(a), Load(b)));
}
inline Float80 Div(Float80 a, Float80 b) {
    return Keep(x87::Div(Load(a), Load(b)));
}
inline Float80 Sqrt(Float80 a) {
    return Keep(x87::Sqrt(Load(a)));
}
// ln 2 * log2 x, the unit's fldln2 and fyl2x.
inline Float80 Ln(Float80 x) {
    return Keep(x87::Ln(Load(x)));
}
// e^x by 2^x - 1 and a scaling (x87::Exp).
inline Float80 Exp(Float80 x) {
    return Keep(x87::Exp(Load(x)));
}
// 2^x - 1 for |x| <= 1, the unit's f2xm1: the step of Exp that is not exactly defined.
inline Float80 TwoToXMinus1(Float80 x) {
    return Keep(x87::TwoToXMinus1(Load(x)));
}
// Rounded to an integral value (ties to even).
inline Float80 RoundToIntegral(Float80 x) {
    return Keep(x87::RoundToIntegral(Load(x)));
}
// The smallest integral value not below x (-0 for x in (-1, 0)).
inline Float80 Ceil(Float80 x) {
    return Keep(x87::Ceil(Load(x)));
}
// Rounded to a 64-bit integer (ties to even); beyond its range, or not a number, an invalid
// operation giving INT64_MIN.
inline std::int64_t ToInt64(Float80 x) {
    return x87::RoundToInt64(Load(x));
}
inline Float80 FromInt64(std::int64_t i) {
    return Keep(x87::FromInt64(i));
}
// Rounded to double; beyond the largest double an overflow.
inline double ToDouble(Float80 x) {
    return x87::ToDouble(Load(x));
}
// Exact; a signalling NaN is an invalid operation.
inline Float80 FromDouble(double d) {
    return Keep(x87::FromDouble(d));
}

} // namespace uc3842::x87arith

#pragma once
// The MPFR backend of the arithmetic interface (Arithmetic.h): the x87 unit's operations on its
// format, computed with GNU MPFR at 64-bit precision with the unit's exponent range, subnormals,
// NaN rules and flags. The exactly defined operations give the unit's bits; Ln and the 2^x - 1 step
// of Exp are correctly rounded, where the unit is within its bounds (1 ulp; 1.35 ulp for fyl2x).
// The flags are the backend's only state, one word per thread.

#include "numtext/Float80.h"

#include <cstdint>

namespace uc3842::mpfrarith {

// The working form of a value is its bits.
using Value = Float80;
inline Value FromBits(Float80 f) {
    return f;
}
inline Float80 ToBits(Value x) {
    return x;
}
inline Value ValueOf(double d) {
    return Float80(d);
}
#if LDBL_MANT_DIG >= 64
inline Value ValueOf(long double d) {
    return Float80(d);
}
#endif
inline Value Negate(Value x) {
    return -x;
}

ArithmeticFlags TestFlags();
inline ArithmeticFlags TestFlagsAfter(Float80) {
    return TestFlags();
}
void ClearFlags();
void SetFlags(ArithmeticFlags flags);
void SetArithmeticSettings();
// Always: the backend has no other precision or rounding.
inline bool RoundsToNearestOn64Bits() {
    return true;
}

// Runs a conversion without a fault and leaves the flags as found.
class ConversionScope {
public:
    static ConversionScope MaskingFaults(std::uint16_t /*watched*/) { return ConversionScope(); }
    static ConversionScope UnderArithmeticSettings() { return ConversionScope(); }
    ConversionScope(const ConversionScope&) = delete;
    ConversionScope& operator=(const ConversionScope&) = delete;
    void Restore() const { SetFlags(m_flags); }

private:
    ConversionScope() : m_flags(TestFlags()) { ClearFlags(); }
    ArithmeticFlags m_flags;
};

Float80 Add(Float80 a, Float80 b);
Float80 Sub(Float80 a, Float80 b);
Float80 Mul(Float80 a, Float80 b);
Float80 Div(Float80 a, Float80 b);
Float80 Sqrt(Float80 a);
Float80 Ln(Float80 x);
Float80 Exp(Float80 x);
Float80 TwoToXMinus1(Float80 x);
Float80 RoundToIntegral(Float80 x);
Float80 Ceil(Float80 x);
std::int64_t ToInt64(Float80 x);
Float80 FromInt64(std::int64_t i);
double ToDouble(Float80 x);
Float80 FromDouble(double d);

} // namespace uc3842::mpfrarith

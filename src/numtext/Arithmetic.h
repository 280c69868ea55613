#pragma once
// The arithmetic interface: the operations of the calculator on the extended format (Float80), as
// free functions of one backend, each giving its value and raising its flags into the backend's
// sticky flags (TestFlags, ClearFlags); nothing else is kept. The x87 backend runs the unit's own
// instructions and is the one on x86-64; the MPFR backend gives the same operations on any
// architecture, and in the browser edition over gmp-wasm's MPFR (src/numtext/mpfr-bridge). A
// backend provides, in its own namespace:
//   TestFlags, TestFlagsAfter(v), ClearFlags, SetArithmeticSettings, RoundsToNearestOn64Bits,
//   ConversionScope, Add, Sub, Mul, Div, Sqrt, Ln, Exp, TwoToXMinus1, RoundToIntegral, Ceil,
//   ToInt64, FromInt64, ToDouble, FromDouble.
// Negation is exact and flag-free: Float80's unary minus.

#if defined(UC3842_ARITHMETIC_MPFR)
#include "numtext/ArithmeticMpfr.h"
namespace uc3842 {
namespace arith = mpfrarith;
} // namespace uc3842
#else
#include "numtext/ArithmeticX87.h"
namespace uc3842 {
namespace arith = x87arith;
} // namespace uc3842
#endif

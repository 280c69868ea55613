#pragma once
// One operation of the MPFR backend as a line of text, so that two builds of the backend (native
// MPFR, and gmp-wasm's in the browser edition) can be held to each other: "add
// 3FFF:8000000000000000 4000:C000000000000000" runs and gives "add 3FFF:8000000000000000
// 4000:C000000000000000 -> 4000:E000000000000000 0020", its value and flags. Extended values are
// written as the sign and exponent word and the significand, a double as its bits, an integer in
// decimal.

#include "numtext/Float80.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace uc3842::test {

// A value as a vector writes it.
std::string Written(Float80 v);
std::string Written(double d);
std::string Written(std::int64_t i);

// The operations' names: add sub mul div sqrt ln exp 2^x-1 rint ceil toint64 todouble fromint64
// fromdouble. Throws std::invalid_argument for a line that names none or whose operands do not
// read.
std::string ReplayVector(std::string_view vector);

} // namespace uc3842::test

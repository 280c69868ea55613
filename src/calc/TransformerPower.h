#pragma once
// What page 1's formulas and the design checks share.

#include "numtext/extended.h"

namespace uc3842 {

// The frequency factor of the power at 0.2 T, 2 ln(f + 14) - 6: zero near 6.09 kHz, negative
// below.
template <class Number> Number FrequencyFactor(double f) {
    return Ln(Number(f) + 14) * 2 - 6;
}

} // namespace uc3842

#pragma once
// The power-of-ten scaling shared by reading and showing numbers.

#include "numtext/x87.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace uc3842::powers {

#include "numtext/Powers.inc"

// v scaled by 10^k: multiplied (k > 0) or divided (k < 0) by at most three rounded factors,
// 10^(a mod 32), 10^(32 * ((a div 32) mod 16)) and 10^(512 * (a div 512)) with a = |k|; from
// |k| = 5120 on, zero for k < 0 and an infinity for k > 0 (whose sign is that of v).
inline long double ScaleByPowerOfTen(long double v, std::int64_t k) {
    if (k == 0) return v;
    if (k <= -5120) return std::signbit(v) ? -0.0L : 0.0L;
    if (k >= 5120) {
        return std::signbit(v) ? -std::numeric_limits<long double>::infinity()
                               : std::numeric_limits<long double>::infinity();
    }
    const auto a = static_cast<unsigned>(k < 0 ? -k : k);
    const unsigned low = a % 32, mid = (a / 32) % 16, high = a / 512;
    if (k > 0) {
        if (low != 0) v = x87::Mul(v, kPowersOfTen1[low]);
        if (mid != 0) v = x87::Mul(v, kPowersOfTen32[mid]);
        if (high != 0) v = x87::Mul(v, kPowersOfTen512[high]);
    } else {
        if (low != 0) v = x87::Div(v, kPowersOfTen1[low]);
        if (mid != 0) v = x87::Div(v, kPowersOfTen32[mid]);
        if (high != 0) v = x87::Div(v, kPowersOfTen512[high]);
    }
    return v;
}

} // namespace uc3842::powers

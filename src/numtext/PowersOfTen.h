#pragma once
// The power-of-ten scaling shared by reading and showing numbers.

#include "numtext/Arithmetic.h"
#include "numtext/Float80.h"

#include <cstdint>

namespace uc3842::powers {

#include "numtext/Powers.inc"

// v scaled by 10^k: multiplied (k > 0) or divided (k < 0) by at most three rounded factors,
// 10^(a mod 32), 10^(32 * ((a div 32) mod 16)) and 10^(512 * (a div 512)) with a = |k|; from
// |k| = 5120 on, zero for k < 0 and an infinity for k > 0 (whose sign is that of v).
inline Float80 ScaleByPowerOfTen(Float80 v, std::int64_t k) {
    if (k == 0) return v;
    const auto sign = static_cast<std::uint16_t>(v.signExponent & 0x8000);
    if (k <= -5120) return {0, sign};
    if (k >= 5120) return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF)};
    const auto a = static_cast<unsigned>(k < 0 ? -k : k);
    const unsigned low = a % 32, mid = (a / 32) % 16, high = a / 512;
    if (k > 0) {
        if (low != 0) v = arith::Mul(v, kPowersOfTen1[low]);
        if (mid != 0) v = arith::Mul(v, kPowersOfTen32[mid]);
        if (high != 0) v = arith::Mul(v, kPowersOfTen512[high]);
    } else {
        if (low != 0) v = arith::Div(v, kPowersOfTen1[low]);
        if (mid != 0) v = arith::Div(v, kPowersOfTen32[mid]);
        if (high != 0) v = arith::Div(v, kPowersOfTen512[high]);
    }
    return v;
}

} // namespace uc3842::powers

/*
 * Converts between the 80-bit format and a wider long double, rounding finite values once to 64
 * bits on the way in and carrying them back exactly.
 */
#include "numtext/Float80.h"

#include <algorithm>
#include <cmath>

namespace uc3842 {

#if LDBL_MANT_DIG > 64
// A wider long double (IEEE quadruple precision on arm64) holds every extended value exactly.
Float80::Float80(long double v) {
    const auto sign = static_cast<std::uint16_t>(std::signbit(v) ? 0x8000 : 0);
    if (std::isnan(v)) {
        *this = {0xC000000000000000, static_cast<std::uint16_t>(sign | 0x7FFF)};
        return;
    }
    if (std::isinf(v)) {
        *this = {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF)};
        return;
    }
    if (v == 0) {
        *this = {0, sign};
        return;
    }
    int e;
    (void)std::frexp(std::fabs(v), &e);
    // The lower bound leaves a tiny value with leading zero bits, so it is rounded just once, at
    // the subnormal's last place.
    int exponent = std::max(e - 1, -16382); // of the significand's integer bit
    const long double scaled = std::ldexp(std::fabs(v), 63 - exponent); // below 2^64, exact
    const long double whole = std::floor(scaled);
    const long double rest = scaled - whole;
    auto q = static_cast<std::uint64_t>(whole);
    if (rest > 0.5L || (rest == 0.5L && (q & 1) != 0)) {
        // Only all ones wraps to 0: at exponent 0, a value just under 2 becomes 2^63 at exponent
        // 1, which is 2.0.
        if (++q == 0) {
            q = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    if (exponent > 16383) {
        *this = {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF)};
        return;
    }
    // A subnormal rounded up to 2^63 has the integer bit set, so it gets field 1, the smallest
    // normal.
    const int field = (q >> 63) != 0 ? exponent + 16383 : 0; // subnormal without the integer bit
    *this = {q, static_cast<std::uint16_t>(sign | field)};
}

Float80::operator long double() const {
    const long double sign = Negative() ? -1.0L : 1.0L;
    const int field = ExponentField();
    if (field == 0x7FFF) {
        if ((significand << 1) != 0) return std::copysign(NAN, sign);
        return sign * INFINITY;
    }
    // Field 0 shares the scale of field 1: 1 - 16383 = -16382.
    const int exponent = field == 0 ? -16382 : field - 16383;
    return sign * std::ldexp(static_cast<long double>(significand), exponent - 63);
}
#endif

} // namespace uc3842

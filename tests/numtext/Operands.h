#pragma once
// Random and edge operands for the comparisons of the arithmetic backends.

#include "TestSupport.h"
#include "numtext/Float80.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tuple>

namespace uc3842::test {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// Operands drawn to hit what the rounding rules treat apart: subnormals and pseudo-denormals, the
// overflow and underflow thresholds of the extended format and of a double, infinities, quiet and
// signalling NaNs (equal significands included), exact halves and significands whose products,
// quotients and sums land on a rounding boundary.
class Operands {
public:
    explicit Operands(std::uint64_t seed) : m_next(seed) {}

    std::uint64_t Bits() { return m_next(); }
    unsigned Below(unsigned n) { return static_cast<unsigned>(m_next() % n); }

    std::uint64_t Significand() {
        switch (Below(6)) {
        case 0: // few bits: products and quotients on a boundary, exact halves
            return kIntegerBit | (m_next() & 0xFFFFFFFF) << (31 - Below(31));
        case 1:
            return kIntegerBit | (m_next() >> Below(64));
        case 2: // all ones and near it
            return ~std::uint64_t{0} - Below(4);
        case 3:
            return kIntegerBit | Below(4);
        default:
            return kIntegerBit | m_next();
        }
    }

    int ExponentField() {
        switch (Below(10)) {
        case 0:
            return static_cast<int>(Below(70)); // subnormal results
        case 1:
            return 0x7FFE - static_cast<int>(Below(70)); // overflow
        case 2:
            return 16383 + static_cast<int>(Below(140)) - 70; // around 1
        case 3:
            return 16383 - 1022 - static_cast<int>(Below(70)); // double's subnormals
        case 4:
            return 16383 + 1023 + static_cast<int>(Below(4)) - 2; // double's overflow
        case 5:
            return 16383 - 8191 + static_cast<int>(Below(40)) - 20; // squares underflow
        case 6:
            return 16383 + 8191 + static_cast<int>(Below(40)) - 20; // squares overflow
        case 7:
            return 16383 + static_cast<int>(Below(64)); // integers
        default:
            return static_cast<int>(Below(0x7FFF));
        }
    }

    Float80 Any() {
        const auto sign = static_cast<std::uint16_t>(Below(2) != 0 ? 0x8000 : 0);
        switch (Below(40)) {
        case 0:
            return {0, sign};
        case 1:
            return {kIntegerBit, static_cast<std::uint16_t>(sign | 0x7FFF)};
        case 2: // a NaN, quiet or signalling
            return {kIntegerBit | (m_next() >> 1) | (Below(2) != 0 ? std::uint64_t{1} << 62 : 0) |
                        1,
                    static_cast<std::uint16_t>(sign | 0x7FFF)};
        case 3:
            return kDefaultNaN;
        case 4:
            return {m_next() >> Below(64), sign}; // subnormal
        case 5:
            return {kIntegerBit | (m_next() >> Below(64)), sign}; // pseudo-denormal
        default:
            break;
        }
        int field = ExponentField();
        std::uint64_t significand = Significand();
        if (field == 0) significand &= ~kIntegerBit;
        return {significand, static_cast<std::uint16_t>(sign | field)};
    }

    // A second operand near the first: sums and differences that cancel or round on a boundary.
    Float80 Near(Float80 a) {
        if (Below(3) != 0) return Any();
        Float80 b = a;
        const int field = a.ExponentField();
        if (field > 0 && field < 0x7FFF) {
            const int shift = static_cast<int>(Below(70)) - 2;
            b.signExponent = static_cast<std::uint16_t>((a.signExponent & 0x8000) |
                                                        std::clamp(field - shift, 1, 0x7FFE));
        }
        if (Below(2) != 0) b.signExponent ^= 0x8000;
        if (Below(2) != 0) b.significand ^= std::uint64_t{1} << Below(64) | kIntegerBit * 0;
        if (Below(4) == 0 && a.IsNaN()) b.significand = a.significand;
        return b;
    }

    // Two operands whose exact product lies just below the smallest normal value or its
    // negative, within half a unit of it: (2^64 - 2y)(2^63 + y) = 2^127 - 2y^2. Rounded to 64
    // bits it is the smallest normal value: tiny only before rounding.
    std::tuple<Float80, Float80> ProductOnTheUnderflowBoundary() {
        const std::uint64_t y = (m_next() & 0x3FFFFFFF) | 1;
        const int e = static_cast<int>(Below(200)) - 100;
        const auto sign = static_cast<std::uint16_t>(Below(2) != 0 ? 0x8000 : 0);
        const int shift = static_cast<int>(Below(3)); // and products a little above and below
        return {
            Float80{0 - 2 * y, static_cast<std::uint16_t>(sign | (16383 + e))},
            Float80{kIntegerBit + y, static_cast<std::uint16_t>(16383 - 16383 - e + 1 - shift)}};
    }

    // The operands of each comparison.
    std::tuple<Float80, Float80> Pair() {
        const Float80 a = Any();
        return {a, Near(a)};
    }
    std::int64_t Integer() { return static_cast<std::int64_t>(Bits() >> Below(64)); }
    double Double() { // NaNs and infinities one time in eight
        const std::uint64_t b = Below(8) == 0 ? (Bits() | 0x7FF0000000000000) : Bits() >> Below(2);
        double d;
        std::memcpy(&d, &b, sizeof d);
        return d;
    }
    Float80 Positive() { // half of them in [0.5, 2]
        Float80 x = Any();
        if (Below(2) == 0) x = {kIntegerBit | Bits(), static_cast<std::uint16_t>(16382 + Below(2))};
        x.signExponent &= 0x7FFF;
        return x;
    }
    Float80 UnitInterval() { // [-1, 1]
        const int field = 16382 - static_cast<int>(Below(Below(8) == 0 ? 16382 : 64));
        return Float80{kIntegerBit | Bits(),
                       static_cast<std::uint16_t>((Below(2) != 0 ? 0x8000 : 0) | field)};
    }
    Float80 ExpArgument() { // half of them where the result is finite and not tiny
        Float80 x = Any();
        if (Below(2) == 0)
            x = {kIntegerBit | Bits(), static_cast<std::uint16_t>((Below(2) != 0 ? 0x8000 : 0) |
                                                                  (16383 + Below(14) - 4))};
        return x;
    }

private:
    test::XorShift m_next;
};

} // namespace uc3842::test

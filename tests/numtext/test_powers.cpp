#include "TestSupport.h"
#include "numtext/ExactScale.h"
#include "numtext/PowersOfTen.h"
#include "numtext/extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace uc3842 {
namespace {

struct Bits {
    std::uint64_t significand;
    int exponent; // unbiased: value = significand * 2^(exponent - 63)
    bool operator==(const Bits&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Bits& b) {
    return os << std::hex << "0x" << b.significand << std::dec << " * 2^(" << b.exponent << "-63)";
}

Bits BitsOf(long double v) {
    Bits b{};
    std::uint16_t se;
    std::memcpy(&b.significand, &v, 8);
    std::memcpy(&se, reinterpret_cast<const char*>(&v) + 8, 2);
    b.exponent = (se & 0x7FFF) - 16383;
    return b;
}

// 10^k exactly as a little-endian array of 32-bit limbs, rounded to 64 significant bits, ties to
// even: the double-extended value nearest to it.
Bits NearestToPowerOfTen(int k) {
    std::vector<std::uint32_t> limbs{1};
    for (int i = 0; i < k; ++i) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t t = std::uint64_t{limb} * 10 + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    auto bit = [&](long i) { return (limbs[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u; };
    long top = static_cast<long>(limbs.size()) * 32 - 1;
    while (bit(top) == 0) --top;
    std::uint64_t significand = 0;
    for (long i = top; i > top - 64; --i) significand = (significand << 1) | (i >= 0 ? bit(i) : 0);
    const long guard = top - 64;
    if (guard >= 0 && bit(guard) != 0) {
        bool sticky = false;
        for (long i = guard - 1; i >= 0 && !sticky; --i) sticky = bit(i) != 0;
        if (sticky || (significand & 1) != 0) {
            if (++significand == 0) {
                significand = std::uint64_t{1} << 63;
                ++top;
            }
        }
    }
    return {significand, static_cast<int>(top)};
}

TEST(PowersOfTenTest, KnownEntries) {
    EXPECT_EQ(BitsOf(powers::kPowersOfTen1[27]), (Bits{0xCECB8F27F4200F3A, 89}));
    EXPECT_EQ(BitsOf(powers::kPowersOfTen1[28]), (Bits{0x813F3978F8940984, 93})); // rounded
    EXPECT_EQ(BitsOf(powers::kPowersOfTen32[1]), (Bits{0x9DC5ADA82B70B59E, 106}));
    EXPECT_EQ(BitsOf(powers::kPowersOfTen512[1]), (Bits{0xE319A0AEA60E91C7, 1700}));
    EXPECT_EQ(BitsOf(powers::kPowersOfTen512[9]), (Bits{0xAE3511626ED559F0, 15307}));
}

TEST(PowersOfTenTest, EveryEntryIsTheNearestValue) {
    for (int k = 0; k < 32; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(BitsOf(powers::kPowersOfTen1[k]), NearestToPowerOfTen(k));
    }
    for (int j = 0; j < 16; ++j) {
        SCOPED_TRACE(32 * j);
        EXPECT_EQ(BitsOf(powers::kPowersOfTen32[j]), NearestToPowerOfTen(32 * j));
    }
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(512 * j);
        EXPECT_EQ(BitsOf(powers::kPowersOfTen512[j]), NearestToPowerOfTen(512 * j));
    }
}

TEST(PowersOfTenTest, ScalingUsesUpToThreeFactorsAndSaturates) {
    using Limits = std::numeric_limits<long double>;
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.5L, 0), 1.5L);
    EXPECT_EQ(powers::ScaleByPowerOfTen(3.0L, 27), 3e27L); // exact factor, one rounding
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0L, -3), 0.001L);
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0L, 4608), powers::kPowersOfTen512[9]);
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0L, 4933), Limits::infinity());
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0L, 5119), Limits::infinity());
    EXPECT_EQ(powers::ScaleByPowerOfTen(2.0L, 5120), Limits::infinity());
    EXPECT_EQ(powers::ScaleByPowerOfTen(2.0L, -5120), 0.0L);
    EXPECT_EQ(powers::ScaleByPowerOfTen(2.0L, -1'000'000'000'000LL), 0.0L);
    EXPECT_GT(powers::ScaleByPowerOfTen(1.0L, -4940), 0.0L); // subnormal
    // 10^600 = 10^24 * 10^64 * 10^512, rounded after each factor.
    volatile long double step = 1e24L;
    step = step * powers::kPowersOfTen32[2];
    step = step * powers::kPowersOfTen512[1];
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0L, 600), step);
}

// The integer scaling that reading and showing use for |k| <= 27 gives the unit's bits.
TEST(ExactScaleTest, GivesTheUnitsResult) {
    SetArithmeticSettings();
    test::XorShift next(0x9E3779B97F4A7C15);
    int mismatches = 0;
    for (int i = 0; i < 200000 && mismatches < 10; ++i) {
        // Integers of every length (as read from a text), and full significands at exponents
        // around zero (as shown).
        const std::uint64_t bits = next();
        const std::uint64_t m = (bits >> (next() % 64)) | 1;
        const int k = static_cast<int>(next() % 55) - 27;
        const exact::Magnitude x = i % 2 == 0
                                       ? exact::FromInteger(m)
                                       : exact::Magnitude{m | std::uint64_t{1} << 63,
                                                          static_cast<int>(next() % 200) - 100};
        const long double input = exact::ToLongDouble(x, false);
        const long double unit = powers::ScaleByPowerOfTen(input, k);
        const long double integer = exact::ToLongDouble(exact::Scale(x, k), false);
        if (BitsOf(unit) != BitsOf(integer)) {
            ++mismatches;
            ADD_FAILURE() << std::hex << x.significand << std::dec << " * 2^(" << x.exponent
                          << "-63) * 10^" << k << ": unit " << BitsOf(unit) << ", integer "
                          << BitsOf(integer);
        }
    }
}

} // namespace
} // namespace uc3842

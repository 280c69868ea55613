/*
 * Checks the power-of-ten tables and the scaling built on them against two independent references.
 * Big-integer arithmetic recomputes the nearest 64-bit significand for the table entries, and
 * integer scaling serves as the second route for exponents from -27 to 27. Values are compared as
 * significand and exponent, so a difference in the last bit fails.
 */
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

// Lets a failed comparison print the significand in hex and the power of two; the mismatch report
// at the end streams through it too.
std::ostream& operator<<(std::ostream& os, const Bits& b) {
    return os << std::hex << "0x" << b.significand << std::dec << " * 2^(" << b.exponent << "-63)";
}

Bits BitsOf(Float80 v) {
    // Subtracting the bias 16383 suffices for normal numbers, which the table entries are.
    return {v.significand, v.ExponentField() - 16383};
}

// 10^k exactly as a little-endian array of 32-bit limbs, rounded to 64 significant bits, ties to
// even: the double-extended value nearest to it.
Bits NearestToPowerOfTen(int k) {
    std::vector<std::uint32_t> limbs{1};
    for (int i = 0; i < k; ++i) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            // The product plus carry fits 64 bits, and the carry stays at most 9.
            const std::uint64_t t = std::uint64_t{limb} * 10 + carry;
            limb = static_cast<std::uint32_t>(t);
            carry = t >> 32;
        }
        if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    auto bit = [&](long i) { return (limbs[static_cast<std::size_t>(i / 32)] >> (i % 32)) & 1u; };
    // A limb is appended only for a nonzero carry, so the top limb is never zero and the search
    // ends inside it.
    long top = static_cast<long>(limbs.size()) * 32 - 1;
    while (bit(top) == 0) --top;
    std::uint64_t significand = 0;
    // Short powers are padded with zeros below bit 0: k = 0 has top = 0 and gives 2^63 with
    // exponent 0, which is 1.
    for (long i = top; i > top - 64; --i) significand = (significand << 1) | (i >= 0 ? bit(i) : 0);
    const long guard = top - 64;
    // Up to 10^19 the power fits in 64 bits, guard is negative and nothing is rounded.
    if (guard >= 0 && bit(guard) != 0) {
        bool sticky = false;
        for (long i = guard - 1; i >= 0 && !sticky; --i) sticky = bit(i) != 0;
        // With the guard bit set, no lower bit set means an exact tie, which goes up only from an
        // odd significand.
        if (sticky || (significand & 1) != 0) {
            // All ones wrap to zero, so the result becomes 2^63 one binary exponent higher.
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
    // 5^28 needs 66 bits, two too many; the dropped bits are 01, so it rounds down. 5^27 above
    // still fits.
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
    const Float80 infinity{std::uint64_t{1} << 63, 0x7FFF};
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.5, 0), Float80(1.5));
    EXPECT_EQ(powers::ScaleByPowerOfTen(3.0, 27), Float80(3e27L)); // exact factor, one rounding
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0, -3), Float80(0.001L));
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0, 4608), powers::kPowersOfTen512[9]);
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0, 4933), infinity);
    // 5119 = 31 + 32 * 15 + 512 * 9 uses the last entry of each table; 5120 would need a tenth
    // multiple of 512.
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0, 5119), infinity);
    EXPECT_EQ(powers::ScaleByPowerOfTen(2.0, 5120), infinity);
    EXPECT_EQ(powers::ScaleByPowerOfTen(2.0, -5120), Float80(0.0));
    EXPECT_EQ(powers::ScaleByPowerOfTen(2.0, -1'000'000'000'000LL), Float80(0.0));
    // 10^-4940 lies below the smallest normal value but above the smallest subnormal, so it must
    // not become zero.
    const Float80 subnormal = powers::ScaleByPowerOfTen(1.0, -4940);
    EXPECT_EQ(subnormal.ExponentField(), 0);
    EXPECT_NE(subnormal.significand, 0u);
    // 10^600 = 10^24 * 10^64 * 10^512, rounded after each factor.
    Float80 step = 1e24L;
    step = arith::Mul(step, powers::kPowersOfTen32[2]);
    step = arith::Mul(step, powers::kPowersOfTen512[1]);
    EXPECT_EQ(powers::ScaleByPowerOfTen(1.0, 600), step);
    SetArithmeticSettings();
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
        // Setting the low bit keeps the integer from being zero.
        const std::uint64_t m = (bits >> (next() % 64)) | 1;
        const int k = static_cast<int>(next() % 55) - 27;
        const exact::Magnitude x = i % 2 == 0
                                       ? exact::FromInteger(m)
                                       : exact::Magnitude{m | std::uint64_t{1} << 63,
                                                          static_cast<int>(next() % 200) - 100};
        const Float80 input = exact::ToFloat80(x, false);
        const Float80 unit = powers::ScaleByPowerOfTen(input, k);
        const Float80 integer = exact::ToFloat80(exact::Scale(x, k), false);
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

#include "numtext/Arithmetic.h"
#include "numtext/ExactScale.h"
#include "numtext/PowersOfTen.h"
#include "numtext/numtext.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace uc3842 {

namespace {

// 0.S x 10^E, S of at most 16 digits without trailing zeros; S empty for the zero form.
struct DecimalForm {
    int exponent = 0;
    bool negative = false;
    int count = 0;
    char digits[16];
};

constexpr char kDigitPairs[] = "00010203040506070809"
                               "10111213141516171819"
                               "20212223242526272829"
                               "30313233343536373839"
                               "40414243444546474849"
                               "50515253545556575859"
                               "60616263646566676869"
                               "70717273747576777879"
                               "80818283848586878889"
                               "90919293949596979899";

// n < 10^count as exactly `count` digits, leading zeros included.
inline void WriteDigits(std::uint64_t n, int count, char* out) {
    int i = count;
    while (i >= 2) {
        const auto pair = static_cast<unsigned>(n % 100);
        n /= 100;
        i -= 2;
        out[i] = kDigitPairs[2 * pair];
        out[i + 1] = kDigitPairs[2 * pair + 1];
    }
    if (i == 1) out[0] = static_cast<char>('0' + n);
}

constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 19> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

constexpr std::uint64_t kTenPow18 = 1'000'000'000'000'000'000;

// A magnitude rounded to an integer, to nearest with ties to even.
inline std::uint64_t RoundToInteger(exact::Magnitude x) {
    const int shift = 63 - x.exponent;
    if (shift <= 0) return x.significand << -shift; // below 2^63 by the caller's range
    if (shift > 64) return 0;
    if (shift == 64) return x.significand > (std::uint64_t{1} << 63) ? 1 : 0;
    std::uint64_t q = x.significand >> shift;
    const std::uint64_t rest = x.significand & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    return q;
}

// |x| scaled by 10^(18 - E) on the FPU, under the arithmetic settings, for factors that are not
// exact; rounded to an integer and brought below 10^18 (then E grows by 1).
[[gnu::noinline]] std::uint64_t EighteenDigitIntegerOnUnit(exact::Magnitude x, int& exponent) {
    const auto scope = arith::ConversionScope::UnderArithmeticSettings();
    const Float80 magnitude = exact::ToFloat80(x, false);
    std::int64_t n = arith::ToInt64(powers::ScaleByPowerOfTen(magnitude, 18 - exponent));
    if (n >= static_cast<std::int64_t>(kTenPow18)) {
        n = arith::ToInt64(arith::Div(arith::FromInt64(n), arith::FromInt64(10)));
        ++exponent;
    }
    scope.Restore();
    return static_cast<std::uint64_t>(n);
}

// The same; for |18 - E| <= 27 the factor is exact, and integer arithmetic gives the FPU's result
// without touching the FPU.
inline std::uint64_t EighteenDigitInteger(exact::Magnitude x, int& exponent) {
    const int k = 18 - exponent;
    if (k < -exact::kMaxPower || k > exact::kMaxPower) [[unlikely]]
        return EighteenDigitIntegerOnUnit(x, exponent);
    std::uint64_t n = RoundToInteger(exact::Scale(x, k));
    if (n >= kTenPow18) {
        // n / 10 rounded on 64 bits keeps at least six fraction bits, so only a remainder of
        // exactly 5 is a tie.
        const std::uint64_t q = n / 10, r = n % 10;
        n = q + ((r > 5 || (r == 5 && (q & 1) != 0)) ? 1 : 0);
        ++exponent;
    }
    return n;
}

// The decimal form of a finite value whose exponent field is neither 0 nor 0x7FFF and whose
// integer bit is set.
inline void Decimal(exact::Magnitude x, int decimals, DecimalForm& form) {
    // The first estimate of E, floor(e * log10(2)) + 1 in 16-bit fixed point: 19728 / 65536 is
    // log10(2) = 0.30103 rounded down. Where it falls one short, the scaled integer reaches 10^18
    // and EighteenDigitInteger corrects it. >> on a negative int rounds towards minus infinity.
    int exponent = ((x.exponent * 19728) >> 16) + 1;
    // The 18 digits d1..d18 of n, leading zeros included.
    const std::uint64_t n = EighteenDigitInteger(x, exponent);
    int k = exponent + decimals;
    if (k < 0) return; // zero form
    k = std::min(k, 16);
    // Keep d1..dk; round up when d(k+1) is 5 or more, that is when the dropped part is at least
    // half of 10^(18 - k).
    const std::uint64_t unit = kPowersOfTen[static_cast<std::size_t>(18 - k)];
    std::uint64_t kept = n / unit;
    if (n % unit >= unit / 2) ++kept;
    int count = k;
    if (kept == kPowersOfTen[static_cast<std::size_t>(k)]) {
        // The carry ran past d1 (k = 0 included).
        kept = 1;
        count = 1;
        ++exponent;
    } else {
        if (kept == 0) return; // zero form
        while (kept % 10 == 0) {
            kept /= 10;
            --count;
        }
    }
    WriteDigits(kept, count, form.digits);
    form.count = count;
    form.exponent = exponent;
}

inline char* Put(char* out, const utf8::EncodedChar& c) {
    std::memcpy(out, c.bytes, sizeof c.bytes); // the buffer always has room for four bytes
    return out + c.size;
}

} // namespace

std::string FormatFieldNumber(Float80 value, int decimals, const TNumberSettings& settings) {
    // The count of decimals is 0, 1 or 2 in the calculator; other counts are brought into 0..18.
    decimals = std::clamp(decimals, 0, 18);

    const std::uint64_t significand = value.significand;
    const std::uint16_t signExponent = value.signExponent;
    const bool negative = (signExponent & 0x8000) != 0;
    const int exponentField = signExponent & 0x7FFF;
    const bool integerBit = (significand >> 63) != 0;

    // Infinities and NaNs by the exponent field alone (pseudo-infinities and pseudo-NaNs
    // included); an unnormal (integer bit clear under a non-zero exponent field) is no number the
    // FPU accepts as an operand, so it shows as a NaN.
    if (exponentField == 0x7FFF) {
        if ((significand << 1) != 0) return std::string("NAN");
        return std::string(negative ? "-INF" : "INF");
    }
    if (exponentField != 0 && !integerBit) return std::string("NAN");

    DecimalForm form;
    if (exponentField != 0) {
        Decimal({significand, exponentField - 16383}, decimals, form);
        form.negative = form.count != 0 && negative;
    }

    const utf8::EncodedChar dot = [&settings] {
        const utf8::EncodedChar c = utf8::Encode(settings.DecimalSeparator);
        // A decimal separator of no character still has to show where the fraction starts.
        return c.size != 0 ? c : utf8::Encode(U'.');
    }();
    const utf8::EncodedChar thousands = utf8::Encode(settings.ThousandsSeparator);

    // Longest text: "-", 16 digits, 5 separators and the decimal separator of 4 bytes each, and
    // 18 decimals: 59 bytes; room for a four-byte copy past the end too.
    char buffer[72];
    char* out = buffer;
    if (form.negative) *out++ = '-';
    const int exponent = form.exponent;
    const char* const s = form.digits;
    if (exponent > 16) {
        *out++ = s[0];
        if (form.count > 1) {
            out = Put(out, dot);
            std::memcpy(out, s + 1, static_cast<std::size_t>(form.count - 1));
            out += form.count - 1;
        }
        *out++ = 'E';
        // E - 1 is at least 16 and at most a few thousand.
        char e[8];
        int length = 0;
        for (int v = exponent - 1; v != 0; v /= 10) e[length++] = static_cast<char>('0' + v % 10);
        while (length != 0) *out++ = e[--length];
    } else {
        if (exponent <= 0) {
            *out++ = '0';
        } else {
            for (int i = 0; i < exponent; ++i) {
                if (i != 0 && (exponent - i) % 3 == 0 && thousands.size != 0)
                    out = Put(out, thousands);
                *out++ = i < form.count ? s[i] : '0';
            }
        }
        if (decimals > 0) {
            out = Put(out, dot);
            for (int j = 0; j < decimals; ++j) {
                const int i = exponent + j;
                *out++ = i >= 0 && i < form.count ? s[i] : '0';
            }
        }
    }
    return std::string(buffer, static_cast<std::size_t>(out - buffer));
}

} // namespace uc3842

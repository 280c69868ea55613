#include "numtext/FpuScope.h"
#include "numtext/PowersOfTen.h"
#include "numtext/Utf8.h"
#include "numtext/numtext.h"
#include "numtext/x87.h"

#include <algorithm>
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
    char digits[18] = {};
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

// n < 10^18 as exactly 18 digits, leading zeros included.
inline void EighteenDigits(std::uint64_t n, char* out) {
    for (int i = 16; i >= 0; i -= 2) {
        const auto pair = static_cast<unsigned>(n % 100);
        n /= 100;
        out[i] = kDigitPairs[2 * pair];
        out[i + 1] = kDigitPairs[2 * pair + 1];
    }
}

constexpr std::int64_t kTenPow18 = 1'000'000'000'000'000'000;

// The decimal form of a finite value whose exponent field is neither 0 nor 0x7FFF and whose
// integer bit is set. Needs round to nearest and 64-bit precision in force.
inline void Decimal(long double magnitude, int binaryExponent, int decimals, DecimalForm& form) {
    // floor(e * 19728 / 65536) + 1; >> on a negative int rounds towards minus infinity.
    int exponent = ((binaryExponent * 19728) >> 16) + 1;
    const long double scaled = powers::ScaleByPowerOfTen(magnitude, 18 - exponent);
    std::int64_t n = x87::RoundToInt64(scaled);
    if (n >= kTenPow18) {
        n = x87::RoundToInt64(x87::Div(static_cast<long double>(n), 10.0L));
        ++exponent;
    }
    char* const d = form.digits;
    EighteenDigits(static_cast<std::uint64_t>(n), d);

    int k = exponent + decimals;
    if (k < 0) return; // zero form
    k = std::min(k, 16);
    int count;
    if (d[k] >= '5') {
        // Round up: keep d1..dk and add one to dk, dropping every kept digit that passes 9.
        int i = k - 1;
        while (i >= 0 && d[i] == '9') --i;
        if (i < 0) {
            d[0] = '1';
            count = 1;
            ++exponent;
        } else {
            ++d[i];
            count = i + 1;
        }
    } else {
        count = k;
        while (count > 0 && d[count - 1] == '0') --count;
    }
    if (count == 0) return; // zero form
    form.count = count;
    form.exponent = exponent;
}

inline char* Put(char* out, const utf8::EncodedChar& c) {
    std::memcpy(out, c.bytes, sizeof c.bytes); // the buffer always has room for four bytes
    return out + c.size;
}

} // namespace

std::string FormatFieldNumber(long double value, int decimals) {
    // The count of decimals is 0, 1 or 2 in the calculator; other counts are brought into 0..18.
    decimals = std::clamp(decimals, 0, 18);

    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&value) + 8, sizeof signExponent);
    const bool negative = (signExponent & 0x8000) != 0;
    const int exponentField = signExponent & 0x7FFF;
    const bool integerBit = (significand >> 63) != 0;

    // Infinities and NaNs by the exponent field alone (pseudo-infinities and pseudo-NaNs
    // included); an unnormal (integer bit clear under a non-zero exponent field) is no number the
    // unit accepts as an operand, so it shows as a NaN.
    if (exponentField == 0x7FFF) {
        if ((significand << 1) != 0) return std::string("NAN");
        return std::string(negative ? "-INF" : "INF");
    }
    if (exponentField != 0 && !integerBit) return std::string("NAN");

    DecimalForm form;
    if (exponentField != 0) {
        // |x|, built from the bits: no operation on the unit.
        long double magnitude;
        const std::uint16_t positive = static_cast<std::uint16_t>(exponentField);
        std::memcpy(&magnitude, &significand, sizeof significand);
        std::memcpy(reinterpret_cast<char*>(&magnitude) + 8, &positive, sizeof positive);
        // Round to nearest and 64-bit precision, every fault masked; the unit is left as found.
        const x87::FpuScope scope(0, 0x0F3F, x87::kArithmeticSettings & 0x0F3F);
        Decimal(magnitude, exponentField - 16383, decimals, form);
        scope.Restore(x87::StatusWord());
        form.negative = form.count != 0 && negative;
    }

    const utf8::EncodedChar dot = [] {
        const utf8::EncodedChar c = utf8::Encode(NumberSettings.DecimalSeparator);
        // A decimal separator of no character still has to show where the fraction starts.
        return c.size != 0 ? c : utf8::Encode(U'.');
    }();
    const utf8::EncodedChar thousands = utf8::Encode(NumberSettings.ThousandsSeparator);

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

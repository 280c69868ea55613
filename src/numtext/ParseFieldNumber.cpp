#include "numtext/FpuScope.h"
#include "numtext/PowersOfTen.h"
#include "numtext/Utf8.h"
#include "numtext/numtext.h"
#include "numtext/x87.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace uc3842 {

namespace {

// The mantissa so far, "multiply by 10 and add the digit" with each step rounded to the 64-bit
// significand. While the value stays below 2^64 every step is exact, so it is kept as an integer;
// from the first step that would leave that range on, it is an extended value.
struct Mantissa {
    std::uint64_t integer = 0;
    long double value = 0.0L;
    bool wide = false;

    // Takes the digits from p on; returns the first position that holds no digit.
    const char* Digits(const char* p, const char* end) {
        constexpr std::uint64_t kLimit = UINT64_MAX / 10; // 1844674407370955161
        constexpr unsigned kLastDigit = UINT64_MAX % 10;  // 5
        if (!wide) {
            for (; p != end; ++p) {
                const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
                if (d > 9) return p;
                if (integer > kLimit || (integer == kLimit && d > kLastDigit)) {
                    value = x87::FromUInt64(integer);
                    wide = true;
                    break;
                }
                integer = integer * 10 + d;
            }
        }
        for (; p != end; ++p) {
            const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (d > 9) return p;
            value = x87::MulTenAdd(value, static_cast<std::int32_t>(d));
        }
        return p;
    }

    long double Value() const { return wide ? value : x87::FromUInt64(integer); }
};

struct ReadResult {
    long double value;
    bool ok;
};

// The syntax of a field number and its value, computed with every fault masked.
inline ReadResult Read(std::string_view text, const utf8::EncodedChar& separator) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const mantissaStart = p;
    Mantissa mantissa;
    p = mantissa.Digits(p, end);
    std::int64_t fractionDigits = 0;
    // A separator of no character (U'\0') matches nothing: a NUL byte in the text is no separator.
    if (separator.size != 0 && static_cast<std::size_t>(end - p) >= separator.size &&
        std::memcmp(p, separator.bytes, separator.size) == 0) {
        p += separator.size;
        const char* const fractionStart = p;
        p = mantissa.Digits(p, end);
        fractionDigits = p - fractionStart;
    }
    if (p == mantissaStart) return {0.0L, false};
    int exponent = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool exponentNegative = false;
        if (p != end && (*p == '+' || *p == '-')) {
            exponentNegative = *p == '-';
            ++p;
        }
        // Digits are taken while the exponent is below 500; one left over makes the text fail.
        for (; p != end && exponent < 500; ++p) {
            const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
            if (d > 9) break;
            exponent = exponent * 10 + static_cast<int>(d);
        }
        if (exponentNegative) exponent = -exponent;
    }
    while (p != end && *p == ' ') ++p;
    if (p != end) return {0.0L, false};

    long double v = powers::ScaleByPowerOfTen(mantissa.Value(), exponent - fractionDigits);
    if (negative) asm volatile("fchs" : "+t"(v));
    return {v, true};
}

[[noreturn, gnu::cold, gnu::noinline]] void ThrowNotANumber(std::string_view text) {
    static constexpr std::string_view kTail = "' is not a valid floating point value";
    std::string message;
    message.reserve(text.size() + kTail.size() + 1);
    message += '\'';
    message += text;
    message += kTail;
    throw EConvertError(std::move(message));
}

} // namespace

long double ParseFieldNumber(std::string_view text) {
    const utf8::EncodedChar separator = utf8::Encode(NumberSettings.DecimalSeparator);
    constexpr std::uint16_t kWatched = x87::kInvalid | x87::kOverflow;
    // Keeps precision and rounding as they are; only the faults must be masked.
    const x87::FpuScope scope(kWatched, x87::kAllMasks, x87::kAllMasks);
    ReadResult r = Read(text, separator);
    const std::uint16_t sw = r.ok ? x87::StatusWordAfter(r.value) : x87::StatusWord();
    scope.Restore(sw);
    if (!r.ok || (sw & kWatched) != 0) ThrowNotANumber(text);
    return r.value;
}

} // namespace uc3842

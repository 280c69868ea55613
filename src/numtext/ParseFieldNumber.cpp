#include "numtext/ExactScale.h"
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

// A field text that fits the syntax, taken apart.
struct Fields {
    bool negative = false;
    // The mantissa digits as an integer while "multiply by 10 and add the digit" stays below 2^64
    // (every step exact); `rest` is the first digit it could not take, or null.
    std::uint64_t integer = 0;
    const char* rest = nullptr;
    // Where the digits are: the integer part is [intBegin, intEnd), the fraction [fracBegin,
    // fracEnd).
    const char* intBegin = nullptr;
    const char* intEnd = nullptr;
    const char* fracBegin = nullptr;
    const char* fracEnd = nullptr;
    std::int64_t power = 0; // the exponent minus the count of fraction digits
};

// Takes the digits from p on into f.integer while it stays exact; returns the end of the digits.
// `fits`: the rest of the text holds at most 19 characters, so no mantissa it has reaches 2^64.
template <bool fits> inline const char* Digits(const char* p, const char* end, Fields& f) {
    if constexpr (fits) {
        std::uint64_t integer = f.integer;
        for (unsigned d; p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p)
            integer = integer * 10 + d;
        f.integer = integer;
        return p;
    } else {
        constexpr std::uint64_t kLimit = UINT64_MAX / 10; // 1844674407370955161
        constexpr unsigned kLastDigit = UINT64_MAX % 10;  // 5
        if (f.rest == nullptr) {
            for (; p != end; ++p) {
                const unsigned d = static_cast<unsigned char>(*p) - unsigned{'0'};
                if (d > 9) return p;
                if (f.integer > kLimit || (f.integer == kLimit && d > kLastDigit)) {
                    f.rest = p;
                    break;
                }
                f.integer = f.integer * 10 + d;
            }
        }
        while (p != end && static_cast<unsigned char>(*p) - unsigned{'0'} <= 9) ++p;
        return p;
    }
}

inline bool StartsWith(const char* p, const char* end, const utf8::EncodedChar& c) {
    if (c.size == 0 || static_cast<std::size_t>(end - p) < c.size || *p != c.bytes[0]) return false;
    for (unsigned i = 1; i < c.size; ++i)
        if (p[i] != c.bytes[i]) return false;
    return true;
}

// The syntax of a field number; false for a text that does not fit.
inline bool Scan(std::string_view text, const utf8::EncodedChar& separator, Fields& f) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ') ++p;
    if (p != end && (*p == '+' || *p == '-')) {
        f.negative = *p == '-';
        ++p;
    }
    const char* const mantissaBegin = p;
    f.intBegin = p;
    const bool fits = end - p <= 19;
    p = fits ? Digits<true>(p, end, f) : Digits<false>(p, end, f);
    f.intEnd = p;
    f.fracBegin = f.fracEnd = p;
    // A separator of no character (U'\0') matches nothing: a NUL byte in the text is no separator.
    if (StartsWith(p, end, separator)) {
        p += separator.size;
        f.fracBegin = p;
        p = fits ? Digits<true>(p, end, f) : Digits<false>(p, end, f);
        f.fracEnd = p;
    }
    if (p == mantissaBegin) return false;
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
    if (p != end) return false;
    f.power = exponent - (f.fracEnd - f.fracBegin);
    return true;
}

// The value on the FPU, every fault masked: the digits the integer could not take, each step
// rounded, then the scaling by 10^power. Fails on an overflow or invalid operation.
inline bool ValueOnUnit(const Fields& f, long double& value) {
    constexpr std::uint16_t kWatched = x87::kInvalid | x87::kOverflow;
    const auto scope = x87::FpuScope::MaskingFaults(kWatched);
    long double v = x87::FromUInt64(f.integer);
    auto take = [&v](const char* p, const char* end) {
        for (; p != end; ++p) v = x87::MulTenAdd(v, static_cast<unsigned char>(*p) - '0');
    };
    if (f.rest != nullptr && f.rest < f.intEnd) {
        take(f.rest, f.intEnd);
        take(f.fracBegin, f.fracEnd);
    } else if (f.rest != nullptr) {
        take(f.rest, f.fracEnd);
    }
    v = powers::ScaleByPowerOfTen(v, f.power);
    if (f.negative) v = x87::Negate(v);
    const std::uint16_t sw = x87::StatusWordAfter(v);
    scope.Restore(sw);
    value = v;
    return (sw & kWatched) == 0;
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

long double ParseFieldNumber(std::string_view text, const TNumberSettings& settings) {
    Fields f;
    if (!Scan(text, utf8::Encode(settings.DecimalSeparator), f)) ThrowNotANumber(text);
    if (f.rest == nullptr) {
        if (f.integer == 0) return f.negative ? -0.0L : 0.0L;
        // A whole number below 2^63: the FPU loads it exactly, under any precision.
        if (f.power == 0 && f.integer < (std::uint64_t{1} << 63)) {
            const auto i = static_cast<std::int64_t>(f.integer);
            return x87::FromInt64(f.negative ? -i : i);
        }
        // The usual number: one exact factor, rounded once. Integer arithmetic gives the FPU's
        // result when it rounds to nearest on 64 bits, and leaves the FPU as it is.
        if (f.power >= -exact::kMaxPower && f.power <= exact::kMaxPower &&
            (x87::ControlWord() & x87::kPrecisionAndRounding) ==
                (x87::kPrecision64 | x87::kRoundToNearest)) {
            const exact::Magnitude m =
                exact::Scale(exact::FromInteger(f.integer), static_cast<int>(f.power));
            return exact::ToLongDouble(m, f.negative);
        }
    }
    long double value;
    if (!ValueOnUnit(f, value)) ThrowNotANumber(text);
    return value;
}

std::optional<FieldNumberParts> SplitFieldNumber(std::string_view text,
                                                 const TNumberSettings& settings) {
    Fields f;
    if (!Scan(text, utf8::Encode(settings.DecimalSeparator), f)) return std::nullopt;
    const auto view = [](const char* begin, const char* end) {
        return std::string_view(begin, static_cast<std::size_t>(end - begin));
    };
    const auto fractionLength = f.fracEnd - f.fracBegin;
    return FieldNumberParts{f.negative, view(f.intBegin, f.intEnd), view(f.fracBegin, f.fracEnd),
                            static_cast<int>(f.power + fractionLength)};
}

} // namespace uc3842

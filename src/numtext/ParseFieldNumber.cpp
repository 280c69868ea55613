#include "numtext/Arithmetic.h"
#include "numtext/ExactScale.h"
#include "numtext/PowersOfTen.h"
#include "numtext/numtext.h"
#include "unicode/Utf8.h"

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
inline bool ValueOnUnit(const Fields& f, Float80& value) {
    constexpr ArithmeticFlags kWatched = kInvalidFlag | kOverflowFlag;
    const auto scope = arith::ConversionScope::MaskingFaults(kWatched);
    // The integer, exactly: as a signed integer it may read as integer - 2^64, and adding 2^64
    // back is exact, as it fits 64 bits.
    const auto signedInteger = static_cast<std::int64_t>(f.integer);
    Float80 v = arith::FromInt64(signedInteger);
    if (signedInteger < 0) v = arith::Add(v, Float80{std::uint64_t{1} << 63, 16383 + 64});
    const Float80 ten = arith::FromInt64(10);
    auto take = [&v, ten](const char* p, const char* end) {
        for (; p != end; ++p) v = arith::Add(arith::Mul(v, ten), arith::FromInt64(*p - '0'));
    };
    if (f.rest != nullptr && f.rest < f.intEnd) {
        take(f.rest, f.intEnd);
        take(f.fracBegin, f.fracEnd);
    } else if (f.rest != nullptr) {
        take(f.rest, f.fracEnd);
    }
    v = powers::ScaleByPowerOfTen(v, f.power);
    if (f.negative) v = -v;
    const ArithmeticFlags flags = arith::TestFlagsAfter(v);
    scope.Restore();
    value = v;
    return (flags & kWatched) == 0;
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

Float80 ParseFieldNumber(std::string_view text, const TNumberSettings& settings) {
    Fields f;
    if (!Scan(text, utf8::Encode(settings.DecimalSeparator), f)) ThrowNotANumber(text);
    if (f.rest == nullptr) {
        if (f.integer == 0) return f.negative ? Float80{0, 0x8000} : Float80{};
        // A whole number below 2^63: exact, as the unit loads it under any precision.
        if (f.power == 0 && f.integer < (std::uint64_t{1} << 63)) {
            const Float80 v = exact::ToFloat80(exact::FromInteger(f.integer), false);
            return f.negative ? -v : v;
        }
        // The usual number: one exact factor, rounded once. Integer arithmetic gives the
        // arithmetic's result only when it rounds to nearest on 64 bits (on the x87 unit the
        // precision and rounding in force may be others), and leaves the flags as they are.
        if (f.power >= -exact::kMaxPower && f.power <= exact::kMaxPower &&
            arith::RoundsToNearestOn64Bits()) {
            const exact::Magnitude m =
                exact::Scale(exact::FromInteger(f.integer), static_cast<int>(f.power));
            return exact::ToFloat80(m, f.negative);
        }
    }
    Float80 value;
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

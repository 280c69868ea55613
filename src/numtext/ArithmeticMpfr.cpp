#include "numtext/ArithmeticMpfr.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cstring>

namespace uc3842::mpfrarith {

namespace {

static_assert(GMP_NUMB_BITS == 64, "a 64-bit significand is read as one limb");

constexpr mpfr_prec_t kPrecision = 64;
// The extended format in MPFR's terms (a value is 0.1... * 2^e there): the largest finite value
// lies below 2^16384, the smallest subnormal is 2^-16445 = 0.1 * 2^-16444.
constexpr mpfr_exp_t kExtendedMin = -16444;
constexpr mpfr_exp_t kExtendedMax = 16384;
constexpr mpfr_exp_t kExtendedNormalMin = -16381; // 2^-16382, the smallest normal value
// The same for a double.
constexpr mpfr_exp_t kDoubleMin = -1073;
constexpr mpfr_exp_t kDoubleMax = 1024;
constexpr mpfr_exp_t kDoubleNormalMin = -1021;

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// log2(e) rounded to 64 bits, as the unit's fldl2e gives it under round to nearest.
constexpr Float80 kLog2E{0xB8AA3B295C17F0BC, 0x3FFF};
constexpr Float80 kOne{kIntegerBit, 0x3FFF};

thread_local ArithmeticFlags t_flags = 0;

void Raise(ArithmeticFlags f) {
    t_flags = static_cast<ArithmeticFlags>(t_flags | f);
}

// Working variables of 64 bits, kept for the thread: an operation allocates nothing.
struct Registers {
    mpfr_t a, b, r, wide;
    Registers() {
        mpfr_inits2(kPrecision, a, b, r, static_cast<mpfr_ptr>(nullptr));
        mpfr_init2(wide, 2 * kPrecision);
    }
    ~Registers() { mpfr_clears(a, b, r, wide, static_cast<mpfr_ptr>(nullptr)); }
    Registers(const Registers&) = delete;
    Registers& operator=(const Registers&) = delete;
};

Registers& Regs() {
    thread_local Registers registers;
    return registers;
}

enum class Kind { Zero, Finite, Infinity, QuietNaN, SignallingNaN, Unsupported };

Kind KindOf(Float80 v) {
    const int field = v.ExponentField();
    const bool integerBit = (v.significand & kIntegerBit) != 0;
    if (field == 0x7FFF) {
        if (!integerBit) return Kind::Unsupported; // pseudo-infinity, pseudo-NaN
        if ((v.significand << 1) == 0) return Kind::Infinity;
        return (v.significand & kQuietBit) != 0 ? Kind::QuietNaN : Kind::SignallingNaN;
    }
    if (field != 0 && !integerBit) return Kind::Unsupported; // unnormal
    if (field == 0 && v.significand == 0) return Kind::Zero;
    return Kind::Finite; // normal, subnormal or pseudo-denormal
}

bool IsNaN(Kind k) {
    return k == Kind::QuietNaN || k == Kind::SignallingNaN;
}

Float80 Quiet(Float80 v) {
    v.significand |= kQuietBit;
    return v;
}

// The value of a number that is no NaN into `x` (64 bits: exact).
void Set(mpfr_ptr x, Float80 v, Kind k) {
    const int sign = v.Negative() ? -1 : 1;
    if (k == Kind::Zero) {
        mpfr_set_zero(x, sign);
    } else if (k == Kind::Infinity) {
        mpfr_set_inf(x, sign);
    } else {
        const int field = v.ExponentField();
        const long exponent = field == 0 ? -16382 : field - 16383;
        mpfr_set_uj_2exp(x, v.significand, exponent - 63, MPFR_RNDN);
        if (sign < 0) mpfr_neg(x, x, MPFR_RNDN);
    }
}

// The bits of a value within the extended format (zero, infinity, or finite with at most as many
// significant bits as its place allows).
Float80 Get(mpfr_srcptr x) {
    const auto sign = static_cast<std::uint16_t>(mpfr_signbit(x) ? 0x8000 : 0);
    if (mpfr_zero_p(x)) return {0, sign};
    if (mpfr_inf_p(x)) return {kIntegerBit, static_cast<std::uint16_t>(sign | 0x7FFF)};
    const long exponent = mpfr_get_exp(x) - 1; // of the integer bit
    std::uint64_t significand;
    std::memcpy(&significand, mpfr_custom_get_significand(x), sizeof significand);
    if (exponent >= -16382)
        return {significand, static_cast<std::uint16_t>(sign | (exponent + 16383))};
    return {significand >> (-16382 - exponent), sign};
}

// Whether a result rounded to 64 bits with an unbounded exponent (`x`, rounded by `ternary` from
// the exact value) is tiny: below the smallest normal value `normalMin` (as an MPFR exponent).
// The unit detects tininess after rounding.
bool Tiny(mpfr_srcptr x, mpfr_exp_t normalMin) {
    return mpfr_regular_p(x) && mpfr_get_exp(x) < normalMin;
}

// Brings a result computed at `precision` bits in MPFR's wide exponent range into a format's
// range with its subnormals, and raises the flags the unit raises: overflow, underflow (a tiny
// result that is also inexact) and inexact result.
int Fit(mpfr_ptr x, int ternary, mpfr_exp_t min, mpfr_exp_t max, mpfr_exp_t normalMin) {
    const bool tiny = Tiny(x, normalMin);
    mpfr_clear_flags();
    mpfr_set_emin(min);
    mpfr_set_emax(max);
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    ternary = mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const bool overflow = mpfr_overflow_p() != 0;
    mpfr_set_emin(mpfr_get_emin_min());
    mpfr_set_emax(mpfr_get_emax_max());
    ArithmeticFlags f = 0;
    if (ternary != 0) f |= kInexactFlag;
    if (overflow) f |= kOverflowFlag | kInexactFlag;
    if (tiny && ternary != 0) f |= kUnderflowFlag;
    Raise(f);
    return ternary;
}

Float80 Finish(mpfr_ptr r, int ternary) {
    if (mpfr_nan_p(r)) { // inf - inf, 0 * inf, 0 / 0, inf / inf, sqrt or ln of a negative number
        Raise(kInvalidFlag);
        return kDefaultNaN;
    }
    if (mpfr_divby0_p()) Raise(kZeroDivideFlag); // an exact infinity from finite operands
    Fit(r, ternary, kExtendedMin, kExtendedMax, kExtendedNormalMin);
    return Get(r);
}

// The result of an operation on a NaN or an operand the unit does not take, if there is one:
// an unsupported operand gives the default NaN; a signalling NaN raises the invalid operation;
// of two NaNs a quiet one wins over a signalling one, then the larger significand.
bool NaNOperands(Float80 a, Kind ka, Float80& result) {
    if (ka == Kind::Unsupported) {
        Raise(kInvalidFlag);
        result = kDefaultNaN;
        return true;
    }
    if (!IsNaN(ka)) return false;
    if (ka == Kind::SignallingNaN) Raise(kInvalidFlag);
    result = Quiet(a);
    return true;
}

bool NaNOperands(Float80 a, Kind ka, Float80 b, Kind kb, Float80& result) {
    if (ka == Kind::Unsupported || kb == Kind::Unsupported) {
        Raise(kInvalidFlag);
        result = kDefaultNaN;
        return true;
    }
    if (!IsNaN(ka)) return NaNOperands(b, kb, result);
    if (!IsNaN(kb)) return NaNOperands(a, ka, result);
    if (ka == Kind::SignallingNaN || kb == Kind::SignallingNaN) Raise(kInvalidFlag);
    if (ka != kb) {
        result = Quiet(ka == Kind::QuietNaN ? a : b);
    } else {
        const std::uint64_t sa = a.significand, sb = b.significand;
        result = Quiet(sa > sb || (sa == sb && !a.Negative()) ? a : b);
    }
    return true;
}

using BinaryMpfr = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using UnaryMpfr = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

Float80 Binary(Float80 a, Float80 b, BinaryMpfr operation) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    Float80 result;
    if (NaNOperands(a, ka, b, kb, result)) return result;
    Registers& regs = Regs();
    Set(regs.a, a, ka);
    Set(regs.b, b, kb);
    mpfr_clear_flags();
    const int ternary = operation(regs.r, regs.a, regs.b, MPFR_RNDN);
    return Finish(regs.r, ternary);
}

Float80 Unary(Float80 a, UnaryMpfr operation) {
    const Kind ka = KindOf(a);
    Float80 result;
    if (NaNOperands(a, ka, result)) return result;
    Registers& regs = Regs();
    Set(regs.a, a, ka);
    mpfr_clear_flags();
    const int ternary = operation(regs.r, regs.a, MPFR_RNDN);
    return Finish(regs.r, ternary);
}

int RoundToIntegralMpfr(mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t) {
    // mpfr_rint's result tells only whether the value changed: an integral value is exact here.
    return mpfr_rint(r, a, MPFR_RNDN) != 0 ? 1 : 0;
}

// The smallest integral value not below x, which 64 bits always hold: exact but for the flag.
int CeilMpfr(mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t) {
    return mpfr_ceil(r, a) != 0 ? 1 : 0;
}

// 2^x - 1 correctly rounded to 64 bits, as expm1(x ln 2): for |x| <= 1 its relative error is
// at most a few units of the working precision whatever the size of x, which grows until the
// rounding is sure.
int TwoToXMinus1Mpfr(mpfr_ptr r, mpfr_srcptr x, mpfr_rnd_t) {
    mpfr_ptr wide = Regs().wide;
    for (mpfr_prec_t precision = 2 * kPrecision;; precision += precision / 2) {
        mpfr_set_prec(wide, precision);
        mpfr_const_log2(wide, MPFR_RNDN);
        mpfr_mul(wide, wide, x, MPFR_RNDN);
        mpfr_expm1(wide, wide, MPFR_RNDN);
        if (mpfr_can_round(wide, precision - 4, MPFR_RNDN, MPFR_RNDZ, kPrecision + 1)) break;
    }
    return mpfr_set(r, wide, MPFR_RNDN);
}

// st(0) * 2^n, the unit's fscale, for the values Exp gives it: n integral.
Float80 Scale(Float80 v, Float80 n) {
    const Kind kv = KindOf(v), kn = KindOf(n);
    Float80 result;
    if (NaNOperands(v, kv, n, kn, result)) return result;
    if (kv == Kind::Zero || kv == Kind::Infinity) {
        if (kn == Kind::Infinity && (kv == Kind::Zero) != n.Negative()) {
            Raise(kInvalidFlag); // 0 * 2^inf, inf * 2^-inf
            return kDefaultNaN;
        }
        return v;
    }
    if (kn == Kind::Infinity)
        return n.Negative()
                   ? Float80{0, static_cast<std::uint16_t>(v.signExponent & 0x8000)}
                   : Float80{kIntegerBit,
                             static_cast<std::uint16_t>((v.signExponent & 0x8000) | 0x7FFF)};
    long shift = 0; // n truncated, and kept within a range that takes any result out of bounds
    if (kn == Kind::Finite) {
        const int exponent = n.ExponentField() - 16383;
        if (exponent >= 20)
            shift = 1 << 20;
        else if (exponent >= 0)
            shift = static_cast<long>(n.significand >> (63 - exponent));
        if (n.Negative()) shift = -shift;
    }
    Registers& regs = Regs();
    Set(regs.a, v, kv);
    mpfr_clear_flags();
    const int ternary = mpfr_mul_2si(regs.r, regs.a, shift, MPFR_RNDN);
    return Finish(regs.r, ternary);
}

} // namespace

ArithmeticFlags TestFlags() {
    return t_flags;
}
void ClearFlags() {
    t_flags = 0;
}
void SetFlags(ArithmeticFlags flags) {
    t_flags = flags;
}
void SetArithmeticSettings() {
    t_flags = 0;
}

Float80 Add(Float80 a, Float80 b) {
    return Binary(a, b, mpfr_add);
}
Float80 Sub(Float80 a, Float80 b) {
    return Binary(a, b, mpfr_sub);
}
Float80 Mul(Float80 a, Float80 b) {
    return Binary(a, b, mpfr_mul);
}
Float80 Div(Float80 a, Float80 b) {
    return Binary(a, b, mpfr_div);
}
Float80 Sqrt(Float80 a) {
    return Unary(a, mpfr_sqrt);
}
Float80 Ln(Float80 x) {
    return Unary(x, mpfr_log);
}
Float80 TwoToXMinus1(Float80 x) {
    const Kind k = KindOf(x);
    if (k == Kind::Zero) return x;
    if (k == Kind::Infinity) return x.Negative() ? -kOne : x;
    return Unary(x, TwoToXMinus1Mpfr);
}
Float80 RoundToIntegral(Float80 x) {
    return Unary(x, RoundToIntegralMpfr);
}
Float80 Ceil(Float80 x) {
    return Unary(x, CeilMpfr);
}

// The unit's sequence, step by step: t = x * log2(e), n = t rounded to an integer, f = t - n,
// 2^f = (2^f - 1) + 1, scaled by 2^n.
Float80 Exp(Float80 x) {
    const Float80 t = Mul(x, kLog2E);
    const Float80 n = RoundToIntegral(t);
    const Float80 f = Sub(t, n);
    return Scale(Add(TwoToXMinus1(f), kOne), n);
}

std::int64_t ToInt64(Float80 x) {
    constexpr std::int64_t kIndefinite = INT64_MIN;
    const Kind k = KindOf(x);
    if (k == Kind::Zero) return 0;
    if (k != Kind::Finite || x.ExponentField() - 16383 >= 64) {
        Raise(kInvalidFlag);
        return kIndefinite;
    }
    Registers& regs = Regs();
    Set(regs.a, x, k);
    const bool inexact = mpfr_rint(regs.wide, regs.a, MPFR_RNDN) != 0; // 128 bits: exact
    if (!mpfr_fits_intmax_p(regs.wide, MPFR_RNDN)) {
        Raise(kInvalidFlag);
        return kIndefinite;
    }
    if (inexact) Raise(kInexactFlag);
    return static_cast<std::int64_t>(mpfr_get_sj(regs.wide, MPFR_RNDN));
}

Float80 FromInt64(std::int64_t i) {
    return Float80::FromInteger(i);
}

double ToDouble(Float80 x) {
    const Kind k = KindOf(x);
    const std::uint64_t sign = x.Negative() ? std::uint64_t{1} << 63 : 0;
    std::uint64_t bits;
    if (k == Kind::Unsupported) {
        Raise(kInvalidFlag);
        bits = 0xFFF8000000000000;
    } else if (IsNaN(k)) {
        if (k == Kind::SignallingNaN) Raise(kInvalidFlag);
        bits = sign | std::uint64_t{0x7FF8} << 48 |
               ((x.significand >> 11) & ((std::uint64_t{1} << 52) - 1));
    } else if (k == Kind::Zero || k == Kind::Infinity) {
        bits = sign | (k == Kind::Infinity ? std::uint64_t{0x7FF} << 52 : 0);
    } else {
        Registers& regs = Regs();
        Set(regs.a, x, k);
        mpfr_set_prec(regs.wide, 53);
        int ternary = mpfr_set(regs.wide, regs.a, MPFR_RNDN);
        Fit(regs.wide, ternary, kDoubleMin, kDoubleMax, kDoubleNormalMin);
        const double d = mpfr_get_d(regs.wide, MPFR_RNDN); // exact now
        mpfr_set_prec(regs.wide, 2 * kPrecision);
        return d;
    }
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

Float80 FromDouble(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    const bool nan =
        ((bits >> 52) & 0x7FF) == 0x7FF && (bits & ((std::uint64_t{1} << 52) - 1)) != 0;
    if (nan && (bits & (std::uint64_t{1} << 51)) == 0) Raise(kInvalidFlag);
    return Float80(d);
}

} // namespace uc3842::mpfrarith

// The input field's rules on random texts, separators, increments and limits. What must never
// happen: a value changed without a sign. So
// - a paste takes its first line as it is, or takes only the thousands separators out of a
//   well-formed grouping, and the number it then reads as is the grouped number;
// - a step is refused, follows the 32-bit integer rule, or gives a text whose exact decimal value
//   is the old one plus the increment, held within the limits where they are set;
// - nothing the rules return makes a text longer than the field's limit.
// The exact values are read and compared here by code of the target's own, not the rules'.
#include "field/FieldRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

using namespace uc3842;

namespace {

// An invariant broken: which one, then the crash that keeps the input.
#define CHECK(holds)                                                                               \
    do {                                                                                           \
        if (!(holds)) {                                                                            \
            std::fprintf(stderr, "broken at line %d: %s\n", __LINE__, #holds);                     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

constexpr TNumberSettings kSeparators[] = {
    {U',', U'\u202F'}, {U'.', U','},
    {U',', U'.'},      {U',', U' '},
    {U'.', U'\u2019'}, {U'\u066B', U'\u066C'},
    {U'.', U'\0'},     {U',', U'\0'},
    {U'\0', U','},     {U'\U0001D7D9', U'\u202F'},
    {U'.', U'.'},      {U',', U'\u00A0'},
};

// The characters that random texts are mostly made of, so that many of them are numbers.
constexpr char16_t kAlphabet[] = u"0123456789012345678901234567890123456789+-eE ,.,._\n$x";

// An exact decimal: magnitude in base 10^9 limbs (least significant first) over 10^scale.
struct Exact {
    bool negative = false;
    std::vector<std::uint32_t> limbs;
    std::int64_t scale = 0;
    bool beyond = false; // an exponent beyond any field text's: no value computed
};

void Trim(std::vector<std::uint32_t>& limbs) {
    while (!limbs.empty() && limbs.back() == 0) limbs.pop_back();
}

void MulAdd(std::vector<std::uint32_t>& limbs, std::uint32_t factor, std::uint32_t add) {
    std::uint64_t carry = add;
    for (auto& limb : limbs) {
        const std::uint64_t v = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(v % 1'000'000'000);
        carry = v / 1'000'000'000;
    }
    if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
}

// Brings a value to a larger scale: times 10 per step.
void Rescale(Exact& e, std::int64_t scale) {
    for (; e.scale + 9 <= scale; e.scale += 9) MulAdd(e.limbs, 1'000'000'000, 0);
    for (; e.scale < scale; ++e.scale) MulAdd(e.limbs, 10, 0);
}

int CompareMagnitude(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// a - b, both at one scale, as a signed value.
Exact Minus(Exact a, Exact b) {
    const std::int64_t scale = std::max(a.scale, b.scale);
    Rescale(a, scale);
    Rescale(b, scale);
    Trim(a.limbs);
    Trim(b.limbs);
    b.negative = !b.negative;
    Exact r;
    r.scale = scale;
    if (a.negative == b.negative) {
        r.negative = a.negative;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < std::max(a.limbs.size(), b.limbs.size()) || carry; ++i) {
            std::uint64_t v = carry;
            if (i < a.limbs.size()) v += a.limbs[i];
            if (i < b.limbs.size()) v += b.limbs[i];
            r.limbs.push_back(static_cast<std::uint32_t>(v % 1'000'000'000));
            carry = v / 1'000'000'000;
        }
    } else {
        const bool aLarger = CompareMagnitude(a.limbs, b.limbs) >= 0;
        const Exact& big = aLarger ? a : b;
        const Exact& small = aLarger ? b : a;
        r.negative = big.negative;
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < big.limbs.size(); ++i) {
            std::int64_t v = std::int64_t{big.limbs[i]} - borrow;
            if (i < small.limbs.size()) v -= small.limbs[i];
            borrow = v < 0;
            r.limbs.push_back(static_cast<std::uint32_t>(v < 0 ? v + 1'000'000'000 : v));
        }
    }
    Trim(r.limbs);
    if (r.limbs.empty()) r.negative = false;
    return r;
}

int Compare(const Exact& a, const Exact& b) {
    const Exact d = Minus(a, b);
    return d.limbs.empty() ? 0 : d.negative ? -1 : 1;
}

Exact FromInteger(std::int64_t v) {
    Exact e;
    e.negative = v < 0;
    std::uint64_t m = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    for (; m != 0; m /= 1'000'000'000)
        e.limbs.push_back(static_cast<std::uint32_t>(m % 1'000'000'000));
    return e;
}

// The code points of a text; none for one with a lone surrogate.
std::optional<std::u32string> CodePoints(std::u16string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            out += 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

bool Digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The exact value of a field number: blanks, a sign, digits with the decimal separator, an
// exponent whose digits count while it is below 500, blanks. With `group`, the mantissa is instead
// one to three digits and groups of `group` and three digits, with no blanks around.
std::optional<Exact> Read(std::u16string_view text, char32_t decimal, char32_t group = 0) {
    const auto points = CodePoints(text);
    if (!points) return std::nullopt;
    const std::u32string& t = *points;
    const bool markUsable =
        decimal != 0 && !(decimal >= 0xD800 && decimal <= 0xDFFF) && decimal <= 0x10FFFF;
    std::size_t i = 0;
    const auto blanks = [&] {
        while (group == 0 && i < t.size() && t[i] == U' ') ++i;
    };
    Exact e;
    std::size_t mantissa = 0;
    const auto digits = [&] {
        std::size_t n = 0;
        for (; i < t.size() && Digit(t[i]); ++i, ++n)
            MulAdd(e.limbs, 10, static_cast<std::uint32_t>(t[i] - U'0'));
        mantissa += n;
        return n;
    };
    blanks();
    if (i < t.size() && (t[i] == U'+' || t[i] == U'-')) e.negative = t[i++] == U'-';
    const std::size_t start = i;
    if (group != 0) {
        const std::size_t lead = digits();
        if (lead < 1 || lead > 3) return std::nullopt;
        std::size_t groups = 0;
        while (i < t.size() && t[i] == group) {
            ++i;
            if (digits() != 3) return std::nullopt;
            ++groups;
        }
        if (groups == 0) return std::nullopt;
    } else {
        digits();
    }
    if (markUsable && i < t.size() && t[i] == decimal) {
        ++i;
        const std::size_t before = mantissa;
        digits();
        e.scale = static_cast<std::int64_t>(mantissa - before);
        if (group != 0 && mantissa == before) return std::nullopt;
    }
    if (i == start) return std::nullopt;
    if (i < t.size() && (t[i] == U'e' || t[i] == U'E')) {
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == U'+' || t[i] == U'-')) negative = t[i++] == U'-';
        std::int64_t exponent = 0;
        std::size_t n = 0;
        for (; i < t.size() && Digit(t[i]) && (group != 0 || exponent < 500); ++i, ++n)
            exponent = std::min<std::int64_t>(exponent * 10 + (t[i] - U'0'), 1'000'000);
        if (group != 0 && n == 0) return std::nullopt;
        e.beyond = exponent > 100'000;
        e.scale -= negative ? -exponent : exponent;
    }
    blanks();
    if (i != t.size()) return std::nullopt;
    if (e.beyond) return group != 0 ? std::optional(e) : std::nullopt;
    if (e.scale < 0) {
        Rescale(e, 0);
    }
    Trim(e.limbs);
    if (e.limbs.empty()) e.negative = false;
    return e;
}

std::u16string Decimal(std::int64_t v) {
    const std::string s = std::to_string(v);
    return {s.begin(), s.end()};
}

bool LineBreak(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u0085' ||
           c == u'\u2028' || c == u'\u2029';
}

// The 32-bit step of a text of the integer syntax, or of MinValue for any other text.
std::u16string IntegerStep(const FieldRules& rules, std::u16string_view text, std::int64_t delta) {
    const std::int64_t from = FieldRules::ReadInteger(text).value_or(rules.MinValue);
    const auto sum =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(from + delta, INT32_MIN, INT32_MAX));
    return Decimal(rules.CheckValue(sum));
}

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t Byte() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    std::uint32_t Word() {
        std::uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
        return w;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const std::uint8_t pick = in.Byte();
    TNumberSettings s = kSeparators[pick % std::size(kSeparators)];
    if (pick >= 0xF0)
        s = {static_cast<char32_t>(in.Word() % 0x110000),
             static_cast<char32_t>(in.Word() % 0x110000)};
    FieldRules rules;
    const std::uint8_t mode = in.Byte();
    switch (mode % 4) {
    case 0:
        rules.Increment = 1;
        break;
    case 1:
        rules.Increment = 100;
        break;
    default:
        rules.Increment = static_cast<std::int32_t>(in.Word());
        break;
    }
    if (mode & 4) {
        rules.MinValue = static_cast<std::int32_t>(in.Word()) >> (in.Byte() % 32);
        rules.MaxValue = static_cast<std::int32_t>(in.Word()) >> (in.Byte() % 32);
    }
    if (mode & 8) rules.MaxLength = 1 + in.Word() % FieldRules::kTextLimit;
    const std::size_t limit = rules.MaxLength;
    const std::size_t kept = (mode & 16) ? in.Word() % (limit + 2) : 0;
    const std::size_t selected = in.Byte();
    std::u16string text;
    if (mode & 32) {
        while (in.size >= 2) text += static_cast<char16_t>(in.Byte() << 8 | in.Byte());
    } else {
        const std::u16string marks = {static_cast<char16_t>(s.DecimalSeparator & 0xFFFF),
                                      static_cast<char16_t>(s.ThousandsSeparator & 0xFFFF)};
        while (in.size > 0) {
            const std::uint8_t b = in.Byte();
            text += b >= 0xF0 ? marks[b & 1] : kAlphabet[b % (std::size(kAlphabet) - 1)];
        }
    }

    // The paste plan.
    const PastePlan plan = rules.Paste(text, kept, selected, s);
    const std::u16string_view line(
        text.data(),
        static_cast<std::size_t>(std::find_if(text.begin(), text.end(), LineBreak) - text.begin()));
    CHECK(plan.firstLineOnly == (line.size() != text.size()));
    if (plan.refusal) {
        CHECK(kept + line.size() > limit && plan.text.empty());
    } else {
        CHECK(kept + plan.text.size() <= std::max(limit, kept));
        if (!plan.ungrouped) {
            CHECK(plan.text == line);
        } else {
            const auto points = CodePoints(line);
            CHECK(points.has_value());
            std::u32string plain = *points;
            std::erase(plain, s.ThousandsSeparator);
            CHECK(plain.size() < points->size());
            CHECK(CodePoints(plan.text) == plain);
            const auto grouped = Read(line, s.DecimalSeparator, s.ThousandsSeparator);
            CHECK(grouped.has_value());
            if (const auto read = Read(plan.text, s.DecimalSeparator))
                CHECK(!grouped->beyond && Compare(*read, *grouped) == 0);
        }
    }

    // The steps, up and down.
    const std::u16string_view first =
        text.size() > limit ? std::u16string_view(text).substr(0, limit) : text;
    for (const int steps : {1, -1}) {
        const StepResult step = rules.Step(first, steps, s);
        if (step.refusal) {
            CHECK(step.text.empty());
            continue;
        }
        CHECK(step.text.size() <= limit);
        const std::int64_t delta = std::int64_t{rules.Increment} * steps;
        const std::optional<Exact> old =
            FieldRules::ReadInteger(first) ? std::nullopt : Read(first, s.DecimalSeparator);
        if (!old) {
            CHECK(step.text == IntegerStep(rules, first, delta));
            continue;
        }
        Exact expected = Minus(*old, FromInteger(-delta));
        if (rules.MinValue != rules.MaxValue) {
            if (Compare(expected, FromInteger(rules.MinValue)) < 0)
                expected = FromInteger(rules.MinValue);
            else if (Compare(expected, FromInteger(rules.MaxValue)) > 0)
                expected = FromInteger(rules.MaxValue);
        }
        const std::optional<Exact> stepped = Read(step.text, s.DecimalSeparator);
        CHECK(stepped.has_value());
        CHECK(Compare(*stepped, expected) == 0);
    }

    // What a typed text enters.
    const Entry entry = rules.Typed(first, kept, s, (mode & 64) != 0);
    CHECK(entry.text.empty() || kept + entry.text.size() <= limit);
    CHECK((entry.refusals == 0) == !entry.refusal.has_value());
    for (const char32_t c : CodePoints(entry.text).value_or(U""))
        CHECK(Digit(c) || c == U'+' || c == U'-' || c == s.DecimalSeparator);
    return 0;
}

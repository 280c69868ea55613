#include "field/FieldRules.h"

#include "unicode/Utf16.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace uc3842 {

namespace {

using utf16::Append;
using utf16::CodePoint;

// A character that a text can hold: no NUL, surrogate or code beyond U+10FFFF.
bool IsCharacter(char32_t c) {
    return c != 0 && !utf16::IsSurrogate(c) && c <= 0x10FFFF;
}

// The UTF-8 form of a text; none for one with a lone surrogate, which is no text of characters.
std::optional<std::string> Utf8(std::u16string_view text) {
    return utf8::FromUtf16(text);
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// A separator that no reading of a number could take for a digit, sign or exponent letter.
bool IsSeparator(char32_t c) {
    return IsCharacter(c) && !IsDigit(c) && c != U'+' && c != U'-' && c != U'e' && c != U'E';
}

// A decimal separator that a written number can carry: one that no reading could take for a
// digit, sign, blank or exponent letter.
bool IsWritableMark(char32_t c) {
    return IsSeparator(c) && c != U' ';
}

// A signed decimal number: digits (most significant first, no leading zeros; none for 0) over
// 10^decimals.
struct Decimal {
    bool negative = false;
    std::string digits;
    std::size_t decimals = 0;

    // The integer `value` with as many decimals (all zeros).
    static Decimal Of(std::int64_t value, std::size_t decimals) {
        Decimal d;
        d.negative = value < 0;
        auto magnitude =
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        for (; magnitude != 0; magnitude /= 10)
            d.digits.insert(d.digits.begin(), static_cast<char>('0' + magnitude % 10));
        if (!d.digits.empty()) d.digits.append(decimals, '0');
        d.decimals = decimals;
        return d;
    }
};

void StripLeadingZeros(std::string& digits) {
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
}

// Magnitudes of the same count of decimals.
int CompareMagnitudes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : a == b ? 0 : 1;
}

int Compare(const Decimal& a, const Decimal& b) {
    const bool aNegative = a.negative && !a.digits.empty();
    const bool bNegative = b.negative && !b.digits.empty();
    if (aNegative != bNegative) return aNegative ? -1 : 1;
    const int magnitudes = CompareMagnitudes(a.digits, b.digits);
    return aNegative ? -magnitudes : magnitudes;
}

std::string AddMagnitudes(const std::string& a, const std::string& b) {
    std::string sum(std::max(a.size(), b.size()) + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        int d = carry;
        if (i < a.size()) d += a[a.size() - 1 - i] - '0';
        if (i < b.size()) d += b[b.size() - 1 - i] - '0';
        sum[sum.size() - 1 - i] = static_cast<char>('0' + d % 10);
        carry = d / 10;
    }
    StripLeadingZeros(sum);
    return sum;
}

// a - b for a >= b.
std::string SubtractMagnitudes(const std::string& a, const std::string& b) {
    std::string difference = a;
    int borrow = 0;
    for (std::size_t i = 0; i < difference.size(); ++i) {
        int d = difference[difference.size() - 1 - i] - '0' - borrow;
        if (i < b.size()) d -= b[b.size() - 1 - i] - '0';
        borrow = d < 0 ? 1 : 0;
        difference[difference.size() - 1 - i] = static_cast<char>('0' + (d + 10) % 10);
    }
    StripLeadingZeros(difference);
    return difference;
}

// a + b for numbers of the same count of decimals.
Decimal Add(const Decimal& a, const Decimal& b) {
    Decimal sum;
    sum.decimals = a.decimals;
    if (a.negative == b.negative) {
        sum.negative = a.negative;
        sum.digits = AddMagnitudes(a.digits, b.digits);
    } else if (CompareMagnitudes(a.digits, b.digits) >= 0) {
        sum.negative = a.negative;
        sum.digits = SubtractMagnitudes(a.digits, b.digits);
    } else {
        sum.negative = b.negative;
        sum.digits = SubtractMagnitudes(b.digits, a.digits);
    }
    return sum;
}

// The value of a field number's parts, exactly. Its digits are at most the text's and the
// exponent's few thousand zeros.
Decimal Exact(const FieldNumberParts& parts) {
    Decimal d;
    d.negative = parts.negative;
    const auto fraction = static_cast<std::int64_t>(parts.fractionDigits.size());
    const std::int64_t scale = parts.exponent - fraction; // value = digits x 10^scale
    d.digits.append(parts.integerDigits).append(parts.fractionDigits);
    if (scale >= 0)
        d.digits.append(static_cast<std::size_t>(scale), '0');
    else
        d.decimals = static_cast<std::size_t>(-scale);
    StripLeadingZeros(d.digits);
    return d;
}

// Plain decimal form: sign, integer digits, and the decimal separator with every decimal.
std::u16string Written(const Decimal& d, char32_t mark) {
    std::u16string text;
    if (d.negative && !d.digits.empty()) text += u'-';
    const std::size_t integers = d.digits.size() > d.decimals ? d.digits.size() - d.decimals : 0;
    if (integers == 0) text += u'0';
    for (std::size_t i = 0; i < integers; ++i) text += static_cast<char16_t>(d.digits[i]);
    if (d.decimals != 0) {
        Append(text, mark);
        text.append(d.decimals - (d.digits.size() - integers), u'0');
        for (std::size_t i = integers; i < d.digits.size(); ++i)
            text += static_cast<char16_t>(d.digits[i]);
    }
    return text;
}

std::u16string Decimal32(std::int32_t value) {
    const std::string s = std::to_string(value);
    return std::u16string(s.begin(), s.end());
}

bool IsLineBreak(char16_t c) {
    switch (c) {
    case u'\n':
    case u'\r':
    case u'\v':
    case u'\f':
    case u'\u0085':
    case u'\u2028':
    case u'\u2029':
        return true;
    default:
        return false;
    }
}

// A character that shows nothing and stands for no number: a line of them is blank.
bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2007' ||
           c == u'\u3000' || c == u'\uFEFF';
}

// The space-like thousands separators, of which any stands for another.
bool IsSpaceLike(char32_t c) {
    return c == U' ' || c == U'\u00A0' || c == U'\u202F';
}

// The one line of `text` that is not blank; none when it has none or several.
std::optional<std::u16string_view> OneLine(std::u16string_view text, bool& several) {
    std::optional<std::u16string_view> found;
    several = false;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = start;
        while (end < text.size() && !IsLineBreak(text[end])) ++end;
        const std::u16string_view line = text.substr(start, end - start);
        if (!std::all_of(line.begin(), line.end(), IsBlank)) {
            if (found) {
                several = true;
                return std::nullopt;
            }
            found = line;
        }
        start = end + 1;
    }
    return found;
}

// Whether a character shows as itself in a tooltip; an invisible one is named by its code.
bool IsVisible(char32_t c) {
    if (!IsCharacter(c) || c <= 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD) return false;
    if ((c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
        (c >= 0x205F && c <= 0x206F) || c == 0x3000 || c == 0xFEFF)
        return false;
    return true;
}

std::u16string Quoted(char32_t c) {
    std::u16string text = u"\u201E";
    if (IsVisible(c)) {
        Append(text, c);
    } else {
        static constexpr char16_t kHex[] = u"0123456789ABCDEF";
        text += u"U+";
        const auto code = static_cast<std::uint32_t>(c);
        int digits = 4;
        while (digits < 8 && (code >> (4 * digits)) != 0) ++digits;
        for (int i = digits - 1; i >= 0; --i) text += kHex[(code >> (4 * i)) & 0xF];
    }
    text += u'\u201C';
    return text;
}

} // namespace

std::optional<std::int32_t> FieldRules::ReadInteger(std::u16string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && text[i] == u' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    unsigned base = 10;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return std::nullopt;
    // A hexadecimal number is a 32-bit pattern; a decimal one a magnitude within the range.
    const std::uint64_t limit = base == 16 ? 0xFFFF'FFFFu : negative ? 0x8000'0000u : 0x7FFF'FFFFu;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i];
        unsigned digit = 16;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10u;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10u;
        if (digit >= base) return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > limit) return std::nullopt;
    }
    auto pattern = static_cast<std::uint32_t>(magnitude);
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
}

std::int32_t FieldRules::Value(std::u16string_view text) const {
    return ReadInteger(text).value_or(MinValue);
}

std::int32_t FieldRules::CheckValue(std::int32_t value) const {
    if (MinValue == MaxValue) return value;
    return value < MinValue ? MinValue : value > MaxValue ? MaxValue : value;
}

std::u16string FieldRules::ValueText(std::int32_t value) const {
    return Decimal32(CheckValue(value));
}

StepResult FieldRules::Step(std::u16string_view text, int steps,
                            const TNumberSettings& settings) const {
    const std::int64_t delta = std::int64_t{Increment} * steps;
    const std::size_t limit = LengthLimit();
    const auto written = [limit](std::u16string w) -> StepResult {
        if (w.size() > limit) return {{}, Refusal{Refusal::Kind::TooLong, 0}};
        return {std::move(w), std::nullopt};
    };
    const std::optional<std::int32_t> integer = ReadInteger(text);
    const bool hexadecimal = integer && text.find_first_of(u"$xX") != std::u16string_view::npos;
    if (!hexadecimal) {
        // A decimal number steps from its value, exactly.
        std::optional<Decimal> value;
        if (integer) {
            value = Decimal::Of(*integer, 0);
        } else {
            const std::optional<std::string> utf8 = Utf8(text);
            const std::optional<FieldNumberParts> parts =
                utf8 ? SplitFieldNumber(*utf8, settings) : std::nullopt;
            if (parts) value = Exact(*parts);
        }
        if (value) {
            Decimal sum = Add(*value, Decimal::Of(delta, value->decimals));
            if (MinValue != MaxValue) {
                const Decimal low = Decimal::Of(MinValue, value->decimals);
                const Decimal high = Decimal::Of(MaxValue, value->decimals);
                if (Compare(sum, low) < 0)
                    sum = low;
                else if (Compare(sum, high) > 0)
                    sum = high;
            }
            if (sum.decimals != 0 && !IsWritableMark(settings.DecimalSeparator))
                return {{}, Refusal{Refusal::Kind::NoMark, 0}};
            return written(Written(sum, settings.DecimalSeparator));
        }
    }
    // A hexadecimal text, or no number: the 32-bit rule, refused beyond the range.
    const std::int64_t sum = std::int64_t{Value(text)} + delta;
    if (sum < std::numeric_limits<std::int32_t>::min() ||
        sum > std::numeric_limits<std::int32_t>::max())
        return {{}, Refusal{Refusal::Kind::Range, 0}};
    return written(ValueText(static_cast<std::int32_t>(sum)));
}

bool FieldRules::IsValidChar(char32_t c, const TNumberSettings& settings) const {
    bool valid = IsDigit(c) || c == U'+' || c == U'-' || c == settings.DecimalSeparator ||
                 (c < 32 && c != U'\r');
    if (!EditorEnabled && valid && (c >= 32 || c == U'\b')) valid = false;
    return valid;
}

FieldRules::MarkTyping FieldRules::DecimalMarkTyping(const TNumberSettings& settings) const {
    const char32_t decimal = settings.DecimalSeparator;
    if (decimal < 32 || !IsCharacter(decimal) || !IsValidChar(decimal, settings))
        return MarkTyping::None;
    return IsSeparator(decimal) ? MarkTyping::ByMarkKeys : MarkTyping::AsItself;
}

Entry FieldRules::Typed(std::u16string_view typed, std::size_t kept,
                        const TNumberSettings& settings, bool keypadDecimal) const {
    Entry entry;
    const char32_t decimal = settings.DecimalSeparator;
    // A key that means the decimal mark enters it only where it is a mark: never a digit or sign.
    const bool markTyped = DecimalMarkTyping(settings) == MarkTyping::ByMarkKeys;
    const auto refuse = [&entry](Refusal::Kind kind, char32_t c) {
        if (entry.refusals++ == 0) entry.refusal = Refusal{kind, c};
    };
    if (keypadDecimal) {
        if (markTyped)
            Append(entry.text, decimal);
        else
            refuse(Refusal::Kind::Character, typed.empty() ? U'.' : CodePoint(typed, 0).first);
    } else {
        for (std::size_t i = 0; i < typed.size();) {
            const auto [c, next] = CodePoint(typed, i);
            i = next;
            // A control character here would be a line break or other layout, never a key's
            // action.
            if (c >= 32 && IsValidChar(c, settings)) {
                Append(entry.text, c);
            } else if (c >= 32 && (c == U'.' || c == U',') && markTyped) {
                // A "." or "," can only be meant as the decimal mark, whichever the locale uses,
                // unless it is the thousands separator: grouping, which the field does not take.
                if (c == settings.ThousandsSeparator)
                    refuse(Refusal::Kind::DecimalMark, c);
                else
                    Append(entry.text, decimal);
            } else {
                refuse(Refusal::Kind::Character, c);
            }
        }
    }
    const std::size_t limit = LengthLimit();
    if (!entry.text.empty() && entry.text.size() > limit - std::min(kept, limit)) {
        entry.text.clear();
        refuse(Refusal::Kind::TooLong, 0);
        entry.refusal = Refusal{Refusal::Kind::TooLong, 0};
    }
    return entry;
}

PastePlan FieldRules::Paste(std::u16string_view pasted, std::u16string_view before,
                            std::u16string_view after, const TNumberSettings& settings) const {
    PastePlan plan;
    const std::size_t limit = LengthLimit();
    // Refused at once when too long, so that megabytes are not scanned again.
    if (pasted.size() > limit + 2 * kTextLimit) {
        plan.refusal = Refusal{Refusal::Kind::TooLong, 0};
        return plan;
    }
    bool several = false;
    const std::optional<std::u16string_view> line = OneLine(pasted, several);
    if (!line || line->empty()) {
        // A clipboard of one blank line goes in as it is; no line, or several, never silently.
        const bool oneBlankLine =
            !several && !pasted.empty() && std::none_of(pasted.begin(), pasted.end(), IsLineBreak);
        if (!oneBlankLine) {
            plan.refusal = Refusal{several ? Refusal::Kind::Lines : Refusal::Kind::NoText, 0};
            return plan;
        }
    }
    const std::u16string_view entered = line && !line->empty() ? *line : pasted;
    if (before.size() + entered.size() + after.size() > limit) {
        plan.refusal = Refusal{Refusal::Kind::TooLong, 0};
        return plan;
    }
    plan.text.reserve(before.size() + entered.size() + after.size());
    plan.text.append(before).append(entered).append(after);
    plan.caret = before.size() + entered.size();
    // A result copied from a window is grouped; the field's numbers are not. Judged on the whole
    // text, so that a grouping pasted beside other digits never joins them into a new number.
    if (std::optional<std::u16string> plain = Ungrouped(plan.text, settings)) {
        // The caret keeps its place among the characters that stay: the plain text is the
        // grouped one without its separators, which no kept character follows directly.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < plan.caret; ++i)
            if (kept < plain->size() && plan.text[i] == (*plain)[kept]) ++kept;
        plan.caret = kept;
        plan.text = std::move(*plain);
        plan.ungrouped = true;
    }
    return plan;
}

std::size_t FieldRules::ChangedLength(std::u16string_view before, std::u16string_view after) {
    const std::size_t shorter = std::min(before.size(), after.size());
    std::size_t start = 0;
    while (start < shorter && before[start] == after[start]) ++start;
    std::size_t end = 0;
    while (end < shorter - start &&
           before[before.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    return (before.size() - start - end) + (after.size() - start - end);
}

std::u16string FieldRules::RefusalText(const Refusal& refusal,
                                       const TNumberSettings& settings) const {
    const char32_t decimal = settings.DecimalSeparator;
    // Named as the field's decimal separator wherever it can be typed, by its own key at least.
    const bool markTyped = DecimalMarkTyping(settings) != MarkTyping::None;
    switch (refusal.kind) {
    case Refusal::Kind::Enter:
        return u"Klávesa Enter zde nic nedělá: výsledky se přepočítávají samy, dvakrát za sekundu.";
    case Refusal::Kind::TooLong: {
        const std::string limit = std::to_string(LengthLimit());
        return u"Text by byl delší, než pole pojme (nejvýše " +
               std::u16string(limit.begin(), limit.end()) + u" znaků).";
    }
    case Refusal::Kind::NoMark:
        return u"Krok by dal desetinné číslo, ale desetinný oddělovač nelze zapsat.";
    case Refusal::Kind::Range:
        return u"Krok by vyšel mimo rozsah 32bitového čísla.";
    case Refusal::Kind::Lines:
        return u"Schránka obsahuje více řádků textu: do pole lze vložit jen jeden.";
    case Refusal::Kind::NoText:
        return u"Schránka neobsahuje žádný text k vložení.";
    case Refusal::Kind::DecimalMark:
    case Refusal::Kind::Character:
        break;
    }
    std::u16string text = u"Znak " + Quoted(refusal.character) + u" sem nelze napsat. ";
    if (!EditorEnabled)
        text += u"Do tohoto pole se nepíše.";
    else if (refusal.kind == Refusal::Kind::DecimalMark)
        text += u"Desetinný oddělovač je " + Quoted(decimal);
    else if (markTyped)
        text += u"Pole přijímá číslice, znaménko a desetinný oddělovač " + Quoted(decimal);
    else
        text += u"Pole přijímá číslice a znaménko.";
    return text;
}

std::optional<std::u16string> Ungrouped(std::u16string_view text, const TNumberSettings& settings) {
    const char32_t thousands = settings.ThousandsSeparator;
    const char32_t decimal = settings.DecimalSeparator;
    if (!IsSeparator(thousands) || thousands == decimal) return std::nullopt;
    const auto isThousands = [thousands, decimal](char32_t c) {
        return c == thousands || (IsSpaceLike(thousands) && IsSpaceLike(c) && c != decimal);
    };
    std::u16string plain;
    std::size_t i = 0;
    const auto at = [&text, &i] { return i < text.size() ? CodePoint(text, i).first : 0; };
    const auto digits = [&] {
        std::size_t count = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++count) plain += text[i];
        return count;
    };
    if (at() == U'+' || at() == U'-') plain += text[i++];
    const std::size_t leadStart = i;
    const std::size_t lead = digits();
    if (lead < 1 || lead > 3 || text[leadStart] == u'0') return std::nullopt;
    std::size_t groups = 0;
    while (i < text.size() && isThousands(at())) {
        i = CodePoint(text, i).second;
        if (digits() != 3) return std::nullopt;
        ++groups;
    }
    if (groups == 0) return std::nullopt;
    if (IsWritableMark(decimal) && at() == decimal) {
        const std::size_t next = CodePoint(text, i).second;
        plain.append(text.substr(i, next - i));
        i = next;
        if (digits() == 0) return std::nullopt;
    }
    if (at() == U'e' || at() == U'E') {
        plain += text[i++];
        if (at() == U'+' || at() == U'-') plain += text[i++];
        if (digits() == 0) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;
    return plain;
}

} // namespace uc3842

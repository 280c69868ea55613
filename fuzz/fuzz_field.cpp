// The input field's control on random sequences of events (typed texts, pastes into random
// selections, input-method commits, cuts, deletions, steps, undo and redo) over random texts,
// separators, increments and limits. What must never happen: a value changed without a sign. So
// after every event
// - the text is unchanged and a refusal was signalled, or it is exactly what the event means:
//   a typed text's characters of a number put in place of the selection (every character
//   dropped signalled); a paste's one line put there as it was copied, or, where the whole text
//   it makes is a well-formed grouping, without its thousands separators and with the same
//   exact value; a step's exact old value plus the increment (a hexadecimal text or a text that
//   is no number: the 32-bit rule); a cut or a deletion taking out the selection or the
//   characters beside the caret;
// - every text that undo or redo brings back is one that the field held before, and a redo
//   right after an undo brings back the text before it;
// - no edit makes a text longer than the field's limit.
// The exact values are read and compared here by code of the target's own, not the rules'. The
// events are the field's commands (FieldCommand.h), carried out by FieldControl::Apply.
#include "Check.h"
#include "field/FieldControl.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace uc3842;

namespace {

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
    const auto spaceLike = [](char32_t c) { return c == U' ' || c == U'\u00A0' || c == U'\u202F'; };
    const auto isGroup = [&](char32_t c) {
        return c == group || (spaceLike(group) && spaceLike(c) && c != decimal);
    };
    if (group != 0) {
        const std::size_t lead = digits();
        if (lead < 1 || lead > 3 || t[start] == U'0') return std::nullopt;
        std::size_t groups = 0;
        while (i < t.size() && isGroup(t[i])) {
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

bool Blank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\u00A0' || c == u'\u202F' || c == u'\u2007' ||
           c == u'\u3000' || c == u'\uFEFF';
}

// The one line of a pasted text that goes in: its only line, or its only line that is not blank.
std::optional<std::u16string> PastedLine(std::u16string_view text) {
    std::vector<std::u16string> lines{{}};
    for (const char16_t c : text) {
        if (LineBreak(c))
            lines.emplace_back();
        else
            lines.back() += c;
    }
    if (lines.size() == 1) return text.empty() ? std::nullopt : std::optional(lines[0]);
    std::optional<std::u16string> found;
    for (const auto& line : lines) {
        if (std::all_of(line.begin(), line.end(), Blank)) continue;
        if (found) return std::nullopt;
        found = line;
    }
    return found;
}

bool Hexadecimal(std::u16string_view text) {
    return FieldRules::ReadInteger(text) && text.find_first_of(u"$xX") != std::u16string_view::npos;
}

// The 32-bit step of a hexadecimal text, or of MinValue for a text that is no number; none
// beyond the range.
std::optional<std::u16string> IntegerStep(const FieldRules& rules, std::u16string_view text,
                                          std::int64_t delta) {
    const std::int64_t sum =
        std::int64_t{FieldRules::ReadInteger(text).value_or(rules.MinValue)} + delta;
    if (sum < INT32_MIN || sum > INT32_MAX) return std::nullopt;
    return Decimal(rules.CheckValue(static_cast<std::int32_t>(sum)));
}

std::string Printable(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text.substr(0, 80))
        out += c >= 0x20 && c < 0x7F ? std::string(1, static_cast<char>(c))
                                     : "<" + std::to_string(static_cast<int>(c)) + ">";
    return out;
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
    // A short text, mostly of the characters of numbers and the separators in force.
    std::u16string Text(const TNumberSettings& s) {
        const std::uint8_t length = Byte();
        std::u16string text;
        const std::u16string marks = {static_cast<char16_t>(s.DecimalSeparator & 0xFFFF),
                                      static_cast<char16_t>(s.ThousandsSeparator & 0xFFFF),
                                      u'\u00A0', u'\u202F'};
        for (int i = 0; i < (length & 0x3F) && size > 0; ++i) {
            const std::uint8_t b = Byte();
            if (b >= 0xFC)
                text += static_cast<char16_t>(Byte() << 8 | Byte());
            else
                text += b >= 0xF0 ? marks[b & 3] : kAlphabet[b % (std::size(kAlphabet) - 1)];
        }
        if ((length & 0xC0) == 0xC0)
            text.insert(0, std::u16string(Word() % 20000, u'7')); // long ones
        return text;
    }
};

// The command that an event byte picks (by its remainder of 11), with its argument from the input:
// a typed text or an input method's commit, a paste, a cut, a deletion, a step up or down, Enter,
// undo, redo, a selection, or a text set from outside.
FieldCommand Event(std::uint8_t event, Input& in, const TNumberSettings& s, std::size_t size) {
    using Kind = FieldCommand::Kind;
    static constexpr Kind kKinds[] = {Kind::Type, Kind::Paste,  Kind::Cut,    Kind::Delete,
                                      Kind::Step, Kind::Step,   Kind::Enter,  Kind::Undo,
                                      Kind::Redo, Kind::Select, Kind::SetText};
    FieldCommand command;
    command.kind = kKinds[event % std::size(kKinds)];
    switch (command.kind) {
    case Kind::Type:
        command.keypadDecimal = (event & 0x80) != 0;
        command.text = in.Text(s);
        if ((event & 0x40) != 0 && !command.keypadDecimal) command.kind = Kind::Commit;
        break;
    case Kind::Paste:
    case Kind::SetText:
        command.text = in.Text(s);
        break;
    case Kind::Delete:
        command.extent = FieldExtents()[(event >> 4) % FieldExtents().size()];
        break;
    case Kind::Step:
        command.steps = event % 11 == 4 ? 1 : -1;
        break;
    case Kind::Select:
        command.anchor = in.Word() % (size + 2);
        command.caret = in.Word() % (size + 2);
        break;
    default:
        break;
    }
    return command;
}

// What a typed character may enter: a character of a number, "." and "," as the decimal mark.
bool MayEnter(char32_t typed, char32_t entered, const TNumberSettings& s) {
    if (entered == U'+' || entered == U'-' || Digit(entered)) return typed == entered;
    if (entered != s.DecimalSeparator) return false;
    return typed == entered || ((typed == U'.' || typed == U',') && typed != s.ThousandsSeparator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in{data, size};
    const std::uint8_t pick = in.Byte();
    TNumberSettings s = kSeparators[pick % std::size(kSeparators)];
    // Any character but a surrogate, which no settings give: LC_NUMERIC's bytes are read as
    // UTF-8, which has none, and a browser's separators come from its number formats.
    const auto separator = [&in] {
        const auto c = static_cast<char32_t>(in.Word() % 0x110000);
        return c >= 0xD800 && c <= 0xDFFF ? c + 0x800 : c;
    };
    if (pick >= 0xF0) s = {separator(), separator()};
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
    FieldControl field(rules, in.Text(s));
    std::set<std::u16string> held{field.Text()};
    bool undone = false; // the last event was an undo that changed the text
    std::u16string beforeUndo;

    while (in.size > 0) {
        const std::u16string old = field.Text();
        const std::size_t from = field.SelectionStart(), to = field.SelectionEnd();
        const std::size_t caret = field.Caret();
        const std::u16string before = old.substr(0, from), after = old.substr(to);
        const std::uint8_t event = in.Byte();
        const FieldCommand command = Event(event, in, s, old.size());
        const FieldAnswer answer = field.Apply(command, s);
        bool wasUndo = false;
        switch (event % 11) {
        case 0: { // typed
            const bool keypad = command.keypadDecimal;
            const std::u16string& typed = command.text;
            const bool commit = command.kind == FieldCommand::Kind::Commit; // taken whole
            if (!answer.changed) {
                CHECK(answer.refusals > 0 || typed.empty() || field.Text() == old);
                break;
            }
            CHECK(field.Text().size() <= limit);
            CHECK(field.Text().starts_with(before) && field.Text().ends_with(after));
            const auto entered = CodePoints(field.Text().substr(
                before.size(), field.Text().size() - before.size() - after.size()));
            // A lone surrogate typed stands for itself: a character refused.
            std::u32string points;
            for (std::size_t i = 0; i < typed.size(); ++i) {
                const auto pair = CodePoints(typed.substr(i, 2));
                const bool both = pair && pair->size() == 1 && typed.size() > i + 1;
                points += both ? (*pair)[0] : char32_t{typed[i]};
                if (both) ++i;
            }
            CHECK(entered && !entered->empty());
            // The keypad's decimal key enters the decimal mark, whatever its text; otherwise the
            // entered characters are the typed ones, each taken or signalled as dropped.
            if (keypad) {
                CHECK(*entered == std::u32string(1, s.DecimalSeparator) && answer.refusals == 0);
                break;
            }
            std::size_t k = 0;
            int dropped = 0;
            for (const char32_t c : points) {
                if (k < entered->size() && MayEnter(c, (*entered)[k], s))
                    ++k;
                else
                    ++dropped;
            }
            CHECK(k == entered->size());
            CHECK(answer.refusals == dropped && (!commit || dropped == 0));
            break;
        }
        case 1: { // pasted
            const std::u16string& clip = command.text;
            if (answer.refusals > 0) {
                CHECK(field.Text() == old && !answer.changed);
                break;
            }
            const std::optional<std::u16string> line = PastedLine(clip);
            CHECK(line.has_value());
            const std::u16string whole = before + *line + after;
            CHECK(whole.size() <= limit);
            if (field.Text() == whole) break;
            // Ungrouped: the same characters without the separators, the same exact value.
            const auto grouped = Read(whole, s.DecimalSeparator, s.ThousandsSeparator);
            CHECK(grouped.has_value());
            const auto plain = CodePoints(field.Text());
            auto expected = CodePoints(whole);
            CHECK(plain && expected);
            std::erase_if(*expected, [&](char32_t c) {
                return !Digit(c) && c != U'+' && c != U'-' && c != U'e' && c != U'E' &&
                       c != s.DecimalSeparator;
            });
            CHECK(*plain == *expected);
            if (const auto read = Read(field.Text(), s.DecimalSeparator))
                CHECK(!grouped->beyond && Compare(*read, *grouped) == 0);
            break;
        }
        case 2: // cut
            CHECK(field.Text() == (from == to ? old : before + after));
            CHECK(answer.copied == old.substr(from, to - from));
            break;
        case 3: { // deleted
            const FieldExtent what = command.extent;
            const std::u16string& now = field.Text();
            if (from != to) {
                CHECK(now == before + after);
                break;
            }
            // One run of characters beside the caret, on the side the deletion goes.
            CHECK(now.size() <= old.size());
            const std::size_t removed = old.size() - now.size();
            const bool backward = what == FieldExtent::CharBackward ||
                                  what == FieldExtent::WordBackward || what == FieldExtent::ToStart;
            const std::size_t at = backward ? caret - std::min(removed, caret) : caret;
            CHECK(now == old.substr(0, at) + old.substr(at + removed));
            break;
        }
        case 4:
        case 5: { // stepped
            const int steps = command.steps;
            if (answer.refusals > 0) {
                CHECK(field.Text() == old && !answer.changed);
                break;
            }
            const std::u16string& now = field.Text();
            CHECK(now.size() <= limit);
            const std::int64_t delta = std::int64_t{rules.Increment} * steps;
            const std::optional<Exact> value =
                Hexadecimal(old) ? std::nullopt : Read(old, s.DecimalSeparator);
            if (!value) {
                CHECK(std::optional(now) == IntegerStep(rules, old, delta));
                break;
            }
            Exact expected = Minus(*value, FromInteger(-delta));
            if (rules.MinValue != rules.MaxValue) {
                if (Compare(expected, FromInteger(rules.MinValue)) < 0)
                    expected = FromInteger(rules.MinValue);
                else if (Compare(expected, FromInteger(rules.MaxValue)) > 0)
                    expected = FromInteger(rules.MaxValue);
            }
            const std::optional<Exact> stepped = Read(now, s.DecimalSeparator);
            CHECK(stepped.has_value());
            CHECK(Compare(*stepped, expected) == 0);
            break;
        }
        case 6:
            CHECK(field.Text() == old && answer.refusals == 1);
            break;
        case 7:
            CHECK(held.contains(field.Text()));
            wasUndo = answer.changed;
            if (wasUndo) beforeUndo = old;
            break;
        case 8:
            CHECK(held.contains(field.Text()));
            if (undone) CHECK(field.Text() == beforeUndo);
            break;
        case 9: // the caret or a selection moved
            CHECK(field.Text() == old);
            break;
        default: // a text set from outside
            CHECK(!field.CanUndo() && !field.CanRedo());
            break;
        }
        if (std::getenv("FIELD_TRACE") != nullptr) // to read a finding: the events one by one
            std::fprintf(stderr, "event %d: [%s] -> [%s] changed %d refusals %d\n", event % 11,
                         Printable(old).c_str(), Printable(field.Text()).c_str(), answer.changed,
                         answer.refusals);
        CHECK(answer.changed == (field.Text() != old));
        CHECK(field.SelectionEnd() <= field.Text().size());
        undone = wasUndo;
        held.insert(field.Text());
    }
    return 0;
}

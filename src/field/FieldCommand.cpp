/*
 * Two constant tables, one of command kinds and one of extents, tie each enumerator to its name.
 * NameOf goes from value to name by indexing, so it depends on the tables standing in enumeration
 * order, which is asserted at compile time; the opposite way is a search by name.
 * ParseFieldCommand finds the kind first, then reads the argument by that kind's grammar, and
 * gives no command at all if any part does not fit. Whether a field accepts the command, or its
 * positions lie within the text, is not examined here.
 */
#include "field/FieldCommand.h"

#include <array>
#include <limits>
#include <utility>

namespace uc3842 {

namespace {

using Kind = FieldCommand::Kind;

template <class T> struct Named {
    T value;
    std::string_view name;
};

// In the order of the enumerations, so that a value's name is found by its index.
constexpr std::array<Named<Kind>, 14> kKinds{{
    {Kind::Type, "type"},
    {Kind::Commit, "commit"},
    {Kind::Paste, "paste"},
    {Kind::Cut, "cut"},
    {Kind::Delete, "deleteText"},
    {Kind::Move, "move"},
    {Kind::Step, "step"},
    {Kind::Enter, "enter"},
    {Kind::Undo, "undo"},
    {Kind::Redo, "redo"},
    {Kind::Select, "select"},
    {Kind::SelectAll, "selectAll"},
    {Kind::SetText, "setText"},
    {Kind::Assign, "assign"},
}};
constexpr std::array<Named<FieldExtent>, 6> kExtents{{
    {FieldExtent::CharBackward, "charBackward"},
    {FieldExtent::CharForward, "charForward"},
    {FieldExtent::WordBackward, "wordBackward"},
    {FieldExtent::WordForward, "wordForward"},
    {FieldExtent::ToStart, "toStart"},
    {FieldExtent::ToEnd, "toEnd"},
}};

// A table with too few entries fails as well: its last elements are zero-filled, so their value is
// 0 and not their index.
template <class T, std::size_t N> constexpr bool InOrder(const std::array<Named<T>, N>& table) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(table[i].value) != i) return false;
    return true;
}
// The check of the last entry shows that the table reaches the end of the enumeration. A kind
// added after Assign needs a new entry, a larger array size and its name here, or NameOf would
// index past the table.
static_assert(InOrder(kKinds) && kKinds.back().value == Kind::Assign);
static_assert(InOrder(kExtents) && kExtents.back().value == FieldExtent::ToEnd);

template <class T, std::size_t N>
constexpr std::array<T, N> Values(const std::array<Named<T>, N>& table) {
    std::array<T, N> values{};
    for (std::size_t i = 0; i < N; ++i) values[i] = table[i].value;
    return values;
}

template <class T, std::size_t N>
std::optional<T> Find(const std::array<Named<T>, N>& table, std::string_view name) {
    for (const Named<T>& entry : table)
        if (entry.name == name) return entry.value;
    return std::nullopt;
}

// An argument's words are ASCII; a text that is not cannot be one.
std::optional<std::string> Ascii(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        // Without this test the cast below could turn a foreign character into a letter: U+0161
        // cut to eight bits is 0x61, an "a".
        if (c >= 0x80) return std::nullopt;
        out += static_cast<char>(c);
    }
    return out;
}

// A decimal count of at most `limit`, after a sign where `sign` (then `negative` tells which).
std::optional<unsigned long long> Count(std::string_view text, bool sign, bool& negative,
                                        unsigned long long limit) {
    negative = sign && !text.empty() && text.front() == '-';
    // One sign at most is taken off. A second one fails the digit test below, and a sign alone
    // leaves an empty text, which is no count.
    if (sign && !text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    unsigned long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto digit = static_cast<unsigned long long>(c - '0');
        // Tests before multiplying, so that value never passes limit. With limit 2147483647 and
        // value 214748364, a digit 7 passes (2147483640 / 10 = 214748364) and a digit 8 is refused
        // (2147483639 / 10 = 214748363). The subtraction is unsigned, so limit must be at least 9.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::size_t> Position(std::string_view text) {
    bool negative = false;
    const auto value = Count(text, false, negative, std::numeric_limits<std::size_t>::max());
    if (!value) return std::nullopt;
    return static_cast<std::size_t>(*value);
}

} // namespace

std::span<const FieldCommand::Kind> FieldCommandKinds() {
    // Static storage keeps the returned span valid after the call.
    static constexpr auto kValues = Values(kKinds);
    return kValues;
}

std::span<const FieldExtent> FieldExtents() {
    static constexpr auto kValues = Values(kExtents);
    return kValues;
}

std::string_view NameOf(FieldCommand::Kind kind) {
    return kKinds[static_cast<std::size_t>(kind)].name;
}

std::string_view NameOf(FieldExtent extent) {
    return kExtents[static_cast<std::size_t>(extent)].name;
}

std::optional<FieldCommand::Kind> FieldCommandKindNamed(std::string_view name) {
    return Find(kKinds, name);
}

std::optional<FieldExtent> FieldExtentNamed(std::string_view name) {
    return Find(kExtents, name);
}

std::optional<FieldCommand> ParseFieldCommand(std::string_view name, std::u16string_view argument) {
    const std::optional<Kind> kind = FieldCommandKindNamed(name);
    if (!kind) return std::nullopt;
    FieldCommand command;
    command.kind = *kind;
    switch (*kind) {
    case Kind::Type:
    case Kind::Commit:
    case Kind::Paste:
    case Kind::SetText:
    case Kind::Assign:
        // Any text fits, an empty one included. keypadDecimal keeps its default false, since the
        // written form has no way to give it.
        command.text = argument;
        return command;
    case Kind::Cut:
    case Kind::Enter:
    case Kind::Undo:
    case Kind::Redo:
    case Kind::SelectAll:
        if (!argument.empty()) return std::nullopt;
        return command;
    default:
        break;
    }
    const std::optional<std::string> words = Ascii(argument);
    if (!words) return std::nullopt;
    const std::string_view text = *words;
    // The first space splits the argument; without one, first is the whole text and rest is empty.
    const std::size_t space = text.find(' ');
    const std::string_view first = text.substr(0, space);
    const std::string_view rest =
        space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
    switch (*kind) {
    case Kind::Delete:
    case Kind::Move: {
        const std::optional<FieldExtent> extent = FieldExtentNamed(first);
        if (!extent) return std::nullopt;
        command.extent = *extent;
        if (space == std::string_view::npos) return command;
        // "toEnd extend" is good for move alone. A trailing space is refused too, as it leaves an
        // empty rest that is not "extend".
        if (*kind != Kind::Move || rest != "extend") return std::nullopt;
        command.extend = true;
        return command;
    }
    case Kind::Step: {
        bool negative = false;
        const auto limit = static_cast<unsigned long long>(std::numeric_limits<int>::max());
        const auto count = Count(text, true, negative, limit);
        if (!count) return std::nullopt;
        // The count is at most the largest int, so the negation cannot overflow; the price is that
        // -2147483648 is refused.
        command.steps = negative ? -static_cast<int>(*count) : static_cast<int>(*count);
        return command;
    }
    case Kind::Select: {
        const std::optional<std::size_t> anchor = Position(first);
        // Both numbers are required: "3 7" gives anchor 3 and caret 7, while "3" or "3  7" with
        // two spaces gives no command.
        const std::optional<std::size_t> caret =
            space == std::string_view::npos ? std::nullopt : Position(rest);
        if (!anchor || !caret) return std::nullopt;
        command.anchor = *anchor;
        command.caret = *caret;
        return command;
    }
    default:
        return std::nullopt;
    }
}

} // namespace uc3842

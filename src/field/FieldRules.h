#pragma once
// The rules of an input field's text, apart from any widget: what a typed key or a composed text
// enters, what a paste makes of the text, what a step makes of it, and what is refused. Standard
// C++ on UTF-16 texts over numtext; FieldControl applies them to a field's text and history.
// Every rule takes the number settings in force as an argument.
//
// What the rules never do: change the value that a text stands for without a sign. A paste goes
// in as it was copied, or, when the whole text it makes is a well-formed grouping, without that
// grouping's thousands separators, which leaves its number as it was; a step gives the old value
// plus the increment exactly (for a hexadecimal text, within 32 bits), or it is refused with the
// refusal signal; nothing gets longer than the field's limit.

#include "numtext/numtext.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace uc3842 {

// Why the field refused an entry, for the refusal signal and its tooltip.
struct Refusal {
    enum class Kind {
        Character,   // a character that the key filter does not take
        DecimalMark, // a "." or "," that stands for grouping here, not the decimal mark
        Enter,       // Enter, which does nothing in a field
        TooLong,     // the text would be longer than the field takes
        NoMark,      // a step to a decimal number under a decimal separator that cannot be written
        Range,       // a step of a hexadecimal text beyond 32 bits
        Lines,       // a pasted text of more than one line
        NoText,      // a paste of a clipboard without text
    };
    Kind kind = Kind::Character;
    char32_t character = 0; // the refused character, for Character and DecimalMark
};

// What an entry puts in place of the selection (or at the caret), and what it refused.
struct Entry {
    std::u16string text;
    int refusals = 0;               // one refusal signal each
    std::optional<Refusal> refusal; // the first of them
};

// The text after a step, or why the step is refused.
struct StepResult {
    std::u16string text;
    std::optional<Refusal> refusal;
};

// What a paste makes of the field's text.
struct PastePlan {
    std::u16string text;            // the whole text after the paste
    std::size_t caret = 0;          // where the caret stands after the pasted text
    std::optional<Refusal> refusal; // refused whole: nothing changes
    bool ungrouped = false;         // the thousands separators of a grouped number were taken out
};

struct FieldRules {
    // The longest text (in UTF-16 code units) that a field takes.
    static constexpr std::size_t kTextLimit = 16384;
    // An edit of more characters than this (a long paste, the removal of a long selection) is made
    // without undo steps; once the edits since the undo history was last empty have changed more
    // than kUndoBudget characters, the history is dropped.
    static constexpr std::size_t kUndoLimit = 1024;
    static constexpr std::size_t kUndoBudget = 4096;

    std::int32_t Increment = 1;
    // Equal limits (0 and 0 by default) mean no limits.
    std::int32_t MinValue = 0;
    std::int32_t MaxValue = 0;
    // Typing, paste and cut allowed.
    bool EditorEnabled = true;
    // The longest text, at most kTextLimit.
    std::size_t MaxLength = kTextLimit;
    // The longest text the field takes: MaxLength, never beyond kTextLimit.
    std::size_t LengthLimit() const { return MaxLength < kTextLimit ? MaxLength : kTextLimit; }
    // Sets MaxLength from a field's own length setting, where 0 (or less) means none.
    void SetMaxLength(int maxLength) {
        MaxLength = maxLength > 0 && static_cast<std::size_t>(maxLength) < kTextLimit
                        ? static_cast<std::size_t>(maxLength)
                        : kTextLimit;
    }

    // The platform's integer syntax: leading spaces, one sign, decimal digits or a hexadecimal
    // number after "$", "x", "X", "0x" or "0X", within 32 bits; nothing after the digits.
    static std::optional<std::int32_t> ReadInteger(std::u16string_view text);
    // The text read as an integer; any other text reads as MinValue.
    std::int32_t Value(std::u16string_view text) const;
    // A value held within the limits, if any.
    std::int32_t CheckValue(std::int32_t value) const;
    // The text that writing `value` gives: the limits applied, then its decimal form.
    std::u16string ValueText(std::int32_t value) const;

    // The text after a step by `steps` increments (+1 up, -1 down), or why it is refused. A decimal
    // number (the integer syntax's decimal integers among them) steps by exactly the increment,
    // computed on its decimal digits, keeps the decimals its value shows and is written in plain
    // decimal; an exponent is worked into the digits. A hexadecimal text of the integer syntax
    // steps within 32 bits, and any other text from MinValue; a step beyond 32 bits is refused.
    StepResult Step(std::u16string_view text, int steps, const TNumberSettings& settings) const;

    // Whether the key filter takes the character, under the decimal separator in force.
    bool IsValidChar(char32_t c, const TNumberSettings& settings) const;
    // How the decimal separator in force can be typed: not at all (a control character, no
    // character, or a field that takes no typing); as itself only, by its own key (a digit, a sign
    // or an exponent letter, which no other key could be meant for); or also by a key that means
    // the decimal mark: "." or "," where it does not group, and the keypad's decimal key.
    enum class MarkTyping { None, AsItself, ByMarkKeys };
    MarkTyping DecimalMarkTyping(const TNumberSettings& settings) const;
    // What a typed or composed `typed` enters into a field that keeps `kept` code units outside
    // the selection. A "." or "," that is not the thousands separator enters as the decimal
    // separator; the keypad's decimal key enters the decimal separator whatever its text. An
    // entry that would make the text longer than MaxLength is refused whole.
    Entry Typed(std::u16string_view typed, std::size_t kept, const TNumberSettings& settings,
                bool keypadDecimal = false) const;

    // What a paste of `pasted` between `before` and `after` (the text outside the selection)
    // makes. A text of several lines goes in by its one line that is not blank, and is refused
    // when it has more; an empty one is refused. Only when the whole text after the paste is a
    // well-formed grouping (Ungrouped) does it go in without the thousands separators. A text
    // longer than MaxLength is refused whole.
    PastePlan Paste(std::u16string_view pasted, std::u16string_view before,
                    std::u16string_view after, const TNumberSettings& settings) const;

    // Whether putting `entered` code units in place of `selected` ones is too long an edit for an
    // undo step per character.
    static bool WithoutUndo(std::size_t entered, std::size_t selected) {
        return entered + selected > kUndoLimit;
    }

    // The characters that an edit from `before` to `after` removed and entered: those between
    // their common start and common end. The undo budget counts them.
    static std::size_t ChangedLength(std::u16string_view before, std::u16string_view after);

    // What the refusal's tooltip says, in Czech.
    std::u16string RefusalText(const Refusal& refusal, const TNumberSettings& settings) const;
};

// A text in a well-formed grouping of the thousands separator, the form that the program's own
// results show, without its thousands separators; none for any other text. Optional sign, one to
// three digits not starting with 0, then one or more groups of the separator and exactly three
// digits, then optionally the decimal separator with digits and an exponent. Where the thousands
// separator is a space (U+0020, U+00A0 or U+202F), any of the three groups: results copied from
// another program, or typed in a document, read alike.
std::optional<std::u16string> Ungrouped(std::u16string_view text, const TNumberSettings& settings);

} // namespace uc3842

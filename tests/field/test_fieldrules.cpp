// The rules of an input field's text, without a widget: the integer reading, steps, the key
// filter, the paste plan, the undo count and the refusal texts, each as a table.
#include "field/FieldRules.h"

#include "support/SharedCases.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace uc3842 {
namespace {

// Texts in the tables are written for "," as decimal separator and "_" for the thousands
// separator, and turned into the pair in force.
struct Separators {
    const char* name;
    TNumberSettings settings;
};
constexpr Separators kCzech{"cs_CZ", {U',', U'\u202F'}}; // a narrow no-break space groups
constexpr Separators kEnglish{"en_US", {U'.', U','}};    // "." and ","
constexpr Separators kGerman{"de_DE", {U',', U'.'}};     // "," and "."
constexpr Separators kSupplementary{"supplementary", {U'\U0001D7D9', U'\U0001D7DA'}};

std::u16string Local(std::u16string_view text, const TNumberSettings& s) {
    std::u16string out;
    for (const char16_t c : text) {
        const char32_t mapped = c == u','                                 ? s.DecimalSeparator
                                : c == u'_'                               ? s.ThousandsSeparator
                                : c == u'.' && s.DecimalSeparator == U'.' ? U','
                                                                          : char32_t{c};
        if (mapped < 0x10000) {
            out += static_cast<char16_t>(mapped);
        } else {
            out += static_cast<char16_t>(0xD800 + ((mapped - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((mapped - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

TEST(FieldRulesValue, ReadsThePlatformIntegerSyntaxAndAnythingElseAsMinValue) {
    struct Case {
        const char16_t* text;
        std::optional<int> value;
    };
    const Case cases[] = {
        {u"41", 41},
        {u"007", 7},
        {u"   7", 7},
        {u"+7", 7},
        {u"-0", 0},
        {u"2147483647", INT_MAX},
        {u"-2147483648", INT_MIN},
        {u"0000000000002147483647", INT_MAX},
        {u"$FF", 255},
        {u"$ff", 255},
        {u"x1f", 31},
        {u"X1F", 31},
        {u"0x10", 16},
        {u"0X10", 16},
        {u"-$10", -16},
        {u"+0x10", 16},
        {u"$7FFFFFFF", INT_MAX},
        {u"$80000000", INT_MIN},
        {u"$FFFFFFFF", -1},
        {u"-$FFFFFFFF", 1},
        {u"-$80000000", INT_MIN},
        {u"$000000001", 1},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"7 ", std::nullopt},
        {u"\t7", std::nullopt},
        {u"\u00A07", std::nullopt},
        {u"2,5", std::nullopt},
        {u"2.5", std::nullopt},
        {u"1e3", std::nullopt},
        {u"+-5", std::nullopt},
        {u"- 5", std::nullopt},
        {u"12345678901", std::nullopt},
        {u"2147483648", std::nullopt},
        {u"-2147483649", std::nullopt},
        {u"$100000000", std::nullopt},
        {u"$", std::nullopt},
        {u"0x", std::nullopt},
        {u"$G", std::nullopt},
        {u"00x5", std::nullopt},
        {u"\u0661", std::nullopt}, // an Arabic-Indic digit is no digit here
        {u"abc", std::nullopt},
    };
    FieldRules rules;
    FieldRules limited;
    limited.MinValue = -5;
    limited.MaxValue = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        EXPECT_EQ(FieldRules::ReadInteger(c.text), c.value);
        EXPECT_EQ(rules.Value(c.text), c.value.value_or(0));
        EXPECT_EQ(limited.Value(c.text), c.value.value_or(-5))
            << "read without limits, else MinValue";
    }
}

TEST(FieldRulesValue, WritingAppliesTheLimits) {
    FieldRules rules;
    EXPECT_EQ(rules.ValueText(-123), u"-123");
    EXPECT_EQ(rules.ValueText(INT_MIN), u"-2147483648");
    rules.MinValue = 1;
    rules.MaxValue = 10;
    EXPECT_EQ(rules.ValueText(-3), u"1");
    EXPECT_EQ(rules.ValueText(11), u"10");
    EXPECT_EQ(rules.ValueText(7), u"7");
}

// A text, the field's increment, and the texts after one step up and one step down.
struct StepCase {
    const char16_t* text;
    int increment;
    const char16_t* up;
    const char16_t* down;
};

// Texts of the integer syntax, and texts that are no number: a decimal integer steps like any
// decimal number, a hexadecimal one and a text that is no number by the 32-bit rule, refused
// beyond it (nullptr).
TEST(FieldRulesStep, TheIntegerRuleAndTextsThatAreNoNumber) {
    const StepCase cases[] = {
        {u"41", 1, u"42", u"40"},
        {u"0", 1, u"1", u"-1"},
        {u"007", 1, u"8", u"6"},
        {u" 7", 1, u"8", u"6"},
        {u"-", 1, u"1", u"-1"},
        {u"", 1, u"1", u"-1"},
        {u"abc", 1, u"1", u"-1"},
        {u"1,2,3", 1, u"1", u"-1"},
        {u"$FF", 1, u"256", u"254"},
        {u"0x10", 1, u"17", u"15"},
        {u"-$10", 1, u"-15", u"-17"},
        {u"$80000000", 1, u"-2147483647", nullptr},
        {u"$FFFFFFFF", 1, u"0", u"-2"},
        {u"2147483647", 1, u"2147483648", u"2147483646"},
        {u"-2147483648", 1, u"-2147483647", u"-2147483649"},
        {u"800", 100, u"900", u"700"},
        {u"50", 100, u"150", u"-50"},
        {u"-", 100, u"100", u"-100"},
        {u"", 100, u"100", u"-100"},
        {u"$FF", 100, u"355", u"155"},
        {u"2147483600", 100, u"2147483700", u"2147483500"},
        {u"-2147483600", 100, u"-2147483500", u"-2147483700"},
        {u"$7FFFFFFF", 1, nullptr, u"2147483646"}, // beyond 32 bits: refused
        {u"$80000000", 100, u"-2147483548", nullptr},
        {u"1\xD800", 1, u"1", u"-1"}, // a lone surrogate: no text of characters, no number
    };
    for (const Separators& s : {kCzech, kEnglish}) {
        for (const StepCase& c : cases) {
            SCOPED_TRACE(std::string(s.name) + " " + Narrow(c.text));
            FieldRules rules;
            rules.Increment = c.increment;
            for (const auto& [steps, expected] : {std::pair{1, c.up}, std::pair{-1, c.down}}) {
                const StepResult step = rules.Step(c.text, steps, s.settings);
                if (expected == nullptr)
                    EXPECT_EQ(step.refusal->kind, Refusal::Kind::Range);
                else
                    EXPECT_EQ(step.text, expected);
            }
        }
    }
}

// A decimal number steps by exactly the increment, on its decimal digits, never through a binary
// value; its decimals stay, an exponent is worked into plain decimal form.
TEST(FieldRulesStep, ADecimalNumberStepsByExactlyTheIncrement) {
    const StepCase cases[] = {
        {u"12,8", 1, u"13,8", u"11,8"},
        {u"5,5", 1, u"6,5", u"4,5"},
        {u"0,25", 1, u"1,25", u"-0,75"},
        {u"2,50", 1, u"3,50", u"1,50"},
        {u"2,5", 100, u"102,5", u"-97,5"},
        {u",5", 1, u"1,5", u"-0,5"},
        {u"5,", 1, u"6", u"4"},
        {u",", 1, u"1", u"-1"},
        {u"-0,5", 1, u"0,5", u"-1,5"},
        {u"-1,0", 1, u"0,0", u"-2,0"},
        {u"0,1", 1, u"1,1", u"-0,9"},
        {u"1e3", 1, u"1001", u"999"},
        {u"1,5E3", 1, u"1501", u"1499"},
        {u"1,25e-1", 1, u"1,125", u"-0,875"},
        {u"1e", 1, u"2", u"0"},
        {u"-2e+2", 1, u"-199", u"-201"},
        {u" 7 ", 1, u"8", u"6"},
        {u"7 ", 1, u"8", u"6"},
        {u"+2,5", 1, u"3,5", u"1,5"},
        {u"0007,50", 1, u"8,50", u"6,50"},
        {u"1234567,5", 1, u"1234568,5", u"1234566,5"}, // never grouped
        {u"12345678901", 1, u"12345678902", u"12345678900"},
        {u"2147483648", 100, u"2147483748", u"2147483548"},
        {u"12345678901234567", 1, u"12345678901234568", u"12345678901234566"},
        {u"99999999999999999", 1, u"100000000000000000", u"99999999999999998"},
        {u"1234567890,123456", 1, u"1234567891,123456", u"1234567889,123456"},
        {u"0,000000000000000000001", 1, u"1,000000000000000000001", u"-0,999999999999999999999"},
        {u"1e-30", 1, u"1,000000000000000000000000000001", u"-0,999999999999999999999999999999"},
        {u"1e20", 1, u"100000000000000000001", u"99999999999999999999"},
        {u"2,5", INT_MIN, u"-2147483645,5", u"2147483650,5"},
        {u"2.5", 1, u"1", u"-1"},   // the other mark: no number, steps from 0
        {u"1_000", 1, u"1", u"-1"}, // grouped: no number either
    };
    for (const Separators& s : {kCzech, kEnglish, kGerman, kSupplementary}) {
        for (const StepCase& c : cases) {
            SCOPED_TRACE(std::string(s.name) + " " + Narrow(c.text) + " by " +
                         std::to_string(c.increment));
            FieldRules rules;
            rules.Increment = c.increment;
            const std::u16string text = Local(c.text, s.settings);
            const StepResult up = rules.Step(text, 1, s.settings);
            const StepResult down = rules.Step(text, -1, s.settings);
            EXPECT_FALSE(up.refusal || down.refusal);
            EXPECT_EQ(up.text, Local(c.up, s.settings));
            EXPECT_EQ(down.text, Local(c.down, s.settings));
        }
    }
}

TEST(FieldRulesStep, LimitsHoldADecimalNumberAndATooLongResultIsRefused) {
    const TNumberSettings comma{U',', U'\u202F'};
    FieldRules rules;
    rules.MinValue = -2;
    rules.MaxValue = 3;
    EXPECT_EQ(rules.Step(u"2,25", 1, comma).text, u"3,00");
    EXPECT_EQ(rules.Step(u"-1,5", -1, comma).text, u"-2,0");
    EXPECT_EQ(rules.Step(u"1,5", 1, comma).text, u"2,5");
    EXPECT_EQ(rules.Step(u"1e9", 1, comma).text, u"3");

    // A step that would write more than the field takes: refused, nothing changed.
    FieldRules unlimited;
    FieldRules shortField;
    shortField.MaxLength = 5000;
    const struct {
        const FieldRules& rules;
        std::u16string text;
        bool refused;
    } lengths[] = {
        {unlimited, std::u16string(FieldRules::kTextLimit - 1, u'9'), false},
        {unlimited, std::u16string(FieldRules::kTextLimit, u'9'), true},
        {unlimited, u"-" + std::u16string(FieldRules::kTextLimit - 1, u'9'), false},
        {shortField, u"1e4999", false}, // 5000 digits
        {shortField, u"1e-4997", false},
        {shortField, u"1e-4999", true},
    };
    for (const auto& c : lengths) {
        SCOPED_TRACE(Narrow(c.text.substr(0, 12)));
        const StepResult step = c.rules.Step(c.text, 1, comma);
        EXPECT_EQ(step.refusal.has_value(), c.refused);
        EXPECT_EQ(step.text.empty(), c.refused);
        if (step.refusal) {
            EXPECT_EQ(step.refusal->kind, Refusal::Kind::TooLong);
        }
    }
    EXPECT_EQ(rules.Step(std::u16string(FieldRules::kTextLimit, u'9'), 1, comma).text, u"3")
        << "held by the limits first";

    // A result with decimals under a decimal separator that no number can carry.
    const StepResult noMark = unlimited.Step(u"15e-1", 1, {U'\0', U','});
    ASSERT_TRUE(noMark.refusal);
    EXPECT_EQ(noMark.refusal->kind, Refusal::Kind::NoMark);
    EXPECT_EQ(unlimited.Step(u"15e1", 1, {U'\0', U','}).text, u"151");
}

TEST(FieldRulesTyped, KeyFilterTakesDigitsSignsAndTheDecimalSeparatorInForce) {
    struct Case {
        char32_t separator;
        const char16_t* typed;
        const char16_t* entered; // nullptr: refused
    };
    // The thousands separator is a no-break space here: a "." or "," that is not the decimal
    // separator enters as the decimal separator.
    const Case cases[] = {
        {U',', u"0", u"0"},
        {U',', u"9", u"9"},
        {U',', u"+", u"+"},
        {U',', u"-", u"-"},
        {U',', u",", u","},
        {U',', u".", u","},
        {U',', u"a", nullptr},
        {U',', u" ", nullptr},
        {U',', u"\u00A0", nullptr},
        {U',', u"e", nullptr},
        {U',', u"E", nullptr},
        {U',', u"$", nullptr},
        {U',', u"x", nullptr},
        {U',', u"\u066B", nullptr},
        {U',', u"\r", nullptr},
        {U',', u"\n", nullptr},
        {U'.', u".", u"."},
        {U'.', u",", u"."},
        {U'.', u"5", u"5"},
        {U'.', u"e", nullptr},
        {U'\u066B', u"\u066B", u"\u066B"}, // a non-ASCII separator, the Arabic decimal separator
        {U'\u066B', u",", u"\u066B"},
        {U'\u066B', u".", u"\u066B"},
        {U'\U0001D7D9', u"\U0001D7D9", u"\U0001D7D9"}, // one outside the 16-bit range
        {U'\U0001D7D9', u".", u"\U0001D7D9"},
        {U',', u"\U0001D7D9", nullptr},
        {U'\0', u".", nullptr}, // no decimal separator: no decimal mark to enter
    };
    const FieldRules rules;
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        const Entry entry = rules.Typed(c.typed, 0, {c.separator, U'\u00A0'});
        EXPECT_EQ(entry.text, c.entered ? c.entered : u"");
        EXPECT_EQ(entry.refusals, c.entered ? 0 : 1);
        EXPECT_EQ(entry.refusal.has_value(), c.entered == nullptr);
    }
}

// The other decimal mark, the keypad's decimal key, mixed texts and the length limit.
TEST(FieldRulesTyped, WhatAnEntryTakesAndWhyItRefuses) {
    using Kind = Refusal::Kind;
    struct Case {
        const char* what;
        TNumberSettings settings;
        const char16_t* typed;
        bool keypad;
        std::size_t kept;
        const char16_t* entered;
        int refusals;
        std::optional<Kind> first;
    };
    const TNumberSettings en{U'.', U','}, cs{U',', U'\u202F'}, de{U',', U'.'};
    const std::size_t full = FieldRules::kTextLimit;
    const Case cases[] = {
        {"en: the grouping comma", en, u",", false, 0, u"", 1, Kind::DecimalMark},
        {"de: the grouping point", de, u".", false, 0, u"", 1, Kind::DecimalMark},
        {"cs: the point means the comma", cs, u".", false, 0, u",", 0, std::nullopt},
        {"en: keypad comma", en, u",", true, 0, u".", 0, std::nullopt},
        {"de: keypad point", de, u".", true, 0, u",", 0, std::nullopt},
        {"no mark: keypad refused", {U'\0', U','}, u".", true, 0, u"", 1, Kind::Character},
        {"a digit for a mark: never typed by \".\"",
         {U'1', U','},
         u".",
         false,
         0,
         u"",
         1,
         Kind::Character},
        {"mixed", cs, u"1a.x\n3", false, 0, u"1,3", 3, Kind::Character},
        {"a letter", en, u"e", false, 0, u"", 1, Kind::Character},
        {"at the limit", en, u"7", false, full, u"", 1, Kind::TooLong},
        {"one below the limit", en, u"7", false, full - 1, u"7", 0, std::nullopt},
        {"two into one place", en, u"78", false, full - 1, u"", 1, Kind::TooLong},
        {"nothing taken, nothing too long", en, u"a", false, full, u"", 1, Kind::Character},
        {"beyond the limit already", en, u"7", false, full + 5, u"", 1, Kind::TooLong},
    };
    const FieldRules rules;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Entry entry = rules.Typed(c.typed, c.kept, c.settings, c.keypad);
        EXPECT_EQ(entry.text, c.entered);
        EXPECT_EQ(entry.refusals, c.refusals);
        EXPECT_EQ(entry.refusal ? std::optional(entry.refusal->kind) : std::nullopt, c.first);
    }
    FieldRules disabled;
    disabled.EditorEnabled = false;
    EXPECT_EQ(disabled.Typed(u"5", 0, en).refusals, 1);
    FieldRules shortField;
    shortField.MaxLength = 3;
    EXPECT_EQ(shortField.Typed(u"5", 3, en).refusal->kind, Kind::TooLong);
}

// Whether the decimal separator in force can be typed decides two things: whether a key that
// means the decimal mark ("." or "," that does not group, the keypad's key) enters it, and whether
// a refusal's tooltip names it among what the field takes. A separator that no reading could take
// for anything else is both; a digit, sign or exponent letter as separator is typed only by its
// own key, and named; a control character or no character is neither.
TEST(FieldRulesTyped, TheDecimalMarkIsTypedByTheKeysThatMeanItOnlyWhereItIsAMark) {
    using Typing = FieldRules::MarkTyping;
    struct Case {
        char32_t decimal;
        bool editorEnabled;
        Typing typing;
    };
    const Case cases[] = {
        {U',', true, Typing::ByMarkKeys},
        {U'\u066B', true, Typing::ByMarkKeys},
        {U'\U0001D7D9', true, Typing::ByMarkKeys},
        {U' ', true, Typing::ByMarkKeys},
        {U'5', true, Typing::AsItself},
        {U'-', true, Typing::AsItself},
        {U'e', true, Typing::AsItself},
        {U'\t', true, Typing::None},
        {U'\0', true, Typing::None},
        {char32_t{0xD800}, true, Typing::None},
        {char32_t{0x110000}, true, Typing::None},
        {U',', false, Typing::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.decimal));
        FieldRules rules;
        rules.EditorEnabled = c.editorEnabled;
        const TNumberSettings settings{c.decimal, U'\u00A0'};
        EXPECT_EQ(rules.DecimalMarkTyping(settings), c.typing);
        const bool byMarkKeys = c.typing == Typing::ByMarkKeys;
        EXPECT_EQ(rules.Typed(u".", 0, settings).refusals == 0, byMarkKeys);
        EXPECT_EQ(rules.Typed(u"", 0, settings, true).refusals == 0, byMarkKeys);
        const std::u16string tooltip =
            rules.RefusalText(Refusal{Refusal::Kind::Character, U'a'}, settings);
        EXPECT_EQ(tooltip.find(u"desetinný oddělovač") != std::u16string::npos,
                  c.typing != Typing::None);
    }
}

// A paste goes in as it was copied; only a well-formed grouping, the form the program's own
// results show, loses its thousands separators. nullptr: refused whole.
TEST(FieldRulesPaste, OnlyAWellFormedGroupingIsUngrouped) {
    struct Case {
        const char16_t* pasted;
        const char16_t* entered;
    };
    const Case cases[] = {
        {u"3_380", u"3380"},
        {u"1_234,5", u"1234,5"},
        {u"-1_234_567,89", u"-1234567,89"},
        {u"+12_345", u"+12345"},
        {u"1_234,5e3", u"1234,5e3"},
        {u"1_234E-2", u"1234E-2"},
        {u"2_5", u"2_5"}, // no grouping: pasted as copied
        {u"0_47", u"0_47"},
        {u"0_470", u"0_470"}, // a group never follows a leading 0
        {u"1_5e3", u"1_5e3"},
        {u"12_34_567", u"12_34_567"},
        {u"1_2", u"1_2"},
        {u"1234_567", u"1234_567"},
        {u"_123", u"_123"},
        {u"1_234_", u"1_234_"},
        {u"1__234", u"1__234"},
        {u"1_2345", u"1_2345"},
        {u"1_234,", u"1_234,"},
        {u"1_234e", u"1_234e"},
        {u" 1_234", u" 1_234"},
        {u"1_234 ", u"1_234 "},
        {u"3_380 V", u"3_380 V"},
        {u"1_2_3,4,5", u"1_2_3,4,5"},
        {u"2,5", u"2,5"},
        {u"_", u"_"},
        {u"abc", u"abc"},
        {u" 2,5e3 ", u" 2,5e3 "},
        // Lines: the one that is not blank goes in; several, or none, are refused.
        {u"12\r\n", u"12"},
        {u"\nabc", u"abc"},
        {u"\n\n1_234,5\n \n", u"1234,5"},
        {u"   ", u"   "}, // one blank line is a text like any other
        {u"1_234,5\n2_000", nullptr},
        {u"7\u2028"
         u"8",
         nullptr},
        {u"\n", nullptr},
        {u"", nullptr},
    };
    for (const Separators& s : {kCzech, kEnglish, kGerman, kSupplementary}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + " " + Narrow(c.pasted));
            const FieldRules rules;
            const PastePlan plan = rules.Paste(Local(c.pasted, s.settings), u"", u"", s.settings);
            if (c.entered == nullptr) {
                ASSERT_TRUE(plan.refusal);
                EXPECT_EQ(plan.refusal->kind, std::u16string_view(c.pasted).find_first_not_of(
                                                  u"\n") == std::u16string_view::npos
                                                  ? Refusal::Kind::NoText
                                                  : Refusal::Kind::Lines);
                continue;
            }
            EXPECT_FALSE(plan.refusal);
            EXPECT_EQ(plan.text, Local(c.entered, s.settings));
            EXPECT_EQ(plan.caret, plan.text.size());
        }
    }
}

// A paste is judged on the whole text it makes: a grouping pasted beside other digits never
// joins them into a number that neither the field nor the clipboard held.
TEST(FieldRulesPaste, TheWholeTextDecidesAndSpacesGroupAlike) {
    struct Case {
        TNumberSettings settings;
        const char16_t* before;
        const char16_t* pasted;
        const char16_t* after;
        const char16_t* text;
        std::size_t caret;
    };
    const TNumberSettings en{U'.', U','}, de{U',', U'.'}, cs{U',', U'\u202F'};
    const TNumberSettings csSpace{U',', U'\u00A0'};
    const Case cases[] = {
        {en, u"0.", u"1,000", u"", u"0.1,000", 7},
        {en, u"1000", u"2,000", u"", u"10002,000", 9},
        {en, u"", u"0,470", u"", u"0,470", 5},
        {de, u"", u"0.250", u"", u"0.250", 5},
        {en, u"1", u",000", u"", u"1000", 4}, // the whole text is a grouping
        {en, u"1,", u"2", u"34.5", u"1234.5", 2},
        {en, u"", u"2,5", u"", u"2,5", 3},
        {en, u"", u"1,234.5", u"", u"1234.5", 6},
        {en, u"", u"3,380", u"", u"3380", 4},
        {de, u"", u"2.5", u"", u"2.5", 3},
        {de, u"", u"1.234,5", u"", u"1234,5", 6},
        // Spaces group alike where the locale groups by a space.
        {cs, u"", u"1 234,5", u"", u"1234,5", 6},
        {cs, u"", u"1\u00A0234,5", u"", u"1234,5", 6},
        {cs, u"", u"3\u202F380", u"", u"3380", 4},
        {csSpace, u"", u"3\u202F380", u"", u"3380", 4},
        {csSpace, u"", u"12 345\u00A0678", u"", u"12345678", 8},
        {cs, u"", u"1\u202F2", u"", u"1\u202F2", 3},
        {en, u"", u"1 234", u"", u"1 234", 5},            // a comma groups here, not a space
        {{U',', U'\0'}, u"", u"3,380", u"", u"3,380", 5}, // no grouping in force
        {{U',', U','}, u"", u"3,380", u"", u"3,380", 5},  // one mark for both: none to tell
    };
    const FieldRules rules;
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.before) + "|" + Narrow(c.pasted) + "|" + Narrow(c.after));
        const PastePlan plan = rules.Paste(c.pasted, c.before, c.after, c.settings);
        EXPECT_FALSE(plan.refusal);
        EXPECT_EQ(plan.text, c.text);
        EXPECT_EQ(plan.caret, c.caret);
    }
}

TEST(FieldRulesPaste, TheLimitRefusesWhole) {
    const TNumberSettings en{U'.', U','};
    const FieldRules rules;
    const std::size_t full = FieldRules::kTextLimit;
    const std::u16string half(full / 2, u'7');
    EXPECT_FALSE(rules.Paste(half, half, u"", en).refusal);
    EXPECT_EQ(rules.Paste(u"8", std::u16string(full, u'7'), u"", en).refusal->kind,
              Refusal::Kind::TooLong);
    EXPECT_EQ(rules.Paste(std::u16string(1'000'000, u'8') + u"\n9", u"", u"", en).refusal->kind,
              Refusal::Kind::TooLong);
    EXPECT_FALSE(rules.Paste(u"\n8\n", std::u16string(full - 1, u'7'), u"", en).refusal)
        << "only the line that goes in counts";
}

TEST(FieldRulesUndo, ChangedLengthCountsWhatAnEditRemovedAndEntered) {
    struct Case {
        const char16_t* before;
        const char16_t* after;
        std::size_t changed;
    };
    const Case cases[] = {
        {u"12", u"125", 1},    {u"125", u"12", 1}, {u"12", u"12", 0},
        {u"1234", u"1x34", 2}, {u"", u"abc", 3},   {u"abc", u"", 3},
        {u"aaa", u"aa", 1},    {u"12", u"34", 4},  {u"1,5", u"1,55", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.before) + " -> " + Narrow(c.after));
        EXPECT_EQ(FieldRules::ChangedLength(c.before, c.after), c.changed);
    }
}

// The tooltips, on the cases shared with the browser edition's tests.
TEST(FieldRulesRefusal, TheTooltipNamesTheCharacterAndWhatTheFieldTakes) {
    using Kind = Refusal::Kind;
    const std::map<std::u32string, Kind> kKinds = {
        {U"Character", Kind::Character}, {U"DecimalMark", Kind::DecimalMark},
        {U"Enter", Kind::Enter},         {U"TooLong", Kind::TooLong},
        {U"NoMark", Kind::NoMark},       {U"Range", Kind::Range},
        {U"Lines", Kind::Lines},         {U"NoText", Kind::NoText},
    };
    const auto first = [](const std::u32string& text) { return text.empty() ? U'\0' : text[0]; };
    const FieldRules rules;
    for (const auto& row : test::SharedCases("refusal")) {
        const std::u16string text = test::Utf16(row.at(4));
        SCOPED_TRACE(Narrow(text));
        const Refusal refusal{kKinds.at(row.at(0)), first(row.at(1))};
        EXPECT_EQ(rules.RefusalText(refusal, {first(row.at(2)), first(row.at(3))}), text);
    }
}

} // namespace
} // namespace uc3842

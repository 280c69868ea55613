// The vocabulary of field commands: every name reads back as its command, and a command's text
// form takes only the arguments that fit it.
#include "field/FieldCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace uc3842 {
namespace {

using Kind = FieldCommand::Kind;

TEST(FieldCommand, EveryNameReadsBackAsItsCommandAndNoOtherTextDoes) {
    // One set collects the names of both the commands and the extents, so a name used twice fails
    // the test even when one use is a command and the other an extent. It holds views, not copies,
    // so the text behind each name has to outlive the loops.
    std::set<std::string_view> names;
    for (const Kind kind : FieldCommandKinds()) {
        SCOPED_TRACE(std::string(NameOf(kind)));
        EXPECT_EQ(FieldCommandKindNamed(NameOf(kind)), kind);
        EXPECT_TRUE(names.insert(NameOf(kind)).second);
    }
    // The names above are distinct, so the count shows that no kind is left out, as long as Assign
    // is the last enumerator and the values run from 0. A kind added after Assign has to take its
    // place here.
    EXPECT_EQ(FieldCommandKinds().size(), static_cast<std::size_t>(Kind::Assign) + 1);
    for (const FieldExtent extent : FieldExtents()) {
        SCOPED_TRACE(std::string(NameOf(extent)));
        EXPECT_EQ(FieldExtentNamed(NameOf(extent)), extent);
        EXPECT_TRUE(names.insert(NameOf(extent)).second);
    }
    // The same count for the extents, which relies on ToEnd being the last one.
    EXPECT_EQ(FieldExtents().size(), static_cast<std::size_t>(FieldExtent::ToEnd) + 1);
    // Near misses: another case, a trailing space, a shortened name. The lookup takes whole names
    // exactly, with no trimming or case folding.
    for (const char* other : {"", "Type", "type ", "delete", "bs", "line", "charbackward"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(FieldCommandKindNamed(other), std::nullopt);
        EXPECT_EQ(FieldExtentNamed(other), std::nullopt);
    }
}

TEST(FieldCommand, TheArgumentIsReadAsTheCommandTakesIt) {
    struct Case {
        const char* name;
        const char16_t* argument;
        std::optional<FieldCommand> command; // none: refused
    };
    // Sets the kind alone, so every other member of an expected command keeps its default.
    const auto command = [](Kind kind) {
        FieldCommand c;
        c.kind = kind;
        return c;
    };
    const auto with = [&](Kind kind, auto&& set) {
        FieldCommand c = command(kind);
        set(c);
        return std::optional(c);
    };
    const Case cases[] = {
        {"type", u"1,5 x", with(Kind::Type, [](FieldCommand& c) { c.text = u"1,5 x"; })},
        {"paste", u"\n1\xD800", with(Kind::Paste, [](FieldCommand& c) { c.text = u"\n1\xD800"; })},
        {"setText", u"", command(Kind::SetText)},
        {"assign", u" 7 ", with(Kind::Assign, [](FieldCommand& c) { c.text = u" 7 "; })},
        {"deleteText", u"wordForward",
         with(Kind::Delete, [](FieldCommand& c) { c.extent = FieldExtent::WordForward; })},
        {"deleteText", u"toEnd extend", std::nullopt}, // only a move keeps the anchor
        {"deleteText", u"", std::nullopt},
        {"move", u"toStart",
         with(Kind::Move, [](FieldCommand& c) { c.extent = FieldExtent::ToStart; })},
        {"move", u"charBackward extend",
         with(Kind::Move,
              [](FieldCommand& c) {
                  c.extent = FieldExtent::CharBackward;
                  c.extend = true;
              })},
        {"move", u"charBackward shift", std::nullopt},
        {"step", u"-1", with(Kind::Step, [](FieldCommand& c) { c.steps = -1; })},
        {"step", u"+3", with(Kind::Step, [](FieldCommand& c) { c.steps = 3; })},
        {"step", u"2147483647", with(Kind::Step, [](FieldCommand& c) { c.steps = 2147483647; })},
        {"step", u"2147483648", std::nullopt},
        {"step", u"up", std::nullopt},
        {"step", u"", std::nullopt},
        {"select", u"1 3",
         with(Kind::Select,
              [](FieldCommand& c) {
                  // The first number is the anchor and the second the caret: "1 3" selects from 1
                  // with the caret at 3.
                  c.anchor = 1;
                  c.caret = 3;
              })},
        {"select", u"1", std::nullopt},
        {"select", u"1 -3", std::nullopt},
        {"select", u"1 3 5", std::nullopt},
        {"select", u"99999999999999999999999 0", std::nullopt},
        {"cut", u"", command(Kind::Cut)},
        {"undo", u"now", std::nullopt},
        {"selectAll", u"", command(Kind::SelectAll)},
        {"bs", u"", std::nullopt},
    };
    for (const Case& c : cases) {
        // The row's index comes from its address, which works only while c is a reference into the
        // array, not a copy.
        SCOPED_TRACE(std::string(c.name) + ", case " + std::to_string(&c - cases));
        const std::optional<FieldCommand> parsed = ParseFieldCommand(c.name, c.argument);
        // This has to be an ASSERT: it ends the test on a mismatch, before the lines below
        // dereference an empty optional.
        ASSERT_EQ(parsed.has_value(), c.command.has_value());
        if (!parsed) continue;
        // Every member is compared, also those the command does not take: "step -1" has to leave
        // the text, the extent and the selection at their defaults.
        EXPECT_EQ(parsed->kind, c.command->kind);
        EXPECT_EQ(parsed->text, c.command->text);
        EXPECT_EQ(parsed->extent, c.command->extent);
        EXPECT_EQ(parsed->extend, c.command->extend);
        EXPECT_EQ(parsed->steps, c.command->steps);
        EXPECT_EQ(parsed->anchor, c.command->anchor);
        EXPECT_EQ(parsed->caret, c.command->caret);
    }
}

} // namespace
} // namespace uc3842

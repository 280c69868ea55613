// The field control: what each event makes of the text, the selection and the history. Each row
// is a short session of events on a field, each a command of the field's vocabulary as its name
// and argument (FieldCommand.h), and the text (with "|" for the caret, "[" and "]" around a
// selection) after each event.
#include "field/FieldControl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace uc3842 {
namespace {

// Replays short sessions of editing commands on a FieldControl and compares the text, caret or
// selection and refusal count after every event. Argument takes the part of a command behind its
// first space, Apply picks the field call by the word before it, and Shown draws the result in the
// notation the rows are written in. One field lives through a whole session, so a row depends on
// the state the rows above it left. A second test calls the field directly to reach the sizes at
// which the undo history is dropped.
const TNumberSettings kEnglish{U'.', U','};

std::string Narrow(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// The field's text with its caret or selection marked.
std::string Shown(const FieldControl& f) {
    std::string text = Narrow(f.Text());
    if (!f.HasSelection()) return text.insert(f.Caret(), "|");
    // The end mark goes in first: inserting "[" first would shift the end by one. With 1 to 3
    // selected, "12345" becomes "123]45" and then "1[23]45".
    text.insert(f.SelectionEnd(), "]");
    return text.insert(f.SelectionStart(), "[");
}

struct Event {
    const char* what;  // "type 12", "deleteText charBackward", "move toEnd extend", "step -1"...
                       // "down", "enter", "undo", "redo", "all", "select a c", "set text"
    const char* shown; // the text after it, caret and selection marked
    // A row that gives no count still asserts that its event refused nothing.
    int refusals = 0;
};

struct Session {
    const char* name;
    const char16_t* text;
    std::vector<Event> events;
};

// The argument after the event's word, with "\n" written as "\\n".
std::u16string Argument(const std::string& what) {
    // Only the first space splits, so "select 1 3" keeps "1 3", while "paste " gives an empty
    // argument, which is how a row pastes nothing.
    const std::size_t space = what.find(' ');
    std::u16string arg;
    if (space == std::string::npos) return arg;
    for (std::size_t i = space + 1; i < what.size(); ++i) {
        // The bound on i + 1 lets a backslash at the very end go through as a plain character.
        if (what[i] == '\\' && i + 1 < what.size() && what[i + 1] == 'n') {
            arg += u'\n';
            ++i;
        } else {
            // Where char is signed, a byte above 0x7F would widen to 0xFFxx without the step
            // through unsigned char.
            arg += static_cast<char16_t>(static_cast<unsigned char>(what[i]));
        }
    }
    return arg;
}

// The event's command, from its name and its argument.
FieldCommand CommandOf(const std::string& what) {
    const std::optional<FieldCommand> command =
        ParseFieldCommand(what.substr(0, what.find(' ')), Argument(what));
    if (!command) ADD_FAILURE() << "no command " << what;
    return command.value_or(FieldCommand{});
}

TEST(FieldControl, EventsEditTheTextAndUndoBringsBackOnlyTextsItHeld) {
    const Session sessions[] = {
        {"a typing run is one undo step; a step is another",
         u"7640",
         {{"selectAll", "[7640]"},
          {"deleteText charBackward", "|"},
          {"type 1", "1|"},
          {"type 2", "12|"},
          {"step 1", "13|"},
          {"undo", "12|"},
          {"undo", "|"},
          {"undo", "[7640]"},
          {"undo", "[7640]"},
          {"redo", "|"},
          {"redo", "12|"},
          {"redo", "13|"},
          {"redo", "13|"}}},
        {"a run of steps is one undo step",
         u"5",
         {{"step 1", "6|"}, {"step 1", "7|"}, {"step -1", "6|"}, {"undo", "5|"}, {"redo", "6|"}}},
        {"typing over a selection, and a caret move ends a run",
         u"12345",
         {{"select 1 3", "1[23]45"},
          {"type 9", "19|45"},
          {"type 8", "198|45"},
          {"select 5 5", "19845|"},
          {"type 0", "198450|"},
          {"undo", "19845|"},
          {"undo", "1[23]45"}}},
        {"backspaces and deletes run on their own side",
         u"123456",
         {{"select 3 3", "123|456"},
          {"deleteText charBackward", "12|456"},
          {"deleteText charBackward", "1|456"},
          {"deleteText charForward", "1|56"},
          {"undo", "1|456"},
          {"undo", "123|456"}}},
        {"the caret's moves; a character's move from a selection goes to its end",
         u"12.5 mm",
         {{"selectAll", "[12.5 mm]"},
          {"move charBackward", "|12.5 mm"},
          {"move toEnd extend", "[12.5 mm]"},
          {"move charForward", "12.5 mm|"},
          {"move wordBackward", "12.5 |mm"},
          {"move wordBackward", "12.|5 mm"},
          {"move charBackward extend", "12[.]5 mm"},
          {"move toStart extend", "[12.]5 mm"},
          {"move wordForward", "12.|5 mm"},
          {"move toStart", "|12.5 mm"},
          {"move toEnd", "12.5 mm|"}}},
        {"a word deleted backward",
         u"12.5 mm",
         {{"deleteText wordBackward", "12.5 |"},
          {"deleteText wordBackward", "12.|"},
          {"undo", "12.5 mm|"}}},
        {"cut takes the selection out",
         u"987",
         {{"select 1 3", "9[87]"}, {"cut", "9|"}, {"undo", "9[87]"}}},
        {"a refused key changes nothing and signals",
         u"12",
         {{"type a", "12|", 1},
          {"type 3x4", "1234|", 1},
          {"enter", "1234|", 1},
          {"commit 5x6", "1234|", 1}, // a composed text goes in whole or not at all
          {"commit 5.6", "12345.6|"}}},
        {"a paste judged on the whole text it makes",
         u"0.",
         {{"paste 1,000", "0.1,000|"}, {"setText 1000", "1000|"}, {"paste 2,000", "10002,000|"}}},
        {"a paste of one line among blank ones; several lines refused",
         u"5000",
         {{"selectAll", "[5000]"},
          {"paste \\n1234", "1234|"},
          {"selectAll", "[1234]"},
          {"paste 1\\n2", "[1234]", 1},
          {"paste ", "[1234]", 1}}},
        {"a grouping pasted whole loses its separators; undo brings back the field's text",
         u"7",
         {{"selectAll", "[7]"}, {"paste 1,234.5", "1234.5|"}, {"undo", "[7]"}}},
        {"decimal integers step past 32 bits, a hexadecimal text is refused there",
         u"2147483647",
         {{"step 1", "2147483648|"},
          {"setText $7FFFFFFF", "$7FFFFFFF|"},
          {"step 1", "$7FFFFFFF|", 1}}},
        {"a text set from outside empties the history",
         u"1",
         {{"type 2", "12|"}, {"setText 0", "0|"}, {"undo", "0|"}}},
        {"a text assigned by a command is one undo step that typing does not join",
         u"12",
         {{"type 3", "123|"},
          {"assign 4,5", "4,5|"},
          {"type 6", "4,56|"},
          {"assign 4,56", "4,56|"},
          {"undo", "4,5|"},
          {"undo", "123|"},
          {"redo", "4,5|"}}},
        {"a caret inside a surrogate pair stands before it",
         u"1\xD835\xDFD9",
         {{"select 2 2", "1|??"}, {"deleteText charForward", "1|"}}},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        FieldControl field({}, session.text);
        for (const Event& e : session.events) {
            SCOPED_TRACE(e.what);
            const FieldAnswer answer = field.Apply(CommandOf(e.what), kEnglish);
            EXPECT_EQ(Shown(field), e.shown);
            EXPECT_EQ(answer.refusals, e.refusals);
        }
    }
}

// A read-only field and a field whose editor is disabled, over every command: what each carries
// out, and the sign of each that it does not. The field holds "41", all of it selected, with an
// edit to undo and one to redo.
TEST(FieldControl, AReadOnlyOrDisabledEditorAdmitsCommandsByOneTable) {
    using Kind = FieldCommand::Kind;
    using R = Refusal::Kind;
    struct Outcome {
        bool changed;
        int refusals;
        std::optional<R> reason;
    };
    struct Row {
        const char* command;
        Outcome readOnly;
        Outcome editorDisabled;
    };
    const Outcome kept{false, 0, {}}, refused{false, 1, {}}, notTaken{false, 1, R::Character},
        done{true, 0, {}};
    const Row rows[] = {
        {"type 5", refused, notTaken},
        {"commit 5", refused, notTaken},
        {"paste 9", kept, kept}, // no sign, as the entry field has it
        {"cut", kept, kept},
        {"deleteText charBackward", refused, notTaken},
        {"move toStart", kept, kept},
        {"step 1", refused, done}, // a read-only field beeps; the arrows step a disabled editor
        {"enter", {false, 1, R::Enter}, {false, 1, R::Enter}},
        {"undo", refused, done},
        {"redo", refused, done},
        {"select 0 1", kept, kept},
        {"selectAll", kept, kept},
        {"setText 7", done, done},
        {"assign 8", done, done},
    };
    for (const Kind kind : FieldCommandKinds()) {
        SCOPED_TRACE(std::string(NameOf(kind)));
        const Row* row = nullptr;
        for (const Row& r : rows)
            if (CommandOf(r.command).kind == kind) row = &r;
        ASSERT_NE(row, nullptr) << "no row for the command";
        for (const bool readOnly : {true, false}) {
            SCOPED_TRACE(readOnly ? "read-only" : "editor disabled");
            FieldControl field({}, u"0");
            field.Assign(u"41");
            field.Assign(u"42");
            field.Undo();
            field.SelectAll();
            ASSERT_TRUE(field.CanUndo() && field.CanRedo());
            if (readOnly)
                field.ReadOnly = true;
            else
                field.Rules().EditorEnabled = false;
            const Outcome& expected = readOnly ? row->readOnly : row->editorDisabled;
            const FieldAnswer answer = field.Apply(CommandOf(row->command), kEnglish);
            EXPECT_EQ(field.Text() != u"41", expected.changed);
            EXPECT_EQ(answer.changed, expected.changed);
            EXPECT_EQ(answer.refusals, expected.refusals);
            EXPECT_EQ(answer.refusal ? std::optional(answer.refusal->kind) : std::nullopt,
                      expected.reason);
            EXPECT_TRUE(answer.copied.empty());
            // What the field offers is what it carries out.
            const bool carriedOut = expected.changed || kind == Kind::Move ||
                                    kind == Kind::Select || kind == Kind::SelectAll ||
                                    kind == Kind::Enter;
            EXPECT_EQ(field.Admits(kind), carriedOut);
        }
    }
}

// Long edits leave no history to pile up memory; ordinary edits keep theirs until they have
// changed more characters than the budget since the history was last empty.
TEST(FieldControl, LongEditsAndTheBudgetEmptyTheHistory) {
    FieldControl field({}, u"1");
    // Exactly kUndoLimit characters can still be undone; the next paste, one character longer,
    // drops the history, including this step.
    field.Paste(std::u16string(FieldRules::kUndoLimit, u'7'), kEnglish);
    EXPECT_TRUE(field.CanUndo());
    field.Paste(std::u16string(FieldRules::kUndoLimit + 1, u'7'), kEnglish);
    EXPECT_FALSE(field.CanUndo());
    field.SelectAll();
    // With a selection, the backward delete removes all of it instead of one character. It also
    // leaves the history empty, so the budget count below starts from zero.
    field.Delete(FieldControl::Extent::CharBackward); // a long selection removed
    EXPECT_EQ(field.Text(), u"");
    EXPECT_FALSE(field.CanUndo());

    // Each round changes two characters, one typed and one deleted, so the loop ends exactly on
    // the budget, where undo must still work. This needs an even kUndoBudget: with 10, five rounds
    // make 10 and the next digit is the 11th.
    for (std::size_t i = 0; i < FieldRules::kUndoBudget / 2; ++i) {
        field.Type(u"5", kEnglish);
        field.Delete(FieldControl::Extent::CharBackward);
    }
    EXPECT_TRUE(field.CanUndo());
    field.Type(u"5", kEnglish);
    EXPECT_FALSE(field.CanUndo());
    // Only the history is dropped; the edit that went over the budget stays in the text.
    EXPECT_EQ(field.Text(), u"5");
}

} // namespace
} // namespace uc3842

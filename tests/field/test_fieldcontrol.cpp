// The field control: what each event makes of the text, the selection and the history. Each row
// is a short session of events on a field, written as a string of commands, and the text (with
// "|" for the caret, "[" and "]" around a selection) after each event.
#include "field/FieldControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uc3842 {
namespace {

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
    text.insert(f.SelectionEnd(), "]");
    return text.insert(f.SelectionStart(), "[");
}

struct Event {
    const char* what;  // "type 12", "commit 12", "paste ...", "cut", "bs", "del", "wordbs", "up",
                       // "down", "enter", "undo", "redo", "all", "select a c", "set text",
                       // "assign text"
    const char* shown; // the text after it, caret and selection marked
    int refusals = 0;
};

struct Session {
    const char* name;
    const char16_t* text;
    std::vector<Event> events;
};

FieldAnswer Apply(FieldControl& f, const std::string& what, std::u16string arg) {
    const auto word = what.substr(0, what.find(' '));
    if (word == "type") return f.Type(arg, kEnglish);
    if (word == "commit") return f.Commit(arg, kEnglish);
    if (word == "paste") return f.Paste(arg, kEnglish);
    if (word == "cut") return f.Cut();
    if (word == "bs") return f.Delete(FieldControl::Extent::CharBackward);
    if (word == "del") return f.Delete(FieldControl::Extent::CharForward);
    if (word == "wordbs") return f.Delete(FieldControl::Extent::WordBackward);
    if (word == "up") return f.Step(1, kEnglish);
    if (word == "down") return f.Step(-1, kEnglish);
    if (word == "enter") return f.Enter();
    if (word == "undo") return f.Undo();
    if (word == "redo") return f.Redo();
    using E = FieldControl::Extent;
    static const std::pair<const char*, std::pair<E, bool>> kMoves[] = {
        {"left", {E::CharBackward, false}},     {"right", {E::CharForward, false}},
        {"wordleft", {E::WordBackward, false}}, {"wordright", {E::WordForward, false}},
        {"home", {E::ToStart, false}},          {"end", {E::ToEnd, false}},
        {"shiftleft", {E::CharBackward, true}}, {"shifthome", {E::ToStart, true}},
        {"shiftend", {E::ToEnd, true}},
    };
    for (const auto& [name, move] : kMoves) {
        if (word == name) {
            f.Move(move.first, move.second);
            return {};
        }
    }
    if (word == "all") {
        f.SelectAll();
        return {};
    }
    if (word == "select") {
        const std::size_t space = arg.find(u' ');
        f.Select(std::stoul(Narrow(arg.substr(0, space))),
                 std::stoul(Narrow(arg.substr(space + 1))));
        return {};
    }
    if (word == "set") {
        f.SetText(arg);
        return {};
    }
    if (word == "assign") return f.Assign(arg);
    ADD_FAILURE() << "no event " << what;
    return {};
}

// The argument after the event's word, with "\n" written as "\\n".
std::u16string Argument(const std::string& what) {
    const std::size_t space = what.find(' ');
    std::u16string arg;
    if (space == std::string::npos) return arg;
    for (std::size_t i = space + 1; i < what.size(); ++i) {
        if (what[i] == '\\' && i + 1 < what.size() && what[i + 1] == 'n') {
            arg += u'\n';
            ++i;
        } else {
            arg += static_cast<char16_t>(static_cast<unsigned char>(what[i]));
        }
    }
    return arg;
}

TEST(FieldControl, EventsEditTheTextAndUndoBringsBackOnlyTextsItHeld) {
    const Session sessions[] = {
        {"a typing run is one undo step; a step is another",
         u"7640",
         {{"all", "[7640]"},
          {"bs", "|"},
          {"type 1", "1|"},
          {"type 2", "12|"},
          {"up", "13|"},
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
         {{"up", "6|"}, {"up", "7|"}, {"down", "6|"}, {"undo", "5|"}, {"redo", "6|"}}},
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
          {"bs", "12|456"},
          {"bs", "1|456"},
          {"del", "1|56"},
          {"undo", "1|456"},
          {"undo", "123|456"}}},
        {"the caret's moves; a character's move from a selection goes to its end",
         u"12.5 mm",
         {{"all", "[12.5 mm]"},
          {"left", "|12.5 mm"},
          {"shiftend", "[12.5 mm]"},
          {"right", "12.5 mm|"},
          {"wordleft", "12.5 |mm"},
          {"wordleft", "12.|5 mm"},
          {"shiftleft", "12[.]5 mm"},
          {"shifthome", "[12.]5 mm"},
          {"wordright", "12.|5 mm"},
          {"home", "|12.5 mm"},
          {"end", "12.5 mm|"}}},
        {"a word deleted backward",
         u"12.5 mm",
         {{"wordbs", "12.5 |"}, {"wordbs", "12.|"}, {"undo", "12.5 mm|"}}},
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
         {{"paste 1,000", "0.1,000|"}, {"set 1000", "1000|"}, {"paste 2,000", "10002,000|"}}},
        {"a paste of one line among blank ones; several lines refused",
         u"5000",
         {{"all", "[5000]"},
          {"paste \\n1234", "1234|"},
          {"all", "[1234]"},
          {"paste 1\\n2", "[1234]", 1},
          {"paste ", "[1234]", 1}}},
        {"a grouping pasted whole loses its separators; undo brings back the field's text",
         u"7",
         {{"all", "[7]"}, {"paste 1,234.5", "1234.5|"}, {"undo", "[7]"}}},
        {"decimal integers step past 32 bits, a hexadecimal text is refused there",
         u"2147483647",
         {{"up", "2147483648|"}, {"set $7FFFFFFF", "$7FFFFFFF|"}, {"up", "$7FFFFFFF|", 1}}},
        {"a text set from outside empties the history",
         u"1",
         {{"type 2", "12|"}, {"set 0", "0|"}, {"undo", "0|"}}},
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
         {{"select 2 2", "1|??"}, {"del", "1|"}}},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        FieldControl field({}, session.text);
        for (const Event& e : session.events) {
            SCOPED_TRACE(e.what);
            const FieldAnswer answer = Apply(field, e.what, Argument(e.what));
            EXPECT_EQ(Shown(field), e.shown);
            EXPECT_EQ(answer.refusals, e.refusals);
        }
    }
}

// Long edits leave no history to pile up memory; ordinary edits keep theirs until they have
// changed more characters than the budget since the history was last empty.
TEST(FieldControl, LongEditsAndTheBudgetEmptyTheHistory) {
    FieldControl field({}, u"1");
    field.Paste(std::u16string(FieldRules::kUndoLimit, u'7'), kEnglish);
    EXPECT_TRUE(field.CanUndo());
    field.Paste(std::u16string(FieldRules::kUndoLimit + 1, u'7'), kEnglish);
    EXPECT_FALSE(field.CanUndo());
    field.SelectAll();
    field.Delete(FieldControl::Extent::CharBackward); // a long selection removed
    EXPECT_EQ(field.Text(), u"");
    EXPECT_FALSE(field.CanUndo());

    for (std::size_t i = 0; i < FieldRules::kUndoBudget / 2; ++i) {
        field.Type(u"5", kEnglish);
        field.Delete(FieldControl::Extent::CharBackward);
    }
    EXPECT_TRUE(field.CanUndo());
    field.Type(u"5", kEnglish);
    EXPECT_FALSE(field.CanUndo());
    EXPECT_EQ(field.Text(), u"5");
}

} // namespace
} // namespace uc3842

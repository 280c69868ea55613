#pragma once
// The commands that an input field's control takes, with their names: the one vocabulary of field
// events. The browser edition's core names its field operations by them, the page checks its key
// tables against them, and the tests, the fuzz target and the desktop's replay of recorded
// events read their sessions in them. FieldControl::Apply carries out a command.
//
// A command as text is its name and an argument: the text itself for type, commit, paste,
// setText and assign; an extent's name for deleteText; an extent's name, then " extend" where the
// anchor stays, for move; a signed count of increments for step; the anchor and the caret for
// select; nothing for cut, enter, undo, redo and selectAll.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace uc3842 {

// How far a deletion or a caret movement reaches from the caret.
enum class FieldExtent : unsigned char {
    CharBackward, // the code point before the caret (Backspace, Left): "charBackward"
    CharForward,  // the code point after the caret (Delete, Right): "charForward"
    WordBackward, // to the start of the word before the caret: "wordBackward"
    WordForward,  // to the start of the word after the caret: "wordForward"
    ToStart,      // to the start of the text (Home): "toStart"
    ToEnd,        // to the end of the text (End): "toEnd"
};

struct FieldCommand {
    enum class Kind : unsigned char {
        Type,      // "type": a typed text (a key, or the keypad's decimal key)
        Commit,    // "commit": an input method's commit, taken whole or refused whole
        Paste,     // "paste": the clipboard's text in place of the selection
        Cut,       // "cut": the selection taken out, for the clipboard
        Delete,    // "deleteText": the selection, or as far as the extent reaches
        Move,      // "move": the caret moved by a key, the selection kept with `extend`
        Step,      // "step": up (+1) or down (-1) by the increment
        Enter,     // "enter": Enter, which does nothing in a field
        Undo,      // "undo"
        Redo,      // "redo"
        Select,    // "select": the caret moved or a selection made from outside (the mouse)
        SelectAll, // "selectAll"
        SetText,   // "setText": a text set from outside the user's edits; the history goes
        Assign,    // "assign": a whole text given by a command of the user's, one undo step
    };

    Kind kind = Kind::Enter;
    std::u16string text;                           // Type, Commit, Paste, SetText, Assign
    FieldExtent extent = FieldExtent::CharForward; // Delete, Move
    bool extend = false;                           // Move: Shift held, the anchor stays
    bool keypadDecimal = false; // Type: the keypad's decimal key, whatever its text
    int steps = 0;              // Step
    std::size_t anchor = 0;     // Select
    std::size_t caret = 0;      // Select
};

// Every command's kind and every extent, in the order of their enumerations.
std::span<const FieldCommand::Kind> FieldCommandKinds();
std::span<const FieldExtent> FieldExtents();

std::string_view NameOf(FieldCommand::Kind kind);
std::string_view NameOf(FieldExtent extent);
// The kind or the extent of that name; none for any other text.
std::optional<FieldCommand::Kind> FieldCommandKindNamed(std::string_view name);
std::optional<FieldExtent> FieldExtentNamed(std::string_view name);

// The command of that name with its argument written as the header says; none for a name that is
// no command's or an argument that does not fit it.
std::optional<FieldCommand> ParseFieldCommand(std::string_view name, std::u16string_view argument);

} // namespace uc3842

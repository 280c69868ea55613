#pragma once
// An input field apart from any toolkit: its text, its selection and its undo history. A front
// end (the desktop's widget, the browser's page) carries every event that could change the text
// here as data and shows the answer; it never lets its toolkit edit the text by itself.
//
// The promise: no event changes the value that the text stands for without a sign. An event
// either does exactly what it means (FieldRules decides what a typed or pasted text and a step
// make of the text) or changes nothing and answers with the refusal signal; undo and redo only
// ever bring back texts that the field held.
//
// History: every edit is an undo step, but a run of typed characters at the caret, a run of
// deletions in one direction and a run of steps each make one step. An edit of more than
// FieldRules::kUndoLimit characters empties the history, and so does the edit that takes the
// characters changed since it was last empty over FieldRules::kUndoBudget; so does a text set
// from outside the user's edits (SetText).

#include "field/FieldCommand.h"
#include "field/FieldRules.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

// What an event did.
struct FieldAnswer {
    bool changed = false;           // the text changed (the selection may change without it)
    int refusals = 0;               // refusal signals to give, one each
    std::optional<Refusal> refusal; // the reason to show, if any
    std::u16string copied;          // for the clipboard: what a cut took out
};

// What a field that is read-only, or whose editor is disabled (FieldRules::EditorEnabled), does
// with a command. One table (FieldControl::AdmissionOf) holds it for every command.
enum class Admission {
    // Carries it out as any field does.
    Takes,
    // Does not carry it out and gives no sign: a paste or a cut, as an entry field has it.
    Ignores,
    // Does not carry it out: the refusal signal.
    Refuses,
    // Does not carry it out: the refusal signal, with the reason of a character that the field
    // does not take.
    RefusesCharacter,
};

class FieldControl {
public:
    using Extent = FieldExtent;

    explicit FieldControl(FieldRules rules = {}, std::u16string text = u"0");

    const FieldRules& Rules() const { return m_rules; }
    FieldRules& Rules() { return m_rules; }
    // A read-only field takes no edit of the user's; a step on it is refused.
    bool ReadOnly = false;
    // What the field does with a command of this kind as it is now, read-only or its editor
    // disabled; read-only decides first.
    Admission AdmissionOf(FieldCommand::Kind kind) const;
    // Whether the field carries out a command of this kind (a front end offers it in a menu).
    bool Admits(FieldCommand::Kind kind) const { return AdmissionOf(kind) == Admission::Takes; }

    // Carries out a command: the operation of its kind below, with its argument. What a text set
    // from outside answers: whether the text changed.
    FieldAnswer Apply(const FieldCommand& command, const TNumberSettings& settings);

    const std::u16string& Text() const { return m_text; }
    // The selection runs from the anchor to the caret, which may stand before the anchor.
    std::size_t Anchor() const { return m_anchor; }
    std::size_t Caret() const { return m_caret; }
    std::size_t SelectionStart() const { return m_anchor < m_caret ? m_anchor : m_caret; }
    std::size_t SelectionEnd() const { return m_anchor < m_caret ? m_caret : m_anchor; }
    bool HasSelection() const { return m_anchor != m_caret; }
    std::u16string SelectedText() const;
    bool CanUndo() const { return m_done != 0; }
    bool CanRedo() const { return m_done != m_history.size(); }

    // A text set from outside the user's edits (the recalculation's "0", a value the window sets):
    // the caret goes to its end and the history is emptied.
    void SetText(std::u16string text);
    // A whole text given by a command of the user's (a design opened, a core picked): an edit of
    // its own, undone in one step, that nothing typed after it joins; the caret goes to its end.
    // An unchanged text is no edit.
    FieldAnswer Assign(std::u16string_view text);
    // The caret moved or a selection was made by the front end (keys that move, the mouse).
    // Positions beyond the text are taken as its end; one inside a surrogate pair, before it.
    void Select(std::size_t anchor, std::size_t caret);
    void SelectAll() { Select(0, m_text.size()); }
    // The field was entered other than by a click into its text (by Tab, by an arrow): the whole
    // text is selected, so that what is typed next takes its place.
    void Entered() { SelectAll(); }
    // The caret moved by a key (Left, Right, Home, End, by words with Ctrl); `extend` (Shift)
    // keeps the anchor. Without it, a character's move from a selection goes to its start or end.
    void Move(Extent how, bool extend);

    // A typed or committed text (a key, an input method); `keypadDecimal`: the keypad's decimal
    // key, which enters the decimal separator whatever its text.
    FieldAnswer Type(std::u16string_view typed, const TNumberSettings& settings,
                     bool keypadDecimal = false);
    // An input method's commit: taken whole, or refused whole when the key filter would drop any
    // of its characters, so that no composed word goes in in part.
    FieldAnswer Commit(std::u16string_view committed, const TNumberSettings& settings);
    // A paste of the clipboard's text in place of the selection.
    FieldAnswer Paste(std::u16string_view clipboard, const TNumberSettings& settings);
    // The selection taken out, for the clipboard.
    FieldAnswer Cut();
    // A deletion: the selection if there is one, or as much as `what` says.
    FieldAnswer Delete(Extent what);
    // Up (+1) or Down (-1), by key or arrow.
    FieldAnswer Step(int steps, const TNumberSettings& settings);
    // Enter, which does nothing in a field.
    FieldAnswer Enter();
    FieldAnswer Undo();
    FieldAnswer Redo();

private:
    enum class Run { None, Typing, DeletingBackward, DeletingForward, Stepping };
    // One undo step: at `at`, `removed` was replaced by `entered`.
    struct Edit {
        std::size_t at = 0;
        std::u16string removed;
        std::u16string entered;
        std::size_t anchorBefore = 0;
        std::size_t caretBefore = 0;
    };

    // Replaces [from, to) with `entered`, leaves the caret after it, and records the step;
    // whether the text changed.
    bool Replace(std::size_t from, std::size_t to, std::u16string_view entered, Run run);
    void Forget();
    // Where `how` reaches from the caret.
    std::size_t Reach(Extent how) const;
    FieldAnswer Refused(Refusal::Kind kind) const;
    // The answer to a command that the field does not carry out as it is; none where it does.
    std::optional<FieldAnswer> Unadmitted(FieldCommand::Kind kind) const;

    FieldRules m_rules;
    std::u16string m_text;
    std::size_t m_anchor = 0;
    std::size_t m_caret = 0;
    std::vector<Edit> m_history;
    std::size_t m_done = 0;   // the steps of m_history in effect; the rest can be redone
    std::size_t m_charge = 0; // characters changed since the history was last empty
    Run m_run = Run::None;    // what the last step was, while the next may join it
};

} // namespace uc3842

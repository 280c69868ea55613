/*
 * Edits one field's text together with its selection and undo history. Apply checks whether the
 * field admits a command and hands it to the matching method; the editing methods repeat the check
 * because they can also be called directly. What may be typed, pasted or stepped to is decided by
 * m_rules, and the accepted result goes mostly through Replace, which changes the text and records
 * the edit. m_history holds the edits in order, with the first m_done of them applied and the rest
 * waiting for Redo. m_run tells whether the next edit may join the last one, so whatever ends a
 * run has to reset it.
 */
#include "field/FieldControl.h"

#include "unicode/Utf16.h"

#include <algorithm>
#include <array>
#include <utility>

namespace uc3842 {

namespace {

using Kind = FieldCommand::Kind;

// Whether `at` falls between the two halves of a surrogate pair.
bool InsidePair(std::u16string_view text, std::size_t at) {
    // Both ends of the text count as outside a pair, so the two indexings stay in range.
    return at > 0 && at < text.size() && utf16::IsHighSurrogate(text[at - 1]) &&
           utf16::IsLowSurrogate(text[at]);
}

struct AdmissionRow {
    Kind kind;
    Admission readOnly;
    Admission editorDisabled;
};

// A read-only field takes no edit of the user's: a step on it is refused with the signal, as the
// entry field has it, and so is every other edit but a paste and a cut, which the entry field
// leaves undone without a sign. A field whose editor is disabled takes no typing, paste or cut: a
// typed character or a deletion is refused as a character that the field does not take; steps,
// undo and redo go on. Neither holds back what is not the user's edit of the text: the caret and
// the selection, Enter (refused in every field), a text set from outside, and a text assigned by
// a command (a design opened, a core picked).
constexpr std::array<AdmissionRow, 14> kAdmissions{{
    {Kind::Type, Admission::Refuses, Admission::RefusesCharacter},
    {Kind::Commit, Admission::Refuses, Admission::RefusesCharacter},
    {Kind::Paste, Admission::Ignores, Admission::Ignores},
    {Kind::Cut, Admission::Ignores, Admission::Ignores},
    {Kind::Delete, Admission::Refuses, Admission::RefusesCharacter},
    {Kind::Move, Admission::Takes, Admission::Takes},
    {Kind::Step, Admission::Refuses, Admission::Takes},
    {Kind::Enter, Admission::Takes, Admission::Takes},
    {Kind::Undo, Admission::Refuses, Admission::Takes},
    {Kind::Redo, Admission::Refuses, Admission::Takes},
    {Kind::Select, Admission::Takes, Admission::Takes},
    {Kind::SelectAll, Admission::Takes, Admission::Takes},
    {Kind::SetText, Admission::Takes, Admission::Takes},
    {Kind::Assign, Admission::Takes, Admission::Takes},
}};

// AdmissionOf indexes the table by the kind's value, so a row out of place would give one command
// another's admission.
constexpr bool EveryKindInOrder() {
    for (std::size_t i = 0; i < kAdmissions.size(); ++i)
        if (static_cast<std::size_t>(kAdmissions[i].kind) != i) return false;
    return kAdmissions.back().kind == Kind::Assign;
}
static_assert(EveryKindInOrder());

// A character of a word: anything but a blank or punctuation that separates words.
bool IsWordCharacter(char16_t c) {
    // The decimal marks and signs separate words, so a word movement through "12.5" stops between
    // the point and the 5.
    switch (c) {
    case u' ':
    case u'\t':
    case u'\u00A0':
    case u'\u202F':
    case u'.':
    case u',':
    case u';':
    case u':':
    case u'+':
    case u'-':
        return false;
    default:
        return true;
    }
}

} // namespace

FieldControl::FieldControl(FieldRules rules, std::u16string text)
    : m_rules(std::move(rules)), m_text(std::move(text)), m_anchor(m_text.size()),
      m_caret(m_text.size()) {}

std::u16string FieldControl::SelectedText() const {
    return m_text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

// Neither the admission nor m_rules is consulted. The history must go because its edits hold
// offsets into the text that is being replaced.
void FieldControl::SetText(std::u16string text) {
    m_text = std::move(text);
    m_anchor = m_caret = m_text.size();
    Forget();
}

FieldAnswer FieldControl::Assign(std::u16string_view text) {
    if (std::optional<FieldAnswer> refused = Unadmitted(Kind::Assign)) return *refused;
    FieldAnswer answer;
    // An equal text leaves the caret, the redo steps and the current run as they are.
    if (text == m_text) return answer;
    answer.changed = Replace(0, m_text.size(), text, Run::None);
    return answer;
}

void FieldControl::Select(std::size_t anchor, std::size_t caret) {
    const auto place = [this](std::size_t at) {
        // A position past the end becomes the end, and one inside a surrogate pair moves back
        // before it: in "a" followed by a pair, position 2 becomes 1. A later edit at the caret
        // therefore cannot split the pair.
        at = std::min(at, m_text.size());
        return InsidePair(m_text, at) ? at - 1 : at;
    };
    anchor = place(anchor);
    caret = place(caret);
    // Selecting what is already selected does not end a run, so typing after it still joins the
    // same undo step.
    if (anchor == m_anchor && caret == m_caret) return;
    m_anchor = anchor;
    m_caret = caret;
    m_run = Run::None;
}

void FieldControl::Forget() {
    m_history.clear();
    m_done = 0;
    m_charge = 0;
    m_run = Run::None;
}

FieldAnswer FieldControl::Refused(Refusal::Kind kind) const {
    FieldAnswer answer;
    answer.refusals = 1;
    answer.refusal = Refusal{kind, 0};
    return answer;
}

Admission FieldControl::AdmissionOf(FieldCommand::Kind kind) const {
    const AdmissionRow& row = kAdmissions[static_cast<std::size_t>(kind)];
    // ReadOnly is tested first, so its column decides where the editor is disabled as well: a step
    // is then refused, not taken.
    if (ReadOnly) return row.readOnly;
    if (!m_rules.EditorEnabled) return row.editorDisabled;
    return Admission::Takes;
}

// No value means that the command may go on; otherwise the caller returns the given answer
// unchanged. An ignored command gets a blank answer, with neither a change nor a refusal in it.
std::optional<FieldAnswer> FieldControl::Unadmitted(FieldCommand::Kind kind) const {
    switch (AdmissionOf(kind)) {
    case Admission::Takes:
        return std::nullopt;
    case Admission::Ignores:
        return FieldAnswer{};
    case Admission::Refuses: {
        // Counted as a refusal but given no reason, unlike the character refusal below.
        FieldAnswer answer;
        answer.refusals = 1;
        return answer;
    }
    case Admission::RefusesCharacter:
        return Refused(Refusal::Kind::Character);
    }
    return std::nullopt;
}

FieldAnswer FieldControl::Apply(const FieldCommand& command, const TNumberSettings& settings) {
    // For Move, Select, SelectAll, SetText and Enter this is the one place where the table is
    // consulted, since those shown here do not ask it themselves.
    if (std::optional<FieldAnswer> refused = Unadmitted(command.kind)) return *refused;
    switch (command.kind) {
    case Kind::Type:
        return Type(command.text, settings, command.keypadDecimal);
    case Kind::Commit:
        return Commit(command.text, settings);
    case Kind::Paste:
        return Paste(command.text, settings);
    case Kind::Cut:
        return Cut();
    case Kind::Delete:
        return Delete(command.extent);
    case Kind::Move:
        Move(command.extent, command.extend);
        return {};
    case Kind::Step:
        return Step(command.steps, settings);
    case Kind::Enter:
        return Enter();
    case Kind::Undo:
        return Undo();
    case Kind::Redo:
        return Redo();
    case Kind::Select:
        Select(command.anchor, command.caret);
        return {};
    case Kind::SelectAll:
        SelectAll();
        return {};
    case Kind::SetText: {
        FieldAnswer answer;
        // Compared before SetText overwrites the old text.
        answer.changed = m_text != command.text;
        SetText(command.text);
        return answer;
    }
    case Kind::Assign:
        return Assign(command.text);
    }
    return {};
}

// Puts `entered` in place of [from, to), leaves the caret after it and records the edit. Requires
// from <= to <= the text's size. The result tells whether the text differs, not whether a step was
// recorded.
bool FieldControl::Replace(std::size_t from, std::size_t to, std::u16string_view entered, Run run) {
    // Taken before the text changes: Undo needs the removed part and the selection as they were.
    Edit edit{from, m_text.substr(from, to - from), std::u16string(entered), m_anchor, m_caret};
    const bool changed = edit.removed != edit.entered;
    m_text.replace(from, to - from, entered);
    m_anchor = m_caret = from + entered.size();

    m_history.resize(m_done); // what could be redone is gone
    m_charge += edit.removed.size() + edit.entered.size();
    // The text has already changed, so an edit that is not recorded makes the offsets of the older
    // ones useless; the whole history goes, not just this step. m_charge adds up the code units
    // removed and entered by each call since the last Forget, joined edits included.
    if (FieldRules::WithoutUndo(edit.entered.size(), edit.removed.size()) ||
        m_charge > FieldRules::kUndoBudget) {
        Forget();
        return changed;
    }
    // A run of typing, of deletions one way or of steps joins the step before it.
    Edit* last = m_history.empty() ? nullptr : &m_history.back();
    if (run != Run::None && run == m_run && last != nullptr) {
        // Typing joins where the last step's entry ended: "1" entered at 0, then "2" at 1, makes
        // one step that enters "12" at 0. That step keeps the selection from before the first key.
        if (run == Run::Typing && edit.removed.empty() && last->at + last->entered.size() == from) {
            last->entered += edit.entered;
            return changed;
        }
        // Backspacing moves left, so the new piece goes in front: in "123", removing "3" at 2 and
        // then "2" at 1 leaves one step that removed "23" at 1.
        if (run == Run::DeletingBackward && edit.entered.empty() &&
            from + edit.removed.size() == last->at && last->entered.empty()) {
            last->removed.insert(0, edit.removed);
            last->at = from;
            return changed;
        }
        // Forward deletions all happen at the same place, so each new piece goes behind the last.
        if (run == Run::DeletingForward && edit.entered.empty() && from == last->at &&
            last->entered.empty()) {
            last->removed += edit.removed;
            return changed;
        }
    }
    m_history.push_back(std::move(edit));
    m_done = m_history.size();
    m_run = run;
    return changed;
}

FieldAnswer FieldControl::Type(std::u16string_view typed, const TNumberSettings& settings,
                               bool keypadDecimal) {
    if (std::optional<FieldAnswer> refused = Unadmitted(Kind::Type)) return *refused;
    FieldAnswer answer;
    // The length that stays once the selection is replaced, so that m_rules can judge how much
    // room is left.
    const std::size_t kept = m_text.size() - (SelectionEnd() - SelectionStart());
    const Entry entry = m_rules.Typed(typed, kept, settings, keypadDecimal);
    answer.refusals = entry.refusals;
    answer.refusal = entry.refusal;
    // Where no character was accepted the selected text stays; otherwise refusals may stand beside
    // a partly accepted text.
    if (entry.text.empty()) return answer;
    // Typing over a selection starts a step of its own, which the typing after it joins.
    const bool overSelection = HasSelection();
    answer.changed = Replace(SelectionStart(), SelectionEnd(), entry.text,
                             overSelection ? Run::None : Run::Typing);
    // With "47" selected, typing "1" and "2" makes one step from "47" to "12". The history is
    // empty here if Replace has just forgotten it, and then there is no step to join.
    if (overSelection && !m_history.empty()) m_run = Run::Typing;
    return answer;
}

FieldAnswer FieldControl::Commit(std::u16string_view committed, const TNumberSettings& settings) {
    if (std::optional<FieldAnswer> refused = Unadmitted(Kind::Commit)) return *refused;
    const std::size_t kept = m_text.size() - (SelectionEnd() - SelectionStart());
    // A trial that changes nothing. If even one character would be refused, none is entered, and
    // the answer counts a single refusal however many there were.
    const Entry entry = m_rules.Typed(committed, kept, settings);
    if (entry.refusals == 0) return Type(committed, settings);
    FieldAnswer answer;
    answer.refusals = 1;
    answer.refusal = entry.refusal;
    return answer;
}

FieldAnswer FieldControl::Paste(std::u16string_view clipboard, const TNumberSettings& settings) {
    if (std::optional<FieldAnswer> refused = Unadmitted(Kind::Paste)) return *refused;
    FieldAnswer answer;
    const std::u16string_view text = m_text;
    PastePlan plan = m_rules.Paste(clipboard, text.substr(0, SelectionStart()),
                                   text.substr(SelectionEnd()), settings);
    // A refused paste leaves the text, the selection and the history untouched.
    if (plan.refusal) {
        answer.refusals = 1;
        answer.refusal = plan.refusal;
        return answer;
    }
    // The whole text is replaced as one step; only the part that differs is recorded.
    const std::u16string& after = plan.text;
    std::size_t start = 0;
    while (start < m_text.size() && start < after.size() && m_text[start] == after[start]) ++start;
    // The common end may not reach back into the common start. From "11" to "111" the start takes
    // 2, leaving no room for an end, so "1" is entered at 2; counting the end freely would make
    // the ranges overlap.
    std::size_t end = 0;
    while (end < m_text.size() - start && end < after.size() - start &&
           m_text[m_text.size() - 1 - end] == after[after.size() - 1 - end])
        ++end;
    if (start == m_text.size() && start == after.size()) {
        // Nothing changes (a text pasted over itself): only the caret moves.
        m_anchor = m_caret = plan.caret;
        m_run = Run::None;
        return answer;
    }
    // From "1200" to "1500" the start is 1 and the end 2, so just the "2" is recorded as replaced
    // by "5".
    Replace(start, m_text.size() - end,
            std::u16string_view(after).substr(start, after.size() - end - start), Run::None);
    // Replace left the caret after the differing part; the plan's caret takes its place.
    m_anchor = m_caret = plan.caret;
    answer.changed = true;
    return answer;
}

FieldAnswer FieldControl::Cut() {
    if (std::optional<FieldAnswer> refused = Unadmitted(Kind::Cut)) return *refused;
    FieldAnswer answer;
    if (!HasSelection()) return answer;
    // Copied before Replace takes it out of the text.
    answer.copied = SelectedText();
    Replace(SelectionStart(), SelectionEnd(), {}, Run::None);
    answer.changed = true;
    return answer;
}

std::size_t FieldControl::Reach(Extent how) const {
    const std::u16string_view text = m_text;
    std::size_t at = m_caret;
    switch (how) {
    case Extent::CharBackward:
        // A pair just before the caret is crossed whole, as its middle is no caret position; a
        // lone surrogate counts as one.
        if (at > 0) at -= InsidePair(text, at - 1) ? 2 : 1;
        break;
    case Extent::CharForward:
        if (at < text.size()) at += InsidePair(text, at + 1) ? 2 : 1;
        break;
    // Separators first, then the word: in "12 345" the caret goes from 6 to 3, then to 0. The two
    // halves of a pair are both word characters, so the loops do not stop between them.
    case Extent::WordBackward:
        while (at > 0 && !IsWordCharacter(text[at - 1])) --at;
        while (at > 0 && IsWordCharacter(text[at - 1])) --at;
        break;
    // The opposite order, so the caret lands on the next word's start: in "12 345" it goes from 0
    // to 3.
    case Extent::WordForward:
        while (at < text.size() && IsWordCharacter(text[at])) ++at;
        while (at < text.size() && !IsWordCharacter(text[at])) ++at;
        break;
    case Extent::ToStart:
        at = 0;
        break;
    case Extent::ToEnd:
        at = text.size();
        break;
    }
    return at;
}

void FieldControl::Move(Extent how, bool extend) {
    // Left or Right on a selection collapses it to that side without moving further. The word and
    // whole-text movements start from the caret even then.
    if (!extend && HasSelection() && (how == Extent::CharBackward || how == Extent::CharForward)) {
        const std::size_t end = how == Extent::CharBackward ? SelectionStart() : SelectionEnd();
        Select(end, end);
        return;
    }
    const std::size_t caret = Reach(how);
    Select(extend ? m_anchor : caret, caret);
}

FieldAnswer FieldControl::Delete(Extent what) {
    if (std::optional<FieldAnswer> refused = Unadmitted(Kind::Delete)) return *refused;
    FieldAnswer answer;
    // A selection is deleted by itself, whatever the extent, and as a step that does not join
    // others.
    if (HasSelection()) {
        answer.changed = Replace(SelectionStart(), SelectionEnd(), {}, Run::None);
        return answer;
    }
    const std::size_t reach = Reach(what);
    // At the edge of the text there is nothing to delete; that is neither a refusal nor an undo
    // step.
    if (reach == m_caret) return answer;
    const bool backward = reach < m_caret;
    // Word deletions use the same runs as single characters, so consecutive ones in one direction
    // become one undo step.
    answer.changed = Replace(std::min(reach, m_caret), std::max(reach, m_caret), {},
                             backward ? Run::DeletingBackward : Run::DeletingForward);
    return answer;
}

FieldAnswer FieldControl::Step(int steps, const TNumberSettings& settings) {
    if (std::optional<FieldAnswer> refused = Unadmitted(Kind::Step)) return *refused;
    FieldAnswer answer;
    const StepResult step = m_rules.Step(m_text, steps, settings);
    if (step.refusal) return Refused(step.refusal->kind);
    if (step.text == m_text) return answer;
    // A run of steps stays one undo step, from the run's first text to its last.
    if (m_run == Run::Stepping && m_done != 0 && m_done == m_history.size()) {
        Edit& last = m_history.back();
        m_text = step.text;
        m_anchor = m_caret = m_text.size();
        // The step replaced the whole text from 0, so updating what it entered is enough: from
        // "10" over "11" to "12" it reads "10" to "12", and one Undo returns to "10".
        last.entered = m_text;
        if (FieldRules::WithoutUndo(last.entered.size(), last.removed.size())) Forget();
    } else {
        Replace(0, m_text.size(), step.text, Run::None);
        // Set after Replace, which has no joining rule for steps and may have forgotten the
        // history.
        if (!m_history.empty()) m_run = Run::Stepping;
    }
    answer.changed = true;
    return answer;
}

FieldAnswer FieldControl::Enter() {
    return Refused(Refusal::Kind::Enter);
}

FieldAnswer FieldControl::Undo() {
    if (std::optional<FieldAnswer> refused = Unadmitted(Kind::Undo)) return *refused;
    FieldAnswer answer;
    if (m_done == 0) return answer;
    // The edit stays in m_history beyond m_done, where Redo finds it until the next Replace drops
    // it.
    const Edit& edit = m_history[--m_done];
    answer.changed = edit.entered != edit.removed; // a run of steps may end where it began
    // Edits are undone strictly last first, so the text is just as this edit left it and its
    // offset and length still fit.
    m_text.replace(edit.at, edit.entered.size(), edit.removed);
    m_anchor = edit.anchorBefore;
    m_caret = edit.caretBefore;
    // Typing after an undo must start a step of its own instead of joining an older one.
    m_run = Run::None;
    return answer;
}

FieldAnswer FieldControl::Redo() {
    if (std::optional<FieldAnswer> refused = Unadmitted(Kind::Redo)) return *refused;
    FieldAnswer answer;
    if (m_done == m_history.size()) return answer;
    const Edit& edit = m_history[m_done++];
    answer.changed = edit.entered != edit.removed;
    m_text.replace(edit.at, edit.removed.size(), edit.entered);
    // An edit stores the selection from before it but none from after, so the caret goes behind
    // the entered text.
    m_anchor = m_caret = edit.at + edit.entered.size();
    m_run = Run::None;
    return answer;
}

} // namespace uc3842

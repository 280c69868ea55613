#include "field/FieldControl.h"

#include <algorithm>
#include <utility>

namespace uc3842 {

namespace {

bool IsLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

// Whether `at` falls between the two halves of a surrogate pair.
bool InsidePair(std::u16string_view text, std::size_t at) {
    return at > 0 && at < text.size() && IsHighSurrogate(text[at - 1]) && IsLowSurrogate(text[at]);
}

// A character of a word: anything but a blank or punctuation that separates words.
bool IsWordCharacter(char16_t c) {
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

void FieldControl::SetText(std::u16string text) {
    m_text = std::move(text);
    m_anchor = m_caret = m_text.size();
    Forget();
}

FieldAnswer FieldControl::Assign(std::u16string_view text) {
    FieldAnswer answer;
    if (text == m_text) return answer;
    answer.changed = Replace(0, m_text.size(), text, Run::None);
    return answer;
}

void FieldControl::Select(std::size_t anchor, std::size_t caret) {
    const auto place = [this](std::size_t at) {
        at = std::min(at, m_text.size());
        return InsidePair(m_text, at) ? at - 1 : at;
    };
    anchor = place(anchor);
    caret = place(caret);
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

bool FieldControl::Replace(std::size_t from, std::size_t to, std::u16string_view entered, Run run) {
    Edit edit{from, m_text.substr(from, to - from), std::u16string(entered), m_anchor, m_caret};
    const bool changed = edit.removed != edit.entered;
    m_text.replace(from, to - from, entered);
    m_anchor = m_caret = from + entered.size();

    m_history.resize(m_done); // what could be redone is gone
    m_charge += edit.removed.size() + edit.entered.size();
    if (FieldRules::WithoutUndo(edit.entered.size(), edit.removed.size()) ||
        m_charge > FieldRules::kUndoBudget) {
        Forget();
        return changed;
    }
    // A run of typing, of deletions one way or of steps joins the step before it.
    Edit* last = m_history.empty() ? nullptr : &m_history.back();
    if (run != Run::None && run == m_run && last != nullptr) {
        if (run == Run::Typing && edit.removed.empty() && last->at + last->entered.size() == from) {
            last->entered += edit.entered;
            return changed;
        }
        if (run == Run::DeletingBackward && edit.entered.empty() &&
            from + edit.removed.size() == last->at && last->entered.empty()) {
            last->removed.insert(0, edit.removed);
            last->at = from;
            return changed;
        }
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
    FieldAnswer answer;
    if (ReadOnly || !m_rules.EditorEnabled) {
        // A read-only field takes no key, as its toolkit's would; a disabled editor says so.
        if (!ReadOnly) return Refused(Refusal::Kind::Character);
        return answer;
    }
    const std::size_t kept = m_text.size() - (SelectionEnd() - SelectionStart());
    const Entry entry = m_rules.Typed(typed, kept, settings, keypadDecimal);
    answer.refusals = entry.refusals;
    answer.refusal = entry.refusal;
    if (entry.text.empty()) return answer;
    // Typing over a selection starts a step of its own, which the typing after it joins.
    const bool overSelection = HasSelection();
    answer.changed = Replace(SelectionStart(), SelectionEnd(), entry.text,
                             overSelection ? Run::None : Run::Typing);
    if (overSelection && !m_history.empty()) m_run = Run::Typing;
    return answer;
}

FieldAnswer FieldControl::Commit(std::u16string_view committed, const TNumberSettings& settings) {
    if (ReadOnly || !m_rules.EditorEnabled) return Type(committed, settings);
    const std::size_t kept = m_text.size() - (SelectionEnd() - SelectionStart());
    const Entry entry = m_rules.Typed(committed, kept, settings);
    if (entry.refusals == 0) return Type(committed, settings);
    FieldAnswer answer;
    answer.refusals = 1;
    answer.refusal = entry.refusal;
    return answer;
}

FieldAnswer FieldControl::Paste(std::u16string_view clipboard, const TNumberSettings& settings) {
    FieldAnswer answer;
    if (ReadOnly || !m_rules.EditorEnabled) return answer;
    const std::u16string_view text = m_text;
    PastePlan plan = m_rules.Paste(clipboard, text.substr(0, SelectionStart()),
                                   text.substr(SelectionEnd()), settings);
    if (plan.refusal) {
        answer.refusals = 1;
        answer.refusal = plan.refusal;
        return answer;
    }
    // The whole text is replaced as one step; only the part that differs is recorded.
    const std::u16string& after = plan.text;
    std::size_t start = 0;
    while (start < m_text.size() && start < after.size() && m_text[start] == after[start]) ++start;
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
    Replace(start, m_text.size() - end,
            std::u16string_view(after).substr(start, after.size() - end - start), Run::None);
    m_anchor = m_caret = plan.caret;
    answer.changed = true;
    return answer;
}

FieldAnswer FieldControl::Cut() {
    FieldAnswer answer;
    if (!HasSelection() || ReadOnly || !m_rules.EditorEnabled) return answer;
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
        if (at > 0) at -= InsidePair(text, at - 1) ? 2 : 1;
        break;
    case Extent::CharForward:
        if (at < text.size()) at += InsidePair(text, at + 1) ? 2 : 1;
        break;
    case Extent::WordBackward:
        while (at > 0 && !IsWordCharacter(text[at - 1])) --at;
        while (at > 0 && IsWordCharacter(text[at - 1])) --at;
        break;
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
    if (!extend && HasSelection() && (how == Extent::CharBackward || how == Extent::CharForward)) {
        const std::size_t end = how == Extent::CharBackward ? SelectionStart() : SelectionEnd();
        Select(end, end);
        return;
    }
    const std::size_t caret = Reach(how);
    Select(extend ? m_anchor : caret, caret);
}

FieldAnswer FieldControl::Delete(Extent what) {
    FieldAnswer answer;
    if (ReadOnly) return answer;
    if (!m_rules.EditorEnabled) return Refused(Refusal::Kind::Character);
    if (HasSelection()) {
        answer.changed = Replace(SelectionStart(), SelectionEnd(), {}, Run::None);
        return answer;
    }
    const std::size_t reach = Reach(what);
    if (reach == m_caret) return answer;
    const bool backward = reach < m_caret;
    answer.changed = Replace(std::min(reach, m_caret), std::max(reach, m_caret), {},
                             backward ? Run::DeletingBackward : Run::DeletingForward);
    return answer;
}

FieldAnswer FieldControl::Step(int steps, const TNumberSettings& settings) {
    FieldAnswer answer;
    if (ReadOnly) {
        answer.refusals = 1;
        return answer;
    }
    const StepResult step = m_rules.Step(m_text, steps, settings);
    if (step.refusal) return Refused(step.refusal->kind);
    if (step.text == m_text) return answer;
    // A run of steps stays one undo step, from the run's first text to its last.
    if (m_run == Run::Stepping && m_done != 0 && m_done == m_history.size()) {
        Edit& last = m_history.back();
        m_text = step.text;
        m_anchor = m_caret = m_text.size();
        last.entered = m_text;
        if (FieldRules::WithoutUndo(last.entered.size(), last.removed.size())) Forget();
    } else {
        Replace(0, m_text.size(), step.text, Run::None);
        if (!m_history.empty()) m_run = Run::Stepping;
    }
    answer.changed = true;
    return answer;
}

FieldAnswer FieldControl::Enter() {
    return Refused(Refusal::Kind::Enter);
}

FieldAnswer FieldControl::Undo() {
    FieldAnswer answer;
    if (m_done == 0 || ReadOnly) return answer;
    const Edit& edit = m_history[--m_done];
    answer.changed = edit.entered != edit.removed; // a run of steps may end where it began
    m_text.replace(edit.at, edit.entered.size(), edit.removed);
    m_anchor = edit.anchorBefore;
    m_caret = edit.caretBefore;
    m_run = Run::None;
    return answer;
}

FieldAnswer FieldControl::Redo() {
    FieldAnswer answer;
    if (m_done == m_history.size() || ReadOnly) return answer;
    const Edit& edit = m_history[m_done++];
    answer.changed = edit.entered != edit.removed;
    m_text.replace(edit.at, edit.removed.size(), edit.entered);
    m_anchor = m_caret = edit.at + edit.entered.size();
    m_run = Run::None;
    return answer;
}

} // namespace uc3842

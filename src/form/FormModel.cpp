/*
 * Keeps the texts of the form's inputs and results, recalculates the results from the inputs, and
 * moves designs in and out of the inputs. The constructor builds the fields from the tables and
 * takes the first snapshot of the inputs as both the initial and the saved design. Recalculate
 * hands the model itself to the calculations, whose writes through SetText gather in m_changed
 * until it returns them. Files, links and the title's modified mark all work by comparing or
 * merging CurrentDesign with those two snapshots.
 */
#include "form/FormModel.h"

#include "calc/CycleValues.h"
#include "calc/cycle.h"
#include "field/FormTable.h"
#include "texts/Texts.h"
#include "unicode/Utf8.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace uc3842 {

namespace {

// As the desktop's fields give their texts: a lone surrogate becomes "?" in UTF-8.
std::string Utf8Of(std::u16string_view text) {
    return *utf8::FromUtf16(text, '?');
}

std::string Quoted(std::u16string_view name) {
    return FormatText(TextId::QuotedName, {Utf8Of(name)});
}

// Compares pair by pair in order, so two designs with the same fields in another order count as
// different. Both sides here come from CurrentDesign, which lists the fields in the order of
// m_inputs. Passing both end iterators makes designs of unequal length differ instead of reading
// past the shorter one.
bool SameDesign(const Design& a, const Design& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const DesignField& x, const DesignField& y) {
                          return x.control == y.control && x.text == y.text;
                      });
}

} // namespace

FormModel::FormModel(const TNumberSettings& settings) {
    // Only the increment is set; the limits stay at 0 and 0, which means none, and the length at
    // kTextLimit.
    const auto input = [this](std::string_view name, int increment, std::u16string text) {
        FieldRules rules;
        rules.Increment = increment;
        m_inputs.push_back({name, FieldControl(rules, std::move(text))});
    };
    // A note matches neither branch and gets no entry, so looking up its name finds no field.
    for (const FormControl& c : FormControls()) {
        const std::u16string text = utf8::ToUtf16(InitialText(c));
        if (c.kind == ControlKind::Input)
            input(c.name, c.increment, text);
        else if (c.kind == ControlKind::Result)
            m_results.emplace(c.name, text);
    }
    for (const TransformerInput& t : TransformerTable::inputs)
        input(t.control, t.increment, utf8::ToUtf16(TransformerInitialText(t, settings)));
    for (const TransformerResult& t : TransformerTable::results) m_results.emplace(t.control, u"");
    // Taken only once all inputs exist, since a field added later would be missing from both
    // snapshots and the form would count as modified from the start.
    m_initial = CurrentDesign();
    m_saved = m_initial;
}

// Casting const away is sound because this overload runs only on a model that is not const.
FormInput* FormModel::Find(std::string_view name) {
    return const_cast<FormInput*>(std::as_const(*this).Find(name));
}

// Finds inputs only; a result's name gives null like an unknown one, and callers use that to tell
// the two kinds apart.
const FormInput* FormModel::Find(std::string_view name) const {
    for (const FormInput& input : m_inputs)
        if (input.name == name) return &input;
    return nullptr;
}

FieldControl* FormModel::Control(std::string_view name) {
    FormInput* input = Find(name);
    return input ? &input->control : nullptr;
}

const FieldControl* FormModel::Control(std::string_view name) const {
    const FormInput* input = Find(name);
    return input ? &input->control : nullptr;
}

// Unlike Find, throws std::invalid_argument for a name that is no result, so Text and SetText
// throw for a name that is neither input nor result.
const std::u16string& FormModel::ResultText(std::string_view name) const {
    const auto found = m_results.find(name);
    if (found == m_results.end())
        throw std::invalid_argument("no field named " + std::string(name));
    return found->second;
}

std::u16string& FormModel::Result(std::string_view name) {
    return const_cast<std::u16string&>(std::as_const(*this).ResultText(name));
}

// Keeps each name once, in the order of first change: writes to A, B and A again leave A, B.
void FormModel::Note(std::string_view name) {
    if (std::find(m_changed.begin(), m_changed.end(), name) == m_changed.end())
        m_changed.push_back(name);
}

std::string FormModel::Text(std::string_view control) const {
    if (const FormInput* input = Find(control)) return Utf8Of(input->control.Text());
    return Utf8Of(ResultText(control));
}

// Writing the text a field already has does nothing, so a recalculation with the same outcome
// reports no changes.
void FormModel::SetText(std::string_view control, std::string_view text) {
    std::u16string value = utf8::ToUtf16(text);
    if (FormInput* input = Find(control)) {
        if (input->control.Text() == value) return;
        input->control.SetText(std::move(value));
        Note(input->name);
        return;
    }
    std::u16string& result = Result(control);
    if (result == value) return;
    result = std::move(value);
    // Passes on the map's own key, not the caller's `control`, whose characters may not outlive
    // the call.
    Note(m_results.find(control)->first);
}

// An exception from the cycle is kept in the answer and does not stop the rest: the checks run on
// whatever values were filled in before it, and the transformer window is still computed. The
// changes returned include those made through SetText since the previous call.
Recalculation FormModel::Recalculate(const TNumberSettings& settings) {
    Recalculation answer;
    CycleValues values;
    try {
        RunCycle(*this, settings, values);
    } catch (...) {
        answer.error = std::current_exception();
    }
    m_warnings = CheckDesign(values, settings);
    RecalculateTransformer(settings);
    m_warnings.insert(m_warnings.end(), m_transformer.warnings.begin(),
                      m_transformer.warnings.end());
    answer.warnings = WarningsByField(m_warnings);
    for (const TransformerInputError& e : m_transformer.inputErrors)
        answer.inputErrors.push_back({e.control, e.message});
    answer.changed = std::exchange(m_changed, {});
    return answer;
}

// The window from page 3's inputs as the cycle parses them and its own. A text that is no number
// on page 3 leaves its figures as they were, with the line that says so.
void FormModel::RecalculateTransformer(const TNumberSettings& settings) {
    // On a page 3 error only the flag and the status line are replaced, so Recalculate goes on
    // reporting the warnings and input errors of the last view taken over whole.
    TransformerView view = ComputeTransformerWindow(*this, settings);
    if (view.pageThreeError) {
        m_transformer.pageThreeError = true;
        m_transformer.statusLine = std::move(view.statusLine);
        return;
    }
    for (std::string_view control : view.emptyInputs) SetText(control, "0");
    for (const TransformerShown& result : view.results)
        SetText(result.control, result.text.empty() ? result.reason : result.text);
    // Comes last because the loops above still read the view; replacing the whole view also clears
    // an earlier pageThreeError.
    m_transformer = std::move(view);
}

// Enters the texts with Assign, as Open does for edits, and passes over a control that is no
// input. The changed names go straight to the caller, not into m_changed, so the next Recalculate
// does not list them.
std::vector<std::string_view> FormModel::Fill(const std::vector<TransformerFill>& fills) {
    std::vector<std::string_view> changed;
    for (const TransformerFill& fill : fills) {
        FormInput* input = Find(fill.control);
        if (input && input->control.Assign(utf8::ToUtf16(fill.text)).changed)
            changed.push_back(input->name);
    }
    return changed;
}

std::vector<std::string_view> FormModel::PickTransformerCore(const ECore& core,
                                                             const TNumberSettings& settings) {
    std::vector<TransformerFill> fills{{TransformerTable::core.control, std::string(core.name)}};
    for (TransformerFill& fill : TransformerCoreFills(core, settings))
        fills.push_back(std::move(fill));
    return Fill(fills);
}

std::vector<std::string_view> FormModel::PickMaterial(const Ferrite& ferrite,
                                                      const TNumberSettings& settings) {
    std::vector<TransformerFill> fills{
        {TransformerTable::material.control, std::string(ferrite.name)}};
    for (TransformerFill& fill : TransformerMaterialFills(ferrite, settings))
        fills.push_back(std::move(fill));
    return Fill(fills);
}

std::vector<std::string_view> FormModel::PickCore(int page, const ECore& core,
                                                  const TNumberSettings& settings) {
    std::vector<std::string_view> changed;
    // Has to come before the index is cast: a negative page would become a huge std::size_t.
    if (!HasCorePicker(page)) return changed;
    for (const CoreFill& fill : m_picks[static_cast<std::size_t>(page)].Pick(core, settings)) {
        FormInput* input = Find(fill.control);
        if (input && input->control.Assign(utf8::ToUtf16(fill.text)).changed)
            changed.push_back(input->name);
    }
    return changed;
}

const ECore* FormModel::PickedCore(int page) {
    return HasCorePicker(page) ? m_picks[static_cast<std::size_t>(page)].Current(*this) : nullptr;
}

// Results are left out, as they follow from the inputs.
Design FormModel::CurrentDesign() const {
    Design design;
    design.reserve(m_inputs.size());
    for (const FormInput& input : m_inputs) design.push_back({input.name, input.control.Text()});
    return design;
}

DesignReading FormModel::ReadFile(std::string_view bytes) const {
    return ReadDesignFile(bytes, m_initial);
}

DesignReading FormModel::ReadLink(std::string_view fragment) const {
    return ReadDesignFragment(fragment, m_initial);
}

std::string FormModel::File() const {
    return DesignFile(CurrentDesign(), m_initial);
}

std::string FormModel::Fragment() const {
    return DesignFragment(CurrentDesign(), m_initial);
}

// Goes by the texts, not by whether an edit took place: changing "5" to "6" and back to "5" leaves
// the design unmodified.
bool FormModel::IsModified() const {
    return !SameDesign(CurrentDesign(), m_saved);
}

std::string FormModel::Title() const {
    std::string title(UiText(TextId::ApplicationTitle));
    if (!m_documentName.empty())
        title += std::string(UiText(TextId::TitleNameSeparator)) + Utf8Of(m_documentName);
    if (IsModified()) title += UiText(TextId::TitleModifiedMark);
    return title;
}

// Takes the texts as they are at this call, so an edit made between File() and Saved() would count
// as saved.
void FormModel::Saved(std::u16string name) {
    m_documentName = std::move(name);
    m_saved = CurrentDesign();
    m_readInPart = false;
}

// Puts a reading into the fields. With `asEdits` the texts go in through Assign, otherwise through
// SetText.
DesignOpening FormModel::Open(const DesignReading& reading, std::u16string name, bool asEdits) {
    DesignOpening opening;
    opening.notice = reading.Notice();
    // Only a file that is no design is refused, with nothing changed; a link that is none opens
    // the initial design.
    if (!reading.isDesign && !reading.fromLink) {
        opening.message = FormatText(TextId::FileIsNoDesign, {Quoted(name), opening.notice});
        return opening;
    }
    Design opened = reading.isDesign ? reading.Opened(CurrentDesign(), m_initial) : m_initial;
    // As the next tick leaves them: the window's numbers, like the pages', count an empty text
    // as the "0" written into it.
    for (DesignField& field : opened)
        if (field.text.empty())
            if (const TransformerInput* t = FindTransformerInput(field.control))
                if (t->kind == TransformerInputKind::Number) field.text.assign(1, u'0');
    // Fields whose text stays the same are skipped, so `changed` names only those that differ, and
    // a control that the form lacks is ignored.
    for (const DesignField& field : opened) {
        FormInput* input = Find(field.control);
        if (!input || input->control.Text() == field.text) continue;
        if (asEdits)
            input->control.Assign(field.text);
        else
            input->control.SetText(field.text);
        opening.changed.push_back(input->name);
    }
    opening.opened = true;
    // A link leaves the document's name and the saved design alone, so what it brings in counts as
    // a modification wherever it differs from them.
    if (!reading.fromLink) {
        m_documentName = std::move(name);
        // Follows the filling in of "0" above; with an empty number field in the snapshot, the
        // next recalculation would write its "0" and mark a design just opened as modified.
        m_saved = CurrentDesign();
        m_readInPart = !opening.notice.empty();
        if (m_readInPart)
            opening.message =
                FormatText(TextId::DesignOpenedInPart, {Quoted(m_documentName), opening.notice});
    }
    return opening;
}

// Prints the field texts as they stand, but the warnings and drawings of the last Recalculate, so
// that has to run after an edit for the two to agree.
PrintSheet FormModel::Sheet(std::string_view sourceLabel, std::string source, std::string date,
                            const TNumberSettings& settings) const {
    PrintSheet sheet =
        DescribeSheet(*this, m_warnings, sourceLabel, std::move(source), std::move(date));
    // The transformer design window: its inputs, its results (or why not) and its warnings.
    SheetPage& window = sheet.pages.emplace_back();
    window.caption = TransformerTable::kCaption;
    window.ownSheet = true;
    for (const TransformerInput& input : TransformerTable::inputs)
        window.inputs.push_back({input.label, Text(input.control)});
    for (const TransformerResult& result : TransformerTable::results)
        window.results.push_back({result.label, Text(result.control)});
    // The control is looked up among the results first, then among the inputs, to print its label;
    // a warning whose control is neither is left out.
    for (const DesignWarning& warning : m_transformer.warnings)
        if (const TransformerResult* result = FindTransformerResult(warning.control))
            window.warnings.push_back({result->label, warning.message});
        else if (const TransformerInput* input = FindTransformerInput(warning.control))
            window.warnings.push_back({input->label, warning.message});
    // One switching period at each voltage.
    for (const auto& [name, at] : {std::pair{"period-lowest", TransformerVoltage::Lowest},
                                   std::pair{"period-highest", TransformerVoltage::Highest}}) {
        const PeriodDrawing drawing = DrawPeriod(m_transformer, at, settings);
        if (drawing.drawn) window.drawings.push_back({name, drawing.description});
    }
    return sheet;
}

} // namespace uc3842

#include "form/FormModel.h"

#include "calc/CycleValues.h"
#include "calc/cycle.h"
#include "field/FormTable.h"
#include "numtext/Utf8.h"
#include "texts/Texts.h"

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

bool SameDesign(const Design& a, const Design& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const DesignField& x, const DesignField& y) {
                          return x.control == y.control && x.text == y.text;
                      });
}

} // namespace

FormModel::FormModel() {
    for (const FormControl& c : FormControls()) {
        const std::u16string text = utf8::ToUtf16(InitialText(c));
        if (c.kind == ControlKind::Input) {
            FieldRules rules;
            rules.Increment = c.increment;
            m_inputs.push_back({c.name, FieldControl(rules, text)});
        } else if (c.kind == ControlKind::Result) {
            m_results.emplace(c.name, text);
        }
    }
    m_saved = CurrentDesign();
}

FormInput* FormModel::Find(std::string_view name) {
    return const_cast<FormInput*>(std::as_const(*this).Find(name));
}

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

const std::u16string& FormModel::ResultText(std::string_view name) const {
    const auto found = m_results.find(name);
    if (found == m_results.end())
        throw std::invalid_argument("no field named " + std::string(name));
    return found->second;
}

std::u16string& FormModel::Result(std::string_view name) {
    return const_cast<std::u16string&>(std::as_const(*this).ResultText(name));
}

void FormModel::Note(std::string_view name) {
    if (std::find(m_changed.begin(), m_changed.end(), name) == m_changed.end())
        m_changed.push_back(name);
}

std::string FormModel::Text(std::string_view control) const {
    if (const FormInput* input = Find(control)) return Utf8Of(input->control.Text());
    return Utf8Of(ResultText(control));
}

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
    Note(m_results.find(control)->first);
}

Recalculation FormModel::Recalculate(const TNumberSettings& settings) {
    Recalculation answer;
    CycleValues values;
    try {
        RunCycle(*this, settings, values);
    } catch (...) {
        answer.error = std::current_exception();
    }
    m_warnings = CheckDesign(values, settings);
    answer.warnings = WarningsByField(m_warnings);
    answer.changed = std::exchange(m_changed, {});
    return answer;
}

std::vector<std::string_view> FormModel::PickCore(int page, const ECore& core,
                                                  const TNumberSettings& settings) {
    std::vector<std::string_view> changed;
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

Design FormModel::CurrentDesign() const {
    Design design;
    design.reserve(m_inputs.size());
    for (const FormInput& input : m_inputs) design.push_back({input.name, input.control.Text()});
    return design;
}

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

void FormModel::Saved(std::u16string name) {
    m_documentName = std::move(name);
    m_saved = CurrentDesign();
    m_readInPart = false;
}

DesignOpening FormModel::Open(const DesignReading& reading, std::u16string name, bool asEdits) {
    DesignOpening opening;
    opening.notice = reading.Notice();
    if (!reading.isDesign && !reading.fromLink) {
        opening.message = FormatText(TextId::FileIsNoDesign, {Quoted(name), opening.notice});
        return opening;
    }
    const Design opened = reading.isDesign ? reading.Opened(CurrentDesign()) : InitialDesign();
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
    if (!reading.fromLink) {
        m_documentName = std::move(name);
        m_saved = CurrentDesign();
        m_readInPart = !opening.notice.empty();
        if (m_readInPart)
            opening.message =
                FormatText(TextId::DesignOpenedInPart, {Quoted(m_documentName), opening.notice});
    }
    return opening;
}

PrintSheet FormModel::Sheet(std::string_view sourceLabel, std::string source,
                            std::string date) const {
    return DescribeSheet(*this, m_warnings, sourceLabel, std::move(source), std::move(date));
}

} // namespace uc3842

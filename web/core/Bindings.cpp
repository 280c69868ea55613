// The browser edition's core: every input field's control (its text, selection and undo history),
// the result fields' texts and the recalculation cycle over them, for the page's JavaScript
// (embind). The page carries each browser event here and shows the answer. Texts cross as UTF-16
// code units, so that any text a page's field holds, a lone surrogate included, arrives as it is.
// A field's text goes to the page twice: as the control holds it (`text`) and as the field shows
// it (`shown`, ShownText.h: a control character as its mark), which the page puts in its <input>,
// so that the browser has no line break to strip. Both have the same length, so the <input>'s
// positions are the control's.

#include "calc/FieldStore.h"
#include "calc/cycle.h"
#include "design/DesignText.h"
#include "design/PrintSheet.h"
#include "field/FieldControl.h"
#include "field/FormTable.h"
#include "field/ReportText.h"
#include "field/ShownText.h"
#include "numtext/Utf8.h"
#include "numtext/numtext.h"

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A caller's mistake (a deletion kind that does not exist) as a JavaScript error that says so.
EM_JS(void, ThrowTypeError, (const char* message), { throw new TypeError(UTF8ToString(message)); });

namespace uc3842 {

namespace {

using emscripten::val;

// The conversions of the desktop's fields (Qt's): a lone surrogate becomes "?" in UTF-8.
std::string Utf8Of(std::u16string_view text) {
    return *utf8::FromUtf16(text, '?');
}

} // namespace

// An input field's text as it is and as it shows, with its selection: what the page shows of it.
val ShownField(const FieldControl& control) {
    val field = val::object();
    field.set("text", control.Text());
    field.set("shown", ShownText(control.Text()));
    field.set("anchor", static_cast<double>(control.Anchor()));
    field.set("caret", static_cast<double>(control.Caret()));
    return field;
}

namespace {

// The page's fields as the window holds them: each input field's control, made once with its
// field's settings, and each result field's text.
class Form : public FieldStore {
public:
    struct Input {
        std::string_view name;
        FieldControl control;
    };

    Form() {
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
    }

    std::vector<Input>& Inputs() { return m_inputs; }
    FieldControl* Control(std::string_view name) {
        Input* input = Find(name);
        return input ? &input->control : nullptr;
    }

    std::string Text(std::string_view control) const override {
        if (const Input* input = Find(control)) return Utf8Of(input->control.Text());
        return Utf8Of(Result(control));
    }
    // A text that the cycle writes into an input field is set from outside the user's edits.
    void SetText(std::string_view control, std::string_view text) override {
        std::u16string value = utf8::ToUtf16(text);
        if (Input* input = Find(control)) {
            if (input->control.Text() == value) return;
            input->control.SetText(std::move(value));
        } else {
            std::u16string& result = Result(control);
            if (result == value) return;
            result = std::move(value);
        }
        m_changed.emplace_back(control);
    }

    // The fields that the cycle wrote since the last call, with their texts and selections.
    val TakeChanged() {
        val changed = val::object();
        for (std::string_view name : m_changed) {
            if (const Input* input = Find(name)) {
                changed.set(std::string(name), ShownField(input->control));
                continue;
            }
            // A result reads from its first character.
            val field = val::object();
            field.set("text", Result(name));
            field.set("shown", ShownText(Result(name)));
            field.set("anchor", 0);
            field.set("caret", 0);
            changed.set(std::string(name), field);
        }
        m_changed.clear();
        return changed;
    }

private:
    const Input* Find(std::string_view name) const {
        for (const Input& input : m_inputs)
            if (input.name == name) return &input;
        return nullptr;
    }
    Input* Find(std::string_view name) {
        return const_cast<Input*>(std::as_const(*this).Find(name));
    }
    std::u16string& Result(std::string_view name) const {
        const auto found = m_results.find(name);
        if (found == m_results.end())
            throw std::invalid_argument("no field named " + std::string(name));
        return found->second;
    }

    std::vector<Input> m_inputs;
    mutable std::map<std::string_view, std::u16string, std::less<>> m_results;
    std::vector<std::string_view> m_changed;
};

Form& TheForm() {
    static Form form;
    return form;
}

} // namespace

// CoreBindings.cpp's: the recalculation cycle with the design checks' warnings of what it computed
// (each field's message, for its sign), also when an error ends it.
void RunCycleChecked(FieldStore& fields, val& warnings);

// For the core pickers (CoreBindings.cpp): the form's fields, and an input field's control.
FieldStore& TheFieldStore() {
    return TheForm();
}
FieldControl* InputControl(std::string_view name) {
    return TheForm().Control(name);
}

namespace {

void SetNumberSettings(const std::u16string& decimal, const std::u16string& thousands) {
    // The first character of a separator's text (a surrogate pair is one); none is U'\0'.
    const auto first = [](const std::u16string& text) {
        return text.empty() ? U'\0' : utf16::CodePoint(text, 0).first;
    };
    NumberSettings = {first(decimal), first(thousands)};
}

val Recalculate() {
    Form& form = TheForm();
    val error = val::null();
    val warnings = val::object();
    try {
        RunCycleChecked(form, warnings);
    } catch (const std::exception& e) {
        error = val(utf8::ToUtf16(ReportedMessage(e)));
    }
    val result = val::object();
    result.set("changed", form.TakeChanged());
    result.set("error", error);
    result.set("warnings", warnings);
    return result;
}

// A deletion's or a movement's extent by the page's name for it.
FieldControl::Extent ExtentOf(const std::string& kind, const char* operation) {
    using E = FieldControl::Extent;
    static constexpr std::pair<std::string_view, E> kKinds[] = {
        {"charBackward", E::CharBackward}, {"charForward", E::CharForward},
        {"wordBackward", E::WordBackward}, {"wordForward", E::WordForward},
        {"toStart", E::ToStart},           {"toEnd", E::ToEnd}};
    for (const auto& [name, extent] : kKinds)
        if (kind == name) return extent;
    ThrowTypeError((std::string(operation) + ": no extent of this kind").c_str());
    return E::CharForward;
}

// One input field as the page holds it: got once at start (inputField), it carries the field's
// events to its control. Every operation answers with what the page shows: whether the text
// changed, the refusal signals to give and the reason to show, what a cut copied, and the text,
// anchor and caret after it.
class InputField {
public:
    explicit InputField(std::size_t index) : m_index(index) {}

    val Type(const std::u16string& typed, bool keypadDecimal) const {
        return Answer(Control().Type(typed, NumberSettings, keypadDecimal));
    }
    val Commit(const std::u16string& committed) const {
        return Answer(Control().Commit(committed, NumberSettings));
    }
    val Paste(const std::u16string& clipboard) const {
        return Answer(Control().Paste(clipboard, NumberSettings));
    }
    val Cut() const { return Answer(Control().Cut()); }
    // The selected characters for the clipboard, as the control holds them.
    val Copy() const {
        FieldAnswer answer;
        answer.copied = Control().SelectedText();
        return Answer(answer);
    }
    // The field's text as the control holds it.
    std::u16string Text() const { return Control().Text(); }
    // kind: "charBackward", "charForward", "wordBackward", "wordForward", "toStart", "toEnd".
    val Delete(const std::string& kind) const {
        return Answer(Control().Delete(ExtentOf(kind, "deleteText")));
    }
    // The caret moved by a key; `extend` (Shift) keeps the anchor.
    val Move(const std::string& kind, bool extend) const {
        Control().Move(ExtentOf(kind, "move"), extend);
        return Answer({});
    }
    val Step(int steps) const { return Answer(Control().Step(steps, NumberSettings)); }
    val Enter() const { return Answer(Control().Enter()); }
    val Undo() const { return Answer(Control().Undo()); }
    val Redo() const { return Answer(Control().Redo()); }
    // Positions as the page's field has them; any that is no position in the text counts as
    // its end (a negative one or NaN as its start).
    val Select(double anchor, double caret) const {
        FieldControl& control = Control();
        const auto position = [&control](double at) {
            const auto size = static_cast<double>(control.Text().size());
            return !(at > 0) ? std::size_t{0} : static_cast<std::size_t>(at < size ? at : size);
        };
        control.Select(position(anchor), position(caret));
        return Answer({});
    }
    val SelectAll() const {
        Control().SelectAll();
        return Answer({});
    }
    // A text set from outside the user's edits (the tests', a value given to the field).
    val SetText(const std::u16string& text) const {
        FieldControl& control = Control();
        const bool changed = control.Text() != text;
        control.SetText(text);
        FieldAnswer answer;
        answer.changed = changed;
        return Answer(answer);
    }
    // A whole text given by a command of the user's (a design opened): an edit of its own.
    val Assign(const std::u16string& text) const { return Answer(Control().Assign(text)); }

private:
    FieldControl& Control() const { return TheForm().Inputs()[m_index].control; }

    val Answer(const FieldAnswer& answer) const {
        const FieldControl& control = Control();
        val result = ShownField(control);
        result.set("changed", answer.changed);
        result.set("refusals", answer.refusals);
        result.set("refusalText", answer.refusal
                                      ? control.Rules().RefusalText(*answer.refusal, NumberSettings)
                                      : std::u16string());
        result.set("copied", answer.copied);
        return result;
    }

    std::size_t m_index;
};

// The error report's text for a message, as the desktop's report shows it.
std::u16string ReportTextOf(const std::u16string& message) {
    return utf8::ToUtf16(ReportText(Utf8Of(message)));
}

// The input field of that name; null for any other name.
val InputFieldNamed(const std::string& name) {
    const std::vector<Form::Input>& inputs = TheForm().Inputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i].name == name) return val(InputField(i));
    return val::null();
}

// The design the input fields hold.
Design PresentDesign() {
    Design design;
    for (const Form::Input& input : TheForm().Inputs())
        design.push_back({input.name, input.control.Text()});
    return design;
}

// The fragment of the page's link for the design the fields hold (without "#").
std::string PresentFragment() {
    return DesignFragment(PresentDesign());
}

// A design read from a link's fragment or a file's bytes (a string or a Uint8Array), over the
// design the fields hold: whether it is one, the one notice to give (empty when all was read),
// and each input field's text once it is opened, or null where nothing is to change. A link that
// carries no design opens the initial design, as the page opened at such an address shows it; a
// file that is none changes nothing.
val ReadDesign(const std::string& bytes, bool fromLink) {
    const DesignReading reading = fromLink ? ReadDesignFragment(bytes) : ReadDesignFile(bytes);
    val result = val::object();
    result.set("isDesign", reading.isDesign);
    result.set("notice", utf8::ToUtf16(reading.Notice()));
    if (!reading.isDesign && !fromLink) {
        result.set("texts", val::null());
        return result;
    }
    val texts = val::object();
    for (const DesignField& field :
         reading.isDesign ? reading.Opened(PresentDesign()) : InitialDesign())
        texts.set(std::string(field.control), field.text);
    result.set("texts", texts);
    return result;
}

// The printed sheet of the fields' present texts, with the design's link and the date.
std::u16string PresentSheetHtml(const std::u16string& link, const std::u16string& date) {
    return utf8::ToUtf16(SheetHtml(DescribeSheet(TheForm(), "Odkaz", Utf8Of(link), Utf8Of(date))));
}

} // namespace

} // namespace uc3842

EMSCRIPTEN_BINDINGS(uc3842_core) {
    using namespace uc3842;
    emscripten::function("setNumberSettings", &SetNumberSettings);
    emscripten::function("runCycle", &Recalculate);
    emscripten::function("inputField", &InputFieldNamed);
    emscripten::class_<InputField>("InputField")
        .function("type", &InputField::Type)
        .function("commit", &InputField::Commit)
        .function("paste", &InputField::Paste)
        .function("cut", &InputField::Cut)
        .function("copy", &InputField::Copy)
        .function("text", &InputField::Text)
        .function("deleteText", &InputField::Delete)
        .function("move", &InputField::Move)
        .function("step", &InputField::Step)
        .function("enter", &InputField::Enter)
        .function("undo", &InputField::Undo)
        .function("redo", &InputField::Redo)
        .function("select", &InputField::Select)
        .function("selectAll", &InputField::SelectAll)
        .function("setText", &InputField::SetText)
        .function("assign", &InputField::Assign);
    emscripten::function("reportText", &ReportTextOf);
    emscripten::function("designFragment", &PresentFragment);
    emscripten::function("readDesign", &ReadDesign);
    emscripten::function("sheetHtml", &PresentSheetHtml);
    emscripten::constant("designFileLimit", static_cast<double>(kDesignFileLimit));
}

// The browser edition's core: the form model (form/FormModel.h) for the page's JavaScript
// (embind), which carries each browser event to it and shows the answer. Texts cross as UTF-16
// code units, so that any text a page's field holds, a lone surrogate included, arrives as it is.
// A field's text goes to the page twice: as the control holds it (`text`) and as the field shows
// it (`shown`, ShownText.h: a control character as its mark), which the page puts in its <input>,
// so that the browser has no line break to strip. Both have the same length, so the <input>'s
// positions are the control's.

#include "design/DesignText.h"
#include "field/FieldCommand.h"
#include "field/FieldControl.h"
#include "form/FormModel.h"
#include "numtext/numtext.h"
#include "report/ReportText.h"
#include "texts/Texts.h"
#include "unicode/ShownText.h"
#include "unicode/Utf8.h"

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

namespace {} // namespace

TNumberSettings& PageSettings();

namespace {

// The page's form, made at its first use: after the page has given its number settings.
FormModel& TheForm() {
    static FormModel form(PageSettings());
    return form;
}

// A field as the page shows it: its text and selection (a result reads from its first character).
val Shown(std::string_view name) {
    FormModel& form = TheForm();
    if (const FieldControl* control = form.Control(name)) return ShownField(*control);
    val field = val::object();
    field.set("text", form.ResultText(name));
    field.set("shown", ShownText(form.ResultText(name)));
    field.set("anchor", 0);
    field.set("caret", 0);
    return field;
}

val ShownFields(const std::vector<std::string_view>& names) {
    val shown = val::object();
    for (std::string_view name : names) shown.set(std::string(name), Shown(name));
    return shown;
}

} // namespace

// For the core pickers (CoreBindings.cpp): the form, and how it shows the fields a pick changed.
FormModel& TheFormModel() {
    return TheForm();
}
val ShownFieldsOf(const std::vector<std::string_view>& names) {
    return ShownFields(names);
}

// The page's number settings, from its browser's language (setNumberSettings): the browser
// edition's own, which every rule of the fields, the cycle and the checks are given.
TNumberSettings& PageSettings() {
    static TNumberSettings settings;
    return settings;
}

namespace {

void SetNumberSettings(const std::u16string& decimal, const std::u16string& thousands) {
    // The first character of a separator's text (a surrogate pair is one); none is U'\0'.
    const auto first = [](const std::u16string& text) {
        return text.empty() ? U'\0' : utf16::CodePoint(text, 0).first;
    };
    PageSettings() = {first(decimal), first(thousands)};
}

// The recalculation: the fields it wrote, the error's report message (or null) and each checked
// field's warning.
val Recalculate() {
    const Recalculation done = TheForm().Recalculate(PageSettings());
    val error = val::null();
    if (done.error) {
        try {
            std::rethrow_exception(done.error);
        } catch (const std::exception& e) {
            error = val(utf8::ToUtf16(ReportedMessage(e)));
        }
    }
    val warnings = val::object();
    for (const DesignWarning& warning : done.warnings)
        warnings.set(std::string(warning.control), utf8::ToUtf16(warning.message));
    val result = val::object();
    result.set("changed", ShownFields(done.changed));
    result.set("error", error);
    result.set("warnings", warnings);
    return result;
}

// A deletion's or a movement's extent by its name in the field's vocabulary.
FieldExtent ExtentOf(const std::string& name, FieldCommand::Kind operation) {
    if (const std::optional<FieldExtent> extent = FieldExtentNamed(name)) return *extent;
    ThrowTypeError((std::string(NameOf(operation)) + ": no extent of this kind").c_str());
    return FieldExtent::CharForward;
}

// The names of the field's commands and extents, for the page to check its tables against.
val FieldNames() {
    val names = val::object();
    val commands = val::array();
    for (const FieldCommand::Kind kind : FieldCommandKinds())
        commands.call<void>("push", std::string(NameOf(kind)));
    val extents = val::array();
    for (const FieldExtent extent : FieldExtents())
        extents.call<void>("push", std::string(NameOf(extent)));
    names.set("commands", commands);
    names.set("extents", extents);
    return names;
}

// One input field as the page holds it: got once at start (inputField), it carries the field's
// events to its control, each by its command's name. Every operation answers with what the page
// shows: whether the text changed, the refusal signals to give and the reason to show, what a cut
// copied, and the text, anchor and caret after it.
class FieldHandle {
public:
    explicit FieldHandle(std::size_t index) : m_index(index) {}

    val Type(const std::u16string& typed, bool keypadDecimal) const {
        return Answer(Control().Type(typed, PageSettings(), keypadDecimal));
    }
    val Commit(const std::u16string& committed) const {
        return Answer(Control().Commit(committed, PageSettings()));
    }
    val Paste(const std::u16string& clipboard) const {
        return Answer(Control().Paste(clipboard, PageSettings()));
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
    // kind: an extent's name, "charBackward", "charForward", "wordBackward", "wordForward",
    // "toStart" or "toEnd".
    val Delete(const std::string& kind) const {
        return Answer(Control().Delete(ExtentOf(kind, FieldCommand::Kind::Delete)));
    }
    // The caret moved by a key; `extend` (Shift) keeps the anchor.
    val Move(const std::string& kind, bool extend) const {
        Control().Move(ExtentOf(kind, FieldCommand::Kind::Move), extend);
        return Answer({});
    }
    val Step(int steps) const { return Answer(Control().Step(steps, PageSettings())); }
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
    // Entered other than by a click into the text (FieldControl::Entered).
    val Entered() const {
        Control().Entered();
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
                                      ? control.Rules().RefusalText(*answer.refusal, PageSettings())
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
    const std::span<const FormInput> inputs = std::as_const(TheForm()).Inputs();
    for (std::size_t i = 0; i < inputs.size(); ++i)
        if (inputs[i].name == name) return val(FieldHandle(i));
    return val::null();
}

// The fragment of the page's link for the design the fields hold (without "#").
std::string PresentFragment() {
    return TheForm().Fragment();
}

// Opens a design from a link's fragment or a file's bytes (a string or a Uint8Array): whether
// it opened, the one notice to give (empty when all was read), and the fields it changed as the
// page shows them. `asEdits`: each field's change an edit of its own (false as the page opens).
val OpenDesign(const std::string& bytes, bool fromLink, bool asEdits) {
    const DesignReading reading = fromLink ? TheForm().ReadLink(bytes) : TheForm().ReadFile(bytes);
    const DesignOpening opening = TheForm().Open(reading, {}, asEdits);
    val result = val::object();
    result.set("opened", opening.opened);
    result.set("notice", utf8::ToUtf16(opening.notice));
    result.set("changed", ShownFields(opening.changed));
    return result;
}

// The printed sheet of the fields' present texts and the last recalculation's warnings, with the
// design's link and the date.
std::u16string PresentSheetHtml(const std::u16string& link, const std::u16string& date) {
    return utf8::ToUtf16(SheetHtml(TheForm().Sheet(UiText(TextId::SheetFromLink), Utf8Of(link),
                                                   Utf8Of(date), PageSettings())));
}

} // namespace

} // namespace uc3842

EMSCRIPTEN_BINDINGS(uc3842_core) {
    using namespace uc3842;
    using Kind = FieldCommand::Kind;
    // The names are literals: their data are terminated.
    const auto name = [](Kind kind) { return NameOf(kind).data(); };
    emscripten::function("setNumberSettings", &SetNumberSettings);
    emscripten::function("runCycle", &Recalculate);
    emscripten::function("inputField", &InputFieldNamed);
    emscripten::function("fieldNames", &FieldNames);
    emscripten::class_<FieldHandle>("InputField")
        .function(name(Kind::Type), &FieldHandle::Type)
        .function(name(Kind::Commit), &FieldHandle::Commit)
        .function(name(Kind::Paste), &FieldHandle::Paste)
        .function(name(Kind::Cut), &FieldHandle::Cut)
        .function("copy", &FieldHandle::Copy)
        .function("text", &FieldHandle::Text)
        .function(name(Kind::Delete), &FieldHandle::Delete)
        .function(name(Kind::Move), &FieldHandle::Move)
        .function(name(Kind::Step), &FieldHandle::Step)
        .function(name(Kind::Enter), &FieldHandle::Enter)
        .function(name(Kind::Undo), &FieldHandle::Undo)
        .function(name(Kind::Redo), &FieldHandle::Redo)
        .function(name(Kind::Select), &FieldHandle::Select)
        .function(name(Kind::SelectAll), &FieldHandle::SelectAll)
        .function("entered", &FieldHandle::Entered)
        .function(name(Kind::SetText), &FieldHandle::SetText)
        .function(name(Kind::Assign), &FieldHandle::Assign);
    emscripten::function("reportText", &ReportTextOf);
    emscripten::function("designFragment", &PresentFragment);
    emscripten::function("openDesign", &OpenDesign);
    emscripten::function("sheetHtml", &PresentSheetHtml);
    emscripten::constant("designFileLimit", static_cast<double>(kDesignFileLimit));
}

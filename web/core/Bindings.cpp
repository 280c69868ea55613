// The browser edition's core: the form's table, the field's rules and the recalculation cycle,
// for the page's JavaScript (embind). Texts cross as UTF-16 code units, so that any text a page's
// field holds, a lone surrogate included, arrives as it is.

#include "field/FormTable.h"
#include "calc/FieldStore.h"
#include "calc/cycle.h"
#include "numtext/Utf16.h"
#include "numtext/Utf8.h"
#include "numtext/numtext.h"
#include "field/FieldRules.h"
#include "field/ReportText.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace uc3842 {

namespace {

using emscripten::val;
using utf16::CodePoint;

// The conversions of the desktop's fields (Qt's): a lone surrogate becomes "?" in UTF-8, and each
// byte of a sequence that is not UTF-8 becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto [c, next] = CodePoint(text, i);
        i = next;
        if (c >= 0xD800 && c <= 0xDFFF) c = U'?';
        if (c == 0) {
            out += '\0';
        } else {
            const utf8::EncodedChar e = utf8::Encode(c);
            out.append(e.bytes, e.size);
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned lead = byte(i);
        const std::size_t length = lead < 0x80   ? 1
                                   : lead < 0xC2 ? 0
                                   : lead < 0xE0 ? 2
                                   : lead < 0xF0 ? 3
                                   : lead < 0xF5 ? 4
                                                 : 0;
        char32_t c = length == 1   ? lead
                     : length == 2 ? lead & 0x1F
                     : length == 3 ? lead & 0x0F
                                   : lead & 0x07;
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            c = (c << 6) | (byte(i + k) & 0x3F);
        }
        // The shortest form only, no surrogate, nothing beyond U+10FFFF.
        valid = valid && !(length == 3 && c < 0x800) &&
                !(length == 4 && (c < 0x10000 || c > 0x10FFFF)) && !(c >= 0xD800 && c <= 0xDFFF);
        if (!valid) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        utf16::Append(out, c);
        i += length;
    }
    return out;
}

// The rules of the input field `name`, as its window sets them up.
FieldRules RulesOf(const std::u16string& name) {
    FieldRules rules;
    for (const FormControl& control : FormControls())
        if (control.kind == ControlKind::Input && FromUtf8(control.name) == name)
            rules.Increment = control.increment;
    return rules;
}

std::u16string RefusalTextOf(const FieldRules& rules, const std::optional<Refusal>& refusal) {
    return refusal ? rules.RefusalText(*refusal, NumberSettings) : std::u16string();
}

// The first character of a separator's text (a surrogate pair is one); none is U'\0'.
char32_t Separator(const std::u16string& text) {
    return text.empty() ? U'\0' : CodePoint(text, 0).first;
}

void SetNumberSettings(const std::u16string& decimal, const std::u16string& thousands) {
    NumberSettings = {Separator(decimal), Separator(thousands)};
}

val FormControlsOf() {
    val controls = val::array();
    int index = 0;
    for (const FormControl& control : FormControls()) {
        val c = val::object();
        c.set("name", FromUtf8(control.name));
        c.set("kind", control.kind == ControlKind::Input    ? "input"
                      : control.kind == ControlKind::Result ? "result"
                                                            : "note");
        c.set("page", control.page);
        c.set("left", control.left);
        c.set("top", control.top);
        c.set("width", control.width);
        c.set("tabOrder", control.tabOrder);
        c.set("initialText", control.kind == ControlKind::Note ? std::u16string()
                                                               : FromUtf8(InitialText(control)));
        c.set("increment", control.increment);
        c.set("label", FromUtf8(control.label));
        c.set("labelLeft", control.labelLeft);
        c.set("labelTop", control.labelTop);
        c.set("caption", FromUtf8(control.caption));
        controls.set(index++, c);
    }
    return controls;
}

val PageCaptionsOf() {
    val captions = val::array();
    int index = 0;
    for (std::string_view caption : PageCaptions()) captions.set(index++, FromUtf8(caption));
    return captions;
}

// The page's fields by control name, as the window's fields are to the cycle.
class PageFields : public FieldStore {
public:
    explicit PageFields(const val& fields) {
        const val names = val::global("Object").call<val>("keys", fields);
        const int count = names["length"].as<int>();
        for (int i = 0; i < count; ++i) {
            const std::u16string name = names[i].as<std::u16string>();
            m_texts[Utf8FromUtf16(name)] = fields[names[i]].as<std::u16string>();
        }
    }
    std::string Text(std::string_view control) const override {
        return Utf8FromUtf16(Field(control));
    }
    void SetText(std::string_view control, std::string_view text) override {
        std::u16string& field = Field(control);
        const std::u16string value = FromUtf8(text);
        if (field == value) return;
        field = value;
        m_changed[std::string(control)] = value;
    }
    val Changed() const {
        val changed = val::object();
        for (const auto& [name, text] : m_changed) changed.set(FromUtf8(name), text);
        return changed;
    }

private:
    std::u16string& Field(std::string_view control) const {
        const auto found = m_texts.find(control);
        if (found == m_texts.end())
            throw std::invalid_argument("no field named " + std::string(control));
        return found->second;
    }
    mutable std::map<std::string, std::u16string, std::less<>> m_texts;
    std::map<std::string, std::u16string> m_changed;
};

val RunCycleOver(const val& fields) {
    PageFields store(fields);
    val result = val::object();
    val error = val::null();
    try {
        RunCycle(store);
    } catch (const std::exception& e) {
        error = val(FromUtf8(ReportedMessage(e)));
    }
    result.set("changed", store.Changed());
    result.set("error", error);
    return result;
}

val Typed(const std::u16string& name, const std::u16string& typed, double kept,
          bool keypadDecimal) {
    const FieldRules rules = RulesOf(name);
    const Entry entry =
        rules.Typed(typed, static_cast<std::size_t>(kept), NumberSettings, keypadDecimal);
    val result = val::object();
    result.set("text", entry.text);
    result.set("refusals", entry.refusals);
    result.set("refusalText", RefusalTextOf(rules, entry.refusal));
    return result;
}

val Paste(const std::u16string& name, const std::u16string& pasted, double kept, double selected) {
    const FieldRules rules = RulesOf(name);
    const PastePlan plan = rules.Paste(pasted, static_cast<std::size_t>(kept),
                                       static_cast<std::size_t>(selected), NumberSettings);
    val result = val::object();
    result.set("text", plan.text);
    result.set("refusalText", RefusalTextOf(rules, plan.refusal));
    result.set("firstLineOnly", plan.firstLineOnly);
    result.set("ungrouped", plan.ungrouped);
    result.set("withoutUndo", plan.withoutUndo);
    return result;
}

val Step(const std::u16string& name, const std::u16string& text, int steps) {
    const FieldRules rules = RulesOf(name);
    const StepResult step = rules.Step(text, steps, NumberSettings);
    val result = val::object();
    result.set("text", step.refusal ? text : step.text);
    result.set("refusalText", RefusalTextOf(rules, step.refusal));
    return result;
}

bool IsValidChar(const std::u16string& name, double codePoint) {
    // A number that is no code point (a fraction, NaN, out of range) is no character.
    if (!(codePoint >= 0 && codePoint <= 0x10FFFF) || codePoint != std::trunc(codePoint))
        return false;
    return RulesOf(name).IsValidChar(static_cast<char32_t>(codePoint), NumberSettings);
}

std::u16string EnterRefusalText() {
    return FieldRules().RefusalText(Refusal{Refusal::Kind::Enter}, NumberSettings);
}

std::u16string ReportTextOf(const std::u16string& message) {
    return FromUtf8(ReportText(Utf8FromUtf16(message)));
}

double ChangedLength(const std::u16string& before, const std::u16string& after) {
    return static_cast<double>(FieldRules::ChangedLength(before, after));
}

std::string BackendName() {
    return "gmp-wasm";
}

} // namespace

} // namespace uc3842

EMSCRIPTEN_BINDINGS(uc3842_core) {
    using namespace uc3842;
    emscripten::function("setNumberSettings", &SetNumberSettings);
    emscripten::function("formControls", &FormControlsOf);
    emscripten::function("pageCaptions", &PageCaptionsOf);
    emscripten::function("runCycle", &RunCycleOver);
    emscripten::function("typed", &Typed);
    emscripten::function("paste", &Paste);
    emscripten::function("step", &Step);
    emscripten::function("isValidChar", &IsValidChar);
    emscripten::function("enterRefusalText", &EnterRefusalText);
    emscripten::function("changedLength", &ChangedLength);
    emscripten::function("reportText", &ReportTextOf);
    emscripten::function("backendName", &BackendName);
    emscripten::constant("textLimit", static_cast<double>(FieldRules::kTextLimit));
    emscripten::constant("undoLimit", static_cast<double>(FieldRules::kUndoLimit));
    emscripten::constant("undoBudget", static_cast<double>(FieldRules::kUndoBudget));
}

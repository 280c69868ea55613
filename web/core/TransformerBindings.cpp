// The browser edition's transformer design window (embind): its table of fields, what the last
// recalculation left of it beside its fields (page 3's error, the winding space, the notes, each
// input's error), its core and material picks, its drawing of one switching period, and all it
// shows as one text for the desktop-vs-browser differential. Its fields are the form's: the page
// gets each input with inputField(name) and its results from runCycle's `changed`.

#include "cores/ECores.h"
#include "cores/Ferrites.h"
#include "form/FormModel.h"
#include "transformer/TransformerDrawing.h"
#include "transformer/TransformerTable.h"
#include "transformer/TransformerWindow.h"
#include "unicode/Utf8.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

namespace uc3842 {

using emscripten::val;

// Bindings.cpp's.
FormModel& TheFormModel();
TNumberSettings& PageSettings();
val ShownFieldsOf(const std::vector<std::string_view>& names);

namespace {

val Utf16(std::string_view text) {
    return val(utf8::ToUtf16(text));
}

// The window's caption, inputs (control, kind, label, increment) and results (control, label,
// section), in the table's order.
val TransformerFields() {
    val inputs = val::array();
    for (const TransformerInput& t : TransformerTable::inputs) {
        val input = val::object();
        input.set("control", std::string(t.control));
        input.set("kind", t.kind == TransformerInputKind::Number       ? "number"
                          : t.kind == TransformerInputKind::CorePicker ? "core"
                                                                       : "material");
        input.set("label", Utf16(t.label));
        input.set("increment", t.increment);
        inputs.call<void>("push", input);
    }
    val results = val::array();
    for (const TransformerResult& t : TransformerTable::results) {
        val result = val::object();
        result.set("control", std::string(t.control));
        result.set("label", Utf16(t.label));
        result.set("section", Utf16(t.section));
        results.call<void>("push", result);
    }
    val fields = val::object();
    fields.set("caption", Utf16(TransformerTable::kCaption));
    fields.set("inputs", inputs);
    fields.set("results", results);
    return fields;
}

// What the last recalculation left beside the window's fields.
val TransformerState() {
    const TransformerView& view = TheFormModel().Transformer();
    val state = val::object();
    state.set("pageThreeError", view.pageThreeError);
    state.set("statusLine", Utf16(view.statusLine));
    state.set("windingSpace", Utf16(view.windingSpace));
    state.set("materialLine", Utf16(view.materialLine));
    state.set("coreLossNote", Utf16(view.coreLossNote));
    state.set("copperLossNote", Utf16(view.copperLossNote));
    val errors = val::object();
    for (const TransformerInputError& e : view.inputErrors)
        errors.set(std::string(e.control), Utf16(e.message));
    state.set("inputErrors", errors);
    return state;
}

// One switching period at Umin (false) or Umax (true), in logical units of kWidth × kHeight.
val TransformerDrawing(bool highest) {
    const PeriodDrawing drawing = DrawPeriod(
        TheFormModel().Transformer(),
        highest ? TransformerVoltage::Highest : TransformerVoltage::Lowest, PageSettings());
    static constexpr const char* kKinds[] = {"axis", "tick", "primary", "secondary", "flux"};
    static constexpr const char* kAnchors[] = {"start", "middle", "end"};
    val lines = val::array();
    for (const DrawingLine& line : drawing.lines) {
        val points = val::array();
        for (const DrawingPoint& p : line.points) {
            points.call<void>("push", p.x);
            points.call<void>("push", p.y);
        }
        val l = val::object();
        l.set("kind", kKinds[static_cast<int>(line.kind)]);
        l.set("points", points);
        lines.call<void>("push", l);
    }
    val labels = val::array();
    for (const DrawingLabel& label : drawing.labels) {
        val l = val::object();
        l.set("x", label.at.x);
        l.set("y", label.at.y);
        l.set("text", Utf16(label.text));
        l.set("anchor", kAnchors[static_cast<int>(label.anchor)]);
        l.set("caption", label.caption);
        labels.call<void>("push", l);
    }
    val result = val::object();
    result.set("width", PeriodDrawing::kWidth);
    result.set("height", PeriodDrawing::kHeight);
    result.set("drawn", drawing.drawn);
    result.set("description", Utf16(drawing.description));
    result.set("lines", lines);
    result.set("labels", labels);
    return result;
}

// The window's core by its catalogue name: the fields it filled, as runCycle's `changed` gives
// them; null for no such core.
val PickTransformerCore(const std::u16string& name) {
    const ECore* core = FindECore(*utf8::FromUtf16(name, '?'));
    if (!core) return val::null();
    return ShownFieldsOf(TheFormModel().PickTransformerCore(*core, PageSettings()));
}

val PickMaterial(const std::u16string& name) {
    const Ferrite* ferrite = FindFerrite(*utf8::FromUtf16(name, '?'));
    if (!ferrite) return val::null();
    return ShownFieldsOf(TheFormModel().PickMaterial(*ferrite, PageSettings()));
}

val Materials() {
    val names = val::array();
    for (const Ferrite& ferrite : FerriteCatalogue()) names.call<void>("push", Utf16(ferrite.name));
    return names;
}

// All that the window shows (TransformerViewText), for comparing the editions.
std::u16string TransformerText() {
    return utf8::ToUtf16(TransformerViewText(TheFormModel().Transformer()));
}

} // namespace

} // namespace uc3842

EMSCRIPTEN_BINDINGS(uc3842_transformer) {
    using namespace uc3842;
    emscripten::function("transformerFields", &TransformerFields);
    emscripten::function("transformerState", &TransformerState);
    emscripten::function("transformerDrawing", &TransformerDrawing);
    emscripten::function("pickTransformerCore", &PickTransformerCore);
    emscripten::function("pickMaterial", &PickMaterial);
    emscripten::function("materials", &Materials);
    emscripten::function("transformerText", &TransformerText);
}

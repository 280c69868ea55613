// The browser edition's design checks and core pickers (embind): the checks after each
// recalculation; the catalogue's names, the names that a typed text matches, a pick that fills the
// page's core fields (each an undo step of its own field), and the core that a page's design
// still is.

#include "calc/CycleValues.h"
#include "calc/FieldStore.h"
#include "calc/cycle.h"
#include "checks/DesignChecks.h"
#include "cores/CorePick.h"
#include "cores/ECores.h"
#include "field/FieldControl.h"
#include "numtext/Utf8.h"
#include "numtext/numtext.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <string>

namespace uc3842 {

// Bindings.cpp's.
FieldStore& TheFieldStore();
FieldControl* InputControl(std::string_view name);
emscripten::val ShownField(const FieldControl& control);

using emscripten::val;

void RunCycleChecked(FieldStore& fields, val& warnings) {
    CycleValues values;
    const auto check = [&] {
        for (const DesignWarning& warning : WarningsByField(CheckDesign(values)))
            warnings.set(std::string(warning.control), utf8::ToUtf16(warning.message));
    };
    try {
        RunCycle(fields, values);
    } catch (...) {
        check();
        throw;
    }
    check();
}

namespace {

std::array<CorePick, 2>& Picks() {
    static std::array<CorePick, 2> picks{CorePick(0), CorePick(1)};
    return picks;
}

val Names(const std::vector<const ECore*>& cores) {
    val names = val::array();
    for (const ECore* core : cores) names.call<void>("push", utf8::ToUtf16(core->name));
    return names;
}

val CoresMatching(const std::u16string& typed) {
    return Names(ECoresMatching(*utf8::FromUtf16(typed, '?')));
}

// Fills the page's core fields for the core of that name; what it wrote, as runCycle's `changed`
// gives it, or null for no such core or page.
val PickCore(int page, const std::u16string& name) {
    const ECore* core = FindECore(*utf8::FromUtf16(name, '?'));
    if (!core || !HasCorePicker(page)) return val::null();
    val changed = val::object();
    for (const CoreFill& fill :
         Picks()[static_cast<std::size_t>(page)].Pick(*core, NumberSettings)) {
        FieldControl* control = InputControl(fill.control);
        if (!control) continue;
        control->Assign(utf8::ToUtf16(fill.text));
        changed.set(std::string(fill.control), ShownField(*control));
    }
    return changed;
}

// The name of the core that the page's design still is; "" for none.
std::u16string PickedCore(int page) {
    if (!HasCorePicker(page)) return {};
    const ECore* core = Picks()[static_cast<std::size_t>(page)].Current(TheFieldStore());
    return core ? utf8::ToUtf16(core->name) : std::u16string();
}

} // namespace

} // namespace uc3842

EMSCRIPTEN_BINDINGS(uc3842_cores) {
    using namespace uc3842;
    emscripten::function("coresMatching", &CoresMatching);
    emscripten::function("pickCore", &PickCore);
    emscripten::function("pickedCore", &PickedCore);
}

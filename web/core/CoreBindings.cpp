// The browser edition's core pickers (embind): the catalogue's names, the names that a typed text
// matches, the core that Enter picks, a pick that fills the page's core fields (each an undo step
// of its own field), and the core that a page's design still is.

#include "cores/CorePick.h"
#include "cores/ECores.h"
#include "form/FormModel.h"
#include "numtext/numtext.h"
#include "unicode/Utf8.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <string>
#include <vector>

namespace uc3842 {

using emscripten::val;

// Bindings.cpp's.
FormModel& TheFormModel();
TNumberSettings& PageSettings();
val ShownFieldsOf(const std::vector<std::string_view>& names);

namespace {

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
    return ShownFieldsOf(TheFormModel().PickCore(page, *core, PageSettings()));
}

// The name of the core that the page's design still is; "" for none.
std::u16string PickedCore(int page) {
    const ECore* core = TheFormModel().PickedCore(page);
    return core ? utf8::ToUtf16(core->name) : std::u16string();
}

// The core that Enter picks for a typed text (ECoreForEnter); "" for none.
std::u16string CoreForEnter(const std::u16string& typed) {
    const ECore* core = ECoreForEnter(*utf8::FromUtf16(typed, '?'));
    return core ? utf8::ToUtf16(core->name) : std::u16string();
}

} // namespace

} // namespace uc3842

EMSCRIPTEN_BINDINGS(uc3842_cores) {
    using namespace uc3842;
    emscripten::function("coresMatching", &CoresMatching);
    emscripten::function("pickCore", &PickCore);
    emscripten::function("pickedCore", &PickedCore);
    emscripten::function("coreForEnter", &CoreForEnter);
}

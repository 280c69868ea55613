// RunCycle over random field texts: no crash; it writes its results in order and stops at the
// first error, so the results written are always a leading part of the write order; and with the
// flags tested once per page it writes and fails exactly as when checked after every operation.
#include "FuzzSettings.h"
#include "calc/cycle.h"
#include "support/MapFieldStore.h"

#include <cstdlib>
#include <string>

using namespace uc3842;

namespace {

// The cycle's error message, or nothing.
std::string Run(MapFieldStore& store, const TNumberSettings& settings, Evaluation evaluation) {
    SetArithmeticSettings();
    try {
        RunCycle(store, settings, evaluation);
    } catch (const Exception& e) {
        if (e.Message().empty()) abort();
        return e.Message();
    }
    return {};
}

} // namespace

// Input: a separator byte, then "<field index byte><text>" records separated by '\n'; the index
// counts the input fields page by page, each page's in the order of its defaulting pass.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    SetArithmeticSettings();
    const TNumberSettings settings = PickFuzzSettings(data[0]);
    MapFieldStore store;
    for (const auto& r : ResultFields) store.texts[r] = "\x01old";
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (size_t pos = 0; pos < rest.size();) {
        size_t end = rest.find('\n', pos);
        if (end == std::string::npos) end = rest.size();
        if (end > pos) {
            const auto field = static_cast<unsigned char>(rest[pos]) % InputFields.size();
            store.texts[InputFields[field]] = rest.substr(pos + 1, end - pos - 1);
        }
        pos = end + 1;
    }

    MapFieldStore stepByStep = store;
    const std::string error = Run(store, settings, Evaluation::FlagsOncePerPage);
    if (Run(stepByStep, settings, Evaluation::StepByStep) != error) abort();
    if (stepByStep.texts != store.texts) abort();
    const bool failed = !error.empty();
    size_t written = 0;
    while (written < ResultFields.size() && store.Text(ResultFields[written]) != "\x01old")
        ++written;
    for (size_t i = written; i < ResultFields.size(); ++i)
        if (store.Text(ResultFields[i]) != "\x01old") abort();
    if (!failed && written != ResultFields.size()) abort();
    return 0;
}

// ParseFieldNumber on arbitrary bytes: a number or EConvertError naming the whole text, never more.
#include "FuzzSettings.h"
#include "numtext/x87.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace uc3842;

namespace {

bool Parse(const std::string& text, long double& value) {
    try {
        value = ParseFieldNumber(text);
        return true;
    } catch (const EConvertError& e) {
        if (e.Message() != "'" + text + "' is not a valid floating point value") abort();
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    SetArithmeticSettings();
    PickFuzzSettings(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::uint16_t cw = x87::ControlWord();

    long double value = 0;
    const bool ok = Parse(text, value);
    if (x87::ControlWord() != cw) abort();
    if (ok && !std::isfinite(value)) abort();

    // Blanks around a number of digits alone do not change it.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        long double padded = 0;
        if (Parse("  " + text + " ", padded) != ok) abort();
        if (ok && std::memcmp(&padded, &value, 10) != 0) abort();
    }
    return 0;
}

// ParseFieldNumber on arbitrary bytes: a number or EConvertError naming the whole text, never more.
#include "FuzzSettings.h"
#if !defined(UC3842_ARITHMETIC_MPFR)
#include "numtext/x87.h"
#endif

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace uc3842;

namespace {

bool Parse(const std::string& text, const TNumberSettings& settings, Float80& value) {
    try {
        value = ParseFieldNumber(text, settings);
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
    const TNumberSettings settings = PickFuzzSettings(data[0]);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
#if !defined(UC3842_ARITHMETIC_MPFR)
    const std::uint16_t cw = x87::ControlWord();
#endif
    Float80 value;
    const bool ok = Parse(text, settings, value);
#if !defined(UC3842_ARITHMETIC_MPFR)
    if (x87::ControlWord() != cw) abort();
#endif
    if (ok && value.ExponentField() == 0x7FFF) abort();

    // Blanks around a number of digits alone do not change it.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        Float80 padded;
        if (Parse("  " + text + " ", settings, padded) != ok) abort();
        if (ok && padded != value) abort();
    }
    return 0;
}

#pragma once
// Reading and showing numbers in the user's separators, and the arithmetic they run under.

#include "numtext/errors.h"
#include "numtext/extended.h"

#include <string>
#include <string_view>

namespace uc3842 {

// The user's number separators. U'\0' as thousands separator means no grouping.
struct TNumberSettings {
    char32_t DecimalSeparator = U'.';
    char32_t ThousandsSeparator = U',';
};

// Process-wide; read at every use, so a change applies from the next use on.
extern TNumberSettings NumberSettings;

// Fills NumberSettings from the user's LC_NUMERIC locale; defaults where it cannot.
void ReadNumberSettings();

// The number a field text stands for (UTF-8). Throws EConvertError naming the whole text.
// Never raises an arithmetic fault and leaves the FPU settings as it found them.
long double ParseFieldNumber(std::string_view text);

// The text of a result field: at most 16 significant digits, `decimals` (0..2) after the
// decimal separator, grouped by the thousands separator; scientific form past 16 integer digits.
std::string FormatFieldNumber(long double value, int decimals);

} // namespace uc3842

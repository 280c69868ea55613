#pragma once
// Reading and showing numbers in the user's separators, and the arithmetic they run under.

#include "numtext/errors.h"
#include "numtext/extended.h"

#include <optional>
#include <string>
#include <string_view>

namespace uc3842 {

// The user's number separators. U'\0' as thousands separator means no grouping.
struct TNumberSettings {
    char32_t DecimalSeparator = U'.';
    char32_t ThousandsSeparator = U',';
};

// The desktop's, process-wide: its front end passes it to every reading and showing of numbers
// (nothing here reads it behind the caller's back), so a change applies from the next use on.
extern TNumberSettings NumberSettings;

// Fills NumberSettings from the user's LC_NUMERIC locale; defaults where it cannot.
void ReadNumberSettings();

// The number a field text stands for (UTF-8). Throws EConvertError naming the whole text.
// Never raises an arithmetic fault and leaves the flags (and the x87 unit's control word) as it
// found them, on success and on failure; on the x87 unit reads with the precision and rounding in
// force. Takes any
// bytes of any length in linear time and allocates nothing unless it throws. A decimal separator
// of U'\0' (or one that is no Unicode character) matches nothing: a NUL byte in the text is not a
// separator, and only texts without a fraction are numbers then.
Float80 ParseFieldNumber(std::string_view text, const TNumberSettings& settings);

// A text that fits the syntax of a field number, taken apart: the value is
// (integerDigits.fractionDigits) x 10^exponent, negative with the sign. The digits are views into
// the text. None for a text that does not fit. Whether the value lies within the extended range
// is not looked at.
struct FieldNumberParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    int exponent = 0;
};
std::optional<FieldNumberParts> SplitFieldNumber(std::string_view text,
                                                 const TNumberSettings& settings);

// The text of a result field: at most 16 significant digits, `decimals` (0..2; others are taken
// as the nearest of 0..18) after the decimal separator, grouped by the thousands separator;
// scientific form past 16 integer digits. Infinities give "INF" and "-INF", NaNs "NAN"; an
// extended value the arithmetic does not take as an operand (an unnormal: exponent field not zero,
// integer bit clear) shows as "NAN" too. Always rounds to nearest on 64 bits, whatever the x87
// unit's settings, and leaves them and the flags as it found them. A decimal separator of U'\0'
// (or one that is no Unicode character) is shown as "." so that a fraction stays recognisable.
// Texts of up to 15 bytes stay within the string's own buffer (no allocation).
std::string FormatFieldNumber(Float80 value, int decimals, const TNumberSettings& settings);

} // namespace uc3842

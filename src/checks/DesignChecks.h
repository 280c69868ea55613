#pragma once
// The design checks: after a recalculation, whether the design lies where the pages' formulas
// hold. Each check has a rule over the cycle's working values, a field that it concerns (the sign
// stands beside it) and a message that names the quantities and their figures. A page that the
// cycle did not work through to its end (a text that is no number) is not judged: the error
// report speaks for it. Standard C++, for the desktop and the browser edition alike.

#include "calc/CycleValues.h"
#include "numtext/numtext.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

struct DesignWarning {
    std::string_view control; // the field whose sign shows it
    std::string message;      // UTF-8, figures in `settings`' separators
};

// The warnings of a design, page by page; none for a design in range.
std::vector<DesignWarning> CheckDesign(const CycleValues& values, const TNumberSettings& settings);

// Every field that a check can name, page by page: where the front ends place signs.
std::span<const std::string_view> CheckedFields();

// The warnings as one message for each field that has any, in the order of the fields' first
// warnings: several warnings of one field are separate lines.
std::vector<DesignWarning> WarningsByField(const std::vector<DesignWarning>& warnings);

} // namespace uc3842

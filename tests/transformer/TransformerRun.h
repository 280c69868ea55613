#pragma once
// One design through the transformer design window, built once for each arithmetic backend: the
// MPFR build of this unit (and of numtext, calc, cores, checks and transformer under it) lives in
// the namespace uc3842_mpfr, so that a test program holds both.

#include <map>
#include <string>

namespace uc3842::test {

// Page 3's inputs parsed as the cycle parses them and the window computed over `texts` (page 3's
// input fields and the window's, by control name; a window input that is missing has its initial
// text), under the decimal comma and blank grouping: every text the window shows, as
// TransformerViewText gives them, and the drawing's descriptions at Umin and Umax. Only standard
// types, so that both builds declare it alike.
std::string TransformerRunText(const std::map<std::string, std::string>& texts);

} // namespace uc3842::test

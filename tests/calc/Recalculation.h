#pragma once
// One recalculation cycle over given field texts, built once for each arithmetic backend: the
// MPFR build of this unit (and of numtext and calc under it) lives in the namespace uc3842_mpfr,
// so that a test program holds both.

#include <map>
#include <string>

namespace uc3842::test {

// Runs one cycle over `texts` (every input and result field) under the decimal comma and blank
// grouping: `after`, every field's text after it; `error`, the message of the error that ended
// it, or "". Only standard types, so that both builds declare it alike.
void Recalculate(const std::map<std::string, std::string>& texts,
                 std::map<std::string, std::string>& after, std::string& error);

} // namespace uc3842::test

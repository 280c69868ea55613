#pragma once
// The three pages of the calculator, each one step of the recalculation cycle, and what they share.

#include "calc/FieldStore.h"

#include <initializer_list>
#include <string_view>

namespace uc3842 {

// Writes "0" into every field of `controls` whose text is empty; any other text stays.
void DefaultEmptyFields(FieldStore& fields, std::initializer_list<std::string_view> controls);

// Reads a field afresh, parses it and stores it as a working value (rounded to double).
double ReadWorkingValue(const FieldStore& fields, std::string_view control);

void TransformerPowerPage(FieldStore& fields); // "Výkon trafa"
void CoreFluxPage(FieldStore& fields);         // "Sycení jádra"
void FlybackPage(FieldStore& fields);          // "Flyback s UC3842"

} // namespace uc3842

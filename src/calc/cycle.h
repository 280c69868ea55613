#pragma once
// One recalculation cycle over the fields of all three pages.

#include "calc/FieldStore.h"

namespace uc3842 {

// Defaults, reads and computes page 1, 2 and 3 in turn and writes every result field.
// The first error (EConvertError or an EMathError) ends the cycle where it arises and passes out
// unchanged: what was written before it stays, every other field keeps its text.
void RunCycle(FieldStore& fields);

} // namespace uc3842

#pragma once
// The window's fields in memory for the cycle benchmark. Only the interface is visible here: the
// store is defined in its own file, so the compiler cannot inline or devirtualise a read in the
// benchmarks, and every read costs what a read in the cycle costs.

#include "calc/FieldStore.h"

#include <memory>

namespace uc3842::bench {

// The form's initial texts: each input field's initial value, "0" in every result field.
std::unique_ptr<FieldStore> NewMemoryFieldStore();

} // namespace uc3842::bench

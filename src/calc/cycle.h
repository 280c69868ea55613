#pragma once
// One recalculation cycle over the fields of all three pages.

#include "calc/FieldStore.h"
#include "numtext/numtext.h"

#include <span>
#include <string_view>

namespace uc3842 {

struct CycleValues; // calc/CycleValues.h

// How a page's formulas meet the FPU's fault flags. Both give the same texts and the same error.
enum class Evaluation {
    // Flags tested once per page; a page whose flags show a fault is evaluated again step by
    // step. The cycle's way.
    FlagsOncePerPage,
    // Flags tested after every operation: the reference the tests hold the first against.
    StepByStep,
};

// The defaulting pass: writes "0" into every field of `controls` whose text is empty; any other
// text, a blank included, stays. Each page runs it over its inputs (PageTables()) before reading
// them; a design opened runs it over all of them, so that it holds what the next tick would leave.
void DefaultEmptyFields(FieldStore& fields, std::span<const std::string_view> controls);

// Defaults, reads and computes page 1, 2 and 3 in turn and writes every result field, reading and
// showing numbers in `settings`' separators (the caller's: the desktop's process-wide ones, the
// browser page's own). The first error (EConvertError or an EMathError) ends the cycle where it
// arises and passes out unchanged: what was written before it stays, every other field keeps its
// text.
void RunCycle(FieldStore& fields, const TNumberSettings& settings,
              Evaluation evaluation = Evaluation::FlagsOncePerPage);
// The same, keeping in `values` the working values of every page that it worked through to its
// end, also when an error ends it on a later page.
void RunCycle(FieldStore& fields, const TNumberSettings& settings, CycleValues& values,
              Evaluation evaluation = Evaluation::FlagsOncePerPage);

} // namespace uc3842

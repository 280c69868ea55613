/*
 * Turns empty control texts into "0" and runs the three pages in order on one store, each seeing
 * what the earlier ones left there.
 */
#include "calc/cycle.h"

#include "calc/pages.h"

namespace uc3842 {

void DefaultEmptyFields(FieldStore& fields, std::span<const std::string_view> controls) {
    for (std::string_view control : controls)
        if (fields.Text(control).empty()) fields.SetText(control, "0");
}

void RunCycle(FieldStore& fields, Evaluation evaluation) {
    TransformerPowerPage(fields, evaluation);
    CoreFluxPage(fields, evaluation);
    FlybackPage(fields, evaluation);
}

} // namespace uc3842

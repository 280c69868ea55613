/*
 * Works the pages in order, each filling its own slot of values cleared first, so a page that
 * throws leaves its slot and the later ones empty.
 */
#include "calc/cycle.h"
#include "calc/CycleValues.h"

#include "calc/pages.h"

namespace uc3842 {

void DefaultEmptyFields(FieldStore& fields, std::span<const std::string_view> controls) {
    for (std::string_view control : controls)
        if (fields.Text(control).empty()) fields.SetText(control, "0");
}

void RunCycle(FieldStore& fields, const TNumberSettings& settings, Evaluation evaluation) {
    CycleValues values;
    RunCycle(fields, settings, values, evaluation);
}

void RunCycle(FieldStore& fields, const TNumberSettings& settings, CycleValues& values,
              Evaluation evaluation) {
    values = {};
    TransformerPowerPage(fields, settings, evaluation, values.power);
    // Read after page 1, whose defaulting pass has turned an empty volume into "0"; earlier, the
    // empty text would count as a volume in use.
    values.volumeUsed = TransformerPowerTable::VolumeUsed(
        fields.Text(ControlOf<TransformerPowerTable>(&TransformerPowerTable::Inputs::V)));
    CoreFluxPage(fields, settings, evaluation, values.flux);
    FlybackPage(fields, settings, evaluation, values.flyback);
}

} // namespace uc3842

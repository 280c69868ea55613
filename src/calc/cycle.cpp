#include "calc/cycle.h"
#include "calc/CycleValues.h"

#include "calc/pages.h"

namespace uc3842 {

void DefaultEmptyFields(FieldStore& fields, std::span<const std::string_view> controls) {
    for (std::string_view control : controls)
        if (fields.Text(control).empty()) fields.SetText(control, "0");
}

void RunCycle(FieldStore& fields, Evaluation evaluation) {
    CycleValues values;
    RunCycle(fields, values, evaluation);
}

void RunCycle(FieldStore& fields, CycleValues& values, Evaluation evaluation) {
    values = {};
    TransformerPowerPage(fields, evaluation, values.power);
    values.volumeUsed = TransformerPowerTable::VolumeUsed(
        fields.Text(ControlOf<TransformerPowerTable>(&TransformerPowerTable::Inputs::V)));
    CoreFluxPage(fields, evaluation, values.flux);
    FlybackPage(fields, evaluation, values.flyback);
}

} // namespace uc3842

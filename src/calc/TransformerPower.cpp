// Largest power of a ferrite E core at 0.2 T, from its volume or from its five dimensions.
#include "calc/pages.h"
#include "numtext/numtext.h"

namespace uc3842 {

namespace {

// The frequency factor 2 ln(f + 14) - 6: zero near 6.09 kHz, negative below.
Extended FrequencyFactor(double f) {
    return Ln(Extended(f) + 14) * 2 - 6;
}

} // namespace

void TransformerPowerPage(FieldStore& fields) {
    DefaultEmptyFields(fields, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit7", "Edit8"});
    const double V = ReadWorkingValue(fields, "Edit8");
    const double A = ReadWorkingValue(fields, "Edit1");
    const double B = ReadWorkingValue(fields, "Edit2");
    const double C = ReadWorkingValue(fields, "Edit3");
    const double D = ReadWorkingValue(fields, "Edit4");
    const double F = ReadWorkingValue(fields, "Edit5");
    const double f = ReadWorkingValue(fields, "Edit7");

    // The factor is computed afresh for each power, before the power's own terms.
    Extended g = FrequencyFactor(f);
    const double Pv = StoreDouble(g * (Extended(V) / 170));
    g = FrequencyFactor(f);
    const Extended core = (Extended(A) * B - Extended(F) * D) * 2 * C / 170;
    const double Pd = StoreDouble(g * core);

    // The volume is used unless its field holds exactly "0"; the text decides, not the number.
    if (fields.Text("Edit8") == "0" && Pd < 0)
        fields.SetText("Edit9", "Špatné rozměry");
    else if (fields.Text("Edit8") == "0")
        fields.SetText("Edit9", FormatFieldNumber(Pd, 1));
    else
        fields.SetText("Edit9", FormatFieldNumber(Pv, 1));
}

} // namespace uc3842

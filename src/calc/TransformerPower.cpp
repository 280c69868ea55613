// Largest power of a ferrite E core at 0.2 T, from its volume or from its five dimensions.
#include "calc/pages.h"

namespace uc3842 {

namespace {

struct TransformerPower {
    struct Inputs {
        double V, A, B, C, D, F, f; // mm^3, mm (five dimensions), kHz
    };

    template <class Number> static Inputs Read(const FieldStore& fields) {
        // Braces evaluate in order: the order of the parse pass.
        return {
            ReadWorkingValue<Number>(fields, "Edit8"), ReadWorkingValue<Number>(fields, "Edit1"),
            ReadWorkingValue<Number>(fields, "Edit2"), ReadWorkingValue<Number>(fields, "Edit3"),
            ReadWorkingValue<Number>(fields, "Edit4"), ReadWorkingValue<Number>(fields, "Edit5"),
            ReadWorkingValue<Number>(fields, "Edit7")};
    }

    // The frequency factor 2 ln(f + 14) - 6: zero near 6.09 kHz, negative below.
    template <class Number> static Number FrequencyFactor(double f) {
        return Ln(Number(f) + 14) * 2 - 6;
    }

    template <class Number> static void Compute(const Inputs& in, PageResults& out) {
        // The factor is computed afresh for each power, before the power's own terms.
        Number g = FrequencyFactor<Number>(in.f);
        const double Pv = StoreDouble(g * (Number(in.V) / 170));
        g = FrequencyFactor<Number>(in.f);
        const Number core = (Number(in.A) * in.B - Number(in.F) * in.D) * 2 * in.C / 170;
        const double Pd = StoreDouble(g * core);

        // The volume is used unless its field holds exactly "0"; the text decides, not the number.
        const FieldStore& fields = out.Fields();
        if (fields.Text("Edit8") == "0" && Pd < 0)
            out.Text("Edit9", "Špatné rozměry");
        else if (fields.Text("Edit8") == "0")
            out.Number("Edit9", Pd, 1);
        else
            out.Number("Edit9", Pv, 1);
    }
};

} // namespace

void TransformerPowerPage(FieldStore& fields, Evaluation evaluation) {
    DefaultEmptyFields(fields, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit7", "Edit8"});
    EvaluatePage<TransformerPower>(fields, evaluation);
}

} // namespace uc3842

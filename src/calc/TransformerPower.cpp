// Largest power of a ferrite E core at 0.2 T, from its volume or from its five dimensions.
#include "calc/pages.h"

namespace uc3842 {

namespace {

struct TransformerPower {
    using Table = TransformerPowerTable;

    // The frequency factor 2 ln(f + 14) - 6: zero near 6.09 kHz, negative below.
    template <class Number> static Number FrequencyFactor(double f) {
        return Ln(Number(f) + 14) * 2 - 6;
    }

    template <class Number> static void Compute(const Table::Inputs& in, PageResults& out) {
        // The factor is computed afresh for each power, before the power's own terms.
        Number g = FrequencyFactor<Number>(in.f);
        const double Pv = StoreDouble(g * (Number(in.V) / 170));
        g = FrequencyFactor<Number>(in.f);
        const Number core = (Number(in.A) * in.B - Number(in.F) * in.D) * 2 * in.C / 170;
        const double Pd = StoreDouble(g * core);

        // The volume is used unless its field holds exactly "0"; the text decides, not the number.
        constexpr std::string_view volume = ControlOf<Table>(&Table::Inputs::V);
        const FieldStore& fields = out.Fields();
        if (fields.Text(volume) == "0" && Pd < 0)
            out.Text(Table::P, "Špatné rozměry");
        else if (fields.Text(volume) == "0")
            out.Value(Table::P, Pd);
        else
            out.Value(Table::P, Pv);
    }
};

} // namespace

void TransformerPowerPage(FieldStore& fields, Evaluation evaluation) {
    EvaluatePage<TransformerPower>(fields, evaluation);
}

} // namespace uc3842

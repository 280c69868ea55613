// Largest power of a ferrite E core at 0.2 T, from its volume or from its five dimensions.
#include "calc/TransformerPower.h"
#include "calc/pages.h"

namespace uc3842 {

namespace {

struct TransformerPower {
    using Table = TransformerPowerTable;

    template <class Number> static void Compute(const Table::Inputs& in, PageResults& out) {
        // The factor is computed afresh for each power, before the power's own terms.
        Number g = FrequencyFactor<Number>(in.f);
        const double Pv = StoreDouble(g * (Number(in.V) / 170));
        g = FrequencyFactor<Number>(in.f);
        const Number core = (Number(in.A) * in.B - Number(in.F) * in.D) * 2 * in.C / 170;
        const double Pd = StoreDouble(g * core);

        constexpr std::string_view volume = ControlOf<Table>(&Table::Inputs::V);
        const bool volumeUsed = Table::VolumeUsed(out.Fields().Text(volume));
        if (!volumeUsed && Pd < 0)
            out.Text(Table::P, "Špatné rozměry", Pd);
        else if (!volumeUsed)
            out.Value(Table::P, Pd);
        else
            out.Value(Table::P, Pv);
    }
};

} // namespace

void TransformerPowerPage(FieldStore& fields, const TNumberSettings& settings,
                          Evaluation evaluation,
                          std::optional<PageValues<TransformerPowerTable>>& values) {
    EvaluatePage<TransformerPower>(fields, settings, evaluation, values);
}

} // namespace uc3842

// Largest primary current, inductance and power of a wound core, and an indicative largest flux
// density of common ferrites at the operating frequency.
#include "calc/pages.h"

namespace uc3842 {

namespace {

struct CoreFlux {
    using Table = CoreFluxTable;

    template <class Number> static void Compute(const Table::Inputs& in, PageResults& out) {
        // The small addends keep zero inputs from dividing by zero.
        const double Imax =
            StoreDouble(Number(in.Bs) / 1000 * in.l / (Number(in.N) * in.mu + 1e-11L) * 1000);
        const double L = StoreDouble(Number(in.mu) * in.Ae * 4 * 3.14L / 10 / (1e-18L + in.l) *
                                     in.N * in.N / 1000);
        const Number a = Exp(Number(in.f) / -17) * 0.7L + 0.03L;
        const Number b = Exp(Number(in.f) / -185) * 0.18L;
        const double Bmax = StoreDouble((b + a) * 0.55L);
        const double Pmax = StoreDouble(Number(in.f) * L / 1000 / 2 * Imax * Imax);

        // Written only once all four are known.
        out.Value(Table::Imax, Imax);
        out.Value(Table::Bmax, Bmax);
        out.Value(Table::L, L);
        out.Value(Table::Pmax, Pmax);
    }
};

} // namespace

void CoreFluxPage(FieldStore& fields, const TNumberSettings& settings, Evaluation evaluation,
                  std::optional<PageValues<CoreFluxTable>>& values) {
    EvaluatePage<CoreFlux>(fields, settings, evaluation, values);
}

} // namespace uc3842

// Largest primary current, inductance and power of a wound core, and an indicative largest flux
// density of common ferrites at the operating frequency.
#include "calc/pages.h"

namespace uc3842 {

namespace {

struct CoreFlux {
    struct Inputs {
        double Bs, Ae, N, mu, l, f; // mT, mm^2, turns, permeability, mm, kHz
    };

    template <class Number> static Inputs Read(const FieldStore& fields) {
        // Braces evaluate in order: the order of the parse pass.
        return {ReadWorkingValue<Number>(fields, "Edit6"),
                ReadWorkingValue<Number>(fields, "SpinEdit12"),
                ReadWorkingValue<Number>(fields, "Edit12"),
                ReadWorkingValue<Number>(fields, "Edit13"),
                ReadWorkingValue<Number>(fields, "Edit11"),
                ReadWorkingValue<Number>(fields, "SpinEdit7")};
    }

    template <class Number> static void Compute(const Inputs& in, PageResults& out) {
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
        out.Number("Edit14", Imax, 2);
        out.Number("Edit10", Bmax, 2);
        out.Number("Edit18", L, 1);
        out.Number("Edit24", Pmax, 1);
    }
};

} // namespace

void CoreFluxPage(FieldStore& fields, Evaluation evaluation) {
    DefaultEmptyFields(fields, {"Edit6", "Edit11", "Edit12", "Edit13", "SpinEdit7", "SpinEdit12"});
    EvaluatePage<CoreFlux>(fields, evaluation);
}

} // namespace uc3842

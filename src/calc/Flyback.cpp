// Flyback converter around the UC3842: transformer limits, peak currents, voltage stresses and R2.
#include "calc/pages.h"

namespace uc3842 {

namespace {

struct Flyback {
    using Table = FlybackTable;

    // Each result is written before the next one is computed.
    template <class Number> static void Compute(const Table::Inputs& in, PageResults& out) {
        const auto [Umin, Umax, U1, U3, Io, f, Lp, n, Ua, Ud] = in;
        // Every divisor carries a small addend so zero inputs give zero or huge results, not
        // faults.
        const Number k = (Number(U3) + Ud) * n / (1e-7L + Number(Umax)) + 1;
        const double Lmax =
            StoreDouble(Number(n) * n * (Number(U3) + Ud) / (k * k * 2 * Io * f + 1e-6L) * 1000);
        out.Value(Table::Lmax, Lmax);

        const double nmax = StoreDouble(Number(Umin) / (Number(U3) + Ud + 1e-15L));
        out.Value(Table::nmax, nmax);

        const double na = StoreDouble(Number(Ua) / (0.001L + Number(U3)));
        out.Value(Table::na, na);

        const double Ip =
            StoreDouble(Sqrt((Number(U3) + Ud) * 2 * Io / (Number(f) * 1000 + 1e-13L) /
                             (Number(Lp) / 1000000 + 1e-9L)));
        out.Value(Table::Ip, Ip);

        const double Is = StoreDouble(Number(Ip) * n);
        out.Value(Table::Is, Is);

        const double Udm = StoreDouble(Number(Umax) / (1e-17L + Number(n)) + U3);
        out.Value(Table::Udm, Udm);

        const double Utm = StoreDouble((Number(U3) + Ud) * n + Umax);
        out.Value(Table::Utm, Utm);

        // R2 drops 1 V at the peak primary current; above 100 kOhm it is shown as 0.
        const double R = StoreDouble(1 / (1e-11L + Number(Ip)));
        out.Value(Table::R2, R > 100000 ? 0.0 : R);
    }
};

} // namespace

void FlybackPage(FieldStore& fields, const TNumberSettings& settings, Evaluation evaluation,
                 std::optional<PageValues<FlybackTable>>& values) {
    EvaluatePage<Flyback>(fields, settings, evaluation, values);
}

} // namespace uc3842

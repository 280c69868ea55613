// Flyback converter around the UC3842: transformer limits, peak currents, voltage stresses and R2.
#include "calc/pages.h"

namespace uc3842 {

namespace {

struct Flyback {
    struct Inputs {
        double Umin, Umax, U3, Io, f, Lp, n, Ua, Ud; // V, V, V, A, kHz, uH, N1/N3, V, V
    };

    template <class Number> static Inputs Read(const FieldStore& fields) {
        const double Umin = ReadWorkingValue<Number>(fields, "SpinEdit1");
        const double Umax = ReadWorkingValue<Number>(fields, "SpinEdit2");
        ReadWorkingValue<Number>(fields, "SpinEdit3"); // U1 must be a number; no result uses it
        const double U3 = ReadWorkingValue<Number>(fields, "SpinEdit4");
        const double Io = ReadWorkingValue<Number>(fields, "SpinEdit5");
        const double f = ReadWorkingValue<Number>(fields, "SpinEdit9");
        const double Lp = ReadWorkingValue<Number>(fields, "SpinEdit11");
        const double n = ReadWorkingValue<Number>(fields, "SpinEdit10");
        const double Ua = ReadWorkingValue<Number>(fields, "SpinEdit6");
        const double Ud = StoreDouble(Number(ParseFieldNumber(fields.Text("SpinEdit8"))) *
                                      Number(0.001L)); // mV to V
        return {Umin, Umax, U3, Io, f, Lp, n, Ua, Ud};
    }

    // Each result is written before the next one is computed.
    template <class Number> static void Compute(const Inputs& in, PageResults& out) {
        const auto [Umin, Umax, U3, Io, f, Lp, n, Ua, Ud] = in;
        // Every divisor carries a small addend so zero inputs give zero or huge results, not
        // faults.
        const Number k = (Number(U3) + Ud) * n / (1e-7L + Number(Umax)) + 1;
        const double Lmax =
            StoreDouble(Number(n) * n * (Number(U3) + Ud) / (k * k * 2 * Io * f + 1e-6L) * 1000);
        out.Number("Edit15", Lmax, 0);

        const double nmax = StoreDouble(Number(Umin) / (Number(U3) + Ud + 1e-15L));
        out.Number("Edit16", nmax, 2);

        const double na = StoreDouble(Number(Ua) / (0.001L + Number(U3)));
        out.Number("Edit17", na, 2);

        const double Ip =
            StoreDouble(Sqrt((Number(U3) + Ud) * 2 * Io / (Number(f) * 1000 + 1e-13L) /
                             (Number(Lp) / 1000000 + 1e-9L)));
        out.Number("Edit21", Ip, 2);

        const double Is = StoreDouble(Number(Ip) * n);
        out.Number("Edit20", Is, 2);

        const double Udm = StoreDouble(Number(Umax) / (1e-17L + Number(n)) + U3);
        out.Number("Edit19", Udm, 0);

        const double Utm = StoreDouble((Number(U3) + Ud) * n + Umax);
        out.Number("Edit23", Utm, 0);

        // R2 drops 1 V at the peak primary current; above 100 kOhm it is shown as 0.
        const double R = StoreDouble(1 / (1e-11L + Number(Ip)));
        out.Number("Edit22", R > 100000 ? 0.0 : R, 2);
    }
};

} // namespace

void FlybackPage(FieldStore& fields, Evaluation evaluation) {
    DefaultEmptyFields(fields, {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4", "SpinEdit5",
                                "SpinEdit6", "SpinEdit8", "SpinEdit9", "SpinEdit10", "SpinEdit11"});
    EvaluatePage<Flyback>(fields, evaluation);
}

} // namespace uc3842

// Flyback converter around the UC3842: transformer limits, peak currents, voltage stresses and R2.
#include "calc/pages.h"
#include "numtext/numtext.h"

namespace uc3842 {

void FlybackPage(FieldStore& fields) {
    DefaultEmptyFields(fields, {"SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4", "SpinEdit5",
                                "SpinEdit6", "SpinEdit8", "SpinEdit9", "SpinEdit10", "SpinEdit11"});
    const double Umin = ReadWorkingValue(fields, "SpinEdit1");
    const double Umax = ReadWorkingValue(fields, "SpinEdit2");
    ReadWorkingValue(fields, "SpinEdit3"); // U1 must be a number, but no result depends on it
    const double U3 = ReadWorkingValue(fields, "SpinEdit4");
    const double Io = ReadWorkingValue(fields, "SpinEdit5");
    const double f = ReadWorkingValue(fields, "SpinEdit9");   // kHz
    const double Lp = ReadWorkingValue(fields, "SpinEdit11"); // uH
    const double n = ReadWorkingValue(fields, "SpinEdit10");  // N1/N3
    const double Ua = ReadWorkingValue(fields, "SpinEdit6");
    const double Ud =
        StoreDouble(ParseFieldNumber(fields.Text("SpinEdit8")) * Extended(0.001L)); // mV to V

    // Every divisor carries a small addend so zero inputs give zero or huge results, not faults.
    const Extended k = (Extended(U3) + Ud) * n / (1e-7L + Extended(Umax)) + 1;
    const double Lmax =
        StoreDouble(Extended(n) * n * (Extended(U3) + Ud) / (k * k * 2 * Io * f + 1e-6L) * 1000);
    fields.SetText("Edit15", FormatFieldNumber(Lmax, 0));

    const double nmax = StoreDouble(Extended(Umin) / (Extended(U3) + Ud + 1e-15L));
    fields.SetText("Edit16", FormatFieldNumber(nmax, 2));

    const double na = StoreDouble(Extended(Ua) / (0.001L + Extended(U3)));
    fields.SetText("Edit17", FormatFieldNumber(na, 2));

    const double Ip =
        StoreDouble(Sqrt((Extended(U3) + Ud) * 2 * Io / (Extended(f) * 1000 + 1e-13L) /
                         (Extended(Lp) / 1000000 + 1e-9L)));
    fields.SetText("Edit21", FormatFieldNumber(Ip, 2));

    const double Is = StoreDouble(Extended(Ip) * n);
    fields.SetText("Edit20", FormatFieldNumber(Is, 2));

    const double Udm = StoreDouble(Extended(Umax) / (1e-17L + Extended(n)) + U3);
    fields.SetText("Edit19", FormatFieldNumber(Udm, 0));

    const double Utm = StoreDouble((Extended(U3) + Ud) * n + Umax);
    fields.SetText("Edit23", FormatFieldNumber(Utm, 0));

    // R2 drops 1 V at the peak primary current; above 100 kOhm it is shown as 0.
    const double R = StoreDouble(1 / (1e-11L + Extended(Ip)));
    const double R2 = R > 100000 ? 0.0 : R;
    fields.SetText("Edit22", FormatFieldNumber(R2, 2));
}

} // namespace uc3842

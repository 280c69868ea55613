// Largest primary current, inductance and power of a wound core, and an indicative largest flux
// density of common ferrites at the operating frequency.
#include "calc/pages.h"
#include "numtext/numtext.h"

namespace uc3842 {

void CoreFluxPage(FieldStore& fields) {
    DefaultEmptyFields(fields, {"Edit6", "Edit11", "Edit12", "Edit13", "SpinEdit7", "SpinEdit12"});
    const double Bs = ReadWorkingValue(fields, "Edit6");      // mT
    const double Ae = ReadWorkingValue(fields, "SpinEdit12"); // mm^2
    const double N = ReadWorkingValue(fields, "Edit12");
    const double mu = ReadWorkingValue(fields, "Edit13");
    const double l = ReadWorkingValue(fields, "Edit11");    // mm
    const double f = ReadWorkingValue(fields, "SpinEdit7"); // kHz

    // The small addends keep zero inputs from dividing by zero.
    const double Imax = StoreDouble(Extended(Bs) / 1000 * l / (Extended(N) * mu + 1e-11L) * 1000);
    const double L = StoreDouble(Extended(mu) * Ae * 4 * 3.14L / 10 / (1e-18L + l) * N * N / 1000);
    const Extended a = Exp(Extended(f) / -17) * 0.7L + 0.03L;
    const Extended b = Exp(Extended(f) / -185) * 0.18L;
    const double Bmax = StoreDouble((b + a) * 0.55L);
    const double Pmax = StoreDouble(Extended(f) * L / 1000 / 2 * Imax * Imax);

    // Written only once all four are known.
    fields.SetText("Edit14", FormatFieldNumber(Imax, 2));
    fields.SetText("Edit10", FormatFieldNumber(Bmax, 2));
    fields.SetText("Edit18", FormatFieldNumber(L, 1));
    fields.SetText("Edit24", FormatFieldNumber(Pmax, 1));
}

} // namespace uc3842

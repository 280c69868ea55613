#include "checks/DesignChecks.h"

#include "calc/FlybackBoundary.h"
#include "calc/TransformerPower.h"
#include "checks/MessageFigures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace uc3842 {

namespace {

// The lowest frequency at which page 1's frequency factor 2 ln(f + 14) - 6 is positive, e^3 - 14,
// as the message gives it.
constexpr double kLowestFrequency = 6.09;
// The flux density near saturation of common power ferrites at 100 degrees C, mT.
constexpr double kPowerFerriteSaturation = 350;

using Figures = MessageFigures;

void CheckTransformerPower(const PageValues<TransformerPowerTable>& page, bool volumeUsed,
                           const Figures& figure, std::vector<DesignWarning>& out) {
    using Table = TransformerPowerTable;
    const auto& in = page.inputs;
    if (volumeUsed) {
        if (!(in.V > 0))
            out.push_back(
                {Table::P.control, "Objem feritu " + figure(in.V) +
                                       " mm³ není kladný: jádro s ním nepřenese žádný výkon"});
    } else {
        // Each dimension a length, the windows inside the core.
        static constexpr std::pair<char, double Table::Inputs::*> kDimensions[] = {
            {'A', &Table::Inputs::A},
            {'B', &Table::Inputs::B},
            {'C', &Table::Inputs::C},
            {'D', &Table::Inputs::D},
            {'F', &Table::Inputs::F}};
        for (const auto& [letter, value] : kDimensions)
            if (!(in.*value > 0))
                out.push_back({ControlOf<Table>(value),
                               std::string("Rozměr ") + letter + " " + figure(in.*value) +
                                   " mm není kladný: jádro E s ním nelze sestavit"});
        if (in.B > 0 && in.D > 0 && in.D >= in.B) {
            const auto [d, b] = figure.Pair(in.D, in.B);
            out.push_back({ControlOf<Table>(&Table::Inputs::D),
                           "Výška okna D " + d + " mm není menší než výška jádra B " + b +
                               " mm: okno musí ležet uvnitř jádra"});
        }
        if (in.A > 0 && in.F > 0 && 2 * in.F >= in.A) {
            const auto [f2, a] = figure.Pair(2 * in.F, in.A);
            out.push_back({ControlOf<Table>(&Table::Inputs::F),
                           "Dvě okna 2 × F = " + f2 + " mm nejsou užší než šířka jádra A " + a +
                               " mm: na sloupky jádra nezbývá místo"});
        }
    }
    // The factor as the page computes it; a frequency of -14 kHz or lower has none.
    const bool positive = in.f > -14 && StoreDouble(FrequencyFactor<UncheckedExtended>(in.f)) > 0;
    if (!positive)
        out.push_back({ControlOf<Table>(&Table::Inputs::f),
                       "Při frekvenci " + figure(in.f) +
                           " kHz není činitel 2 ln(f + 14) − 6 kladný (kladný je až nad " +
                           figure(kLowestFrequency, 2) + " kHz): odhad výkonu neplatí"});
}

void CheckCoreFlux(const PageValues<CoreFluxTable>& page, const Figures& figure,
                   std::vector<DesignWarning>& out) {
    using Table = CoreFluxTable;
    const auto& in = page.inputs;
    const double Bmax = page.Result(Table::Bmax);
    // Above a power ferrite's saturation the core saturates; the page's Bmax(f) below it is a
    // limit of the core loss, which reaches up to 0.50 T at low frequencies.
    if (in.Bs > kPowerFerriteSaturation) {
        const auto [bs, saturation] = figure.Pair(in.Bs, kPowerFerriteSaturation);
        out.push_back({ControlOf<Table>(&Table::Inputs::Bs),
                       "Sycení " + bs + " mT je nad " + saturation +
                           " mT, typickým sycením výkonových feritů při 100 °C: jádro se přesytí"});
    } else if (in.Bs / 1000 > Bmax) {
        const auto [bs, bmax] = figure.Pair(in.Bs, Bmax * 1000, 0, false);
        out.push_back({ControlOf<Table>(&Table::Inputs::Bs),
                       "Sycení " + bs + " mT (orientační max. sycení " + bmax + " mT při " +
                           figure(in.f) +
                           " kHz) je nad orientační mezí sycení pro tuto frekvenci: ztráty v "
                           "jádře porostou"});
    }
}

// Page 3's boundary inductance at Umin in uH, as the design window computes it with an efficiency
// of 100 %; infinite where the page's inputs give none (no positive voltage, current, frequency or
// ratio), so that no Lp reaches it.
double BoundaryAtLowestVoltage(const FlybackTable::Inputs& in) {
    using Number = UncheckedExtended;
    constexpr double kNone = std::numeric_limits<double>::infinity();
    if (!(in.Umin > 0 && in.U3 + in.Ud > 0 && in.Io > 0 && in.f > 0 && in.n > 0)) return kNone;
    ClearFaultFlags();
    const double Pin = StoreDouble((Number(in.U3) + in.Ud) * in.Io);
    const double Ur = StoreDouble(Number(in.n) * (Number(in.U3) + in.Ud));
    const double f = StoreDouble(Number(in.f) * 1000);
    const double Db = BoundaryDuty<Number>(in.Umin, Ur);
    const double Lb =
        StoreDouble(Number(BoundaryInductance<Number>(in.Umin, Db, Pin, f)) * 1000000);
    const bool faulted = FaultFlagged();
    ClearFaultFlags();
    return faulted ? kNone : Lb;
}

void CheckFlyback(const PageValues<FlybackTable>& page, const Figures& figure,
                  std::vector<DesignWarning>& out) {
    using Table = FlybackTable;
    const auto& in = page.inputs;
    if (in.Umin > in.Umax) {
        const auto [umin, umax] = figure.Pair(in.Umin, in.Umax);
        out.push_back({ControlOf<Table>(&Table::Inputs::Umin),
                       "Minimální vstupní napětí " + umin + " V je nad maximálním " + umax +
                           " V: rozsah vstupního napětí je obrácený"});
    }
    const double Lmax = page.Result(Table::Lmax);
    if (in.Lp > Lmax) {
        const auto [lp, lmax] = figure.Pair(in.Lp, Lmax, 0, false);
        out.push_back({ControlOf<Table>(&Table::Inputs::Lp),
                       "Lp " + lp + " µH je nad Lmax " + lmax +
                           " µH: měnič poběží v nepřerušovaném režimu a vzorec pro špičkový "
                           "proud neplatí"});
    }
    // The boundary at the lowest input voltage, where the converter leaves discontinuous
    // conduction first, with all of the input power passed on (efficiency 100 %).
    if (const double Lb = BoundaryAtLowestVoltage(in); in.Lp >= Lb) {
        const auto [lp, lb] = figure.Pair(in.Lp, Lb, 0, false);
        out.push_back({ControlOf<Table>(&Table::Inputs::Lp),
                       "Lp " + lp + " µH není pod hranicí " + lb + " µH při Umin " +
                           figure(in.Umin) +
                           " V (s účinností 100 %): spojitý proud při nejnižším napětí, špičkový "
                           "proud bude vyšší, než stránka ukazuje"});
    }
    const double nmax = page.Result(Table::nmax);
    if (in.n > nmax) {
        const auto [n, most] = figure.Pair(in.n, nmax, 2, false);
        out.push_back({ControlOf<Table>(&Table::Inputs::n),
                       "N1/N3 " + n + " je nad N1/N3 max. " + most +
                           ": odražené napětí převýší minimální vstupní napětí, střída bude nad "
                           "50 % a UC3842 ji zvládne jen s kompenzací sklonu"});
    }
}

constexpr std::string_view kCheckedFields[] = {
    // Page 1: the dimensions, the frequency and the power (for the volume).
    ControlOf<TransformerPowerTable>(&TransformerPowerTable::Inputs::A),
    ControlOf<TransformerPowerTable>(&TransformerPowerTable::Inputs::B),
    ControlOf<TransformerPowerTable>(&TransformerPowerTable::Inputs::C),
    ControlOf<TransformerPowerTable>(&TransformerPowerTable::Inputs::D),
    ControlOf<TransformerPowerTable>(&TransformerPowerTable::Inputs::F),
    ControlOf<TransformerPowerTable>(&TransformerPowerTable::Inputs::f),
    TransformerPowerTable::P.control,
    // Page 2: the flux density.
    ControlOf<CoreFluxTable>(&CoreFluxTable::Inputs::Bs),
    // Page 3: the lowest input voltage, the primary inductance and the turns ratio.
    ControlOf<FlybackTable>(&FlybackTable::Inputs::Umin),
    ControlOf<FlybackTable>(&FlybackTable::Inputs::Lp),
    ControlOf<FlybackTable>(&FlybackTable::Inputs::n),
};

} // namespace

std::span<const std::string_view> CheckedFields() {
    return kCheckedFields;
}

std::vector<DesignWarning> CheckDesign(const CycleValues& values, const TNumberSettings& settings) {
    std::vector<DesignWarning> warnings;
    const Figures figure(settings);
    if (values.power) CheckTransformerPower(*values.power, values.volumeUsed, figure, warnings);
    if (values.flux) CheckCoreFlux(*values.flux, figure, warnings);
    if (values.flyback) CheckFlyback(*values.flyback, figure, warnings);
    return warnings;
}

std::vector<DesignWarning> WarningsByField(const std::vector<DesignWarning>& warnings) {
    std::vector<DesignWarning> byField;
    for (const DesignWarning& warning : warnings) {
        auto same = std::find_if(byField.begin(), byField.end(), [&](const DesignWarning& w) {
            return w.control == warning.control;
        });
        if (same == byField.end())
            byField.push_back(warning);
        else
            same->message += "\n" + warning.message;
    }
    return byField;
}

} // namespace uc3842

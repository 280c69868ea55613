#pragma once
// The figures of the transformer design window, written once over the arithmetic (Number:
// UncheckedExtended in the window, whose flags are tested once a figure; Extended checks every
// operation), operation by operation in the order the window's formulas are written, left to
// right within a line. Inside, the units are SI: f in Hz from kHz, Lp in H from uH, Ae in m^2
// from mm^2, Ud in V as page 3 stores it. Every figure is a working value stored as a double
// (Quantity.h): a figure whose inputs lack a value, or lie where its formula has none, says why
// instead; nothing throws.
//
// 1. Output side: Po = (U3 + Ud) Io, Pin = Po / (eta/100), Ur = n (U3 + Ud).
// 2. At U = Umin and U = Umax: Db = Ur / (Ur + U), Lb = (U Db)^2 / (2 Pin f). Lp < Lb:
//    discontinuous, Ipk = sqrt(2 Pin / (Lp f)), D = Ipk Lp f / U, Imin = 0, D2 = Ipk Lp f / Ur;
//    else continuous, D = Db, dI = U D / (Lp f), Ipk = Pin / (U D) + dI / 2, Imin = Ipk - dI,
//    D2 = 1 - D. Iprms = sqrt(D (Ipk^2 + Ipk Imin + Imin^2) / 3); Ispk = n Ipk, Ismin = n Imin,
//    Isrms = sqrt(D2 (Ispk^2 + Ispk Ismin + Ismin^2) / 3).
// 3. Turns from the larger Ipk: Np,min = Lp Ipk,max / (Bmax Ae), Ns = max(1, ceil(Np,min / n)),
//    Np = ceil(n Ns - 1e-9), Naux = ceil(Ns (Ua + Ud) / (U3 + Ud) - 1e-9).
// 4. Bpk = Lp Ipk,max / (Np Ae); at Umin dB = Lp (Ipk - Imin) / (Np Ae).
// 5. AL = Lp / Np^2; lg = mu0 Np^2 Ae / Lp - le / mu_i, mu0 = 4 pi / 10^7.
// 6. Wires: A = I / J, d = sqrt(4 A / pi); delta = sqrt(rho / (pi f mu0)), copper at 100 C; for
//    d > 2 delta k = ceil((d / (2 delta))^2) strands of d / sqrt(k), else one; a strand still
//    thicker than the thickest standard wire takes k = ceil((d / d_thickest)^2) strands (one
//    more should the square root round above it); each strand rounded up to a standard wire.
// 7. Fill: sum of N k d_outer^2 over the windings, divided by bw hw.
// 8. R2 = 0.9 V / (Ipk,max (1 + m/100)); the limits 0.9 V / R2 and 1.1 V / R2.
// Losses, at Umin: Pv = k f^alpha (dB/2)^beta, Pcore = Pv Ve; MLT = 2 (cw + cd) + pi bw;
// R = rho N MLT / (k pi d^2 / 4), times d^2 / (4 delta (d - delta)) for a strand d > 2 delta;
// Pcu = Iprms^2 Rp + Isrms^2 Rs + Iaux^2 Raux; At = 2 (A C + A 2B + C 2B);
// dT = (Ptotal [mW] / At [cm^2])^0.833; eta_tr = Po / (Po + Pcore + Pcu).

#include "calc/FlybackBoundary.h"
#include "calc/PageTables.h"
#include "cores/Wires.h"
#include "numtext/Float80.h"
#include "transformer/Quantity.h"
#include "transformer/TransformerTexts.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace uc3842 {

// pi to the arithmetic's precision, and the permeability of free space from it.
template <class Number> Number Pi() {
    return Number(3.14159265358979323846264338327950288L);
}
template <class Number> Number Mu0() {
    return 4 * Pi<Number>() / 10000000;
}
// The resistivity of copper at 100 degrees C, Ohm m.
template <class Number> Number CopperResistivity() {
    return Number(2.3e-8L);
}

// x^y for x >= 0 by the exact operations alone (multiplication, division, square root), so that
// every backend gives the same bits: y's bits from its significand, the integral part by
// squaring, each fractional bit 2^-j by x^(2^-j), the j-th square root of x. Within a few units of
// the 64th bit for the exponents of the figures; 0^y is 0 for y > 0 and an infinity (a division
// by zero) for y < 0; a negative x is an invalid operation.
template <class Number> Number Power(Number x, Float80 y) {
    if (y.Negative()) return Number(1) / Power(x, -y);
    if (y.ExponentField() == 0x7FFF) return Number(0) / Number(0); // no finite exponent
    Number r(1);
    if (y.significand == 0) return r;
    // y = significand * 2^(E - 63).
    const int E = y.ExponentField() == 0 ? -16382 : y.ExponentField() - 16383;
    const auto bit = [&](int i) { return i >= 0 && i <= 63 && ((y.significand >> i) & 1) != 0; };
    for (int w = E; w >= 0; --w) { // the weights 2^w of the integral part, highest first
        r = r * r;
        if (bit(w + 63 - E)) r = r * x;
    }
    Number s = x;
    for (int j = 1; 63 - E - j >= 0; ++j) { // the weights 2^-j of the fraction
        const int i = 63 - E - j;
        const Number t = Sqrt(s);
        if (t.Value() == s.Value()) {  // 0, 1 or an infinity: every further root is the same
            const std::uint64_t rest = // the bits of this weight and the lower ones
                i >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (i + 1)) - 1;
            if ((y.significand & rest) != 0) r = r * s;
            break;
        }
        s = t;
        if (bit(i)) r = r * s;
    }
    return r;
}

// The window's inputs: page 3's working values as the cycle stored them (Ud in V, f in kHz,
// Lp in uH) and the window's own, each as typed (percent, mm^2, mm, mm^3, mm, mm, mT, A/mm^2, mA,
// percent, none, mT, W/m^3 law, none, none); the core's from the catalogue, in mm: the tube's
// inner width and depth (the bobbin's, or the centre leg's F and C plus 2 x 1 mm) and the half
// core's A, B and C.
struct TransformerInputs {
    FlybackTable::Inputs page3{};
    Quantity eta, Ae, le, Ve, bw, hw, Bmax, J, Iaux, m, mu, Bsat, k, alpha, beta;
    Quantity cw, cd, A, B, C;
};

// The operating point at one input voltage.
struct OperatingPoint {
    Quantity U, Db, Lb, LbMicro; // V, -, H, uH
    Quantity discontinuous;      // 1 discontinuous, 0 continuous
    Quantity D, dI, Ipk, Imin, D2, Iprms, Ispk, Ismin, Isrms;
    // For the drawing: the flux density at the peak and the valley current, mT; the period, us.
    Quantity Bhigh, Blow, period;
};

// One winding's wire and resistance.
struct Winding {
    Quantity N, I;                // turns; rms current, A
    Quantity area, d, dShown;     // copper area m^2; diameter m, mm
    Quantity strands;             // k in parallel
    Quantity strand, strandShown; // each strand's diameter, m, mm
    const RoundWire* wire = nullptr;
    Quantity bare, outer;          // the standard wire's bare diameter m, overall (grade 1) mm
    Quantity Rdc, skin, R, RShown; // Ohm, Rac/Rdc, Ohm, mOhm
};

struct TransformerFigures {
    Quantity f, Lp; // Hz, H
    Quantity Po, Pin, Ur;
    OperatingPoint atUmin, atUmax;
    Quantity IpkMax, Bmax, Ae, NpMin, Ns, Np, Naux, ratio;
    Quantity Bpk, BpkShown, dB, dBShown;     // T, mT
    Quantity AL, ALShown, le, gap, gapShown; // H, nH, m, m, mm
    Quantity delta, deltaShown, J;           // m, mm, A/m^2
    Winding primary, secondary, auxiliary;
    bool auxiliaryWinding = false; // a positive auxiliary voltage: the fill and Pcu count it
    Quantity fill;                 // percent
    Quantity R2, limitLow, limitHigh;
    Quantity Pv, PvShown, Ve, Pcore;                       // W/m^3, kW/m^3, m^3, W
    Quantity MLTShown, MLT;                                // mm, m
    Quantity Pcu, Ptotal, At, AtShown, dT;                 // W, W, mm^2, cm^2, K
    Quantity allowed, etaTransformer, etaTransformerShown; // W, -, percent
};

namespace transformer_detail {

namespace t = transformer_texts;

inline bool Positive(double v) {
    return v > 0;
}

template <class Number>
OperatingPoint AtVoltage(double U, std::string_view notPositive, const TransformerFigures& x,
                         double n) {
    OperatingPoint p;
    p.U = Within(Quantity::Of(U), Positive, notPositive);
    p.Db = Figure({&x.Ur, &p.U}, [&] { return Number(BoundaryDuty<Number>(U, x.Ur.value)); });
    p.Lb = Figure({&p.Db, &x.Pin, &x.f}, [&] {
        return Number(BoundaryInductance<Number>(U, p.Db.value, x.Pin.value, x.f.value));
    });
    p.LbMicro = Figure({&p.Lb}, [&] { return Number(p.Lb.value) * 1000000; });
    p.discontinuous =
        Figure({&p.Lb, &x.Lp}, [&] { return Number(x.Lp.value < p.Lb.value ? 1 : 0); });
    const double Lp = x.Lp.value, f = x.f.value, Pin = x.Pin.value, Ur = x.Ur.value;
    if (!p.discontinuous.Holds()) {
        p.D = p.dI = p.Ipk = p.Imin = p.D2 = p.discontinuous;
    } else if (p.discontinuous.value == 1) {
        p.Ipk = Figure({}, [&] { return Sqrt(2 * Number(Pin) / (Number(Lp) * f)); });
        p.D = Figure({&p.Ipk}, [&] { return Number(p.Ipk.value) * Lp * f / U; });
        p.Imin = Quantity::Of(0);
        p.D2 = Figure({&p.Ipk}, [&] { return Number(p.Ipk.value) * Lp * f / Ur; });
        p.dI = Figure({&p.Ipk}, [&] { return Number(p.Ipk.value) - p.Imin.value; });
    } else {
        p.D = p.Db;
        p.dI = Figure({&p.D}, [&] { return Number(U) * p.D.value / (Number(Lp) * f); });
        p.Ipk = Figure({&p.D, &p.dI}, [&] {
            return Number(Pin) / (Number(U) * p.D.value) + Number(p.dI.value) / 2;
        });
        p.Imin = Figure({&p.Ipk, &p.dI}, [&] { return Number(p.Ipk.value) - p.dI.value; });
        p.D2 = Figure({&p.D}, [&] { return 1 - Number(p.D.value); });
    }
    const auto rms = [](const Quantity& duty, const Quantity& peak, const Quantity& valley) {
        return Figure({&duty, &peak, &valley}, [&] {
            const double a = peak.value, b = valley.value;
            return Sqrt(Number(duty.value) * (Number(a) * a + Number(a) * b + Number(b) * b) / 3);
        });
    };
    p.Iprms = rms(p.D, p.Ipk, p.Imin);
    p.Ispk = Figure({&p.Ipk, &x.Ur}, [&] { return Number(n) * p.Ipk.value; });
    p.Ismin = Figure({&p.Imin, &x.Ur}, [&] { return Number(n) * p.Imin.value; });
    p.Isrms = rms(p.D2, p.Ispk, p.Ismin);
    p.period = Figure({&x.f}, [&] { return Number(1000000) / f; });
    return p;
}

// The flux densities of an operating point once the turns are known, mT.
template <class Number> void FluxOf(OperatingPoint& p, const TransformerFigures& x) {
    const auto flux = [&](const Quantity& current) {
        return Figure({&current, &x.Np, &x.Ae}, [&] {
            return Number(x.Lp.value) * current.value / (Number(x.Np.value) * x.Ae.value) * 1000;
        });
    };
    p.Bhigh = flux(p.Ipk);
    p.Blow = flux(p.Imin);
}

template <class Number>
Winding WindingOf(const Quantity& turns, const Quantity& current, const TransformerFigures& x) {
    Winding w;
    w.N = turns;
    w.I = current;
    w.area = Figure({&w.I, &x.J}, [&] { return Number(w.I.value) / x.J.value; });
    w.d = Figure({&w.area}, [&] { return Sqrt(4 * Number(w.area.value) / Pi<Number>()); });
    w.dShown = Figure({&w.d}, [&] { return Number(w.d.value) * 1000; });
    const auto strandOf = [&](const Quantity& strands) {
        return Figure({&w.d, &strands},
                      [&] { return Number(w.d.value) / Sqrt(Number(strands.value)); });
    };
    const auto shown = [](const Quantity& m) {
        return Figure({&m}, [&] { return Number(m.value) * 1000; });
    };
    if (!w.d.Holds() || !x.delta.Holds()) {
        w.strands = w.d.Holds() ? x.delta : w.d;
        w.strand = w.strandShown = w.strands;
    } else {
        const double d = w.d.value, delta = x.delta.value;
        if (d > 2 * delta) { // 2 delta is exact
            w.strands = Figure({}, [&] {
                const Number r = Number(d) / (2 * Number(delta));
                return Ceil(r * r);
            });
            w.strand = strandOf(w.strands);
        } else {
            w.strands = Quantity::Of(1);
            w.strand = w.d;
        }
        w.strandShown = shown(w.strand);
        const RoundWire& thickest = WireCatalogue().back();
        if (w.strandShown.Holds() && w.strandShown.value > thickest.bare.Millimetres()) {
            const Quantity most =
                Figure({}, [&] { return Number(thickest.bare.Millimetres()) / 1000; });
            const Quantity more = Figure({&most}, [&] {
                const Number r = Number(d) / most.value;
                return Ceil(r * r);
            });
            if (more.Holds() && (!w.strands.Holds() || more.value > w.strands.value))
                w.strands = more;
            w.strand = strandOf(w.strands);
            w.strandShown = shown(w.strand);
            if (w.strandShown.Holds() && w.strandShown.value > thickest.bare.Millimetres()) {
                w.strands = Figure({&w.strands}, [&] { return Number(w.strands.value) + 1; });
                w.strand = strandOf(w.strands);
                w.strandShown = shown(w.strand);
            }
        }
    }
    if (w.strandShown.Holds()) w.wire = WireNotThinnerThan(w.strandShown.value);
    if (w.wire != nullptr) {
        w.bare = Figure({}, [&] { return Number(w.wire->bare.Millimetres()) / 1000; });
        w.outer = Quantity::Of(w.wire->grade1.Millimetres());
    } else {
        w.bare = w.outer =
            w.strandShown.Holds() ? Quantity::None(std::string(t::kNoWire)) : w.strandShown;
    }
    return w;
}

// A winding's resistance at 100 degrees C with the mean turn `MLT` (m); with the skin effect of
// its strands, or without (`skin` false: the auxiliary winding's nearly steady current).
template <class Number> void ResistanceOf(Winding& w, const TransformerFigures& x, bool skin) {
    const Number rho = CopperResistivity<Number>();
    w.Rdc = Figure({&w.N, &x.MLT, &w.strands, &w.bare}, [&] {
        const double b = w.bare.value;
        return rho * w.N.value * x.MLT.value /
               (Number(w.strands.value) * Pi<Number>() * (Number(b) * b) / 4);
    });
    if (!skin) {
        w.skin = Quantity::Of(1);
    } else if (!w.bare.Holds() || !x.delta.Holds()) {
        w.skin = w.bare.Holds() ? x.delta : w.bare;
    } else if (w.bare.value > 2 * x.delta.value) {
        w.skin = Figure({}, [&] {
            const double b = w.bare.value, delta = x.delta.value;
            return Number(b) * b / (4 * Number(delta) * (Number(b) - delta));
        });
    } else {
        w.skin = Quantity::Of(1);
    }
    w.R = Figure({&w.Rdc, &w.skin}, [&] { return Number(w.Rdc.value) * w.skin.value; });
    w.RShown = Figure({&w.R}, [&] { return Number(w.R.value) * 1000; });
}

} // namespace transformer_detail

template <class Number> TransformerFigures ComputeTransformerFigures(const TransformerInputs& in) {
    using namespace transformer_detail;
    // Page 3's working values by name (plain copies: lambdas take them, not structured bindings).
    const double Umin = in.page3.Umin, Umax = in.page3.Umax, U3 = in.page3.U3, Io = in.page3.Io,
                 fk = in.page3.f, Lpu = in.page3.Lp, n = in.page3.n, Ua = in.page3.Ua,
                 Ud = in.page3.Ud;
    const auto positive = [](const Quantity& q, std::string_view reason) {
        return Within(q, Positive, reason);
    };
    TransformerFigures x;
    const Quantity output = positive(Quantity::Of(U3 + Ud), t::kOutputVoltage); // its sign: exact
    const Quantity current = positive(Quantity::Of(Io), t::kOutputCurrent);
    const Quantity ratio = positive(Quantity::Of(n), t::kRatio);
    const Quantity eta = positive(in.eta, t::kEfficiency);
    x.f = positive(Figure({}, [&] { return Number(fk) * 1000; }), t::kFrequency);
    x.Lp = positive(Figure({}, [&] { return Number(Lpu) / 1000000; }), t::kInductance);

    // 1. The output side.
    x.Po = Figure({&output, &current}, [&] { return (Number(U3) + Ud) * Io; });
    x.Pin = Figure({&x.Po, &eta}, [&] { return Number(x.Po.value) / (Number(eta.value) / 100); });
    x.Ur = Figure({&ratio, &output}, [&] { return Number(n) * (Number(U3) + Ud); });

    // 2. The operating point at the lowest and the highest input voltage.
    x.atUmin = AtVoltage<Number>(Umin, t::kUmin, x, n);
    x.atUmax = AtVoltage<Number>(Umax, t::kUmax, x, n);

    // 3. Turns, from the larger peak current.
    x.IpkMax = Figure({&x.atUmin.Ipk, &x.atUmax.Ipk},
                      [&] { return Number(std::max(x.atUmin.Ipk.value, x.atUmax.Ipk.value)); });
    x.Bmax = positive(Figure({&in.Bmax}, [&] { return Number(in.Bmax.value) / 1000; }), t::kBmax);
    x.Ae = positive(Figure({&in.Ae}, [&] { return Number(in.Ae.value) / 1000000; }), t::kAe);
    x.NpMin = Figure({&x.Lp, &x.IpkMax, &x.Bmax, &x.Ae}, [&] {
        return Number(x.Lp.value) * x.IpkMax.value / (Number(x.Bmax.value) * x.Ae.value);
    });
    x.Ns = Figure({&x.NpMin, &ratio}, [&] { return Ceil(Number(x.NpMin.value) / n); });
    if (x.Ns.Holds()) x.Ns.value = std::max(1.0, x.Ns.value);
    x.Np = Figure({&x.Ns}, [&] { return Ceil(Number(n) * x.Ns.value - 1e-9L); });
    // No auxiliary winding without a positive auxiliary voltage: the fill and the copper loss
    // count the other two.
    const Quantity aux = Ua + Ud > 0 ? positive(Quantity::Of(Ua), t::kAuxVoltage)
                                     : Quantity::None(std::string(t::kAuxVoltage));
    x.auxiliaryWinding = aux.Holds();
    x.Naux = Figure({&x.Ns, &aux, &output}, [&] {
        return Ceil(Number(x.Ns.value) * (Number(Ua) + Ud) / (Number(U3) + Ud) - 1e-9L);
    });
    x.ratio = Figure({&x.Np, &x.Ns}, [&] { return Number(x.Np.value) / x.Ns.value; });

    // 4. Flux.
    x.Bpk = Figure({&x.Lp, &x.IpkMax, &x.Np, &x.Ae}, [&] {
        return Number(x.Lp.value) * x.IpkMax.value / (Number(x.Np.value) * x.Ae.value);
    });
    x.BpkShown = Figure({&x.Bpk}, [&] { return Number(x.Bpk.value) * 1000; });
    x.dB = Figure({&x.Lp, &x.atUmin.Ipk, &x.atUmin.Imin, &x.Np, &x.Ae}, [&] {
        return Number(x.Lp.value) * (Number(x.atUmin.Ipk.value) - x.atUmin.Imin.value) /
               (Number(x.Np.value) * x.Ae.value);
    });
    x.dBShown = Figure({&x.dB}, [&] { return Number(x.dB.value) * 1000; });
    FluxOf<Number>(x.atUmin, x);
    FluxOf<Number>(x.atUmax, x);

    // 5. Gap and inductance factor.
    x.AL = Figure({&x.Lp, &x.Np},
                  [&] { return Number(x.Lp.value) / (Number(x.Np.value) * x.Np.value); });
    x.ALShown = Figure({&x.AL}, [&] { return Number(x.AL.value) * 1000000000; });
    x.le = positive(Figure({&in.le}, [&] { return Number(in.le.value) / 1000; }), t::kLe);
    const Quantity mu = positive(in.mu, t::kMu);
    x.gap = Figure({&x.Np, &x.Ae, &x.Lp, &x.le, &mu}, [&] {
        return Mu0<Number>() * (Number(x.Np.value) * x.Np.value) * x.Ae.value / x.Lp.value -
               Number(x.le.value) / mu.value;
    });
    x.gapShown = Figure({&x.gap}, [&] { return Number(x.gap.value) * 1000; });
    if (x.gapShown.Holds() && !(x.gap.value > 0))
        x.gapShown = Quantity::None(std::string(t::kNoGap));

    // 6. Wires, at Umin.
    x.delta = Figure({&x.f}, [&] {
        return Sqrt(CopperResistivity<Number>() / (Pi<Number>() * x.f.value * Mu0<Number>()));
    });
    x.deltaShown = Figure({&x.delta}, [&] { return Number(x.delta.value) * 1000; });
    x.J =
        positive(Figure({&in.J}, [&] { return Number(in.J.value) * 1000000; }), t::kCurrentDensity);
    const Quantity Iaux = Within(
        in.Iaux, [](double v) { return v >= 0; }, t::kAuxCurrent);
    const Quantity IauxA = Figure({&Iaux}, [&] { return Number(Iaux.value) / 1000; });
    x.primary = WindingOf<Number>(x.Np, x.atUmin.Iprms, x);
    x.secondary = WindingOf<Number>(x.Ns, x.atUmin.Isrms, x);
    x.auxiliary = WindingOf<Number>(x.Naux, IauxA, x);

    // 7. Window fill.
    const Quantity bw = positive(in.bw, t::kWindingWidth);
    const Quantity hw = positive(in.hw, t::kWindingHeight);
    {
        const Quantity none = Quantity::Of(0); // the auxiliary winding's, where there is none
        const Winding& a = x.auxiliary;
        const bool withAux = x.auxiliaryWinding;
        x.fill = Figure({&x.primary.N, &x.primary.strands, &x.primary.outer, &x.secondary.N,
                         &x.secondary.strands, &x.secondary.outer, withAux ? &a.N : &none,
                         withAux ? &a.strands : &none, withAux ? &a.outer : &none, &bw, &hw},
                        [&] {
                            const auto term = [](const Winding& v) {
                                const double o = v.outer.value;
                                return Number(v.N.value) * v.strands.value * (Number(o) * o);
                            };
                            Number sum = term(x.primary) + term(x.secondary);
                            if (withAux) sum = sum + term(a);
                            return sum / (Number(bw.value) * hw.value) * 100;
                        });
    }

    // 8. Current sense.
    const Quantity margin = Within(
        in.m, [](double v) { return v > -100; }, t::kMargin);
    x.R2 = Figure({&x.IpkMax, &margin}, [&] {
        return 0.9L / (Number(x.IpkMax.value) * (1 + Number(margin.value) / 100));
    });
    x.limitLow = Figure({&x.R2}, [&] { return 0.9L / Number(x.R2.value); });
    x.limitHigh = Figure({&x.R2}, [&] { return 1.1L / Number(x.R2.value); });

    // Core loss, at Umin.
    const Quantity k = Within(
        in.k, [](double v) { return v >= 0; }, t::kSteinmetzK);
    x.Pv = Figure({&k, &in.alpha, &in.beta, &x.f, &x.dB}, [&] {
        return Number(k.value) * Power(Number(x.f.value), in.alpha.value) *
               Power(Number(x.dB.value) / 2, in.beta.value);
    });
    x.PvShown = Figure({&x.Pv}, [&] { return Number(x.Pv.value) / 1000; });
    x.Ve = positive(Figure({&in.Ve}, [&] { return Number(in.Ve.value) / 1000000000; }), t::kVe);
    x.Pcore = Figure({&x.Pv, &x.Ve}, [&] { return Number(x.Pv.value) * x.Ve.value; });

    // Copper loss.
    x.MLTShown = Figure({&in.cw, &in.cd, &bw}, [&] {
        return 2 * (Number(in.cw.value) + in.cd.value) + Pi<Number>() * bw.value;
    });
    x.MLT = Figure({&x.MLTShown}, [&] { return Number(x.MLTShown.value) / 1000; });
    ResistanceOf<Number>(x.primary, x, true);
    ResistanceOf<Number>(x.secondary, x, true);
    ResistanceOf<Number>(x.auxiliary, x, false);
    {
        const Quantity none = Quantity::Of(0);
        const bool withAux = x.auxiliaryWinding;
        x.Pcu = Figure({&x.atUmin.Iprms, &x.primary.R, &x.atUmin.Isrms, &x.secondary.R,
                        withAux ? &IauxA : &none, withAux ? &x.auxiliary.R : &none},
                       [&] {
                           const double Ip = x.atUmin.Iprms.value, Is = x.atUmin.Isrms.value;
                           Number sum = Number(Ip) * Ip * x.primary.R.value +
                                        Number(Is) * Is * x.secondary.R.value;
                           if (withAux) {
                               const double Ia = IauxA.value;
                               sum = sum + Number(Ia) * Ia * x.auxiliary.R.value;
                           }
                           return sum;
                       });
    }

    // Temperature rise by natural convection, over the core pair's outer surface.
    x.Ptotal = Figure({&x.Pcore, &x.Pcu}, [&] { return Number(x.Pcore.value) + x.Pcu.value; });
    x.At = Figure({&in.A, &in.B, &in.C}, [&] {
        const double A = in.A.value, B = in.B.value, C = in.C.value;
        return 2 * (Number(A) * C + Number(A) * (2 * Number(B)) + Number(C) * (2 * Number(B)));
    });
    x.AtShown = Figure({&x.At}, [&] { return Number(x.At.value) / 100; });
    const Quantity losses = Within(
        x.Ptotal, [](double v) { return v >= 0; }, t::kNegativeLosses);
    x.dT = Figure({&losses, &x.AtShown}, [&] {
        return Power(Number(losses.value) * 1000 / x.AtShown.value, Float80(0.833L));
    });

    // The loss budget.
    x.allowed = Figure({&x.Pin, &x.Po}, [&] { return Number(x.Pin.value) - x.Po.value; });
    x.etaTransformer = Figure({&x.Po, &x.Pcore, &x.Pcu}, [&] {
        return Number(x.Po.value) / (Number(x.Po.value) + x.Pcore.value + x.Pcu.value);
    });
    x.etaTransformerShown =
        Figure({&x.etaTransformer}, [&] { return Number(x.etaTransformer.value) * 100; });
    return x;
}

} // namespace uc3842

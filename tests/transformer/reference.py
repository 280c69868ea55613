#!/usr/bin/python3
"""The transformer design window's figures computed independently of the calculator: in decimal
arithmetic of 40 digits (Python's decimal module), straight from the formulas as the design
window's documentation writes them, with the catalogue's tables read from src/cores. Writes
tests/transformer/designs.tsv, the table that tests/transformer/test_transformer.cpp holds the
window to: for each design its name, the texts typed into page 3 and into the window, and every
result's expected text under the decimal comma and a blank as thousands separator.

Run it from the repository after a change of a design or a formula:
    tests/transformer/reference.py
A text is rounded half away from zero at its decimals, as the calculator shows results; the
designs keep away from rounding ties and from integers under a ceiling.
"""

import csv
import os
from decimal import ROUND_CEILING, ROUND_HALF_UP, Decimal, getcontext

getcontext().prec = 40
D = Decimal
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
PI = D("3.141592653589793238462643383279502884197")
MU0 = 4 * PI / D(10) ** 7
RHO = D("2.3e-8")


def table(name):
    with open(os.path.join(ROOT, "src", "cores", name), newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


CORES = {r["name"]: r for r in table("e-cores.csv")}
BOBBINS = {r["shape"]: r for r in table("e-bobbins.csv")}
WIRES = table("wires.csv")
FERRITES = {r["name"]: r for r in table("ferrites.csv")}


def effective(core):
    """Ae, le, Ve of a core pair by IEC 60205 (five parts of the flux path)."""
    A, B, C, Dw, E, F = (D(core[k + "_mm"]) for k in "ABCDEF")
    h, s, p, q = B - Dw, F / 2, (A - E) / 2, C
    A1, A2, A3 = 2 * q * p, 2 * q * h, 2 * s * q
    parts = [(2 * Dw, A1), (E - F, A2), (2 * Dw, A3), (PI / 4 * (p + h), (A1 + A2) / 2),
             (PI / 4 * (s + h), (A2 + A3) / 2)]
    C1 = sum(l / a for l, a in parts)
    C2 = sum(l / (a * a) for l, a in parts)
    return C1 / C2, C1 * C1 / C2, C1 * C1 / C2 * (C1 / C2)


def text(v, decimals):
    """A result's text: rounded half away from zero, a blank between thousands, a decimal comma."""
    q = D(1).scaleb(-decimals)
    r = abs(v).quantize(q, rounding=ROUND_HALF_UP)
    sign = "-" if v < 0 and r != 0 else ""
    whole, _, frac = f"{r:f}".partition(".")
    groups = []
    while len(whole) > 3:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    groups.insert(0, whole)
    return sign + " ".join(groups) + ("," + frac if decimals > 0 else "")


def param(v):
    """An effective parameter as the picker fills it: one decimal, two below 10."""
    return text(v, 2 if v < 10 else 1).replace(" ", "")


def number(t):
    return D(t.replace(",", "."))


def ceil(v):
    return v.to_integral_value(rounding=ROUND_CEILING)


def standard_wire(strand_mm):
    for w in WIRES:
        if D(w["d_mm"]) >= strand_mm:
            return w
    return None


def design(page3, window):
    """Every result of the window, as (control, text) in the window's order."""
    Umin, Umax, U3, Io, Ua, f_k, n, Lp_u = (number(page3[k]) for k in (
        "SpinEdit1", "SpinEdit2", "SpinEdit4", "SpinEdit5", "SpinEdit6", "SpinEdit9",
        "SpinEdit10", "SpinEdit11"))
    Ud = number(page3["SpinEdit8"]) / 1000
    w = {k: number(v) for k, v in window.items() if k not in ("TrCore", "TrMaterial")}
    core = CORES[window["TrCore"]]
    f = f_k * 1000
    Lp = Lp_u / 10**6
    out = []

    def show(control, v, decimals):
        out.append((control, text(v, decimals)))

    Po = (U3 + Ud) * Io
    Pin = Po / (w["TrEta"] / 100)
    Ur = n * (U3 + Ud)
    show("TrPo", Po, 1), show("TrPin", Pin, 1), show("TrUr", Ur, 1)
    points = {}
    for name, U in (("Umin", Umin), ("Umax", Umax)):
        Db = Ur / (Ur + U)
        Lb = (U * Db) ** 2 / (2 * Pin * f)
        if Lp < Lb:
            Ipk = (2 * Pin / (Lp * f)).sqrt()
            Dc = Ipk * Lp * f / U
            Imin = D(0)
            D2 = Ipk * Lp * f / Ur
        else:
            Dc = Db
            dI = U * Dc / (Lp * f)
            Ipk = Pin / (U * Dc) + dI / 2
            Imin = Ipk - dI
            D2 = 1 - Dc
        Iprms = (Dc * (Ipk**2 + Ipk * Imin + Imin**2) / 3).sqrt()
        Ispk, Ismin = n * Ipk, n * Imin
        Isrms = (D2 * (Ispk**2 + Ispk * Ismin + Ismin**2) / 3).sqrt()
        points[name] = dict(mode="nespojitý proud" if Lp < Lb else "spojitý proud", D=Dc,
                            Lb=Lb, Ipk=Ipk, Imin=Imin, Iprms=Iprms, Ispk=Ispk, Isrms=Isrms)
    for key, decimals, scale in (("mode", None, None), ("D", 3, 1), ("Lb", 0, 10**6),
                                 ("Ipk", 2, 1), ("Iprms", 2, 1), ("Ispk", 2, 1),
                                 ("Isrms", 2, 1)):
        for name in ("Umin", "Umax"):
            control = "Tr" + key[0].upper() + key[1:] + name
            if key == "mode":
                out.append(("TrMode" + name, points[name]["mode"]))
            else:
                show(control, points[name][key] * scale, decimals)
    low = points["Umin"]
    Ipk_max = max(low["Ipk"], points["Umax"]["Ipk"])
    Ae = w["TrAe"] / 10**6
    Np_min = Lp * Ipk_max / (w["TrBmax"] / 1000 * Ae)
    Ns = max(D(1), ceil(Np_min / n))
    Np = ceil(n * Ns - D("1e-9"))
    Naux = ceil(Ns * (Ua + Ud) / (U3 + Ud) - D("1e-9"))
    show("TrNp", Np, 0), show("TrNs", Ns, 0), show("TrNaux", Naux, 0)
    show("TrRatio", Np / Ns, 3)
    Bpk = Lp * Ipk_max / (Np * Ae)
    dB = Lp * (low["Ipk"] - low["Imin"]) / (Np * Ae)
    show("TrBpk", Bpk * 1000, 0), show("TrDeltaB", dB * 1000, 0)
    show("TrAL", Lp / Np**2 * 10**9, 1)
    lg = MU0 * Np**2 * Ae / Lp - w["TrLe"] / 1000 / w["TrMu"]
    out.append(("TrGap", text(lg * 1000, 3) if lg > 0 else None))
    delta = (RHO / (PI * f * MU0)).sqrt()
    show("TrSkinDepth", delta * 1000, 2)
    windings = []
    for control, turns, current in (("p", Np, low["Iprms"]), ("s", Ns, low["Isrms"]),
                                    ("aux", Naux, w["TrIaux"] / 1000)):
        d = (4 * (current / (w["TrJ"] * 10**6)) / PI).sqrt()
        k = ceil((d / (2 * delta)) ** 2) if d > 2 * delta else D(1)
        strand = d / k.sqrt()
        if strand * 1000 > D(WIRES[-1]["d_mm"]):
            k = max(k, ceil((d / (D(WIRES[-1]["d_mm"]) / 1000)) ** 2))
            strand = d / k.sqrt()
        wire = standard_wire(strand * 1000)
        windings.append((turns, k, wire, current))
        name = {"p": "Dp", "s": "Ds", "aux": "Daux"}[control]
        show("Tr" + name, d * 1000, 2)
        bare = D(wire["d_mm"])
        decimals = max(2, -bare.normalize().as_tuple().exponent)
        wire_text = text(k, 0) + " × " + text(bare, decimals) + " mm"
        out.append(("TrWire" + {"p": "P", "s": "S", "aux": "Aux"}[control], wire_text))
    fill = sum(N * k * D(wire["d_outer_grade1_max_mm"]) ** 2 for N, k, wire, _ in windings)
    show("TrFill", fill / (w["TrBw"] * w["TrHw"]) * 100, 0)
    R2 = D("0.9") / (Ipk_max * (1 + w["TrMargin"] / 100))
    show("TrR2", R2, 2), show("TrLimitLow", D("0.9") / R2, 2), show("TrLimitHigh", D("1.1") / R2, 2)
    # Losses.
    Pv = w["TrK"] * (f.ln() * w["TrAlpha"]).exp() * ((dB / 2).ln() * w["TrBeta"]).exp()
    Pcore = Pv * w["TrVe"] / 10**9
    show("TrPv", Pv / 1000, 0), show("TrPcore", Pcore, 2)
    bobbin = BOBBINS.get(core["name"])
    if bobbin:
        cw, cd = D(bobbin["column_width_mm"]), D(bobbin["column_depth_mm"])
    else:
        cw, cd = D(core["F_mm"]) + 2, D(core["C_mm"]) + 2
    MLT = 2 * (cw + cd) + PI * w["TrBw"]
    show("TrMlt", MLT, 1)
    resistances = []
    for i, (N, k, wire, current) in enumerate(windings):
        b = D(wire["d_mm"]) / 1000
        R = RHO * N * MLT / 1000 / (k * PI * b * b / 4)
        if i < 2 and b > 2 * delta:
            R *= b * b / (4 * delta * (b - delta))
        resistances.append(R)
    show("TrRp", resistances[0] * 1000, 0), show("TrRs", resistances[1] * 1000, 0)
    show("TrRaux", resistances[2] * 1000, 0)
    Pcu = sum(windings[i][3] ** 2 * resistances[i] for i in range(3))
    show("TrPcu", Pcu, 2)
    Ptotal = Pcore + Pcu
    show("TrPtotal", Ptotal, 2)
    A, B, C = (D(core[k + "_mm"]) for k in "ABC")
    At = 2 * (A * C + A * 2 * B + C * 2 * B) / 100
    show("TrAt", At, 1)
    show("TrDeltaT", ((Ptotal * 1000 / At).ln() * D("0.833")).exp(), 0)
    show("TrAllowed", Pin - Po, 2)
    show("TrEtaTr", Po / (Po + Pcore + Pcu) * 100, 1)
    return out


def core_texts(name):
    Ae, le, Ve = effective(CORES[name])
    c = CORES[name]
    if name in BOBBINS:
        bw, hw = D(BOBBINS[name]["winding_width_mm"]), D(BOBBINS[name]["winding_height_mm"])
    else:
        bw = (D(c["E_mm"]) - D(c["F_mm"])) / 2 - 2
        hw = 2 * D(c["D_mm"]) - 2
    plain = lambda v: f"{v.normalize():f}".replace(".", ",")
    return {"TrCore": name, "TrAe": param(Ae), "TrLe": param(le), "TrVe": param(Ve),
            "TrBw": plain(bw), "TrHw": plain(hw)}


def material_texts(name):
    m = FERRITES[name]
    plain = lambda t: f"{D(t).normalize():f}".replace(".", ",")
    return {"TrMaterial": name, "TrMu": plain(m["mu_i"]), "TrBsat": plain(m["Bsat_100C_mT"]),
            "TrK": plain(m["k"]), "TrAlpha": plain(m["alpha"]), "TrBeta": plain(m["beta"])}


def window(core="E 32/16/9", material="N87", **own):
    w = {"TrEta": "85", "TrBmax": "250", "TrJ": "4", "TrIaux": "20", "TrMargin": "20"}
    w.update(core_texts(core))
    w.update(material_texts(material))
    w.update(own)
    return w


PAGE3 = {"SpinEdit1": "300", "SpinEdit2": "350", "SpinEdit3": "320", "SpinEdit4": "24",
         "SpinEdit5": "2", "SpinEdit6": "24", "SpinEdit8": "800", "SpinEdit9": "25",
         "SpinEdit10": "5", "SpinEdit11": "761"}
ONSEMI = {"SpinEdit1": "120", "SpinEdit2": "375", "SpinEdit4": "19", "SpinEdit5": "3",
          "SpinEdit6": "15,8", "SpinEdit8": "700", "SpinEdit9": "65", "SpinEdit10": "5",
          "SpinEdit11": "600"}

DESIGNS = [
    # The form as it starts: page 3's defaults, E 32/16/9 and N87; discontinuous at both.
    ("default", PAGE3, window()),
    # An onsemi 19 V / 3 A, 65 kHz design: continuous at 120 V, discontinuous at 375 V.
    ("onsemi", {**PAGE3, **ONSEMI}, window()),
    # Continuous at both voltages.
    ("continuous_at_both", {**PAGE3, **ONSEMI, "SpinEdit11": "1000"}, window()),
    # Lp = Lb at Umin exactly: Ur = 100 V, Umin 100 V, Db 0.5, Pin 20 W, f 25 kHz: 2500 uH.
    ("at_the_boundary", {**PAGE3, "SpinEdit1": "100", "SpinEdit2": "200", "SpinEdit4": "20",
                         "SpinEdit5": "1", "SpinEdit6": "12", "SpinEdit8": "0",
                         "SpinEdit11": "2500"}, window(TrEta="100")),
    # One secondary turn: a large core at a high flux density, a turns ratio of no integer.
    ("one_secondary_turn", {**PAGE3, "SpinEdit10": "4,7"},
     window(core="E 65/32/27", TrBmax="3000")),
    # A low permeability: no gap reaches Lp.
    ("no_gap", {**PAGE3, **ONSEMI}, window(TrMu="100")),
    # A gap beyond le/10: few turns at a low flux density... on a small core, a window overfull.
    ("small_core_overfull", {**PAGE3, **ONSEMI}, window(core="E 20/10/6")),
    # A core with no bobbin row: the winding space from its window.
    ("core_without_bobbin", {**PAGE3, **ONSEMI, "SpinEdit11": "610"}, window(core="E 30/15/7")),
    # Above the fit of N87 (100 kHz), another material.
    ("above_the_fit", {**PAGE3, **ONSEMI, "SpinEdit9": "130"}, window(material="3C95")),
    # A low frequency: thick wires split to the largest standard size.
    ("thick_wire_split", {**PAGE3, "SpinEdit5": "8", "SpinEdit9": "5", "SpinEdit11": "2000"},
     window(core="E 55/28/21", TrJ="3")),
]


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "designs.tsv")
    with open(path, "w", encoding="utf-8") as f:
        f.write("# Written by tests/transformer/reference.py: each design's inputs and the texts"
                " of its results (decimal comma, blank grouping); \"-\" a result with no text.\n")
        for name, page3, own in DESIGNS:
            f.write(f"design\t{name}\n")
            for control, t in {**page3, **own}.items():
                f.write(f"in\t{control}\t{t}\n")
            for control, t in design(page3, own):
                f.write(f"out\t{control}\t{t if t is not None else '-'}\n")


if __name__ == "__main__":
    main()

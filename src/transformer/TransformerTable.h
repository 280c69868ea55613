#pragma once
// The fields of the transformer design window ("Návrh transformátoru") as data: its inputs in the
// order they are read, each with its label (which carries the unit), initial text and spin
// increment, and its results in the order they are written, each with its label and decimals. The
// window's figures (TransformerWindow.h) read and write through these entries; the front ends add
// only place and tab order, and the tests, the design file and the print sheet take the names and
// orders from here.
//
// The controls are named by what they hold, "Tr" and a short symbol ("TrEta", "TrIpkUmin"),
// not numbered as the original form's are: the window is the calculator's own, and a name is a
// key of the design file, so it reads as what it stands for and never changes.

#include "numtext/numtext.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace uc3842 {

enum class TransformerInputKind {
    Number,         // a numeric entry field, as the pages' fields
    CorePicker,     // the name of a core of the catalogue (ECores.h)
    MaterialPicker, // the name of a ferrite of the catalogue (Ferrites.h)
};

// Where an input's initial text comes from.
enum class TransformerInitial {
    Own,      // the entry's own `initial`
    Core,     // the pick of the initial core
    Material, // the pick of the initial material
};

struct TransformerInput {
    std::string_view control;
    TransformerInputKind kind;
    std::string_view label;   // UTF-8, with the unit
    std::string_view initial; // for TransformerInitial::Own: a number with "." as its decimal mark
    TransformerInitial from;
    int increment; // of the spin arrows (numeric fields)
};

struct TransformerResult {
    std::string_view control;
    std::string_view label; // UTF-8, with the unit
    int decimals;           // kText: a text (a mode, a wire), not a number
    std::string_view section;
};
inline constexpr int kText = -1;

struct TransformerTable {
    static constexpr std::string_view kCaption = "Návrh transformátoru";

    static constexpr TransformerInput eta{
        "TrEta", TransformerInputKind::Number, "Účinnost měniče η [%]",
        "85",    TransformerInitial::Own,      1};
    static constexpr TransformerInput core{
        "TrCore",    TransformerInputKind::CorePicker, "Jádro E z katalogu",
        "E 32/16/9", TransformerInitial::Own,          0};
    static constexpr TransformerInput Ae{
        "TrAe", TransformerInputKind::Number, "Efektivní plocha jádra Ae [mm²]",
        "",     TransformerInitial::Core,     1};
    static constexpr TransformerInput le{
        "TrLe", TransformerInputKind::Number, "Efektivní délka siločáry le [mm]",
        "",     TransformerInitial::Core,     1};
    static constexpr TransformerInput Ve{
        "TrVe", TransformerInputKind::Number, "Efektivní objem jádra Ve [mm³]",
        "",     TransformerInitial::Core,     100};
    static constexpr TransformerInput bw{
        "TrBw", TransformerInputKind::Number, "Šířka prostoru pro vinutí bw [mm]",
        "",     TransformerInitial::Core,     1};
    static constexpr TransformerInput hw{
        "TrHw", TransformerInputKind::Number, "Výška prostoru pro vinutí hw [mm]",
        "",     TransformerInitial::Core,     1};
    static constexpr TransformerInput Bmax{
        "TrBmax", TransformerInputKind::Number, "Největší indukce Bmax [mT]",
        "250",    TransformerInitial::Own,      10};
    static constexpr TransformerInput J{
        "TrJ", TransformerInputKind::Number, "Proudová hustota J [A/mm²]",
        "4",   TransformerInitial::Own,      1};
    static constexpr TransformerInput Iaux{
        "TrIaux", TransformerInputKind::Number, "Proud pomocného vinutí Iaux [mA]",
        "20",     TransformerInitial::Own,      5};
    static constexpr TransformerInput margin{
        "TrMargin", TransformerInputKind::Number, "Rezerva proudového omezení m [%]",
        "20",       TransformerInitial::Own,      5};
    static constexpr TransformerInput material{"TrMaterial",
                                               TransformerInputKind::MaterialPicker,
                                               "Materiál jádra",
                                               "N87",
                                               TransformerInitial::Own,
                                               0};
    static constexpr TransformerInput mu{
        "TrMu", TransformerInputKind::Number, "Počáteční permeabilita μi",
        "",     TransformerInitial::Material, 100};
    static constexpr TransformerInput Bsat{
        "TrBsat", TransformerInputKind::Number, "Sycení materiálu při 100 °C Bsat [mT]",
        "",       TransformerInitial::Material, 10};
    static constexpr TransformerInput k{
        "TrK", TransformerInputKind::Number, "Steinmetzův součinitel k",
        "",    TransformerInitial::Material, 1};
    static constexpr TransformerInput alpha{
        "TrAlpha", TransformerInputKind::Number, "Steinmetzův exponent α",
        "",        TransformerInitial::Material, 1};
    static constexpr TransformerInput beta{
        "TrBeta", TransformerInputKind::Number, "Steinmetzův exponent β",
        "",       TransformerInitial::Material, 1};

    // In the order the window reads them, which is also its tab order.
    static constexpr std::array inputs{eta,  core,   Ae,       le, Ve,   bw, hw,    Bmax, J,
                                       Iaux, margin, material, mu, Bsat, k,  alpha, beta};

    static constexpr std::string_view kPower = "Výkon";
    static constexpr std::string_view kOperatingPoint = "Pracovní bod";
    static constexpr std::string_view kTurns = "Závity";
    static constexpr std::string_view kCoreAndGap = "Jádro a vzduchová mezera";
    static constexpr std::string_view kWires = "Vodiče a plnění okna";
    static constexpr std::string_view kCurrentSense = "Snímání proudu";
    static constexpr std::string_view kLosses = "Ztráty a oteplení";

    static constexpr TransformerResult Po{"TrPo", "Výstupní výkon Po [W]", 1, kPower};
    static constexpr TransformerResult Pin{"TrPin", "Příkon Pin [W]", 1, kPower};
    static constexpr TransformerResult Ur{"TrUr", "Odražené napětí Ur [V]", 1, kPower};
    // Each figure of the operating point at Umin, then at Umax: the window's two columns.
    static constexpr TransformerResult modeUmin{"TrModeUmin", "Režim při Umin", kText,
                                                kOperatingPoint};
    static constexpr TransformerResult modeUmax{"TrModeUmax", "Režim při Umax", kText,
                                                kOperatingPoint};
    static constexpr TransformerResult DUmin{"TrDUmin", "Střída D při Umin", 3, kOperatingPoint};
    static constexpr TransformerResult DUmax{"TrDUmax", "Střída D při Umax", 3, kOperatingPoint};
    static constexpr TransformerResult LbUmin{
        "TrLbUmin", "Hranice spojitého proudu Lb při Umin [µH]", 0, kOperatingPoint};
    static constexpr TransformerResult LbUmax{
        "TrLbUmax", "Hranice spojitého proudu Lb při Umax [µH]", 0, kOperatingPoint};
    static constexpr TransformerResult IpkUmin{"TrIpkUmin", "Špičkový proud primáru při Umin [A]",
                                               2, kOperatingPoint};
    static constexpr TransformerResult IpkUmax{"TrIpkUmax", "Špičkový proud primáru při Umax [A]",
                                               2, kOperatingPoint};
    static constexpr TransformerResult IprmsUmin{
        "TrIprmsUmin", "Efektivní proud primáru při Umin [A]", 2, kOperatingPoint};
    static constexpr TransformerResult IprmsUmax{
        "TrIprmsUmax", "Efektivní proud primáru při Umax [A]", 2, kOperatingPoint};
    static constexpr TransformerResult IspkUmin{
        "TrIspkUmin", "Špičkový proud sekundáru při Umin [A]", 2, kOperatingPoint};
    static constexpr TransformerResult IspkUmax{
        "TrIspkUmax", "Špičkový proud sekundáru při Umax [A]", 2, kOperatingPoint};
    static constexpr TransformerResult IsrmsUmin{
        "TrIsrmsUmin", "Efektivní proud sekundáru při Umin [A]", 2, kOperatingPoint};
    static constexpr TransformerResult IsrmsUmax{
        "TrIsrmsUmax", "Efektivní proud sekundáru při Umax [A]", 2, kOperatingPoint};
    static constexpr TransformerResult Np{"TrNp", "Závity primáru Np", 0, kTurns};
    static constexpr TransformerResult Ns{"TrNs", "Závity sekundáru Ns", 0, kTurns};
    static constexpr TransformerResult Naux{"TrNaux", "Závity pomocného vinutí Naux", 0, kTurns};
    static constexpr TransformerResult ratio{"TrRatio", "Převod Np/Ns", 3, kTurns};
    static constexpr TransformerResult Bpk{"TrBpk", "Špičková indukce Bpk [mT]", 0, kCoreAndGap};
    static constexpr TransformerResult dB{"TrDeltaB", "Rozkmit indukce ΔB při Umin [mT]", 0,
                                          kCoreAndGap};
    static constexpr TransformerResult AL{"TrAL", "Činitel indukčnosti AL [nH]", 1, kCoreAndGap};
    static constexpr TransformerResult gap{"TrGap", "Vzduchová mezera ve středním sloupku lg [mm]",
                                           3, kCoreAndGap};
    static constexpr TransformerResult skinDepth{"TrSkinDepth", "Hloubka vniku δ při 100 °C [mm]",
                                                 2, kWires};
    static constexpr TransformerResult dPrimary{"TrDp", "Průměr vodiče primáru [mm]", 2, kWires};
    static constexpr TransformerResult wirePrimary{"TrWireP", "Vodič primáru", kText, kWires};
    static constexpr TransformerResult dSecondary{"TrDs", "Průměr vodiče sekundáru [mm]", 2,
                                                  kWires};
    static constexpr TransformerResult wireSecondary{"TrWireS", "Vodič sekundáru", kText, kWires};
    static constexpr TransformerResult dAuxiliary{"TrDaux", "Průměr vodiče pomocného vinutí [mm]",
                                                  2, kWires};
    static constexpr TransformerResult wireAuxiliary{"TrWireAux", "Vodič pomocného vinutí", kText,
                                                     kWires};
    static constexpr TransformerResult fill{"TrFill", "Plnění okna [%]", 0, kWires};
    static constexpr TransformerResult R2{"TrR2", "Snímací rezistor R2 [Ω]", 2, kCurrentSense};
    static constexpr TransformerResult limitLow{"TrLimitLow", "Proudová mez 0,9 V / R2 [A]", 2,
                                                kCurrentSense};
    static constexpr TransformerResult limitHigh{"TrLimitHigh", "Proudová mez 1,1 V / R2 [A]", 2,
                                                 kCurrentSense};
    static constexpr TransformerResult Pv{"TrPv", "Měrné ztráty v jádře Pv [kW/m³]", 0, kLosses};
    static constexpr TransformerResult Pcore{"TrPcore", "Ztráty v jádře [W]", 2, kLosses};
    static constexpr TransformerResult MLT{"TrMlt", "Střední délka závitu [mm]", 1, kLosses};
    static constexpr TransformerResult Rp{"TrRp", "Odpor primáru při 100 °C [mΩ]", 0, kLosses};
    static constexpr TransformerResult Rs{"TrRs", "Odpor sekundáru při 100 °C [mΩ]", 0, kLosses};
    static constexpr TransformerResult Raux{"TrRaux", "Odpor pomocného vinutí při 100 °C [mΩ]", 0,
                                            kLosses};
    static constexpr TransformerResult Pcu{"TrPcu", "Ztráty ve vinutí [W]", 2, kLosses};
    static constexpr TransformerResult Ptotal{"TrPtotal", "Ztráty transformátoru celkem [W]", 2,
                                              kLosses};
    static constexpr TransformerResult At{"TrAt", "Povrch jádra [cm²]", 1, kLosses};
    static constexpr TransformerResult dT{"TrDeltaT", "Oteplení ΔT [K]", 0, kLosses};
    static constexpr TransformerResult allowed{"TrAllowed", "Ztráty měniče při účinnosti η [W]", 2,
                                               kLosses};
    static constexpr TransformerResult etaTransformer{
        "TrEtaTr", "Účinnost se ztrátami transformátoru [%]", 1, kLosses};

    // In the order they are written.
    static constexpr std::array results{
        Po,         Pin,           Ur,       modeUmin,    modeUmax,   DUmin,
        DUmax,      LbUmin,        LbUmax,   IpkUmin,     IpkUmax,    IprmsUmin,
        IprmsUmax,  IspkUmin,      IspkUmax, IsrmsUmin,   IsrmsUmax,  Np,
        Ns,         Naux,          ratio,    Bpk,         dB,         AL,
        gap,        skinDepth,     dPrimary, wirePrimary, dSecondary, wireSecondary,
        dAuxiliary, wireAuxiliary, fill,     R2,          limitLow,   limitHigh,
        Pv,         Pcore,         MLT,      Rp,          Rs,         Raux,
        Pcu,        Ptotal,        At,       dT,          allowed,    etaTransformer};

    // The mode texts.
    static constexpr std::string_view kDiscontinuous = "nespojitý proud";
    static constexpr std::string_view kContinuous = "spojitý proud";
};

// The entry of an input or a result of the window; null for a name that is neither.
const TransformerInput* FindTransformerInput(std::string_view control);
const TransformerResult* FindTransformerResult(std::string_view control);

// The text an input holds at start, in the user's decimal separator: its own, or the initial
// core's or material's pick (TransformerPickers.h).
std::string TransformerInitialText(const TransformerInput& input, const TNumberSettings& settings);

} // namespace uc3842

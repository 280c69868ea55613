#pragma once
// The Czech texts of the transformer design window that are not labels (TransformerTable.h): why
// a figure cannot be shown, the winding space's and the notes' lines. UTF-8.

#include <string_view>

namespace uc3842::transformer_texts {

// Why a figure has no value.
inline constexpr std::string_view kOutputVoltage =
    "Výstupní napětí s úbytkem na diodě U3 + Ud není kladné: měnič nedává výkon";
inline constexpr std::string_view kOutputCurrent = "Výstupní proud není kladný: měnič nedává výkon";
inline constexpr std::string_view kEfficiency = "Účinnost η není kladná";
inline constexpr std::string_view kRatio = "N1/N3 není kladný: bez převodu není odražené napětí";
inline constexpr std::string_view kUmin = "Minimální vstupní napětí Umin není kladné";
inline constexpr std::string_view kUmax = "Maximální vstupní napětí Umax není kladné";
inline constexpr std::string_view kFrequency = "Pracovní frekvence není kladná";
inline constexpr std::string_view kInductance = "Indukčnost primáru Lp není kladná";
inline constexpr std::string_view kBmax = "Největší indukce Bmax není kladná";
inline constexpr std::string_view kAe = "Efektivní plocha jádra Ae není kladná";
inline constexpr std::string_view kLe = "Efektivní délka siločáry le není kladná";
inline constexpr std::string_view kVe = "Efektivní objem jádra Ve není kladný";
inline constexpr std::string_view kMu = "Počáteční permeabilita μi není kladná";
inline constexpr std::string_view kAuxVoltage =
    "Pomocné napětí není kladné: pomocné vinutí nelze navrhnout";
inline constexpr std::string_view kAuxCurrent = "Proud pomocného vinutí Iaux je záporný";
inline constexpr std::string_view kCurrentDensity = "Proudová hustota J není kladná";
inline constexpr std::string_view kWindingWidth = "Šířka prostoru pro vinutí bw není kladná";
inline constexpr std::string_view kWindingHeight = "Výška prostoru pro vinutí hw není kladná";
inline constexpr std::string_view kMargin =
    "Rezerva m je −100 % nebo méně: proudová mez by nebyla kladná";
inline constexpr std::string_view kNoGap =
    "Jádro ani bez vzduchové mezery nedosáhne s Np závity indukčnosti Lp";
inline constexpr std::string_view kNoWire = "Vodič je silnější než největší vodič tabulky";
inline constexpr std::string_view kSteinmetzK = "Steinmetzův součinitel k je záporný";
inline constexpr std::string_view kNegativeLosses = "Ztráty transformátoru vycházejí záporné";
inline constexpr std::string_view kOverflow = "Výsledek je mimo rozsah čísel";
inline constexpr std::string_view kInvalid = "Výpočet nemá pro tyto hodnoty výsledek";
inline constexpr std::string_view kZeroDivide = "Výpočet by dělil nulou";
// Before the field's label and after it.
inline constexpr std::string_view kNotANumberBefore = "Pole „";
inline constexpr std::string_view kNotANumberAfter = "“ neobsahuje číslo";
// Before the picker's text and after it.
inline constexpr std::string_view kNoCoreBefore = "Jádro „";
inline constexpr std::string_view kNoCoreAfter =
    "“ není v katalogu: bez jeho rozměrů nelze určit střední délku závitu a povrch jádra";

// The one line of the window when page 3 holds a text that is no number.
inline constexpr std::string_view kPageThreeError =
    "Na straně „Flyback s UC3842“ je vstup, který nelze přečíst jako číslo: návrh "
    "transformátoru zůstává z posledního platného výpočtu";

// The notes of the losses.
inline constexpr std::string_view kCoreLossNote =
    "Ztráty v jádře: Steinmetzův zákon pro sinusový tok použitý na trojúhelníkový rozkmit ΔB "
    "(Pv = k · f^α · (ΔB/2)^β), orientačně ±30 %, platí jen v rozsahu frekvencí, pro který byl "
    "zákon materiálu proložen.";
inline constexpr std::string_view kCopperLossNote =
    "Ztráty ve vinutí: odpor mědi při 100 °C se skinefektem v každém vodiči; jev blízkosti "
    "(proximity) mezi vrstvami není započten.";

} // namespace uc3842::transformer_texts

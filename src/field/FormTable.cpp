/*
 * Holds the layout of the three pages as one table built at compile time, and hands it out
 * read-only. Three small builders turn the few values that differ between entries into full
 * FormControl records, one builder for each ControlKind, so the label offsets and the unused
 * members are settled in one place. The accessors at the end return views of the constant arrays,
 * or work out a field's starting text from its record. Nothing here changes at run time, so no
 * call depends on an earlier one.
 */
#include "field/FormTable.h"

#include <array>

namespace uc3842 {

namespace {

// An input field has the fixed width kInputWidth, so its label's place follows from the field's
// own. The increment comes last because it has a default: only a field that steps by something
// other than 1 names it, as SpinEdit8 does with 100.
constexpr FormControl InputField(std::string_view name, int page, int left, int top, int tab,
                                 int initial, std::string_view label, std::string_view caption,
                                 int increment = 1) {
    // The values go in by position and must keep the order of FormControl's members; two
    // neighbouring ints swapped would still compile. The label starts 92 to the right, which is
    // the width of 85 and a gap of 7, and 4 lower: Edit1 at 4, 32 has its label at 96, 36.
    return {name,    ControlKind::Input, page,  left,      top,     kInputWidth, tab,
            initial, increment,          label, left + 92, top + 4, caption};
}

// Takes the width and the label's left edge from the caller, since the gap is not the same
// everywhere: Edit9 ends at 4 + 85 = 89 with its label at 96, while Edit10 ends at 380 + 75 = 455
// with its label at 460.
constexpr FormControl ResultField(std::string_view name, int page, int left, int top, int width,
                                  int tab, std::string_view label, int labelLeft,
                                  std::string_view caption) {
    // The two zeros are the initial value and the increment, which a result field does not use;
    // its starting "0" comes from InitialText.
    return {name,  ControlKind::Result, page,    left,   top, width, tab, 0, 0,
            label, labelLeft,           top + 4, caption};
}

constexpr FormControl NoteLine(std::string_view name, int page, int left, int top,
                               std::string_view caption) {
    // A note has no field, so its width is 0, its tab order -1 and its label name empty; the label
    // position is the given one, without the offset of 4 that fields add.
    return {name, ControlKind::Note, page, left, top, 0, -1, 0, 0, {}, left, top, caption};
}

// The array's size is deduced from the entries, so a new one needs no count changed. Tab orders
// start again from 0 on each page and run on from the inputs into the results. The number in a
// name tells nothing of its page: Edit9 is on page 0, Edit6 on page 1.
constexpr std::array kControls{
    // Transformer power.
    InputField("Edit1", 0, 4, 32, 0, 0, "Label1", "A [mm]"),
    InputField("Edit2", 0, 4, 64, 1, 0, "Label2", "B [mm]"),
    InputField("Edit3", 0, 4, 96, 2, 0, "Label6", "C [mm]"),
    InputField("Edit4", 0, 4, 128, 3, 0, "Label7", "D [mm]"),
    InputField("Edit5", 0, 4, 160, 4, 0, "Label8", "F [mm]"),
    InputField("Edit7", 0, 4, 224, 5, 25, "Label3", "Frekvence [KHz]"),
    InputField("Edit8", 0, 4, 256, 6, 7640, "Label4", "Objem feritu namísto rozměrů [mm^3]"),
    ResultField("Edit9", 0, 4, 316, 85, 7, "Label5", 96, "Přibližný max. výkon při 0.2T [W]"),

    // Core flux and inductance.
    InputField("Edit6", 1, 92, 88, 0, 260, "Label11", "Sycení [mT]"),
    InputField("Edit11", 1, 92, 124, 1, 82, "Label14", "Střední délka závitu [mm]"),
    InputField("Edit12", 1, 92, 160, 2, 60, "Label15", "Počet závitů"),
    InputField("Edit13", 1, 92, 196, 3, 150, "Label16", "Efektivní permeabilita"),
    InputField("SpinEdit12", 1, 92, 232, 4, 92, "Label48", "Efektivní plocha jádra [mm^2)"),
    InputField("SpinEdit7", 1, 92, 268, 5, 25, "Label33", "Pracovní frekvence [KHz]"),
    ResultField("Edit10", 1, 380, 88, 75, 6, "Label17", 460, "Max.sycení [T]"),
    ResultField("Edit14", 1, 380, 196, 75, 7, "Label18", 460, "Maximální proud primárem [A]"),
    ResultField("Edit18", 1, 380, 232, 75, 8, "Label20", 460, "Indukčnost [uH]"),
    ResultField("Edit24", 1, 380, 268, 75, 9, "Label51", 460, "Max. přenesený výkon [W]"),
    NoteLine("Label49", 1, 380, 116, "Hodnota maximálního sycení je orientační"),
    NoteLine("Label50", 1, 380, 132, "hodnota maximálního sycení pro běžné ferity."),

    // Flyback converter.
    InputField("SpinEdit1", 2, 32, 32, 0, 300, "Label23", "Vstupní napětí minimální [V]"),
    InputField("SpinEdit2", 2, 32, 64, 1, 350, "Label24", "Vstupní napětí maximální [V]"),
    InputField("SpinEdit3", 2, 32, 96, 2, 320, "Label25", "Vstupní napětí U1 pro výpočet [V]"),
    InputField("SpinEdit4", 2, 32, 128, 3, 24, "Label26", "Výstupní napětí U3 [V]"),
    InputField("SpinEdit5", 2, 32, 160, 4, 2, "Label27", "Výstupní proud [A]"),
    InputField("SpinEdit6", 2, 32, 192, 5, 24, "Label28", "Pomocné napětí [V]"),
    InputField("SpinEdit11", 2, 32, 224, 6, 761, "Label37", "Indukčnost primáru [uH]"),
    InputField("SpinEdit10", 2, 32, 256, 7, 5, "Label36", "N1/N3"),
    InputField("SpinEdit9", 2, 32, 288, 8, 25, "Label35", "Pracovní frekvence [KHz]"),
    InputField("SpinEdit8", 2, 32, 320, 9, 800, "Label34", "Úbytek na diodě [mV]", 100),
    ResultField("Edit15", 2, 304, 32, 75, 10, "Label29", 384, "Maximální indukčnost primáru [uH]"),
    ResultField("Edit16", 2, 304, 64, 75, 11, "Label30", 384, "N1/N3 maximálně"),
    ResultField("Edit17", 2, 304, 96, 75, 12, "Label31", 384, "N2/N3"),
    ResultField("Edit21", 2, 304, 128, 75, 13, "Label40", 384, "Max.proud primárem [A]"),
    ResultField("Edit20", 2, 304, 160, 75, 14, "Label39", 384, "Max.proud sekundárem [A]"),
    ResultField("Edit19", 2, 304, 192, 75, 15, "Label38", 384,
                "Maximální napětí na diodě na sekundáru [V]"),
    ResultField("Edit23", 2, 304, 224, 75, 16, "Label42", 384,
                "Maximální teoretické napětí na tranzistoru [V]"),
    ResultField("Edit22", 2, 304, 256, 75, 17, "Label19", 384, "R2 maximálně [Ohm]"),
    NoteLine("Label32", 2, 304, 288,
             "N1 = primár, N2 = pomocné vinutí pro napájení UC3842, N3 = sekundár"),
    NoteLine("Label41", 2, 304, 304,
             "Případné další sekundáry mají poměr závitů k N3 stejný jako poměr napětí k N3"),
    NoteLine("Label45", 2, 304, 320, "tzn. U3/U4 = N3/N4"),
    NoteLine("Label46", 2, 304, 348,
             "\"N1/N3\" a \"indukčnost primáru\" odhadneme a po provedení výpočtu je"),
    NoteLine("Label47", 2, 304, 364,
             "upravíme tak aby byly menší než ty vypočítané a znovu přepočítáme."),
};

// Indexed by the page number used in kControls, so the order here must match it.
constexpr std::array<std::string_view, 3> kPageCaptions{"Výkon trafa", "Sycení jádra",
                                                        "Flyback s UC3842"};

} // namespace

std::span<const FormControl> FormControls() {
    // The span refers to an array with static storage, so it and the string views in its records
    // stay valid for the whole run.
    return kControls;
}

std::string InitialText(const FormControl& field) {
    // The kind decides, not the stored number: Edit8 gives "7640", and anything that is not an
    // input gives "0", a note included.
    return field.kind == ControlKind::Input ? std::to_string(field.initial) : std::string("0");
}

std::span<const std::string_view> PageCaptions() {
    return kPageCaptions;
}

} // namespace uc3842

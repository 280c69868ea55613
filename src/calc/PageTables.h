#pragma once
// Each page's fields as data, in one place: its inputs in the order they are read, each with its
// unit and the working value it fills, and its results in the order they are written, each with
// its decimals. The pages read and write through these entries; the window adds only place,
// caption and initial text, and the tests, the benchmark, the fuzz target and the soak take the
// names and orders from here.

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace uc3842 {

// An input field and the working value (of the page's `Inputs`) that its number is stored in.
template <class Inputs> struct InputField {
    std::string_view control;
    std::string_view unit; // the unit the user types in; "mV" is stored in volts
    double Inputs::*value;
};

struct ResultField {
    std::string_view control;
    int decimals;
};

// "Výkon trafa": the largest power of a ferrite E core at 0.2 T.
struct TransformerPowerTable {
    struct Inputs {
        double V, A, B, C, D, F, f;
    };
    static constexpr std::array<InputField<Inputs>, 7> inputs{{
        {"Edit8", "mm^3", &Inputs::V}, // ferrite volume, used unless its text is "0"
        {"Edit1", "mm", &Inputs::A},   // overall width of the E
        {"Edit2", "mm", &Inputs::B},   // overall height of the E
        {"Edit3", "mm", &Inputs::C},   // depth of the core
        {"Edit4", "mm", &Inputs::D},   // height of a winding window
        {"Edit5", "mm", &Inputs::F},   // width of one winding window
        {"Edit7", "kHz", &Inputs::f},  // operating frequency
    }};
    // Empty fields are filled down the page.
    static constexpr std::array defaulting{&Inputs::A, &Inputs::B, &Inputs::C, &Inputs::D,
                                           &Inputs::F, &Inputs::f, &Inputs::V};

    static constexpr ResultField P{"Edit9", 1}; // W, or "Špatné rozměry"
    static constexpr std::array results{P};

    // The volume is used unless its field holds exactly "0": the text decides, not the number.
    static constexpr bool VolumeUsed(std::string_view volumeText) { return volumeText != "0"; }
};

// "Sycení jádra": largest primary current, inductance and power of a wound core, and an
// indicative largest flux density of common ferrites.
struct CoreFluxTable {
    struct Inputs {
        double Bs, Ae, N, mu, l, f;
    };
    static constexpr std::array<InputField<Inputs>, 6> inputs{{
        {"Edit6", "mT", &Inputs::Bs},        // flux density
        {"SpinEdit12", "mm^2", &Inputs::Ae}, // effective core area
        {"Edit12", "turns", &Inputs::N},     // number of turns
        {"Edit13", "", &Inputs::mu},         // effective permeability
        {"Edit11", "mm", &Inputs::l},        // mean turn length
        {"SpinEdit7", "kHz", &Inputs::f},    // operating frequency
    }};
    static constexpr std::array defaulting{&Inputs::Bs, &Inputs::l, &Inputs::N,
                                           &Inputs::mu, &Inputs::f, &Inputs::Ae};

    static constexpr ResultField Imax{"Edit14", 2}; // A
    static constexpr ResultField Bmax{"Edit10", 2}; // T
    static constexpr ResultField L{"Edit18", 1};    // uH
    static constexpr ResultField Pmax{"Edit24", 1}; // W
    static constexpr std::array results{Imax, Bmax, L, Pmax};
};

// "Flyback s UC3842": transformer limits, peak currents, voltage stresses and R2.
struct FlybackTable {
    struct Inputs {
        double Umin, Umax, U1, U3, Io, f, Lp, n, Ua, Ud;
    };
    static constexpr std::array<InputField<Inputs>, 10> inputs{{
        {"SpinEdit1", "V", &Inputs::Umin}, // lowest input voltage
        {"SpinEdit2", "V", &Inputs::Umax}, // highest input voltage
        {"SpinEdit3", "V", &Inputs::U1},   // must be a number; no result uses it
        {"SpinEdit4", "V", &Inputs::U3},   // output voltage
        {"SpinEdit5", "A", &Inputs::Io},   // output current
        {"SpinEdit9", "kHz", &Inputs::f},  // operating frequency
        {"SpinEdit11", "uH", &Inputs::Lp}, // primary inductance
        {"SpinEdit10", "", &Inputs::n},    // turns ratio N1/N3
        {"SpinEdit6", "V", &Inputs::Ua},   // auxiliary voltage
        {"SpinEdit8", "mV", &Inputs::Ud},  // diode drop
    }};
    static constexpr std::array defaulting{&Inputs::Umin, &Inputs::Umax, &Inputs::U1, &Inputs::U3,
                                           &Inputs::Io,   &Inputs::Ua,   &Inputs::Ud, &Inputs::f,
                                           &Inputs::n,    &Inputs::Lp};

    static constexpr ResultField Lmax{"Edit15", 0}; // uH
    static constexpr ResultField nmax{"Edit16", 2}; // N1/N3
    static constexpr ResultField na{"Edit17", 2};   // N2/N3
    static constexpr ResultField Ip{"Edit21", 2};   // A
    static constexpr ResultField Is{"Edit20", 2};   // A
    static constexpr ResultField Udm{"Edit19", 0};  // V
    static constexpr ResultField Utm{"Edit23", 0};  // V
    static constexpr ResultField R2{"Edit22", 2};   // Ohm
    static constexpr std::array results{Lmax, nmax, na, Ip, Is, Udm, Utm, R2};
};

// The control whose number fills `value`.
template <class Table, class Inputs> constexpr std::string_view ControlOf(double Inputs::*value) {
    for (const auto& input : Table::inputs)
        if (input.value == value) return input.control;
    return {};
}

// The control names of a page's defaulting pass.
template <class Table> constexpr auto DefaultingControls() {
    std::array<std::string_view, Table::defaulting.size()> controls{};
    for (std::size_t i = 0; i < controls.size(); ++i)
        controls[i] = ControlOf<Table>(Table::defaulting[i]);
    return controls;
}

// The control names of a page's inputs, in the order they are read.
template <class Table> constexpr auto InputControls() {
    std::array<std::string_view, Table::inputs.size()> controls{};
    for (std::size_t i = 0; i < controls.size(); ++i) controls[i] = Table::inputs[i].control;
    return controls;
}

// The most results of a page.
inline constexpr std::size_t kMostResults =
    std::max({TransformerPowerTable::results.size(), CoreFluxTable::results.size(),
              FlybackTable::results.size()});

// A page's names without its working values, for the tests, the benchmark, the fuzz target and
// the tools.
struct PageTable {
    std::span<const std::string_view> inputs;     // in the order they are read
    std::span<const std::string_view> defaulting; // in the order empty ones are filled
    std::span<const ResultField> results;         // in the order they are written
};

// The three pages, in the order of the cycle.
std::span<const PageTable> PageTables();

} // namespace uc3842

#pragma once
// The standard round enamelled copper winding wires (wires.csv, built in): the nominal bare
// diameters of IEC 60317-0-1 from 0.10 to 1.60 mm, each with its largest overall diameter over
// the enamel of grade 1 and grade 2 and the nearest AWG gauge. Standard C++.

#include "cores/ECores.h"

#include <span>
#include <string_view>
#include <vector>

namespace uc3842 {

struct RoundWire {
    Length bare;           // nominal bare diameter
    Length grade1, grade2; // largest overall diameter, grade 1 and grade 2
    int awg = 0;           // the nearest AWG gauge
    Length awgDiameter;    // its diameter
};

// The wires, from the thinnest to the thickest.
std::span<const RoundWire> WireCatalogue();
// The thinnest wire whose bare diameter is not below `millimetres`; null above the thickest (or
// for a figure that is no number).
const RoundWire* WireNotThinnerThan(double millimetres);

// A table in the wires' form: a header line, then one line per wire, the thinnest first. Throws
// std::invalid_argument naming the line of a malformed one.
std::vector<RoundWire> ReadWires(std::string_view table);

} // namespace uc3842

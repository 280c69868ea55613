/*
 * Reads the built-in wire table on first use and picks from it the thinnest wire that is thick
 * enough. The reader enforces the order of thickness that the search relies on.
 */
#include "cores/Wires.h"

#include "cores/CatalogueTable.h"

#include <stdexcept>
#include <string>

namespace uc3842 {

namespace {

constexpr std::string_view kTable =
#include "WiresCsv.inc"
    ;

constexpr std::string_view kHeader =
    "d_mm,d_outer_grade1_max_mm,d_outer_grade2_max_mm,awg_nearest,awg_d_mm,source";

} // namespace

std::vector<RoundWire> ReadWires(std::string_view table) {
    std::vector<RoundWire> wires;
    ForEachTableRow(table, kHeader, [&](const std::vector<std::string>& fields) {
        if (fields.size() != 6) throw std::invalid_argument("not six fields");
        const auto length = [&](std::size_t i) { return Length{ReadTableNumber(fields[i]).units}; };
        const TableNumber awg = ReadTableNumber(fields[3]);
        // "24" is 240000 units and passes as gauge 24; "24.5" leaves a remainder of 5000 and is
        // refused. Numbers here carry no sign, so the range is 0 to 100.
        if (awg.units % TableNumber::kPerUnit != 0 || awg.units > 100 * TableNumber::kPerUnit)
            throw std::invalid_argument("not a gauge: " + fields[3]);
        const RoundWire wire{length(0), length(1), length(2),
                             static_cast<int>(awg.units / TableNumber::kPerUnit), length(4)};
        // Both grades must exceed the bare diameter, but they may equal each other.
        if (!(wire.bare.units > 0 && wire.grade1.units > wire.bare.units &&
              wire.grade2.units >= wire.grade1.units))
            throw std::invalid_argument("no wire of these diameters");
        // Strict growth also refuses a duplicate diameter.
        if (!wires.empty() && !(wire.bare.units > wires.back().bare.units))
            throw std::invalid_argument("not thicker than the wire before");
        wires.push_back(wire);
    });
    return wires;
}

std::span<const RoundWire> WireCatalogue() {
    static const std::vector<RoundWire> catalogue = ReadWires(kTable);
    return catalogue;
}

const RoundWire* WireNotThinnerThan(double millimetres) {
    // The first hit is the thinnest because the table ascends. A NaN fails each comparison and
    // ends in null.
    for (const RoundWire& wire : WireCatalogue())
        if (wire.bare.Millimetres() >= millimetres) return &wire;
    return nullptr;
}

} // namespace uc3842

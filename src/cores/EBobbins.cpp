/*
 * Parses the built-in bobbin table on first use and finds a core's bobbin in it by the core's
 * name.
 */
#include "cores/EBobbins.h"

#include "cores/CatalogueTable.h"

#include <stdexcept>

namespace uc3842 {

namespace {

constexpr std::string_view kTable =
#include "EBobbinsCsv.inc"
    ;

constexpr std::string_view kHeader = "shape,bobbin_name,winding_width_mm,winding_height_mm,"
                                     "column_width_mm,column_depth_mm,source";

} // namespace

std::vector<EBobbin> ReadEBobbins(std::string_view table) {
    std::vector<EBobbin> bobbins;
    ForEachTableRow(table, kHeader, [&](const std::vector<std::string>& fields) {
        // The source column is counted here but not kept.
        if (fields.size() != 7) throw std::invalid_argument("not seven fields");
        if (fields[0].empty() || fields[1].empty()) throw std::invalid_argument("no name");
        // Table numbers and lengths both count ten-thousandths, so the units carry over unscaled:
        // "12.5" gives 125000.
        const auto length = [&](std::size_t i) { return Length{ReadTableNumber(fields[i]).units}; };
        bobbins.push_back({fields[0], fields[1], length(2), length(3), length(4), length(5)});
    });
    return bobbins;
}

std::span<const EBobbin> EBobbinCatalogue() {
    // Built once and not changed afterwards, so the pointers that BobbinOf returns stay valid
    // until the program exits.
    static const std::vector<EBobbin> catalogue = ReadEBobbins(kTable);
    return catalogue;
}

// Compares the core's name alone, not its aliases.
const EBobbin* BobbinOf(const ECore& core) {
    for (const EBobbin& bobbin : EBobbinCatalogue())
        if (bobbin.shape == core.name) return &bobbin;
    return nullptr;
}

} // namespace uc3842

/*
 * Reads the built-in materials table once, on first use, and finds a material in it by its exact
 * name. Each row is checked as it is read, and the first bad one stops the whole reading, so there
 * is no half-filled catalogue.
 */
#include "cores/Ferrites.h"

#include <stdexcept>

namespace uc3842 {

namespace {

constexpr std::string_view kTable =
#include "FerritesCsv.inc"
    ;

constexpr std::string_view kHeader =
    "name,maker,mu_i,Bsat_25C_mT,Bsat_100C_mT,Bsat_H_A_per_m,k,alpha,beta,T_C,fit_f_min_Hz,"
    "fit_f_max_Hz,fit_B_range_mT,check_status,source";

} // namespace

std::vector<Ferrite> ReadFerrites(std::string_view table) {
    std::vector<Ferrite> ferrites;
    ForEachTableRow(table, kHeader, [&](const std::vector<std::string>& fields) {
        if (fields.size() != 15) throw std::invalid_argument("not fifteen fields");
        if (fields[0].empty()) throw std::invalid_argument("no name");
        // The law holds at 100 degrees C only: a table of another temperature is another table.
        if (ReadTableNumber(fields[9]) != TableNumber{100 * TableNumber::kPerUnit})
            throw std::invalid_argument("not at 100 degrees C");
        const auto number = [&](std::size_t i) { return ReadTableNumber(fields[i]); };
        // Fields are taken by their position in kHeader: 5, 9 and 12 to 14 are not kept, so a
        // column added or moved there shifts these indices.
        Ferrite ferrite{fields[0], fields[1], number(2), number(3),  number(4),
                        number(6), number(7), number(8), number(10), number(11)};
        // Strict, so a range whose two ends are equal is refused too.
        if (!(ferrite.fitLowest.units < ferrite.fitHighest.units))
            throw std::invalid_argument("no frequency range");
        ferrites.push_back(std::move(ferrite));
    });
    return ferrites;
}

std::span<const Ferrite> FerriteCatalogue() {
    static const std::vector<Ferrite> catalogue = ReadFerrites(kTable);
    return catalogue;
}

const Ferrite* FindFerrite(std::string_view name) {
    for (const Ferrite& ferrite : FerriteCatalogue())
        if (ferrite.name == name) return &ferrite;
    return nullptr;
}

} // namespace uc3842

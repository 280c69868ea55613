#pragma once
// The MnZn power ferrites (ferrites.csv, built in): each material's initial permeability, its
// flux density near saturation at 25 and 100 degrees C, and the Steinmetz law of its core loss
// at 100 degrees C for sinusoidal flux, Pv = k * f^alpha * Bpk^beta (Pv in W/m^3, f in Hz, Bpk
// in T), with the frequencies it was fitted over. Standard C++.

#include "cores/CatalogueTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

struct Ferrite {
    std::string name;                        // "N87"
    std::string maker;                       // "TDK"
    TableNumber mu;                          // initial permeability at 25 degrees C (nominal)
    TableNumber saturation25, saturation100; // mT
    TableNumber k, alpha, beta;              // the Steinmetz law at 100 degrees C
    TableNumber fitLowest, fitHighest;       // Hz; a lowest of 1 means the source gives none
};

// The materials, in the order of their table.
std::span<const Ferrite> FerriteCatalogue();
// The material of that name, exactly as the table spells it; null for none.
const Ferrite* FindFerrite(std::string_view name);

// A table in the materials' form: a header line, then one line per material. Throws
// std::invalid_argument naming the line of a malformed one.
std::vector<Ferrite> ReadFerrites(std::string_view table);

} // namespace uc3842

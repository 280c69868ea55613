#pragma once
// The coil formers of the catalogue's E cores (e-bobbins.csv, built in): for 30 of the shapes,
// the winding space a bobbin leaves and the inner size of its tube. A shape with no row has no
// bobbin here: its winding space is derived from the core's window. Standard C++.

#include "cores/ECores.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

struct EBobbin {
    std::string shape; // the name of its core in the catalogue ("E 32/16/9")
    std::string name;  // "Bobbin E32/9"
    // The radial depth for winding on one side of the centre leg, and the winding length between
    // the flanges.
    Length windingWidth, windingHeight;
    // The inner size of the tube, along the core's F and C: the winding's innermost turn.
    Length columnWidth, columnDepth;
};

// The bobbins, in the order of their table.
std::span<const EBobbin> EBobbinCatalogue();
// The bobbin of a catalogue core; null for a shape that has none.
const EBobbin* BobbinOf(const ECore& core);

// A table in the bobbins' form: a header line, then one line per bobbin with its shape, its name,
// the four dimensions in mm and its source. Throws std::invalid_argument naming the line of a
// malformed one.
std::vector<EBobbin> ReadEBobbins(std::string_view table);

} // namespace uc3842

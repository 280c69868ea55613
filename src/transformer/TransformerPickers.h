#pragma once
// The design window's pickers: what picking a catalogue core fills into the window (Ae, le and
// Ve as page 2's picker computes them, the winding space of its bobbin or of its window) and what
// picking a ferrite fills in (mu_i, Bsat at 100 degrees C and the Steinmetz k, alpha, beta), as
// field texts in the user's decimal separator, with no grouping. Standard C++.

#include "cores/EBobbins.h"
#include "cores/ECores.h"
#include "cores/Ferrites.h"
#include "numtext/numtext.h"

#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

struct TransformerFill {
    std::string_view control;
    std::string text; // UTF-8
};

// Where the windings go on a core: its bobbin's winding width (radial) and height and the tube's
// inner width and depth; for a core with no bobbin, its window less a 1 mm wall on each side,
// bw = (E - F)/2 - 2 mm, hw = 2D - 2 mm, around a tube of F + 2 mm by C + 2 mm.
struct WindingSpace {
    Length width, height;
    Length columnWidth, columnDepth;
    const EBobbin* bobbin = nullptr; // null: derived from the window
};
WindingSpace WindingSpaceOf(const ECore& core);

// What picking `core` fills in: TrAe, TrLe, TrVe, TrBw, TrHw.
std::vector<TransformerFill> TransformerCoreFills(const ECore& core,
                                                  const TNumberSettings& settings);
// What picking `ferrite` fills in: TrMu, TrBsat, TrK, TrAlpha, TrBeta.
std::vector<TransformerFill> TransformerMaterialFills(const Ferrite& ferrite,
                                                      const TNumberSettings& settings);

// The decimal separator as UTF-8 ("." for none), for lengths and table numbers.
std::string DecimalText(const TNumberSettings& settings);

} // namespace uc3842

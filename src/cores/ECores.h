#pragma once
// The catalogue of standard E cores (e-cores.csv, built in): each shape's name, its other trade
// names and its dimensions as IEC 62317 letters them for one half core; the effective parameters
// of a core pair by the method of IEC 60205; the dimensions by the letters of page 1's drawing.
// Standard C++, for the desktop and the browser edition alike.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

// A length in ten-thousandths of a millimetre: every dimension of the catalogue, and half the
// difference of two, exactly.
struct Length {
    std::int64_t units = 0;

    static constexpr std::int64_t kPerMillimetre = 10000;
    double Millimetres() const { return static_cast<double>(units) / kPerMillimetre; }
    // The length in millimetres with the fewest decimals that give it exactly, under `decimal`
    // (UTF-8).
    std::string Text(std::string_view decimal) const;
    friend constexpr bool operator==(Length, Length) = default;
};

struct ECore {
    std::string name; // "E 25/13/7"
    std::vector<std::string> aliases;
    // One half core: overall width, height (back to leg ends), depth, window height (leg length
    // inside), width between the outer legs' inner faces, centre leg width.
    Length A, B, C, D, E, F;
};

// The effective parameters of a pair of the half cores: area Ae (mm^2), magnetic path length le
// (mm) and volume Ve (mm^3).
struct EffectiveParameters {
    double Ae = 0;
    double le = 0;
    double Ve = 0;
};
EffectiveParameters Effective(const ECore& core);

// Page 1's drawing letters: A the overall width, B the height of the E, C its depth, D the height
// of a winding window and F the width of one winding window, between an outer and the centre leg.
struct DrawingDimensions {
    Length A, B, C, D, F;
};
DrawingDimensions PageOneDimensions(const ECore& core);

// The catalogue, in the order of its table.
std::span<const ECore> ECoreCatalogue();
// The core of that name, exactly as the catalogue spells it; null for none.
const ECore* FindECore(std::string_view name);
// Whether a typed text picks the core out: case, spaces and the decimal mark aside, the text
// begins its name or one of its other names, or the size after its letters ("25" the E 25 sizes,
// "25/13" the E 25/13 ones). An empty text matches every core.
bool Matches(const ECore& core, std::string_view typed);
// The cores that a typed text matches, in the catalogue's order.
std::vector<const ECore*> ECoresMatching(std::string_view typed);
// The core that Enter in a picker picks for a typed text: the core of that name, else the one
// core alone that the text matches; null for none.
const ECore* ECoreForEnter(std::string_view typed);

// A table in the catalogue's form: a header line, then one line per shape with its name, its
// other names (separated by ";", quoted) and the six dimensions in mm. Throws
// std::invalid_argument naming the line of a malformed one.
std::vector<ECore> ReadECores(std::string_view table);

} // namespace uc3842

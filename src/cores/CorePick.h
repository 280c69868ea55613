#pragma once
// A page's pick of a catalogue core: the texts that it fills into the page's core fields, and
// whether the design still is that core.
//   Page 1 ("Výkon trafa"): the five dimensions by the drawing's letters, and "0" in the volume
//   field, which would otherwise override them, so that the power is the core's from the
//   dimensions shown.
//   Page 2 ("Sycení jádra"): the effective area Ae and, as the mean turn length that the formulas
//   divide by, the magnetic path length le.

#include "calc/FieldStore.h"
#include "cores/ECores.h"
#include "numtext/numtext.h"

#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

struct CoreFill {
    std::string_view control;
    std::string text; // UTF-8, in the user's decimal separator, with no grouping
};

// An effective parameter of a core (Ae, le, Ve) as a field text: one decimal, two below 10, and no
// grouping, which a field's number does not take.
std::string EffectiveParameterText(double value, const TNumberSettings& settings);

// The pages that have a core picker: 0 and 1.
bool HasCorePicker(int page);

// What picking `core` on `page` fills in, in the page's order of its fields.
std::vector<CoreFill> CoreFills(int page, const ECore& core, const TNumberSettings& settings);

class CorePick {
public:
    explicit CorePick(int page) : m_page(page) {}

    // Picks the core: the texts to give the fields, one command each.
    const std::vector<CoreFill>& Pick(const ECore& core, const TNumberSettings& settings);
    // The core picked, while every field that it filled holds its text; once one does not, none
    // (and it stays none until the next pick).
    const ECore* Current(const FieldStore& fields);

private:
    int m_page;
    const ECore* m_core = nullptr;
    std::vector<CoreFill> m_fills;
};

} // namespace uc3842

#pragma once
// The working values of one recalculation, for what looks at the design after it (the design
// checks): each page's inputs as it read them and its results as it computed them, for every page
// that the cycle worked through to its end.

#include "calc/PageTables.h"

#include <array>
#include <cstddef>
#include <optional>

namespace uc3842 {

template <class Table> struct PageValues {
    typename Table::Inputs inputs{};
    // In the order of the page's results; a result shown as a text has the value computed for it.
    std::array<double, Table::results.size()> results{};

    double Result(const ResultField& field) const {
        for (std::size_t i = 0; i < results.size(); ++i)
            if (Table::results[i].control == field.control) return results[i];
        return 0;
    }
};

struct CycleValues {
    std::optional<PageValues<TransformerPowerTable>> power;
    bool volumeUsed = false; // page 1's power comes from the volume, not from the dimensions
    std::optional<PageValues<CoreFluxTable>> flux;
    std::optional<PageValues<FlybackTable>> flyback;
};

} // namespace uc3842

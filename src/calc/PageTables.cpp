/*
 * Turns the page tables into plain name lists at compile time and hands them out as spans, after
 * checking that inputs and defaulting lists match.
 */
#include "calc/PageTables.h"

namespace uc3842 {

namespace {

// Static arrays, because the spans in kPages point into them and would dangle over a function's
// temporary result.
template <class Table> struct Names {
    static constexpr auto inputs = InputControls<Table>();
    static constexpr auto defaulting = DefaultingControls<Table>();
};

constexpr std::array<PageTable, 3> kPages{{
    {Names<TransformerPowerTable>::inputs, Names<TransformerPowerTable>::defaulting,
     TransformerPowerTable::results},
    {Names<CoreFluxTable>::inputs, Names<CoreFluxTable>::defaulting, CoreFluxTable::results},
    {Names<FlybackTable>::inputs, Names<FlybackTable>::defaulting, FlybackTable::results},
}};

// Every input is filled when empty, once.
template <class Table> constexpr bool DefaultsEveryInputOnce() {
    constexpr auto defaulting = DefaultingControls<Table>();
    for (const auto& input : Table::inputs)
        if (std::count(defaulting.begin(), defaulting.end(), input.control) != 1) return false;
    // Equal sizes rule out an extra entry matching no input, which the counts above would miss.
    return defaulting.size() == Table::inputs.size();
}
static_assert(DefaultsEveryInputOnce<TransformerPowerTable>());
static_assert(DefaultsEveryInputOnce<CoreFluxTable>());
static_assert(DefaultsEveryInputOnce<FlybackTable>());

} // namespace

std::span<const PageTable> PageTables() {
    return kPages;
}

} // namespace uc3842

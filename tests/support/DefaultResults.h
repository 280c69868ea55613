#pragma once
// The results of the form's initial values, with "." as the decimal separator and no grouping.

#include "calc/PageTables.h"

#include <string_view>
#include <utility>

namespace uc3842::test {

using T1 = TransformerPowerTable;
using T2 = CoreFluxTable;
using T3 = FlybackTable;

inline constexpr std::pair<ResultField, std::string_view> kDefaultResults[] = {
    {T1::P, "59.6"},    {T2::Imax, "2.37"}, {T2::Bmax, "0.19"},  {T2::L, "761.0"},
    {T2::Pmax, "53.4"}, {T3::Lmax, "3380"}, {T3::nmax, "12.10"}, {T3::na, "1.00"},
    {T3::Ip, "2.28"},   {T3::Is, "11.42"},  {T3::Udm, "94"},     {T3::Utm, "474"},
    {T3::R2, "0.44"},
};

} // namespace uc3842::test

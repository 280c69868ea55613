#pragma once
// What the built-in tables of the catalogue share: their form (a header line, then one line a
// row of comma-separated fields, a field in double quotes may hold commas and "" stands for one
// quote) and their numbers (decimals with a point, at most four after it, held exactly).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace uc3842 {

// A number of a table in ten-thousandths: exact for every figure the tables hold.
struct TableNumber {
    std::int64_t units = 0;

    static constexpr std::int64_t kPerUnit = 10000;
    double Value() const { return static_cast<double>(units) / kPerUnit; }
    // With the fewest decimals that give it exactly, under `decimal` (UTF-8).
    std::string Text(std::string_view decimal) const;
    friend constexpr bool operator==(TableNumber, TableNumber) = default;
};

// Digits with at most four decimals after a point, no sign. Throws std::invalid_argument.
TableNumber ReadTableNumber(std::string_view text);

// The text of a number in ten-thousandths, a minus sign before a negative one.
std::string TenThousandthsText(std::int64_t units, std::string_view decimal);

// Calls `row` with the fields of every line after `header` that is not empty. Throws
// std::invalid_argument naming the line ("line 3: ...") of a malformed one, or of one that `row`
// refuses by throwing std::invalid_argument.
void ForEachTableRow(std::string_view table, std::string_view header,
                     const std::function<void(const std::vector<std::string>&)>& row);

} // namespace uc3842

/*
 * Parses a comma-separated table and converts its decimals to and from whole ten-thousandths, so
 * no binary rounding enters. Rows are split one at a time and handed to the caller's function;
 * whatever that throws as std::invalid_argument, number errors included, gains the line number on
 * its way out.
 */
#include "cores/CatalogueTable.h"

#include <algorithm>
#include <stdexcept>

namespace uc3842 {

namespace {

// One line's fields; a field in double quotes may hold commas, and "" within it one quote.
std::vector<std::string> SplitLine(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Lines are cut before quotes are looked at, so a quoted field that runs over a line break
    // ends here.
    if (quoted) throw std::invalid_argument("an unclosed quote");
    return fields;
}

} // namespace

std::string TenThousandthsText(std::int64_t units, std::string_view decimal) {
    const std::string sign = units < 0 ? "-" : "";
    // Negating as unsigned also gives the smallest 64-bit value a magnitude.
    const std::uint64_t magnitude =
        units < 0 ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    constexpr std::uint64_t kPer = TableNumber::kPerUnit;
    std::string text = sign + std::to_string(magnitude / kPer);
    const std::uint64_t fraction = magnitude % kPer;
    if (fraction == 0) return text;
    // Adding kPer keeps the leading zeros: 500 becomes 10500, then "0500", then "05". The fraction
    // is not zero here, so the trimming stops at a digit.
    std::string digits = std::to_string(fraction + kPer).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return text + std::string(decimal) + digits;
}

std::string TableNumber::Text(std::string_view decimal) const {
    return TenThousandthsText(units, decimal);
}

TableNumber ReadTableNumber(std::string_view text) {
    std::int64_t units = 0;
    int decimals = -1;
    for (char c : text) {
        if (c == '.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        // Tested before each digit, the bound keeps units near 10^10 at most, leaving room for the
        // four tenfold steps below. Signs, a second point and a fifth decimal, even a zero, are
        // refused.
        if (c < '0' || c > '9' || decimals == 4 || units > 1'000'000'000)
            throw std::invalid_argument("not a number: " + std::string(text));
        units = units * 10 + (c - '0');
        if (decimals >= 0) ++decimals;
    }
    if (text.empty() || text == ".")
        throw std::invalid_argument("not a number: " + std::string(text));
    // "12.5" arrives as 125 with one decimal and takes three steps to 125000; "12" takes four to
    // 120000.
    for (int i = std::max(decimals, 0); i < 4; ++i) units *= 10;
    return {units};
}

void ForEachTableRow(std::string_view table, std::string_view header,
                     const std::function<void(const std::vector<std::string>&)>& row) {
    std::size_t number = 0;
    while (!table.empty()) {
        const std::size_t end = table.find('\n');
        std::string_view line = table.substr(0, end);
        table = end == std::string_view::npos ? std::string_view() : table.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++number;
        if (number == 1) {
            if (line != header) throw std::invalid_argument("line 1: not the table's header");
            continue;
        }
        // Skipped only after being counted, so error messages give the line's true place in the
        // table.
        if (line.empty()) continue;
        try {
            row(SplitLine(line));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("line " + std::to_string(number) + ": " + e.what());
        }
    }
}

} // namespace uc3842

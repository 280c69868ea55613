#pragma once
// The field texts and result values the benchmarks share: what a designer types and sees.

#include <cstdint>
#include <string>
#include <vector>

namespace uc3842::bench {

struct FieldTexts {
    std::vector<std::string> comma; // decimal comma, as the calculator reads them
    std::vector<std::string> point; // the same numbers with a decimal point, for the C peers
};

// 1000 texts: whole numbers of one to five digits, negatives, one to three decimals, values
// below one, a few with six integer digits; fixed by a seed so every run reads the same.
inline FieldTexts MakeFieldTexts(std::size_t count = 1000) {
    FieldTexts t;
    std::uint32_t state = 20260101;
    auto next = [&state](std::uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    auto digits = [&](std::uint32_t n) {
        std::string s;
        for (std::uint32_t i = 0; i < n; ++i) s += static_cast<char>('0' + next(10));
        if (s.size() > 1 && s[0] == '0') s[0] = static_cast<char>('1' + next(9));
        return s;
    };
    for (std::size_t i = 0; i < count; ++i) {
        std::string whole, fraction;
        bool negative = false;
        switch (next(8)) {
        case 0:
        case 1:
            whole = digits(1 + next(4));
            break; // 7640, 25, 300
        case 2:
            whole = digits(1 + next(2)), negative = true;
            break; // -14
        case 3:
        case 4:
            whole = digits(1 + next(3)), fraction = digits(1 + next(2));
            break; // 2,5  12,10
        case 5:
            whole = "0", fraction = "00" + digits(1);
            break; // 0,001
        case 6:
            whole = digits(6), fraction = digits(3);
            break; // 123456,789
        default:
            whole = "0", fraction = digits(1 + next(2));
            break; // 0,44
        }
        const std::string sign = negative ? "-" : "";
        t.comma.push_back(sign + whole + (fraction.empty() ? "" : "," + fraction));
        t.point.push_back(sign + whole + (fraction.empty() ? "" : "." + fraction));
    }
    return t;
}

} // namespace uc3842::bench

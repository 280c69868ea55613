#pragma once
// A pair of number separators that a table of cases runs under, named for the test's name.

namespace uc3842::test {

struct Separators {
    const char* name;
    char32_t decimal;
    char32_t thousands;
};
inline constexpr Separators kCommaBlank{"comma_blank", U',', U' '};
inline constexpr Separators kPointComma{"point_comma", U'.', U','};

} // namespace uc3842::test

// The shown texts of all three pages from both arithmetic backends over random designs, typical
// and extreme, error texts included. The backends differ only in the last binary digit of some
// Ln and 2^x - 1 results, so a shown text may differ only where a result lies that close to a
// rounding boundary of its shown decimals: by one unit of its last shown digit. The design count
// is UC3842_RECALCULATION_COUNT (3000 by default); scripts/differential runs the long comparison.
#include "Designs.h"
#include "Recalculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace uc3842_mpfr::test {
void Recalculate(const std::map<std::string, std::string>& texts,
                 std::map<std::string, std::string>& after, std::string& error);
} // namespace uc3842_mpfr::test

namespace uc3842 {
namespace {

long DesignCount() {
    const char* text = std::getenv("UC3842_RECALCULATION_COUNT");
    return text != nullptr ? std::strtol(text, nullptr, 10) : 3000;
}

struct Outcome {
    std::map<std::string, std::string> texts;
    std::string error;
};

// A result text as a number: "1 234,5" and "1,5E19".
double Number(const std::string& text) {
    std::string plain;
    for (char c : text) {
        if (c == ' ') continue;
        plain += c == ',' ? '.' : c;
    }
    return std::strtod(plain.c_str(), nullptr);
}

// Whether two shown texts differ by one unit of their last shown digit.
bool OneUnitApart(const std::string& a, const std::string& b) {
    const double x = Number(a), y = Number(b);
    if (a.find('E') != std::string::npos || b.find('E') != std::string::npos)
        return std::fabs(x - y) <= 1.01e-15 * std::max(std::fabs(x), std::fabs(y));
    const std::size_t comma = a.find(',');
    const int decimals = comma == std::string::npos ? 0 : static_cast<int>(a.size() - comma - 1);
    const double unit = std::pow(10.0, -decimals);
    const double digits = std::max(std::fabs(x), std::fabs(y)) / unit; // keep within 16 digits
    return std::fabs(std::fabs(x - y) - unit) <= unit * 1e-6 + digits * 1e-16 * unit;
}

// Whether two shown texts differ by a few units of their 16th significant digit: a last-bit
// difference of Ln or Exp magnified by a cancellation after it, as in 2 ln(f + 14) - 6 for a
// frequency near 6.09 kHz, where the factor is near zero.
bool FewUnitsOf16thDigit(const std::string& a, const std::string& b) {
    const double x = Number(a), y = Number(b);
    return std::fabs(x - y) <= 1e-13 * std::max(std::fabs(x), std::fabs(y));
}

TEST(RecalculationTest, BothBackendsShowTheSameTextsButForTheLastDigitNearABoundary) {
    test::Designs designs(20261216);
    const long count = DesignCount();
    long differing = 0, lastDigit = 0, cancelled = 0, unexplained = 0, errors = 0;
    std::map<std::string, long> byField, byError;
    for (long i = 0; i < count; ++i) {
        const std::map<std::string, std::string> texts = designs.Next();
        Outcome x87, mpfr;
        test::Recalculate(texts, x87.texts, x87.error);
        uc3842_mpfr::test::Recalculate(texts, mpfr.texts, mpfr.error);
        if (!x87.error.empty()) ++errors, ++byError[x87.error.substr(0, 40)];
        if (x87.texts == mpfr.texts && x87.error == mpfr.error) continue;
        ++differing;
        const bool sameErrors = x87.error == mpfr.error;
        bool oneUnit = true, fewUnits = true;
        for (const auto& [name, text] : x87.texts) {
            const std::string& other = mpfr.texts.at(name);
            if (text == other) continue;
            ++byField[name];
            oneUnit = oneUnit && OneUnitApart(text, other);
            fewUnits = fewUnits && FewUnitsOf16thDigit(text, other);
            if (differing <= 20) {
                std::printf("design %ld: %s x87 \"%s\", MPFR \"%s\"; inputs:", i, name.c_str(),
                            text.c_str(), other.c_str());
                for (const auto& [input, t] : texts)
                    if (x87.texts.at(input) == t) std::printf(" %s=%s", input.c_str(), t.c_str());
                std::printf("\n");
            }
        }
        if (sameErrors && oneUnit) {
            ++lastDigit;
        } else if (sameErrors && fewUnits) {
            ++cancelled;
        } else {
            ++unexplained;
            ADD_FAILURE() << "design " << i << ": errors \"" << x87.error << "\", \"" << mpfr.error
                          << "\"";
        }
    }
    std::printf("%ld designs (%ld ending with an error): %ld show other texts: %ld by one unit of "
                "the last shown digit, %ld by a few units of the 16th significant digit, %ld "
                "otherwise\n",
                count, errors, differing, lastDigit, cancelled, unexplained);
    for (const auto& [name, n] : byField) std::printf("  %s: %ld\n", name.c_str(), n);
    for (const auto& [text, n] : byError) std::printf("  error \"%s\": %ld\n", text.c_str(), n);
    EXPECT_EQ(unexplained, 0);
}

} // namespace
} // namespace uc3842

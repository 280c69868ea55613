#pragma once
// The figures in a design check's message: each with the fewest decimals, from a least up to 6,
// that show it as it is, and two that a limit compares with as many as tell them apart. The
// pages' checks and the transformer design window's warnings word their figures alike.

#include "numtext/numtext.h"

#include <string>
#include <utility>

namespace uc3842 {

class MessageFigures {
public:
    explicit MessageFigures(const TNumberSettings& settings) : m_settings(settings) {}

    std::string operator()(double value, int least = 0) const;
    // Two figures that a limit compares, with as many decimals as it takes to tell them apart:
    // at least the typed value's, and the other's too when it is typed (not computed).
    std::pair<std::string, std::string> Pair(double value, double limit, int least = 0,
                                             bool limitTyped = true) const;
    const TNumberSettings& Settings() const { return m_settings; }

private:
    static constexpr int kMost = 6;
    static int DecimalsFor(double value, int least);
    std::string Text(double value, int decimals) const;
    const TNumberSettings& m_settings;
};

} // namespace uc3842

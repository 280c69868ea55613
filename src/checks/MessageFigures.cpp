/*
 * Picks a number of decimals by trial, scaling by ten until the value is nearly whole, then
 * formats with the settings held by reference.
 */
#include "checks/MessageFigures.h"

#include <algorithm>
#include <cmath>

namespace uc3842 {

std::string MessageFigures::operator()(double value, int least) const {
    return Text(value, DecimalsFor(value, least));
}

std::pair<std::string, std::string> MessageFigures::Pair(double value, double limit, int least,
                                                         bool limitTyped) const {
    int decimals = DecimalsFor(value, least);
    if (limitTyped) decimals = std::max(decimals, DecimalsFor(limit, least));
    // A typed 400 against a computed 399.7 starts at no decimals, where both read 400, and ends as
    // 400.0 and 399.7. Equal values skip the loop, which would otherwise run to kMost.
    while (decimals < kMost && value != limit && Text(value, decimals) == Text(limit, decimals))
        ++decimals;
    return {Text(value, decimals), Text(limit, decimals)};
}

int MessageFigures::DecimalsFor(double value, int least) {
    int decimals = least;
    double scaled = value * std::pow(10.0, decimals);
    // The tolerance grows with the value because binary fractions rarely scale to exact whole
    // numbers; an infinity or NaN keeps `least`.
    while (decimals < kMost && std::isfinite(scaled) &&
           std::abs(scaled - std::nearbyint(scaled)) > 1e-6 * std::max(1.0, std::abs(scaled))) {
        ++decimals;
        scaled *= 10;
    }
    return decimals;
}

std::string MessageFigures::Text(double value, int decimals) const {
    return FormatFieldNumber(value, decimals, m_settings);
}

} // namespace uc3842

#pragma once
// Separator pairs the fuzz targets run under, picked by one input byte.

#include "numtext/numtext.h"

#include <cstddef>
#include <cstdint>

namespace uc3842 {

inline constexpr TNumberSettings FuzzSettings[] = {
    {U'.', U','},      // English
    {U',', U' '},      // Czech with a blank
    {U',', U'\u00A0'}, // Czech with a no-break space
    {U'\u066B', U'.'}, // a non-ASCII decimal separator
    {U'.', U'\0'},     // no grouping
    {U'\0', U','},     // no decimal separator at all
};

inline TNumberSettings PickFuzzSettings(uint8_t byte) {
    return FuzzSettings[byte % (sizeof FuzzSettings / sizeof FuzzSettings[0])];
}

} // namespace uc3842

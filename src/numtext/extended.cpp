#include "numtext/extended.h"

#include "numtext/errors.h"
#include "numtext/x87.h"

#include <cstdint>

namespace uc3842 {

void SetArithmeticSettings() {
    x87::Initialise(x87::kArithmeticSettings);
}

// One instruction can raise several flags; the invalid operation counts first, then the division
// by zero, then the overflow.
void ThrowFpuFault(std::uint16_t statusWord) {
    if (statusWord & x87::kInvalid) throw EInvalidOp();
    if (statusWord & x87::kZeroDivide) throw EZeroDivide();
    throw EOverflow();
}

} // namespace uc3842

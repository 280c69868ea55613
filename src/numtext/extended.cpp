#include "numtext/extended.h"

#include "numtext/errors.h"

#include <cstdint>

namespace uc3842 {

// One instruction can raise several flags; the invalid operation counts first, then the division
// by zero, then the overflow.
void ThrowFpuFault(ArithmeticFlags flags) {
    if (flags & kInvalidFlag) throw EInvalidOp();
    if (flags & kZeroDivideFlag) throw EZeroDivide();
    throw EOverflow();
}

} // namespace uc3842

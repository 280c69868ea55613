/*
 * Chooses the text for an arithmetic fault by testing the flags in a fixed order.
 */
#include "transformer/Quantity.h"

#include "transformer/TransformerTexts.h"

namespace uc3842 {

std::string FaultReason(ArithmeticFlags flags) {
    namespace t = transformer_texts;
    if ((flags & kInvalidFlag) != 0) return std::string(t::kInvalid);
    if ((flags & kZeroDivideFlag) != 0) return std::string(t::kZeroDivide);
    // The answer for whatever is left, so Figure makes sure of a fault before it asks.
    return std::string(t::kOverflow);
}

} // namespace uc3842

#pragma once
// Runs a conversion on the FPU without a fault and leaves the FPU as it was found.

#include "numtext/x87.h"

#include <cstdint>

namespace uc3842::x87 {

// On entry: keeps the control word and the status word. If a fault is unmasked, the control word
// lacks what the conversion needs, or a flag the conversion watches is already raised, it masks
// every fault, puts in what the conversion needs and clears the flags. Restore() puts back the
// control word and the flags; in the usual case (every fault masked, nothing pending) that is at
// most one fnclex.
class FpuScope {
public:
    // Reading a field text: the precision and rounding in force are kept; only the faults must
    // be masked. `watched`: the flags the conversion tests afterwards.
    static FpuScope MaskingFaults(std::uint16_t watched) { return {watched, kAllMasks, kAllMasks}; }
    // Showing a number: every fault masked, 64-bit precision and round to nearest, whatever was
    // in force.
    static FpuScope UnderArithmeticSettings() {
        constexpr std::uint16_t kFields = kAllMasks | kPrecisionAndRounding;
        return {0, kFields, kArithmeticSettings & kFields};
    }

    FpuScope(const FpuScope&) = delete;
    FpuScope& operator=(const FpuScope&) = delete;

    // Puts the FPU back once the conversion's result has been read.
    void Restore() const {
        const std::uint16_t sw = StatusWord();
        if (m_guarded) [[unlikely]] {
            RestoreState(m_cw, m_sw);
        } else if ((sw & kAllFlags) != (m_sw & kAllFlags)) {
            if ((m_sw & kAllFlags) == 0)
                ClearFlags();
            else
                RestoreState(m_cw, m_sw);
        }
    }

private:
    // `fields`: the control word bits that must hold `required` while the conversion runs.
    FpuScope(std::uint16_t watched, std::uint16_t fields, std::uint16_t required)
        : m_cw(ControlWord()), m_sw(StatusWord()) {
        const bool controlOk = (m_cw & fields) == required;
        if (!controlOk || (m_sw & (watched | kStackFault | kErrorSummary)) != 0) [[unlikely]] {
            m_guarded = true;
            LoadControlWord(static_cast<std::uint16_t>((m_cw & ~fields) | required | kAllMasks));
            ClearFlags();
        }
    }

    std::uint16_t m_cw;
    std::uint16_t m_sw;
    bool m_guarded = false;
};

} // namespace uc3842::x87

#pragma once
// Runs a conversion on the x87 unit without a fault and leaves the unit as it was found.

#include "numtext/x87.h"

#include <cstdint>

namespace uc3842::x87 {

// On entry: keeps the control word and the status word. If a fault is unmasked, or the flags the
// conversion watches are already raised, masks every fault (keeping precision and rounding, or
// putting in `required` when given) and clears the flags. Restore() puts back the control word
// and the flags; in the usual case (every fault masked, nothing pending) that is at most one
// fnclex.
class FpuScope {
public:
    // `requiredMask`/`required`: control word bits (0x0F3F covers masks, precision and rounding)
    // that must hold `required` while the conversion runs.
    FpuScope(std::uint16_t watched, std::uint16_t requiredMask, std::uint16_t required)
        : m_cw(ControlWord()), m_sw(StatusWord()) {
        const bool controlOk = (m_cw & requiredMask) == required;
        if (!controlOk || (m_sw & (watched | kStackFault | kSummary)) != 0) [[unlikely]] {
            m_guarded = true;
            LoadControlWord(
                static_cast<std::uint16_t>((m_cw & ~requiredMask) | required | kAllMasks));
            ClearFlags();
        }
    }
    FpuScope(const FpuScope&) = delete;
    FpuScope& operator=(const FpuScope&) = delete;

    // Puts the unit back; `sw` is the status word read after the conversion.
    void Restore(std::uint16_t sw) const {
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
    std::uint16_t m_cw;
    std::uint16_t m_sw;
    bool m_guarded = false;
};

} // namespace uc3842::x87

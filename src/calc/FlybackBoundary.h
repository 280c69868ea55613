#pragma once
// What page 3's design check and the transformer design window share: the boundary between
// discontinuous and continuous conduction of a flyback, the primary inductance at which the
// current just reaches zero at the end of each period, at one input voltage. Written once over
// the arithmetic (Number: Extended or UncheckedExtended), operation by operation.

#include "numtext/extended.h"

namespace uc3842 {

// In SI units: the input voltage U, the reflected voltage Ur = n (U3 + Ud) and the input power
// Pin in V and W, f in Hz; the duty cycle Db = Ur / (Ur + U) at the boundary, then
// Lb = (U Db)^2 / (2 Pin f) in H. Db is a working value: stored as a double before Lb uses it.
template <class Number> double BoundaryDuty(double U, double Ur) {
    return StoreDouble(Number(Ur) / (Number(Ur) + U));
}
template <class Number> double BoundaryInductance(double U, double Db, double Pin, double f) {
    const Number t = Number(U) * Db;
    return StoreDouble(t * t / (2 * Number(Pin) * f));
}

} // namespace uc3842

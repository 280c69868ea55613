#pragma once
// The default system beep: the only sound of an input field (a refused keystroke, a step on a
// read-only field). Tests replace the sound to count beeps.

#include <functional>

namespace uc3842 {

void Beep();

// Puts `sound` in place of the system beep; an empty function restores the system beep.
// Returns the sound that was in force.
std::function<void()> SetBeepSound(std::function<void()> sound);

} // namespace uc3842

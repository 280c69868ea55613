#pragma once
// The sound of a refusal in an input field (a refused keystroke, a step on a read-only field): the
// desktop's own event sound from its sound theme. Tests replace the sound to count refusals.

#include <functional>

namespace uc3842 {

// Sounds the refusal. `unheard`, if given, runs on the GUI thread, at once or a little later,
// when no sound could be played (no sound server or device, no sound theme), so that the caller
// can show the refusal instead.
void Beep(std::function<void()> unheard = {});

// Puts `sound` in place of the desktop's sound; `heard` says whether it counts as a sound that
// was played (when not, Beep runs its `unheard` at once). An empty function restores the
// desktop's sound. Returns the sound that was in force.
std::function<void()> SetBeepSound(std::function<void()> sound, bool heard = true);

} // namespace uc3842

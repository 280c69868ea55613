#pragma once
// The program icon: a grey DIP chip seen from above at an angle.

#include <QIcon>
#include <QImage>

namespace uc3842 {

// The icon at one size in pixels, on a transparent background.
QImage DrawProgramIcon(int size);

// The icon with its 16, 32 and 48 pixel images.
QIcon ProgramIcon();

} // namespace uc3842

#pragma once
// What the whole program shares: its title and the olive of its window.

#include <QColor>

namespace uc3842 {

// The application title: the program's name on the taskbar and the caption of every error
// report; the window's own caption adds three dots.
inline constexpr char kApplicationTitle[] = "UC3842";

// The olive of the window and its pages, on which the core drawing and the link labels stand.
inline const QColor kOlive(128, 128, 0);

} // namespace uc3842

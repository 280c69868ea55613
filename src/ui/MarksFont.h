#pragma once
// The marks font, "UC3842 Marks" (resources/UC3842-Marks.ttf, built into the program with the
// window font): a glyph for each mark that a field, the error report and the printed sheet show in
// place of a character that cannot show as it is (unicode/ShownText.h: the control pictures,
// U+FFFD), which the window font and most systems' fonts lack.

#include <QFont>
#include <QString>

namespace uc3842 {

inline QString MarksFamily() {
    return QStringLiteral("UC3842 Marks");
}

// `font` with the marks font after its own families, for the characters that they lack; the
// text's other characters and the line's measures stay the font's own.
QFont WithMarks(QFont font);

} // namespace uc3842

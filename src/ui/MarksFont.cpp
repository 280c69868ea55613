/*
 * Appends the marks family behind the font's own families, at most once, so it serves purely as a
 * fallback.
 */
#include "ui/MarksFont.h"

#include <QStringList>

namespace uc3842 {

QFont WithMarks(QFont font) {
    QStringList families = font.families();
    if (families.isEmpty()) families << font.family();
    if (!families.contains(MarksFamily())) families << MarksFamily();
    font.setFamilies(families);
    return font;
}

} // namespace uc3842

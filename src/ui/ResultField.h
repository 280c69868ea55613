#pragma once
// A result field: a read-only edit box in the scroll bars' grey, written only by the
// recalculation, that reads from its first character and gives its whole text as a tooltip and
// to screen readers where it does not fit; with a design check's message in its description.

#include <QString>

class QLineEdit;
class QWidget;

namespace uc3842 {

// A new result field holding "0".
QLineEdit* NewResultField(QWidget* parent);
// Sets `text` into the field, shown from its first character; an unchanged text is left alone
// (no redraw, no change notification, selection kept).
void ShowResultText(QLineEdit* field, const QString& text);
// A field's accessible description: for an input its warning (TSpinEdit::SetWarning), for a
// result its whole text where it does not fit, then the warning.
void DescribeWarning(QLineEdit* field, const QString& warning);

} // namespace uc3842

#include "ui/TSpinEdit.h"

namespace uc3842 {

TSpinEdit::TSpinEdit(QWidget* parent) : QLineEdit(parent) { setText(QStringLiteral("0")); }

int TSpinEdit::Value() const { return text().toInt(); }

void TSpinEdit::SetValue(int value) { setText(QString::number(value)); }

void TSpinEdit::StepUp() { SetValue(Value() + m_increment); }

void TSpinEdit::StepDown() { SetValue(Value() - m_increment); }

} // namespace uc3842

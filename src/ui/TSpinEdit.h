#pragma once

#include <QLineEdit>

namespace uc3842 {

// Numeric entry field: an edit box with an arrow pair at its right end. (API stub; being built.)
class TSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    int Value() const;
    void SetValue(int value);
    int Increment() const { return m_increment; }
    void SetIncrement(int increment) { m_increment = increment; }

    void StepUp();
    void StepDown();

private:
    int m_increment = 1;
};

} // namespace uc3842

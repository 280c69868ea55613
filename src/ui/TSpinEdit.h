#pragma once
// Numeric entry field: a one-line edit box with an arrow pair at its right end. Typed characters
// are kept to those of a number; the arrows and the Up and Down keys step the text's value.

#include <QBasicTimer>
#include <QClipboard>
#include <QLineEdit>

#include <cstdint>
#include <optional>

namespace uc3842 {

class TSpinButton;

class TSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    // The longest text (in UTF-16 code units) the field takes. The edit box lays out and draws its
    // whole text on every change and every repaint: up to 2.5 ms of work for each thousand
    // characters of mixed right-to-left and left-to-right text, so a longer text would make every
    // keystroke, selection and cursor blink a visible stall. A paste that would make the text
    // longer is refused with a beep.
    static constexpr int kTextLimit = 16384;
    // The edit box's undo history keeps a step for every character that an edit removes or
    // enters, and keeps the memory of its longest history for good. So an edit of more than
    // kUndoLimit characters (a long paste, the removal of a long selection) is made without an
    // undo step, and once the edits since the history began have changed more than kUndoBudget
    // characters, the history is dropped.
    static constexpr qsizetype kUndoLimit = 1024;
    static constexpr qsizetype kUndoBudget = 4096;

    explicit TSpinEdit(QWidget* parent = nullptr);

    // The text read as a 32-bit integer (ReadInteger); any other text reads as MinValue.
    int Value() const;
    // Applies the limits and replaces the whole text with the decimal form of the result.
    void SetValue(int value);

    int Increment() const { return m_increment; }
    void SetIncrement(int increment) { m_increment = increment; }
    // Equal limits (0 and 0 by default) mean no limits.
    int MinValue() const { return m_minValue; }
    void SetMinValue(int value) { m_minValue = value; }
    int MaxValue() const { return m_maxValue; }
    void SetMaxValue(int value) { m_maxValue = value; }
    // Typing, paste and cut allowed.
    bool EditorEnabled() const { return m_editorEnabled; }
    void SetEditorEnabled(bool enabled);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    // Select the whole text when the field is entered other than by a click into its text.
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }
    // 0 means no limit of the field's own; kTextLimit applies always.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int maxLength);

    // Value plus (minus) Increment, held at the ends of the 32-bit range. A text that is no integer
    // but a decimal number steps from that number and keeps its decimals. On a read-only field
    // only the beep.
    void StepUp();
    void StepDown();

    TSpinButton* Button() const { return m_button; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    using QLineEdit::inputMethodQuery;

    // Whether the key filter lets the character through, under the decimal separator in force.
    bool IsValidChar(char32_t c) const;
    // The smallest height of the field for its font; a smaller height is raised to it.
    int MinHeight() const;

    // A refusal shown on the field's frame, for when no sound tells of it.
    void Flash();
    static constexpr int FlashTime = 150; // ms
    bool IsFlashing() const { return m_flashTimer.isActive(); }
    int FlashTimerId() const { return m_flashTimer.timerId(); }

    // The platform's integer syntax: leading spaces, one sign, decimal digits or a hexadecimal
    // number after "$", "x", "X", "0x" or "0X", within 32 bits; nothing after the digits.
    static std::optional<std::int32_t> ReadInteger(QStringView text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int CheckValue(int value) const;
    void Step(std::int64_t delta);
    std::optional<QString> SteppedDecimal(const QString& text, std::int64_t delta) const;
    std::optional<char32_t> EnteredChar(char32_t c) const;
    QString DecimalMark() const;
    void Refuse();
    QString Filtered(const QString& text);
    static bool Ungroup(QString& text);
    void PasteLine(QClipboard::Mode mode);
    void ArrowPressed();
    void UpdateLayout();
    void ReplaceWithoutUndo(const QString& with);
    void ChargeUndo(const QString& text);
    void DropUndoHistory();

    TSpinButton* m_button;
    int m_increment = 1;
    int m_minValue = 0;
    int m_maxValue = 0;
    bool m_editorEnabled = true;
    bool m_autoSelect = true;
    int m_maxLength = 0;
    // Focus came with a mouse press that has yet to reach the text or an arrow.
    bool m_mouseEntryPending = false;
    QBasicTimer m_flashTimer;
    // The text after the last change, and the characters changed since the undo history began.
    QString m_lastText;
    qsizetype m_undoCharge = 0;
    bool m_undoDropPending = false;
};

} // namespace uc3842

#pragma once
// Numeric entry field: a one-line edit box with an arrow pair at its right end. Its text, selection
// and undo history are a FieldControl's: the widget carries every key, paste, cut, copy,
// input-method commit, step and undo to it and shows the answer. Qt's own edit box only draws and
// moves the caret; whatever else it would do to the text is taken back. The edit box holds the
// text as shown (ShownText.h: a control character as its mark, at the same position), so it
// neither blanks nor breaks a character: Text() is the field's text, QLineEdit::text() what shows.

#include "field/FieldControl.h"

#include <QBasicTimer>
#include <QClipboard>
#include <QLineEdit>

#include <cstddef>
#include <optional>

namespace uc3842 {

class RefusalTip;
class TSpinButton;

class TSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    // The longest text (in UTF-16 code units) the field takes. The edit box lays out and draws its
    // whole text on every change and every repaint: up to 2.5 ms of work for each thousand
    // characters of mixed right-to-left and left-to-right text, so a longer text would make every
    // keystroke, selection and cursor blink a visible stall.
    static constexpr std::size_t kTextLimit = FieldRules::kTextLimit;

    // `control`: the field's control, which its form holds and which outlives the widget; without
    // one the widget holds its own.
    explicit TSpinEdit(QWidget* parent = nullptr, FieldControl* control = nullptr);

    // The field's text, as the control holds it (QLineEdit::setText sets it).
    QString Text() const;

    // The text read as a 32-bit integer (FieldRules::ReadInteger); any other text reads as
    // MinValue.
    int Value() const;
    // Applies the limits and replaces the whole text with the decimal form of the result.
    void SetValue(int value);

    int Increment() const { return Rules().Increment; }
    void SetIncrement(int increment) { m_control.Rules().Increment = increment; }
    // Equal limits (0 and 0 by default) mean no limits.
    int MinValue() const { return Rules().MinValue; }
    void SetMinValue(int value) { m_control.Rules().MinValue = value; }
    int MaxValue() const { return Rules().MaxValue; }
    void SetMaxValue(int value) { m_control.Rules().MaxValue = value; }
    // Typing, paste and cut allowed.
    bool EditorEnabled() const { return Rules().EditorEnabled; }
    void SetEditorEnabled(bool enabled) { m_control.Rules().EditorEnabled = enabled; }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly);
    // Select the whole text when the field is entered other than by a click into its text.
    bool AutoSelect() const { return m_autoSelect; }
    void SetAutoSelect(bool autoSelect) { m_autoSelect = autoSelect; }
    // 0 means no limit of the field's own; kTextLimit applies always.
    int MaxLength() const { return m_maxLength; }
    void SetMaxLength(int maxLength);

    // The step of FieldRules by one increment up (down); a refused step, and any step on a
    // read-only field, gives the refusal signal instead.
    void StepUp();
    void StepDown();
    // Undo and redo of the field's own history (Ctrl+Z, Ctrl+Y, the context menu).
    void Undo();
    void Redo();
    // A whole text given by a command of the user's (a design opened, a core picked): one undo step
    // of its own.
    void Assign(const QString& text);
    // Shows the control's text and selection, as its form changed them.
    void ShowControl();
    bool CanUndo() const { return m_control.CanUndo(); }
    bool CanRedo() const { return m_control.CanRedo(); }

    TSpinButton* Button() const { return m_button; }

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    using QLineEdit::inputMethodQuery;

    // Whether the key filter lets the character through, under the decimal separator in force.
    bool IsValidChar(char32_t c) const;
    // The smallest height of the field for its font; a smaller height is raised to it.
    int MinHeight() const;

    // A refusal shown on the field's frame, for when no sound tells of it.
    void Flash();
    static constexpr int kFlashTime = 150; // ms
    bool IsFlashing() const { return m_flashTimer.isActive(); }
    int FlashTimerId() const { return m_flashTimer.timerId(); }

    // Why the last refusal was made, while it shows.
    RefusalTip* RefusalTipLabel() const { return m_refusalTip; }

    // A design check's message about the field, empty for none: its accessible description while
    // no refusal's reason shows.
    void SetWarning(const QString& message);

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
    const FieldRules& Rules() const { return m_control.Rules(); }
    void Step(int steps);
    // Shows the control's text and selection, gives the answer's refusal signal and puts a cut
    // text on the clipboard.
    void Apply(const FieldAnswer& answer);
    void PasteFrom(QClipboard::Mode mode);
    // The control's selected characters to the clipboard; nothing without a selection.
    void CopySelection(QClipboard::Mode mode) const;
    // Hands a key, a mouse or input-method event to the edit box for what it does besides
    // editing (caret, selection, copy, drawing); an edit it makes anyway is taken back.
    template <class Handler> void LetEditBox(Handler&& handler);
    void TextChanged(const QString& text);
    void SelectionMoved();
    void Refuse(std::optional<Refusal> reason = {}, int count = 1);
    void ShowRefusal(const QString& reason);
    void HideRefusal();
    void RefusalHidden();
    void ArrowPressed();
    void UpdateLayout();

    FieldControl m_own;
    FieldControl& m_control;
    TSpinButton* m_button;
    RefusalTip* m_refusalTip;
    bool m_autoSelect = true;
    int m_maxLength = 0;
    // Focus came with a mouse press that has yet to reach the text or an arrow.
    bool m_mouseEntryPending = false;
    QBasicTimer m_flashTimer;
    QString m_warning;
    // The widget is showing the control's text, or letting the edit box handle an event.
    bool m_applying = false;
    bool m_editBoxActing = false;
};

} // namespace uc3842

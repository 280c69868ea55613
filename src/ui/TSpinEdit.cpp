#include "ui/TSpinEdit.h"

#include "numtext/Arithmetic.h"
#include "numtext/numtext.h"
#include "ui/Beep.h"
#include "ui/TSpinButton.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace uc3842 {

namespace {

// The field's sunken border, around its client area.
constexpr int kBorder = 2;
// The arrow pair stands this far (and its own width) from the field's right edge.
constexpr int kArrowPairOffset = 5;
// The height of a thin window border, of which the minimum height counts four.
constexpr int kSystemBorderHeight = 1;

int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    int digit = -1;
    if (u >= u'0' && u <= u'9')
        digit = u - u'0';
    else if (u >= u'a' && u <= u'f')
        digit = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        digit = u - u'A' + 10;
    return digit < base ? digit : -1;
}

// Whether the edit box would insert the key's text: what the key filter has to look at.
bool TypesText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format) return true;
    if (event.modifiers() == Qt::ControlModifier ||
        event.modifiers() == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// The keypad's decimal key: the decimal mark, whatever the keyboard layout puts on it.
bool IsKeypadDecimal(const QKeyEvent& event) {
    return (event.modifiers() & Qt::KeypadModifier) &&
           (event.text() == u"." || event.text() == u",");
}

// The most decimals that a result text shows; past them a decimal number has only zeros.
constexpr qsizetype kMostDecimals = 18;

// The frame of a field that refuses a key while no sound tells of it.
constexpr QColor kFlashColour(0xD0, 0x10, 0x10);

// The number that a field text stands for, as the recalculation reads it; none for a text that
// is no number.
std::optional<Float80> FieldNumber(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    try {
        return ParseFieldNumber(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// Digits after the decimal point in the value of a text that ParseFieldNumber reads: those after
// the decimal separator less the exponent, never below 0 ("2,50" 2, "1,25e-1" 3, "1e3" 0).
qsizetype DecimalsShown(const QString& text) {
    const char32_t separator = NumberSettings.DecimalSeparator;
    const qsizetype n = text.size();
    qsizetype decimals = 0;
    if (separator != U'\0') {
        const QString mark = QString::fromUcs4(&separator, 1);
        const qsizetype at = text.indexOf(mark);
        if (at >= 0)
            for (qsizetype i = at + mark.size(); i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
                ++decimals;
    }
    qsizetype exponent = 0;
    if (const qsizetype letter = text.indexOf(u'e', 0, Qt::CaseInsensitive); letter >= 0) {
        qsizetype i = letter + 1;
        const bool negative = i < n && text[i] == u'-';
        if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
            exponent = std::min<qsizetype>(exponent * 10 + (text[i].unicode() - u'0'), 100000);
        if (negative) exponent = -exponent;
    }
    return std::max<qsizetype>(0, decimals - exponent);
}

// Results grouped by the thousands separator, for the field's own decimal form without it.
class NoGrouping {
public:
    NoGrouping() : m_saved(std::exchange(NumberSettings.ThousandsSeparator, U'\0')) {}
    ~NoGrouping() { NumberSettings.ThousandsSeparator = m_saved; }
    NoGrouping(const NoGrouping&) = delete;
    NoGrouping& operator=(const NoGrouping&) = delete;

private:
    char32_t m_saved;
};

// Where the first line of a pasted text ends, or -1 for a text of one line.
qsizetype FirstLineBreak(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        switch (text.at(i).unicode()) {
        case u'\n':
        case u'\r':
        case u'\v':
        case u'\f':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            return i;
        default:
            break;
        }
    }
    return -1;
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent) : QLineEdit(parent), m_button(new TSpinButton(this)) {
    m_button->SetFocusControl(this);
    m_button->SetOnUpClick([this] { StepUp(); });
    m_button->SetOnDownClick([this] { StepDown(); });
    m_button->SetOnArrowPress([this] { ArrowPressed(); });
    QLineEdit::setMaxLength(kTextLimit);
    // A dropped text would pass neither the key filter nor the one-line rule of a paste.
    setAcceptDrops(false);
    // The field takes the focus itself at a press into its text (mousePressEvent), so that a
    // press on an arrow moves the focus only as the arrow pair decides: for the left button.
    setFocusPolicy(Qt::TabFocus);
    setText(QStringLiteral("0"));
    m_lastText = text();
    connect(this, &QLineEdit::textChanged, this, &TSpinEdit::ChargeUndo);
    setMinimumHeight(MinHeight());
    UpdateLayout();
}

// Puts `with` in place of the selection, or at the caret, as a text set anew: no undo step.
void TSpinEdit::ReplaceWithoutUndo(const QString& with) {
    const bool selected = hasSelectedText();
    const int start = selected ? selectionStart() : cursorPosition();
    QString replaced = text();
    replaced.replace(start, selected ? selectionLength() : 0, with);
    setText(replaced);
    setCursorPosition(start + static_cast<int>(with.size()));
}

void TSpinEdit::ChargeUndo(const QString& text) {
    // The characters an edit removed and entered: those between the common start and end.
    const qsizetype shorter = std::min(text.size(), m_lastText.size());
    qsizetype start = 0;
    while (start < shorter && text[start] == m_lastText[start]) ++start;
    qsizetype end = 0;
    while (end < shorter - start &&
           text[text.size() - 1 - end] == m_lastText[m_lastText.size() - 1 - end])
        ++end;
    m_undoCharge += (text.size() - start - end) + (m_lastText.size() - start - end);
    m_lastText = text;
    // Dropped once the edit box has finished the change that is under way.
    if (m_undoCharge > kUndoBudget && !std::exchange(m_undoDropPending, true))
        QMetaObject::invokeMethod(this, &TSpinEdit::DropUndoHistory, Qt::QueuedConnection);
}

// Setting the text anew clears the edit box's undo history; the text, the caret and the
// selection stay as they are.
void TSpinEdit::DropUndoHistory() {
    m_undoDropPending = false;
    m_undoCharge = 0;
    const int cursor = cursorPosition();
    const int selectionStart = this->selectionStart();
    const int selectionEnd = this->selectionEnd();
    setText(text());
    if (selectionStart < 0)
        setCursorPosition(cursor);
    else if (cursor == selectionStart)
        setSelection(selectionEnd, selectionStart - selectionEnd);
    else
        setSelection(selectionStart, selectionEnd - selectionStart);
}

std::optional<std::int32_t> TSpinEdit::ReadInteger(QStringView text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == u' ') ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == n) return std::nullopt;
    // A hexadecimal number is a 32-bit pattern; a decimal one a magnitude within the range.
    const std::uint64_t limit = base == 16 ? 0xFFFF'FFFFu : negative ? 0x8000'0000u : 0x7FFF'FFFFu;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = DigitValue(text[i], base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (magnitude > limit) return std::nullopt;
    }
    auto pattern = static_cast<std::uint32_t>(magnitude);
    if (negative) pattern = 0u - pattern;
    return static_cast<std::int32_t>(pattern);
}

int TSpinEdit::Value() const {
    return ReadInteger(text()).value_or(m_minValue);
}

int TSpinEdit::CheckValue(int value) const {
    if (m_minValue == m_maxValue) return value;
    return value < m_minValue ? m_minValue : value > m_maxValue ? m_maxValue : value;
}

void TSpinEdit::SetValue(int value) {
    setText(QString::number(CheckValue(value)));
}

void TSpinEdit::StepUp() {
    Step(m_increment);
}

void TSpinEdit::StepDown() {
    Step(-std::int64_t{m_increment});
}

void TSpinEdit::Step(std::int64_t delta) {
    if (isReadOnly()) {
        Refuse();
        return;
    }
    // A decimal number steps from its value: the integer reading would take it for 0.
    const QString current = text();
    if (!ReadInteger(current)) {
        if (auto stepped = SteppedDecimal(current, delta)) {
            setText(*stepped);
            return;
        }
    }
    // A sum beyond the 32-bit range stops at its end, as a counter at its stop would.
    const std::int64_t sum = std::int64_t{Value()} + delta;
    SetValue(static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max())));
}

// The text of a decimal number stepped by `delta`: plain decimal form in the decimal separator in
// force, no grouping, as many decimals as the value of the text showed. None for a text that is
// no number.
std::optional<QString> TSpinEdit::SteppedDecimal(const QString& text, std::int64_t delta) const {
    const std::optional<Float80> value = FieldNumber(text);
    if (!value) return std::nullopt;
    Float80 sum;
    {
        // The step's own arithmetic leaves the flags as it found them.
        const auto scope = arith::ConversionScope::UnderArithmeticSettings();
        sum = arith::Add(*value, arith::FromInt64(delta));
        // a < b for finite values: a - b is negative and not zero.
        const auto less = [](Float80 a, Float80 b) {
            const Float80 d = arith::Sub(a, b);
            return d.Negative() && (d.significand != 0 || d.ExponentField() != 0);
        };
        const Float80 min = arith::FromInt64(m_minValue), max = arith::FromInt64(m_maxValue);
        if (m_minValue != m_maxValue) {
            if (less(sum, min))
                sum = min;
            else if (less(max, sum))
                sum = max;
        }
        scope.Restore();
    }
    const qsizetype decimals = DecimalsShown(text);
    std::string shown;
    {
        const NoGrouping plain;
        shown = FormatFieldNumber(sum, static_cast<int>(std::min(decimals, kMostDecimals)));
    }
    QString result = QString::fromStdString(shown);
    if (decimals > kMostDecimals && !result.contains(u'E'))
        result.append(QString(decimals - kMostDecimals, u'0'));
    return result;
}

void TSpinEdit::SetEditorEnabled(bool enabled) {
    m_editorEnabled = enabled;
}

void TSpinEdit::SetMaxLength(int maxLength) {
    m_maxLength = maxLength;
    QLineEdit::setMaxLength(maxLength > 0 ? std::min(maxLength, kTextLimit) : kTextLimit);
}

bool TSpinEdit::IsValidChar(char32_t c) const {
    bool valid = (c >= U'0' && c <= U'9') || c == U'+' || c == U'-' ||
                 c == NumberSettings.DecimalSeparator || (c < 32 && c != U'\r');
    if (!m_editorEnabled && valid && (c >= 32 || c == U'\b')) valid = false;
    return valid;
}

// What a typed character enters, or nothing when the filter refuses it. A "." or "," that is not
// the thousands separator can only be meant as the decimal mark, whichever the locale uses; the
// thousands separator can only be meant as grouping, which the field's numbers do not take.
std::optional<char32_t> TSpinEdit::EnteredChar(char32_t c) const {
    if (IsValidChar(c)) return c;
    const char32_t decimal = NumberSettings.DecimalSeparator;
    if ((c == U'.' || c == U',') && c != NumberSettings.ThousandsSeparator && decimal >= 32 &&
        IsValidChar(decimal))
        return decimal;
    return std::nullopt;
}

// The decimal separator in force as a text, or none when the key filter would refuse it.
QString TSpinEdit::DecimalMark() const {
    const char32_t decimal = NumberSettings.DecimalSeparator;
    return decimal < 32 || !IsValidChar(decimal) ? QString() : QString::fromUcs4(&decimal, 1);
}

// The characters that a typed or composed `text` enters, a beep for each one refused. A control
// character here would be a line break or other layout, never a key's action.
QString TSpinEdit::Filtered(const QString& text) {
    QString kept;
    for (const auto code : text.toUcs4()) {
        const auto c = static_cast<char32_t>(code);
        const std::optional<char32_t> entered = c >= 32 ? EnteredChar(c) : std::nullopt;
        if (entered)
            kept.append(QString::fromUcs4(&*entered, 1));
        else
            Refuse();
    }
    return kept;
}

// The refusal sound; a flash of the frame where no sound can be played.
void TSpinEdit::Refuse() {
    Beep([field = QPointer<TSpinEdit>(this)] {
        if (field) field->Flash();
    });
}

void TSpinEdit::Flash() {
    m_flashTimer.start(FlashTime, this);
    update();
}

void TSpinEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_flashTimer.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    m_flashTimer.stop();
    update();
}

void TSpinEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!m_flashTimer.isActive()) return;
    QPainter painter(this);
    painter.setPen(QPen(kFlashColour, kBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(
        QRectF(rect()).adjusted(kBorder / 2.0, kBorder / 2.0, -kBorder / 2.0, -kBorder / 2.0));
}

int TSpinEdit::MinHeight() const {
    const int own = fontMetrics().height();
    const int system = QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
    return own + std::min(own, system) / 4 + 4 * kSystemBorderHeight + 2;
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        event->accept();
        StepUp();
        return;
    case Qt::Key_Down:
        event->accept();
        StepDown();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter does nothing in the field; with Ctrl it would bring a line break.
        event->accept();
        Refuse();
        return;
    case Qt::Key_Backspace:
        if (!m_editorEnabled) {
            event->accept();
            Refuse();
            return;
        }
        break;
    default:
        break;
    }
    if (m_editorEnabled && !isReadOnly() && selectionLength() > kUndoLimit) {
        // Removing a long selection: without an undo step for every character of it.
        if (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete) {
            event->accept();
            ReplaceWithoutUndo({});
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            event->accept();
            copy();
            ReplaceWithoutUndo({});
            return;
        }
        if (TypesText(*event)) {
            event->accept();
            const bool keypadDecimal = IsKeypadDecimal(*event);
            const QString kept = keypadDecimal ? DecimalMark() : Filtered(event->text());
            if (!kept.isEmpty())
                ReplaceWithoutUndo(kept);
            else if (keypadDecimal)
                Refuse();
            return;
        }
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        PasteLine(QClipboard::Clipboard);
        return;
    }
    if (event->matches(QKeySequence::Cut) && !m_editorEnabled) {
        event->accept();
        return;
    }
    if (event->text() == u"\r") { // Ctrl+M: a carriage return as a typed character
        event->accept();
        Refuse();
        return;
    }
    if (TypesText(*event) && IsKeypadDecimal(*event)) {
        event->accept();
        const QString mark = DecimalMark();
        if (mark.isEmpty())
            Refuse();
        else if (!isReadOnly())
            insert(mark);
        return;
    }
    if (TypesText(*event)) {
        const QString text = event->text();
        const QString kept = Filtered(text);
        if (kept != text) {
            event->accept();
            if (!kept.isEmpty() && !isReadOnly()) insert(kept);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const QString kept = Filtered(commit);
    if (kept == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
}

QVariant TSpinEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && !m_editorEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

// Takes every thousands separator out of a text that is a number only without them.
bool TSpinEdit::Ungroup(QString& text) {
    const char32_t thousands = NumberSettings.ThousandsSeparator;
    if (thousands == U'\0') return false;
    const QString mark = QString::fromUcs4(&thousands, 1);
    if (!text.contains(mark) || FieldNumber(text)) return false;
    QString plain = text;
    plain.remove(mark);
    if (!FieldNumber(plain)) return false;
    text = std::move(plain);
    return true;
}

void TSpinEdit::PasteLine(QClipboard::Mode mode) {
    if (!m_editorEnabled || isReadOnly()) return;
    QString clip = QGuiApplication::clipboard()->text(mode);
    const qsizetype lineEnd = FirstLineBreak(clip);
    // A one-line field takes the first line of a text, as a one-line edit box always has.
    if (lineEnd >= 0) clip.truncate(lineEnd);
    // Refused whole rather than cut at the limit, so that no text is taken in part unnoticed; and
    // before any other look at it, so that megabytes are not scanned again.
    if (text().size() - selectedText().size() + clip.size() > maxLength()) {
        Refuse();
        return;
    }
    // A result copied from the window is grouped; the field's numbers are not.
    const bool ungrouped = Ungroup(clip);
    if (clip.size() + selectedText().size() > kUndoLimit) {
        ReplaceWithoutUndo(clip);
        return;
    }
    if (lineEnd < 0 && !ungrouped && mode == QClipboard::Clipboard) {
        paste(); // the edit box's own paste, a step of its own for undo
        return;
    }
    if (!clip.isEmpty() || hasSelectedText()) insert(clip);
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    // Entered by the mouse: a left click into the text places the caret, any other click selects.
    if (std::exchange(m_mouseEntryPending, false) && m_autoSelect &&
        event->button() != Qt::LeftButton)
        selectAll();
    else
        QLineEdit::mousePressEvent(event);
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        if (m_editorEnabled) {
            deselect();
            PasteLine(QClipboard::Selection);
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TSpinEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    // A standard action by the object name that later Qt versions give it, or else by its
    // translated text (Qt 6.4 names none); the name is then set, so it can be found by it.
    const auto standard = [](QAction* action, QLatin1String name, const char* text) {
        if (action->objectName() != name &&
            action->text().section(u'\t', 0, 0) != QCoreApplication::translate("QLineEdit", text))
            return false;
        action->setObjectName(name);
        return true;
    };
    for (QAction* action : menu->actions()) {
        if (standard(action, QLatin1String("edit-paste"), "&Paste")) {
            disconnect(action, &QAction::triggered, this, nullptr); // the edit box's own paste
            connect(action, &QAction::triggered, this,
                    [this] { PasteLine(QClipboard::Clipboard); });
            if (!m_editorEnabled) action->setEnabled(false);
        } else if (standard(action, QLatin1String("edit-cut"), "Cu&t") && !m_editorEnabled) {
            action->setEnabled(false);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TSpinEdit::ArrowPressed() {
    if (std::exchange(m_mouseEntryPending, false) && m_autoSelect) selectAll();
}

void TSpinEdit::focusInEvent(QFocusEvent* event) {
    const int cursor = cursorPosition();
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        // Whether the click was into the text or on an arrow shows at the press that follows.
        m_mouseEntryPending = true;
        break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
        break; // back in a field that the user never left
    default:
        if (m_autoSelect)
            selectAll();
        else
            setCursorPosition(cursor);
        break;
    }
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    m_mouseEntryPending = false;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const int value = Value();
    if (CheckValue(value) != value) SetValue(value);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    UpdateLayout();
}

void TSpinEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) setMinimumHeight(MinHeight());
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) UpdateLayout();
}

void TSpinEdit::UpdateLayout() {
    const int clientWidth = width() - 2 * kBorder;
    const int clientHeight = height() - 2 * kBorder;
    m_button->setGeometry(kBorder + width() - TSpinButton::MinWidth - kArrowPairOffset, kBorder,
                          TSpinButton::MinWidth, std::max(0, height() - kArrowPairOffset));
    // The text area: the client area left of the arrows and one pixel down into the border.
    const QRect textArea(kBorder, kBorder, clientWidth - TSpinButton::MinWidth - 2,
                         clientHeight + 1);
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    setTextMargins(std::max(0, textArea.left() - contents.left()),
                   std::max(0, textArea.top() - contents.top()),
                   std::max(0, contents.right() - textArea.right()),
                   std::max(0, contents.bottom() - textArea.bottom()));
}

} // namespace uc3842

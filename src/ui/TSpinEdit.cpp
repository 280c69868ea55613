#include "ui/TSpinEdit.h"

#include "numtext/numtext.h"
#include "ui/Beep.h"
#include "ui/RefusalTip.h"
#include "ui/TSpinButton.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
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

// The frame of a field that refuses a key while no sound tells of it.
constexpr QColor kFlashColour(0xD0, 0x10, 0x10);

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

TSpinEdit::TSpinEdit(QWidget* parent)
    : QLineEdit(parent), m_button(new TSpinButton(this)), m_refusalTip(new RefusalTip(this)) {
    m_button->SetFocusControl(this);
    m_button->SetOnUpClick([this] { StepUp(); });
    m_button->SetOnDownClick([this] { StepDown(); });
    m_button->SetOnArrowPress([this] { ArrowPressed(); });
    QLineEdit::setMaxLength(static_cast<int>(kTextLimit));
    // A dropped text would pass neither the key filter nor the one-line rule of a paste.
    setAcceptDrops(false);
    // The field takes the focus itself at a press into its text (mousePressEvent), so that a
    // press on an arrow moves the focus only as the arrow pair decides: for the left button.
    setFocusPolicy(Qt::TabFocus);
    setText(QStringLiteral("0"));
    m_lastText = text();
    connect(this, &QLineEdit::textChanged, this, &TSpinEdit::ChargeUndo);
    connect(m_refusalTip, &RefusalTip::Hidden, this, &TSpinEdit::RefusalHidden);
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

// The one way in for an entered text that the edit box's own handling does not take: typed with
// characters changed or refused, pasted, or too long an edit for undo steps.
void TSpinEdit::Enter(const QString& entered) {
    const auto selected = static_cast<std::size_t>(selectedText().size());
    if (FieldRules::WithoutUndo(static_cast<std::size_t>(entered.size()), selected))
        ReplaceWithoutUndo(entered);
    else if (!entered.isEmpty() || selected != 0)
        insert(entered);
}

// The code units of the text outside the selection: what an entry adds to.
std::size_t TSpinEdit::Kept() const {
    return static_cast<std::size_t>(text().size() - selectedText().size());
}

void TSpinEdit::ChargeUndo(const QString& text) {
    // Setting a text anew empties the history: the budget starts again from there.
    if (!isUndoAvailable() && !isRedoAvailable())
        m_undoCharge = 0;
    else
        m_undoCharge += FieldRules::ChangedLength(View(m_lastText), View(text));
    m_lastText = text;
    // Dropped once the edit box has finished the change that is under way.
    if (m_undoCharge > FieldRules::kUndoBudget && !std::exchange(m_undoDropPending, true))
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

int TSpinEdit::Value() const {
    return m_rules.Value(View(text()));
}

void TSpinEdit::SetValue(int value) {
    setText(QString::fromStdU16String(m_rules.ValueText(value)));
}

void TSpinEdit::StepUp() {
    Step(1);
}

void TSpinEdit::StepDown() {
    Step(-1);
}

void TSpinEdit::Step(int steps) {
    if (isReadOnly()) {
        Refuse();
        return;
    }
    const StepResult step = m_rules.Step(View(text()), steps, NumberSettings);
    if (step.refusal) {
        Refuse(*step.refusal);
        return;
    }
    setText(QString::fromStdU16String(step.text));
}

void TSpinEdit::SetMaxLength(int maxLength) {
    m_maxLength = maxLength;
    m_rules.MaxLength =
        maxLength > 0 ? std::min(static_cast<std::size_t>(maxLength), kTextLimit) : kTextLimit;
    QLineEdit::setMaxLength(static_cast<int>(m_rules.MaxLength));
}

bool TSpinEdit::IsValidChar(char32_t c) const {
    return m_rules.IsValidChar(c, NumberSettings);
}

// The refusal sound, and a flash of the frame where no sound can be played; with a reason, also
// the tooltip that explains it.
void TSpinEdit::Refuse(std::optional<Refusal> reason, int count) {
    for (int i = 0; i < count; ++i) {
        Beep([field = QPointer<TSpinEdit>(this)] {
            if (field) field->Flash();
        });
    }
    if (reason)
        ShowRefusal(QString::fromStdU16String(m_rules.RefusalText(*reason, NumberSettings)));
}

// The reason of a refusal under the field, and for a screen reader as the field's description.
// It stays its few seconds while the user types on, so that "7,5" typed fast under a decimal
// point shows why "75" came of it; it goes when the field loses the focus. A refusal while it
// shows only changes its text, so a burst of refusals has one tooltip; none while a modal window
// (an error report) is open.
void TSpinEdit::ShowRefusal(const QString& reason) {
    if (QApplication::activeModalWidget() != nullptr) return;
    m_refusalTip->Show(reason, mapToGlobal(QPoint(0, height())));
    if (accessibleDescription() != reason) {
        setAccessibleDescription(reason);
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TSpinEdit::HideRefusal() {
    m_refusalTip->hide();
}

void TSpinEdit::RefusalHidden() {
    if (!accessibleDescription().isEmpty()) {
        setAccessibleDescription({});
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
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
        Refuse(Refusal{Refusal::Kind::Enter, 0});
        return;
    case Qt::Key_Backspace:
        if (!m_rules.EditorEnabled) {
            event->accept();
            Refuse();
            return;
        }
        break;
    default:
        break;
    }
    const bool editable = m_rules.EditorEnabled && !isReadOnly();
    const bool longSelection = editable && static_cast<std::size_t>(selectionLength()) > kUndoLimit;
    if (longSelection && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        // Removing a long selection: without an undo step for every character of it.
        event->accept();
        Enter({});
        return;
    }
    if (event->matches(QKeySequence::Cut) && (!m_rules.EditorEnabled || longSelection)) {
        event->accept();
        if (longSelection) {
            copy();
            Enter({});
        }
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        PasteLine(QClipboard::Clipboard);
        return;
    }
    if (event->text() == u"\r") { // Ctrl+M: a carriage return as a typed character
        event->accept();
        Refuse(Refusal{Refusal::Kind::Enter, 0});
        return;
    }
    if (TypesText(*event)) {
        const QString typed = event->text();
        const bool keypadDecimal = IsKeypadDecimal(*event);
        const Entry entry = m_rules.Typed(View(typed), Kept(), NumberSettings, keypadDecimal);
        const QString entered = QString::fromStdU16String(entry.text);
        if (keypadDecimal || entered != typed || longSelection) {
            event->accept();
            if (!isReadOnly() && !entered.isEmpty()) Enter(entered);
            if (entry.refusal) Refuse(entry.refusal, entry.refusals);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
    const QString commit = event->commitString();
    const Entry entry = m_rules.Typed(View(commit), Kept(), NumberSettings);
    const QString entered = QString::fromStdU16String(entry.text);
    if (entered == commit) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(entered, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->setAccepted(filtered.isAccepted());
    Refuse(entry.refusal, entry.refusals);
}

QVariant TSpinEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && !m_rules.EditorEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

void TSpinEdit::PasteLine(QClipboard::Mode mode) {
    if (!m_rules.EditorEnabled || isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text(mode);
    const PastePlan plan = m_rules.Paste(
        View(clip), Kept(), static_cast<std::size_t>(selectedText().size()), NumberSettings);
    if (plan.refusal) {
        Refuse(plan.refusal);
        return;
    }
    if (!plan.firstLineOnly && !plan.ungrouped && !plan.withoutUndo &&
        mode == QClipboard::Clipboard) {
        paste(); // the edit box's own paste, a step of its own for undo
        return;
    }
    Enter(QString::fromStdU16String(plan.text));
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
        if (m_rules.EditorEnabled) {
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
            if (!m_rules.EditorEnabled) action->setEnabled(false);
        } else if (standard(action, QLatin1String("edit-cut"), "Cu&t") && !m_rules.EditorEnabled) {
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
    HideRefusal();
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    const int value = Value();
    if (m_rules.CheckValue(value) != value) SetValue(value);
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

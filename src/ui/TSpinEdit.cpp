#include "ui/TSpinEdit.h"

#include "numtext/numtext.h"
#include "ui/Beep.h"
#include "ui/RefusalTip.h"
#include "ui/TSpinButton.h"
#include "unicode/ShownText.h"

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

TSpinEdit::TSpinEdit(QWidget* parent, FieldControl* control)
    : QLineEdit(parent), m_control(control ? *control : m_own), m_button(new TSpinButton(this)),
      m_refusalTip(new RefusalTip(this)) {
    m_button->SetFocusControl(this);
    m_button->SetOnUpClick([this] { StepUp(); });
    m_button->SetOnDownClick([this] { StepDown(); });
    m_button->SetOnArrowPress([this] { ArrowPressed(); });
    // A dropped text would pass neither the key filter nor the rules of a paste.
    setAcceptDrops(false);
    QLineEdit::setMaxLength(static_cast<int>(kTextLimit));
    // The field takes the focus itself at a press into its text (mousePressEvent), so that a
    // press on an arrow moves the focus only as the arrow pair decides: for the left button.
    setFocusPolicy(Qt::TabFocus);
    setText(QString::fromStdU16String(m_control.Text()));
    connect(this, &QLineEdit::textChanged, this, &TSpinEdit::TextChanged);
    connect(this, &QLineEdit::cursorPositionChanged, this, &TSpinEdit::SelectionMoved);
    connect(this, &QLineEdit::selectionChanged, this, &TSpinEdit::SelectionMoved);
    connect(m_refusalTip, &RefusalTip::Hidden, this, &TSpinEdit::RefusalHidden);
    setMinimumHeight(MinHeight());
    UpdateLayout();
}

// A text set from outside (the window's SetText, SetValue) is the control's new text; one that
// the edit box made by itself is taken back. Either way the edit box shows the control's text as
// it is shown (a control character as its mark).
void TSpinEdit::TextChanged(const QString& text) {
    if (m_applying) return;
    if (!m_editBoxActing && View(text) != std::u16string_view(m_control.Text()))
        m_control.SetText(text.toStdU16String());
    Apply({});
}

void TSpinEdit::SelectionMoved() {
    if (m_applying) return;
    const int caret = cursorPosition();
    const int start = selectionStart();
    const int anchor = start < 0 ? caret : start == caret ? selectionEnd() : start;
    m_control.Select(static_cast<std::size_t>(anchor), static_cast<std::size_t>(caret));
}

void TSpinEdit::Apply(const FieldAnswer& answer) {
    {
        const bool applying = std::exchange(m_applying, true);
        // Each character of the shown text stands at its place in the control's text, so the
        // edit box's positions are the control's.
        const QString text = QString::fromStdU16String(ShownText(m_control.Text()));
        if (QLineEdit::text() != text) setText(text);
        const auto anchor = static_cast<int>(m_control.Anchor());
        const auto caret = static_cast<int>(m_control.Caret());
        if (anchor == caret)
            setCursorPosition(caret);
        else
            setSelection(anchor, caret - anchor);
        m_applying = applying;
    }
    if (!answer.copied.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(answer.copied));
    if (answer.refusals > 0) Refuse(answer.refusal, answer.refusals);
}

void TSpinEdit::ShowControl() {
    Apply({});
}

template <class Handler> void TSpinEdit::LetEditBox(Handler&& handler) {
    const bool acting = std::exchange(m_editBoxActing, true);
    handler();
    m_editBoxActing = acting;
}

QString TSpinEdit::Text() const {
    return QString::fromStdU16String(m_control.Text());
}

void TSpinEdit::CopySelection(QClipboard::Mode mode) const {
    if (m_control.HasSelection())
        QGuiApplication::clipboard()->setText(QString::fromStdU16String(m_control.SelectedText()),
                                              mode);
}

int TSpinEdit::Value() const {
    return Rules().Value(m_control.Text());
}

void TSpinEdit::SetValue(int value) {
    setText(QString::fromStdU16String(Rules().ValueText(value)));
}

void TSpinEdit::SetReadOnly(bool readOnly) {
    setReadOnly(readOnly); // the control follows in changeEvent
}

void TSpinEdit::StepUp() {
    Step(1);
}

void TSpinEdit::StepDown() {
    Step(-1);
}

void TSpinEdit::Step(int steps) {
    Apply(m_control.Step(steps, NumberSettings));
}

void TSpinEdit::Undo() {
    Apply(m_control.Undo());
}

void TSpinEdit::Redo() {
    Apply(m_control.Redo());
}

void TSpinEdit::Assign(const QString& text) {
    Apply(m_control.Assign(View(text)));
}

void TSpinEdit::SetMaxLength(int maxLength) {
    m_maxLength = maxLength;
    m_control.Rules().SetMaxLength(maxLength);
    // A text longer than the new limit is cut to it, as a text set anew.
    QLineEdit::setMaxLength(static_cast<int>(m_control.Rules().MaxLength));
}

bool TSpinEdit::IsValidChar(char32_t c) const {
    return Rules().IsValidChar(c, NumberSettings);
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
        ShowRefusal(QString::fromStdU16String(Rules().RefusalText(*reason, NumberSettings)));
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
    if (accessibleDescription() != m_warning) {
        setAccessibleDescription(m_warning);
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TSpinEdit::SetWarning(const QString& message) {
    if (m_warning == message) return;
    m_warning = message;
    if (!m_refusalTip->isVisible()) RefusalHidden();
}

void TSpinEdit::Flash() {
    m_flashTimer.start(kFlashTime, this);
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
    using Extent = FieldControl::Extent;
    const auto edit = [this, event](const FieldAnswer& answer) {
        event->accept();
        Apply(answer);
    };
    const auto del = [this, &edit](Extent what) { edit(m_control.Delete(what)); };
    switch (event->key()) {
    case Qt::Key_Up:
        return edit(m_control.Step(1, NumberSettings));
    case Qt::Key_Down:
        return edit(m_control.Step(-1, NumberSettings));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter does nothing in the field; with Ctrl it would bring a line break.
        return edit(m_control.Enter());
    default:
        break;
    }
    if (event->matches(QKeySequence::Undo)) return edit(m_control.Undo());
    // Redo by either of the usual keys, whichever the platform's key scheme names.
    const auto combination = event->keyCombination();
    if (event->matches(QKeySequence::Redo) ||
        combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
        combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z))
        return edit(m_control.Redo());
    if (event->matches(QKeySequence::Cut)) return edit(m_control.Cut());
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        return CopySelection(QClipboard::Clipboard);
    }
    if (event->matches(QKeySequence::Paste)) {
        event->accept();
        return PasteFrom(QClipboard::Clipboard);
    }
    if (event->matches(QKeySequence::SelectAll)) {
        m_control.SelectAll();
        return edit({});
    }
    // The caret's moves are the control's too, so that they come out alike in every edition.
    static constexpr std::pair<QKeySequence::StandardKey, std::pair<Extent, bool>> kMoves[] = {
        {QKeySequence::MoveToPreviousChar, {Extent::CharBackward, false}},
        {QKeySequence::MoveToNextChar, {Extent::CharForward, false}},
        {QKeySequence::MoveToPreviousWord, {Extent::WordBackward, false}},
        {QKeySequence::MoveToNextWord, {Extent::WordForward, false}},
        {QKeySequence::MoveToStartOfLine, {Extent::ToStart, false}},
        {QKeySequence::MoveToEndOfLine, {Extent::ToEnd, false}},
        {QKeySequence::MoveToStartOfDocument, {Extent::ToStart, false}},
        {QKeySequence::MoveToEndOfDocument, {Extent::ToEnd, false}},
        {QKeySequence::SelectPreviousChar, {Extent::CharBackward, true}},
        {QKeySequence::SelectNextChar, {Extent::CharForward, true}},
        {QKeySequence::SelectPreviousWord, {Extent::WordBackward, true}},
        {QKeySequence::SelectNextWord, {Extent::WordForward, true}},
        {QKeySequence::SelectStartOfLine, {Extent::ToStart, true}},
        {QKeySequence::SelectEndOfLine, {Extent::ToEnd, true}},
        {QKeySequence::SelectStartOfDocument, {Extent::ToStart, true}},
        {QKeySequence::SelectEndOfDocument, {Extent::ToEnd, true}},
    };
    for (const auto& [keys, move] : kMoves) {
        if (event->matches(keys)) {
            m_control.Move(move.first, move.second);
            return edit({});
        }
    }
    if (event->matches(QKeySequence::DeleteStartOfWord)) return del(Extent::WordBackward);
    if (event->matches(QKeySequence::DeleteEndOfWord)) return del(Extent::WordForward);
    if (event->matches(QKeySequence::DeleteEndOfLine)) return del(Extent::ToEnd);
    if (event->matches(QKeySequence::DeleteCompleteLine)) {
        m_control.SelectAll();
        return del(Extent::CharForward);
    }
    if (event->matches(QKeySequence::Backspace) || event->key() == Qt::Key_Backspace)
        return del(Extent::CharBackward);
    if (event->matches(QKeySequence::Delete) || event->key() == Qt::Key_Delete)
        return del(Extent::CharForward);
    if (event->text() == u"\r") // Ctrl+M: a carriage return as a typed character
        return edit(m_control.Enter());
    if (TypesText(*event))
        return edit(m_control.Type(View(event->text()), NumberSettings, IsKeypadDecimal(*event)));
    // Moving the caret, selecting, copying: the edit box's own.
    LetEditBox([this, event] { QLineEdit::keyPressEvent(event); });
}

void TSpinEdit::inputMethodEvent(QInputMethodEvent* event) {
    // The composition shows in the edit box; its commit is the control's, taken whole.
    const QString commit = event->commitString();
    QInputMethodEvent preedit(event->preeditString(), event->attributes());
    LetEditBox([this, &preedit] { QLineEdit::inputMethodEvent(&preedit); });
    event->accept();
    if (!commit.isEmpty()) Apply(m_control.Commit(View(commit), NumberSettings));
}

QVariant TSpinEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled && !Rules().EditorEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

void TSpinEdit::PasteFrom(QClipboard::Mode mode) {
    Apply(m_control.Paste(View(QGuiApplication::clipboard()->text(mode)), NumberSettings));
}

void TSpinEdit::mousePressEvent(QMouseEvent* event) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    // Entered by the mouse: a left click into the text places the caret, any other click selects.
    if (std::exchange(m_mouseEntryPending, false) && m_autoSelect &&
        event->button() != Qt::LeftButton)
        selectAll();
    else
        LetEditBox([this, event] { QLineEdit::mousePressEvent(event); });
}

void TSpinEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        event->accept();
        if (m_control.Admits(FieldCommand::Kind::Paste)) {
            deselect();
            PasteFrom(QClipboard::Selection);
        }
        return;
    }
    LetEditBox([this, event] { QLineEdit::mouseReleaseEvent(event); });
    // The edit box put its shown selection there: the control's characters go in its place.
    if (event->button() == Qt::LeftButton && QGuiApplication::clipboard()->supportsSelection())
        CopySelection(QClipboard::Selection);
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
    // Every action that edits goes to the control instead of the edit box, offered where the
    // control takes it.
    using Kind = FieldCommand::Kind;
    const auto takes = [this](Kind kind) { return m_control.Admits(kind); };
    const auto route = [this](QAction* action, bool enabled, auto&& handler) {
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, handler);
        action->setEnabled(enabled);
    };
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr) // inserting Unicode control characters: not a field's
            menu->removeAction(action);
        else if (standard(action, QLatin1String("edit-undo"), "&Undo"))
            route(action, takes(Kind::Undo) && m_control.CanUndo(), [this] { Undo(); });
        else if (standard(action, QLatin1String("edit-redo"), "&Redo"))
            route(action, takes(Kind::Redo) && m_control.CanRedo(), [this] { Redo(); });
        else if (standard(action, QLatin1String("edit-cut"), "Cu&t"))
            route(action, takes(Kind::Cut) && m_control.HasSelection(),
                  [this] { Apply(m_control.Cut()); });
        else if (standard(action, QLatin1String("edit-copy"), "&Copy"))
            route(action, m_control.HasSelection(),
                  [this] { CopySelection(QClipboard::Clipboard); });
        else if (standard(action, QLatin1String("edit-paste"), "&Paste"))
            route(action, takes(Kind::Paste), [this] { PasteFrom(QClipboard::Clipboard); });
        else if (standard(action, QLatin1String("edit-delete"), "Delete"))
            route(action, takes(Kind::Delete) && m_control.HasSelection(),
                  [this] { Apply(m_control.Delete(FieldControl::Extent::CharForward)); });
        else if (standard(action, QLatin1String("select-all"), "Select All"))
            route(action, !m_control.Text().empty(), [this] {
                m_control.SelectAll();
                Apply({});
            });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TSpinEdit::ArrowPressed() {
    if (!std::exchange(m_mouseEntryPending, false) || !m_autoSelect) return;
    m_control.Entered();
    Apply({});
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
        if (m_autoSelect) {
            m_control.Entered();
            Apply({});
        } else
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
    if (Rules().CheckValue(value) != value) SetValue(value);
}

void TSpinEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    UpdateLayout();
}

void TSpinEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // However it is set, read-only is the control's to decide on.
    if (event->type() == QEvent::ReadOnlyChange) m_control.ReadOnly = isReadOnly();
    if (event->type() == QEvent::FontChange) setMinimumHeight(MinHeight());
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) UpdateLayout();
}

void TSpinEdit::UpdateLayout() {
    const int clientWidth = width() - 2 * kBorder;
    const int clientHeight = height() - 2 * kBorder;
    m_button->setGeometry(kBorder + width() - TSpinButton::kMinWidth - kArrowPairOffset, kBorder,
                          TSpinButton::kMinWidth, std::max(0, height() - kArrowPairOffset));
    // The text area: the client area left of the arrows and one pixel down into the border.
    const QRect textArea(kBorder, kBorder, clientWidth - TSpinButton::kMinWidth - 2,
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

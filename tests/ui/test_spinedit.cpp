// The numeric entry field: reading and stepping its value, the key filter, paste, entry and
// leaving, the arrow pair's layout, pictures and auto-repeat.
#include "numtext/numtext.h"
#include "support/NumberSettingsTest.h"
#include "support/Separators.h"
#include "support/SharedCases.h"
#include "ui/Beep.h"
#include "ui/RefusalTip.h"
#include "ui/TSpinButton.h"
#include "ui/TSpinEdit.h"
#include "ui/TTimerSpeedButton.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace uc3842 {
namespace {

using TArrow = TTimerSpeedButton::TArrow;

// A window with the field (85 by 22, as on the form) and a plain edit box to take the focus away.
class SpinEditTest : public test::NumberSettingsTest {
protected:
    // The tests start with a decimal comma and a no-break space for thousands; a test that needs
    // another pair assigns NumberSettings itself.
    SpinEditTest() : NumberSettingsTest({U',', U'\u00A0'}) {}
    void SetUp() override {
        NumberSettingsTest::SetUp();
        // The replacement captures this fixture, so the previous sound is kept here for TearDown
        // to put back before the fixture dies.
        m_savedSound = SetBeepSound([this] { ++m_beeps; });
        m_window = std::make_unique<QWidget>();
        m_window->resize(200, 100);
        QFont font = m_window->font(); // the form's font, 11 pixels high
        font.setPixelSize(11);
        m_window->setFont(font);
        // The window owns this edit box and the field as their parent, so both raw pointers are
        // valid only until m_window is reset.
        m_other = new QLineEdit(m_window.get());
        m_other->setGeometry(4, 60, 85, 22);
        m_field = new TSpinEdit(m_window.get());
        m_field->setGeometry(4, 4, 85, 22);
        // With just these two in the window, Tab leads from the plain box into the field and from
        // the field round to the plain box. The tests of entering and leaving rely on both ways.
        QWidget::setTabOrder(m_other, m_field);
        m_window->show();
        m_window->activateWindow();
        // Focus checks need an active window. When this assertion fails, the test body is skipped,
        // but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        // Tests begin with the focus outside the field, so those that check how it enters see a
        // real change of focus.
        m_other->setFocus(Qt::OtherFocusReason);
    }
    void TearDown() override {
        // The window goes first, while the counting sound is still installed and the fixture it
        // captures is alive; after that the previous sound is put back.
        m_window.reset();
        SetBeepSound(m_savedSound);
        NumberSettingsTest::TearDown();
    }

    TTimerSpeedButton* Arrow(TArrow arrow) const {
        return arrow == TArrow::Up ? m_field->Button()->UpButton()
                                   : m_field->Button()->DownButton();
    }
    // The repeat timer as the event loop runs it: its interval and whether it is precise.
    static QAbstractEventDispatcher::TimerInfo RunningTimer(TTimerSpeedButton* arrow) {
        for (const auto& timer : QAbstractEventDispatcher::instance()->registeredTimers(arrow))
            if (timer.timerId == arrow->RepeatTimerId()) return timer;
        // ADD_FAILURE does not leave the function, so a value must still be returned. Its interval
        // of -1 makes the caller's comparison fail as well.
        ADD_FAILURE() << "no repeat timer registered";
        return {-1, -1, Qt::CoarseTimer};
    }
    // Delivers a tick at once instead of waiting for the interval, which keeps the tests quick and
    // independent of the clock. The assertion inside ends only this helper, not the calling test,
    // so a stopped timer shows up as a failure here followed by a wrong text there.
    static void FireRepeatTimer(TTimerSpeedButton* arrow) {
        ASSERT_TRUE(arrow->IsRepeatActive());
        QTimerEvent tick(arrow->RepeatTimerId());
        QCoreApplication::sendEvent(arrow, &tick);
    }
    // A key that types `text` (any character, also one no key of the test keyboard has).
    static void Type(QWidget* w, const QString& text) {
        // The text goes in as one key press even when it has several characters, and the unknown
        // key code leaves only the text to judge. sendEvent returns after the event is handled, so
        // the result can be checked right away.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
        QCoreApplication::sendEvent(w, &release);
    }

    std::function<void()> m_savedSound;
    // Counts the refusal signals since SetUp; tests driven by a table set it to zero for each row.
    int m_beeps = 0;
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_other = nullptr;
    TSpinEdit* m_field = nullptr;
};

// The rules' reading, on the field's own text and limits.
TEST(SpinEditValue, ReadsTheTextAsAnIntegerAndAnythingElseAsMinValue) {
    TSpinEdit field;
    const struct {
        const char* text;
        int value;
        // Limits do not clamp a readable text: "41" stays 41 although the maximum is 5. Text that
        // is no integer gives MinValue, so "2,5" reads as -5 here and as 0 with the default
        // limits.
        int limited; // with limits -5 and 5
    } cases[] = {{"41", 41, 41}, {"$FF", 255, 255}, {"2,5", 0, -5}, {"abc", 0, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        field.setText(c.text);
        EXPECT_EQ(field.Value(), c.value);
        field.SetMinValue(-5);
        field.SetMaxValue(5);
        EXPECT_EQ(field.Value(), c.limited) << "read without limits, else MinValue";
        // 0 and 0 together mean no limits. Without this reset the next row's first read of "2,5"
        // would give -5 instead of 0.
        field.SetMinValue(0);
        field.SetMaxValue(0);
    }
}

TEST(SpinEditValue, WritingAppliesTheLimitsAndReplacesTheWholeText) {
    TSpinEdit field;
    EXPECT_EQ(field.text(), "0");
    field.SetValue(-123);
    EXPECT_EQ(field.text(), "-123");
    // The extreme case for the conversion to text, since the magnitude 2147483648 does not fit a
    // positive int.
    field.SetValue(INT_MIN);
    EXPECT_EQ(field.text(), "-2147483648");
    field.SetMinValue(1);
    field.SetMaxValue(10);
    // Unlike reading, writing clamps: -3 becomes the minimum 1, and 11 becomes the maximum 10.
    field.SetValue(-3);
    EXPECT_EQ(field.text(), "1");
    field.SetValue(11);
    EXPECT_EQ(field.text(), "10");
}

// A text, the field's increment, and the texts after one step up and one step down.
struct StepCase {
    const char16_t* text;
    int increment;
    const char16_t* up;
    const char16_t* down;
};

// The keys and the arrows step the text by the rules, with the field's increment; each step sets
// the text anew.
TEST_F(SpinEditTest, UpAndDownKeysStepTheTextsValue) {
    // Text that is no number steps from 0, so "abc" gives 1 or -1, and a fraction is kept, so
    // "12,8" gives "13,8". The 17-digit rows lie beyond both int and the range where a double
    // holds each integer exactly; a step done in either type would spoil the last digits. The last
    // row also checks a carry that makes the text one digit longer.
    const StepCase cases[] = {
        {u"41", 1, u"42", u"40"},
        {u"abc", 1, u"1", u"-1"},
        {u"50", 100, u"150", u"-50"},
        {u"12,8", 1, u"13,8", u"11,8"},
        {u"12345678901234567", 1, u"12345678901234568", u"12345678901234566"},
        {u"99999999999999999", 1, u"100000000000000000", u"99999999999999998"},
    };
    m_field->setFocus(Qt::OtherFocusReason);
    for (const StepCase& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString() + " by " + std::to_string(c.increment));
        m_field->SetIncrement(c.increment);
        m_field->setText(text);
        QTest::keyClick(m_field, Qt::Key_Up);
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.up));
        // The text is set again before each step so that every way of stepping starts from the
        // same value. Here Shift is held as well, and it must not stop the step.
        m_field->setText(text);
        QTest::keyClick(m_field, Qt::Key_Down, Qt::ShiftModifier);
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.down));
        m_field->setText(text);
        QTest::mouseClick(Arrow(TArrow::Down), Qt::LeftButton, {},
                          Arrow(TArrow::Down)->rect().center());
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.down));
        // setText empties the undo history, so this undo can take back only the click's step.
        QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier); // a step is undone like an edit
        EXPECT_EQ(m_field->text(), text);
    }
    EXPECT_EQ(m_beeps, 0);
}

// A step whose text would be longer than the field takes changes nothing, and says why.
TEST_F(SpinEditTest, ATooLongStepIsRefusedWithTheSignal) {
    // Adding one to a row of nines carries through to a 1 followed by zeros, one character more
    // than the field takes.
    const QString nines(static_cast<qsizetype>(TSpinEdit::kTextLimit), u'9');
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText(nines);
    QTest::keyClick(m_field, Qt::Key_Up);
    EXPECT_EQ(m_field->text(), nines);
    EXPECT_EQ(m_beeps, 1);
    EXPECT_TRUE(m_field->RefusalTipLabel()->isVisible());
}

TEST_F(SpinEditTest, AReadOnlyFieldBeepsInsteadOfStepping) {
    m_field->SetReadOnly(true);
    // Read-only bars the user's steps, not the program: this setText still takes effect, which the
    // unchanged "41" below depends on.
    m_field->setText("41");
    m_field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(m_field, Qt::Key_Up);
    QTest::mouseClick(Arrow(TArrow::Down), Qt::LeftButton, {},
                      Arrow(TArrow::Down)->rect().center());
    EXPECT_EQ(m_field->text(), "41");
    // One signal for the key and one for the click on the arrow.
    EXPECT_EQ(m_beeps, 2);
}

// Read-only is the control's however it is set, the edit box's own setting included: every edit
// is refused with the signal, and once it is off again the field steps.
TEST_F(SpinEditTest, ReadOnlySetOnTheEditBoxReachesTheControl) {
    m_field->setText("41");
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->end(false);
    m_field->setReadOnly(true);
    QTest::keyClick(m_field, Qt::Key_Up);
    Type(m_field, "5");
    QTest::keyClick(m_field, Qt::Key_Backspace);
    EXPECT_EQ(m_field->text(), "41");
    EXPECT_EQ(m_beeps, 3);
    m_field->setReadOnly(false);
    QTest::keyClick(m_field, Qt::Key_Up);
    EXPECT_EQ(m_field->text(), "42");
    EXPECT_EQ(m_beeps, 3);
}

// The filter follows the decimal separator in force at each keystroke.
TEST_F(SpinEditTest, KeyFilterTakesTheDecimalSeparatorInForce) {
    const struct {
        // A char32_t, because a separator may lie outside the 16-bit range. The last row uses such
        // a character: it takes two UTF-16 units, and a typed "." must enter both.
        char32_t separator;
        const char16_t* typed;
        const char16_t* entered; // nullptr: refused
    } cases[] = {
        {U',', u",", u","},
        {U',', u".", u","},
        {U'.', u".", u"."},
        {U',', u"a", nullptr},
        {U'\U0001D7D9', u".", u"\U0001D7D9"},
    };
    m_field->setFocus(Qt::OtherFocusReason);
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        SCOPED_TRACE(typed.toStdString());
        // The field already exists and has the focus when the separator changes, so a value
        // remembered at construction or on entry would fail the later rows.
        NumberSettings.DecimalSeparator = c.separator; // read at each keystroke
        m_field->setText("");
        m_beeps = 0;
        Type(m_field, typed);
        EXPECT_EQ(m_field->text(), c.entered ? QString::fromUtf16(c.entered) : QString());
        EXPECT_EQ(m_beeps, c.entered ? 0 : 1);
    }
}

// Keys as the keyboard delivers them, each with its key code, modifiers and the text it types:
// the filter judges the typed character, and Ctrl with a key is the edit box's business.
TEST_F(SpinEditTest, KeyFilterOnKeysWithTheirCodesAndModifiers) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char16_t* typed;
        const char16_t* text; // of the field that held "12", the caret at its end
        int beeps;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // The filter looks at the typed character, not at the number that results: "+" and "-" are
    // taken even behind "12". With Ctrl held the text is not entered and nothing beeps, whether it
    // is a plain "5" or a control character such as U+0005 for Ctrl+E. Enter on the keypad carries
    // a carriage return and is refused with a beep.
    const Case cases[] = {
        {"digit", Qt::Key_5, none, u"5", u"125", 0},
        {"Ctrl+digit types nothing", Qt::Key_5, ctrl, u"5", u"12", 0},
        {"Ctrl+Shift+digit types nothing", Qt::Key_5, ctrl | Qt::ShiftModifier, u"5", u"12", 0},
        {"Ctrl+letter types nothing", Qt::Key_E, ctrl, u"\u0005", u"12", 0},
        {"Ctrl+A selects, no beep", Qt::Key_A, ctrl, u"\u0001", u"12", 0},
        {"Space", Qt::Key_Space, none, u" ", u"12", 1},
        {"Shift+Space", Qt::Key_Space, Qt::ShiftModifier, u" ", u"12", 1},
        {"Shift+letter", Qt::Key_E, Qt::ShiftModifier, u"E", u"12", 1},
        {"keypad digit", Qt::Key_7, keypad, u"7", u"127", 0},
        {"keypad 0", Qt::Key_0, keypad, u"0", u"120", 0},
        {"keypad plus", Qt::Key_Plus, keypad, u"+", u"12+", 0},
        {"keypad minus", Qt::Key_Minus, keypad, u"-", u"12-", 0},
        {"keypad times", Qt::Key_Asterisk, keypad, u"*", u"12", 1},
        {"keypad divide", Qt::Key_Slash, keypad, u"/", u"12", 1},
        {"keypad Enter", Qt::Key_Enter, keypad, u"\r", u"12", 1},
    };
    m_field->setFocus(Qt::OtherFocusReason);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_field->setText("12");
        // Puts the caret at the end without a selection, so a taken key is appended: "12" and "5"
        // give "125".
        m_field->end(false);
        m_beeps = 0;
        const QString typed = QString::fromUtf16(c.typed);
        // The events are built by hand so that key code, modifiers and text can be combined
        // freely, such as Ctrl together with the text "5".
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, typed);
        QCoreApplication::sendEvent(m_field, &press);
        QKeyEvent release(QEvent::KeyRelease, c.key, c.modifiers, typed);
        QCoreApplication::sendEvent(m_field, &release);
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.text));
        EXPECT_EQ(m_beeps, c.beeps);
    }
}

// Typed keys are filtered one by one; an input method's commit goes in whole or not at all.
TEST_F(SpinEditTest, KeyFilterKeepsTheTakenKeysAndACommitGoesInWhole) {
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("");
    // One key event with three characters: "a" is dropped with one beep, while "1" and "," stay.
    Type(m_field, "1a,");
    EXPECT_EQ(m_field->text(), "1,");
    EXPECT_EQ(m_beeps, 1);

    // The first commit holds an "x" and a line break, so none of it goes in, not even its digits.
    // The second is taken and its "." becomes the decimal comma, which turns "1," into "1,2,3".
    for (const char* committed : {"2.x\n3", "2.3"}) {
        QInputMethodEvent commit;
        commit.setCommitString(QString::fromUtf8(committed));
        QCoreApplication::sendEvent(m_field, &commit);
    }
    EXPECT_EQ(m_field->text(), "1,2,3");
    EXPECT_EQ(m_beeps, 2) << "the first commit refused whole";
}

TEST_F(SpinEditTest, EnterAndCtrlEnterDoNothingButBeep) {
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("12");
    // With the caret between the digits, a character that got in would split "12" and show in the
    // comparison.
    m_field->setCursorPosition(1);
    QTest::keyClick(m_field, Qt::Key_Return);
    QTest::keyClick(m_field, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(m_field, Qt::Key_Return, Qt::ControlModifier);
    QKeyEvent ctrlM(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(m_field, &ctrlM); // a carriage return typed as Ctrl+M
    EXPECT_EQ(m_field->text(), "12");
    // One beep for each of the four presses, including both with Ctrl: a carriage return is
    // refused although other Ctrl combinations pass silently.
    EXPECT_EQ(m_beeps, 4);
}

TEST_F(SpinEditTest, EditingKeysAreNotFiltered) {
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("1234");
    // The text goes from "1234" to "123" by Backspace at the end, then to "23" by Delete at the
    // start. Right and Left only move the caret.
    QTest::keyClick(m_field, Qt::Key_End);
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QTest::keyClick(m_field, Qt::Key_Home);
    QTest::keyClick(m_field, Qt::Key_Delete);
    QTest::keyClick(m_field, Qt::Key_Right);
    QTest::keyClick(m_field, Qt::Key_Left);
    QTest::keyClick(m_field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "23");
    EXPECT_EQ(m_field->selectedText(), "23");
    // Undo takes back the Delete alone and brings "123", not "1234", so the two removals are
    // separate undo steps.
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "123");
    EXPECT_EQ(m_beeps, 0);
}

TEST_F(SpinEditTest, PasteAndCutActUnfilteredOnOneLine) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    m_field->setFocus(Qt::OtherFocusReason);
    struct Case {
        const char16_t* clip;
        const char16_t* text;
    };
    // Unlike typing, a paste may bring letters and spaces. Line breaks around a single line are
    // dropped, but text on both sides of a break refuses the whole paste, and U+2028 counts as a
    // break like "\n".
    const Case cases[] = {
        {u"abc", u"abc"},
        {u" 2.5e3 ", u" 2.5e3 "},
        {u"12\r\n", u"12"},
        {u"\nabc", u"abc"},
        {u"12\n34", u"0"}, // several lines: refused whole
        {u"7\u2028"
         u"8",
         u"0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.clip).toStdString());
        m_field->setText("0");
        // The "0" is selected, so an accepted paste replaces it and a refused one must leave it
        // standing.
        m_field->selectAll();
        clipboard->setText(QString::fromUtf16(c.clip));
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.text));
    }

    // From the context menu too.
    m_field->setText("1");
    m_field->end(false);
    clipboard->setText("\n2\n");
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                m_field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(m_field, &menuEvent);
    // The menu has to open without blocking, since the test goes on only once sendEvent returns.
    // It is then found as the active popup.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    // Found by object name, which does not depend on the language of the menu's texts.
    auto* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"));
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(m_field->text(), "12");

    m_field->setText("987");
    m_field->setSelection(1, 2);
    QTest::keyClick(m_field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "9");
    EXPECT_EQ(clipboard->text(), "87");
    // Only the two clips with several lines beep. The other pastes, the paste from the menu and
    // the cut are silent.
    EXPECT_EQ(m_beeps, 2);
}

// A character that the edit box would blank or drop (a line break, a carriage return, a tab, a
// NUL, a lone surrogate) shows as its mark at its own place: a selection or a caret on the screen
// is the same in the field's text, and typing, copying, pasting, deleting and undoing act on the
// text that the field holds.
TEST_F(SpinEditTest, EveryCharacterShowsAtItsPlaceAndEditsActOnTheTextHeld) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const struct {
        const char* kind;
        std::u16string character;
        char16_t mark;
    } cases[] = {
        {"line break", u"\n", u'\u240A'},
        {"carriage return", u"\r", u'\u240D'},
        {"tab", u"\t", u'\u2409'},
        {"NUL", std::u16string(1, u'\0'), u'\u2400'},
        {"lone surrogate", std::u16string(1, u'\xD800'), u'\uFFFD'},
    };
    const auto held = [this] { return m_field->Text().toStdU16String(); };
    const auto shown = [this] { return m_field->text().toStdU16String(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::u16string text = u"1" + c.character + u"000";
        const std::u16string marked = u"1" + std::u16string(1, c.mark) + u"000";
        m_field->setFocus(Qt::OtherFocusReason);
        m_field->setText(QString::fromStdU16String(text));
        EXPECT_EQ(held(), text);
        EXPECT_EQ(shown(), marked);
        EXPECT_EQ(m_field->Value(), 0);

        // The mark selected, as the mouse selects it: the character is copied.
        m_field->setSelection(1, 1);
        EXPECT_EQ(m_field->selectedText().toStdU16String(), std::u16string(1, c.mark));
        clipboard->setText(QStringLiteral("-"));
        QTest::keyClick(m_field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text().toStdU16String(), c.character);
        // Typed over it, and undone: the selection comes back with the text.
        QTest::keyClicks(m_field, QStringLiteral("5"));
        EXPECT_EQ(held(), u"15000");
        QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(held(), text);
        EXPECT_EQ(shown(), marked);
        EXPECT_EQ(m_field->selectionStart(), 1);
        EXPECT_EQ(m_field->selectedText().size(), 1);

        // The caret over the mark by keys, a paste after it, a deletion of it.
        QTest::keyClick(m_field, Qt::Key_Home);
        QTest::keyClick(m_field, Qt::Key_Right);
        QTest::keyClick(m_field, Qt::Key_Right);
        EXPECT_EQ(m_field->cursorPosition(), 2);
        clipboard->setText(QStringLiteral("2"));
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(held(), u"1" + c.character + u"2000");
        EXPECT_EQ(shown(), u"1" + std::u16string(1, c.mark) + u"2000");
        EXPECT_EQ(m_field->cursorPosition(), 3);
        m_field->setCursorPosition(2);
        QTest::keyClick(m_field, Qt::Key_Backspace);
        EXPECT_EQ(held(), u"12000");
        QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(held(), text);
        EXPECT_EQ(shown(), marked);
    }
    EXPECT_EQ(m_beeps, 0);

    // The context menu's copy is the field's too.
    m_field->setText(QStringLiteral("7\n8"));
    m_field->selectAll();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                m_field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(m_field, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    auto* copy = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    menu->close();
    EXPECT_EQ(clipboard->text(), QStringLiteral("7\n8"));
}

// The text takes up to kTextLimit characters, however they come; a paste that would make it
// longer is refused whole, with a beep.
TEST_F(SpinEditTest, TheTextTakesUpToItsLimitAndALongerPasteIsRefused) {
    // Two halves must fill the field exactly, so kTextLimit has to be even. With an odd limit one
    // place would be left, and the "8" pasted below would be taken instead of refused.
    const QString half(static_cast<qsizetype>(TSpinEdit::kTextLimit / 2), u'7');
    QClipboard* clipboard = QGuiApplication::clipboard();
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText(half);
    m_field->end(false);
    clipboard->setText(half);
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), half + half);
    EXPECT_EQ(m_beeps, 0);

    // The first clip is a single character too many; the second is both far too long and on two
    // lines. Each gives one beep, however many reasons there are to refuse it.
    for (const QString& clip : {QStringLiteral("8"), QString(1'000'000, u'8') + "\n9"}) {
        clipboard->setText(clip);
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(m_field->text(), half + half);
    }
    EXPECT_EQ(m_beeps, 2);
    // Over a selection, the selected text makes room.
    clipboard->setText("8");
    m_field->setSelection(0, 1);
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "8" + half.mid(1) + half);

    // A MaxLength of 0 means that no shorter limit was set; kTextLimit still holds, as the
    // refusals above show.
    EXPECT_EQ(m_field->MaxLength(), 0);
    // Setting a shorter limit also cuts the text already there: "8" followed by sevens becomes
    // "877".
    m_field->SetMaxLength(3);
    EXPECT_EQ(m_field->text(), "877");
}

// Long pastes and their clearing leave no undo history to pile up memory; ordinary edits keep
// their undo.
TEST_F(SpinEditTest, LongEditsLeaveNoUndoStepsAndKeepTheTextAndCaret) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("12,8");
    m_field->selectAll();
    clipboard->setText("25");
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(m_field->CanUndo()) << "a short paste can be undone";

    // One character over the length up to which an edit keeps its undo.
    const QString longText(static_cast<qsizetype>(FieldRules::kUndoLimit + 1), u'7');
    clipboard->setText(longText);
    // The field holds "25" from the short paste, so the long text goes in between the two digits,
    // and the caret must end up right behind it.
    m_field->setCursorPosition(1);
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "2" + longText + "5");
    EXPECT_EQ(m_field->cursorPosition(), longText.size() + 1);
    EXPECT_FALSE(m_field->CanUndo());

    // Over a long selection: removed by a key, or replaced by a typed character.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* left;
    } cases[] = {
        {Qt::Key_Backspace, {}, "25"},
        {Qt::Key_Delete, {}, "25"},
        {Qt::Key_X, Qt::ControlModifier, "25"},
        {Qt::Key_9, {}, "295"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        // setText empties the history first, so an undo found afterwards could only come from the
        // removal under test.
        m_field->setText("2" + longText + "5");
        m_field->setSelection(1, static_cast<int>(longText.size()));
        QTest::keyClick(m_field, c.key, c.modifiers);
        EXPECT_EQ(m_field->text(), c.left);
        // The caret must stand just before the closing "5": at 1 in "25", and at 2 in "295", where
        // the typed 9 precedes it.
        EXPECT_EQ(m_field->cursorPosition(), static_cast<int>(std::strlen(c.left)) - 1);
        EXPECT_FALSE(m_field->CanUndo());
    }
    EXPECT_EQ(clipboard->text(), longText) << "cut";

    // Many ordinary edits: the history is dropped once they have changed enough characters.
    m_field->setText("1");
    m_field->end(false);
    // Each round changes two characters, one typed and one deleted, so the loop ends with the
    // budget spent but not exceeded, and undo is still there. The next key goes past the budget
    // and the history is dropped. The sum works out only for an even kUndoBudget.
    for (std::size_t i = 0; i < FieldRules::kUndoBudget / 2; ++i) {
        QTest::keyClick(m_field, Qt::Key_5);
        QTest::keyClick(m_field, Qt::Key_Backspace);
    }
    EXPECT_TRUE(m_field->CanUndo());
    QTest::keyClick(m_field, Qt::Key_5);
    EXPECT_FALSE(m_field->CanUndo());
    EXPECT_EQ(m_field->text(), "15");
    EXPECT_EQ(m_field->cursorPosition(), 2);
    EXPECT_EQ(m_beeps, 0);
}

// A key typed or a text composed at the limit is refused with the signal, as a paste is.
TEST_F(SpinEditTest, AKeyAtTheLimitIsRefusedWithTheSignal) {
    const QString full(static_cast<qsizetype>(TSpinEdit::kTextLimit), u'7');
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText(full);
    m_field->end(false);
    QTest::keyClick(m_field, Qt::Key_5);
    // Text from an input method arrives by another route than a key press, so the limit needs its
    // own check there.
    QInputMethodEvent commit;
    commit.setCommitString("6");
    QCoreApplication::sendEvent(m_field, &commit);
    EXPECT_EQ(m_field->text(), full);
    EXPECT_EQ(m_beeps, 2);
    ASSERT_TRUE(m_field->RefusalTipLabel()->isVisible());
    // The expected words come from the shared refusal texts, so the tooltip has to match the
    // wording used there under "TooLong".
    EXPECT_EQ(m_field->RefusalTipLabel()->text(),
              QString::fromStdU16String(test::SharedRefusalText(U"TooLong")));
    m_field->setSelection(0, 1); // over a selection there is room
    QTest::keyClick(m_field, Qt::Key_5);
    EXPECT_EQ(m_field->text(), "5" + full.mid(1));
    EXPECT_EQ(m_beeps, 2);
}

// A refusal explains itself under the field: the tooltip stays its few seconds while the user
// types on, one for a burst of refusals, and the field's accessible description says the same.
TEST_F(SpinEditTest, ARefusalExplainsItselfInATooltip) {
    // The comma must be the thousands separator here. If it did not group, it would be entered as
    // the decimal mark and nothing would be refused.
    NumberSettings = {U'.', U','};
    RefusalTip* tip = m_field->RefusalTipLabel();
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("7");
    m_field->end(false);
    EXPECT_FALSE(tip->isVisible());
    QTest::keyClick(m_field, Qt::Key_Comma, Qt::NoModifier);
    const QString comma =
        QString::fromStdU16String(test::SharedRefusalText(U"DecimalMark", U",", U"."));
    ASSERT_TRUE(tip->isVisible()) << "shown after the key's release too";
    EXPECT_EQ(tip->text(), comma);
    EXPECT_EQ(m_field->accessibleDescription(), comma);
    // The point at x 0 and y equal to the height is the first row below the field, so the tooltip
    // must not cover the text it explains.
    EXPECT_GE(tip->geometry().top(), m_field->mapToGlobal(QPoint(0, m_field->height())).y());

    QTest::keyClick(m_field, Qt::Key_5); // typed on: "75", and the reason stays in sight
    EXPECT_EQ(m_field->text(), "75");
    EXPECT_TRUE(tip->isVisible());
    Type(m_field, "e"); // the burst goes on: the same tooltip, its text changed
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->text().startsWith(QStringLiteral("Znak \u201Ee\u201C")));

    // The end of the tooltip's time is delivered as a timer event instead of being waited for. The
    // accessible description must be emptied together with it.
    QTimerEvent end(tip->TimerId()); // it goes after its time
    QCoreApplication::sendEvent(tip, &end);
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(m_field->accessibleDescription().isEmpty());

    Type(m_field, "a"); // or when the focus leaves the field
    ASSERT_TRUE(tip->isVisible());
    m_other->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(tip->isVisible());
    m_field->setFocus(Qt::OtherFocusReason);

    // None while a modal window, such as an error report, is open.
    QDialog report(m_window.get());
    report.setModal(true);
    report.show();
    // Makes sure the dialog really is the active modal window; otherwise a missing tooltip below
    // would prove nothing.
    ASSERT_EQ(QApplication::activeModalWidget(), &report);
    Type(m_field, "a");
    EXPECT_FALSE(tip->isVisible());
    // Refused were the comma, the "e" and both "a"; the 5 was taken. The last refusal still beeps
    // although its tooltip is held back.
    EXPECT_EQ(m_beeps, 4);
}

// After any number of steps, typed text can still be undone.
TEST_F(SpinEditTest, TheUndoBudgetCountsOnlySinceTheHistoryWasLastEmpty) {
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("0");
    // These steps change thousands of characters. If they still counted after the history had been
    // emptied, the 5 typed below could go straight over the budget and lose its undo.
    for (int i = 0; i < 3000; ++i) QTest::keyClick(m_field, Qt::Key_Up);
    EXPECT_EQ(m_field->text(), "3000");
    // Moves the caret to the end and drops any selection, so the 5 is appended and does not
    // replace the number.
    m_field->end(false);
    QTest::keyClick(m_field, Qt::Key_5);
    // Lets anything queued by the key press run before the history is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_field->CanUndo());
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
    // A single undo removes the typed 5 and leaves the last step's result.
    EXPECT_EQ(m_field->text(), "3000");
}

TEST_F(SpinEditTest, WithTheEditorDisabledOnlyTheArrowsAndKeysStep) {
    m_field->SetEditorEnabled(false);
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("41");
    m_field->end(false);
    Type(m_field, "5");
    QTest::keyClick(m_field, Qt::Key_Backspace);
    QGuiApplication::clipboard()->setText("9");
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    m_field->selectAll();
    QTest::keyClick(m_field, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "41");
    // Four attempts to edit give two beeps in sum. Which of them are silent is not pinned down
    // here, only that none of them changes the text.
    EXPECT_EQ(m_beeps, 2);
    QTest::keyClick(m_field, Qt::Key_Up);
    EXPECT_EQ(m_field->text(), "42");

    // The context menu offers neither paste nor cut.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                m_field->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(m_field, &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (const char* name : {"edit-paste", "edit-cut"}) {
        auto* action = menu->findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(action, nullptr) << name;
        // Both entries stay in the menu but are disabled, so they must still be found by name.
        EXPECT_FALSE(action->isEnabled()) << name;
    }
    menu->close();
}

TEST_F(SpinEditTest, EntryByKeyboardSelectsTheWholeText) {
    m_field->setText("2,5");
    QTest::keyClick(m_other, Qt::Key_Tab);
    ASSERT_TRUE(m_field->hasFocus());
    // Entry by Tab selects the text while AutoSelect is on, which is the field's state without any
    // setting made here.
    EXPECT_EQ(m_field->selectedText(), "2,5");

    QTest::keyClick(m_field, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(m_other->hasFocus());
    m_field->SetAutoSelect(false);
    QTest::keyClick(m_other, Qt::Key_Tab);
    ASSERT_TRUE(m_field->hasFocus());
    // The text was selected when the focus left, so this also shows that the earlier selection
    // does not come back on entry.
    EXPECT_FALSE(m_field->hasSelectedText());
}

TEST_F(SpinEditTest, AClickIntoTheTextPlacesTheCaret) {
    m_field->setText("123456");
    // Near the left end and at half the height of the field. setText leaves the caret behind the
    // last digit, at 6, so a smaller position shows that the click moved it, and an entry by mouse
    // selects nothing.
    QTest::mouseClick(m_field, Qt::LeftButton, {}, QPoint(6, 11));
    ASSERT_TRUE(m_field->hasFocus());
    EXPECT_FALSE(m_field->hasSelectedText());
    EXPECT_LT(m_field->cursorPosition(), 6);
}

TEST_F(SpinEditTest, LeavingRewritesTheTextOnlyWhenTheLimitsChangeItsValue) {
    struct Case {
        int minValue, maxValue;
        const char16_t* text;
        const char16_t* left;
    };
    // The text is rewritten only when the limits move its value. With 5 and 10, "abc" reads as the
    // minimum 5 and "007" as 7, both within the limits, so both texts stay as typed; "$FF" is 255
    // and becomes "10". With 0 and 0 there are no limits, so "-99" stays.
    const Case cases[] = {
        {0, 0, u"2,5", u"2,5"},  {0, 0, u"-", u"-"},      {0, 0, u"abc", u"abc"},
        {0, 0, u"-99", u"-99"},  {0, 10, u"20", u"10"},   {0, 10, u"-3", u"0"},
        {5, 10, u"abc", u"abc"}, {5, 10, u"007", u"007"}, {5, 10, u"$FF", u"10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
        m_field->SetMinValue(c.minValue);
        m_field->SetMaxValue(c.maxValue);
        m_field->setFocus(Qt::OtherFocusReason);
        m_field->setText(QString::fromUtf16(c.text));
        // Tab moves the focus to the plain box, and this loss of focus triggers the rewrite. The
        // next row then enters the field anew.
        QTest::keyClick(m_field, Qt::Key_Tab);
        ASSERT_TRUE(m_other->hasFocus());
        EXPECT_EQ(m_field->text(), QString::fromUtf16(c.left));
    }
}

TEST_F(SpinEditTest, ArrowPairLayoutInsideTheField) {
    TSpinButton* pair = m_field->Button();
    // The frame is 2 pixels wide, so the pair covers columns 67 to 81 of the field. Its height of
    // 17 is the field's 22 less 5.
    EXPECT_EQ(pair->geometry(), QRect(2 + 65, 2 + 0, 15, 17)) << "at 65, 0 of the client area";
    EXPECT_EQ(Arrow(TArrow::Up)->geometry(), QRect(0, 0, 15, 8));
    // Rows 0 to 7 belong to the up arrow and rows 7 to 16 to the down arrow, so they share row 7.
    EXPECT_EQ(Arrow(TArrow::Down)->geometry(), QRect(0, 7, 15, 10));
    EXPECT_EQ(pair->childAt(7, 7), Arrow(TArrow::Down)) << "the down arrow lies over the up one";

    // The end of a long text stays in view, left of the arrows: with the arrows hidden, no
    // text shows where they stand.
    m_field->setFocus(Qt::OtherFocusReason);
    // Forty digits are far wider than the field, so moving the caret to the end has to scroll the
    // text.
    m_field->setText(QString(40, u'8'));
    m_field->end(false);
    pair->hide();
    const QImage image = m_field->grab().toImage();
    pair->show();
    // Counts dark pixels, not columns, in columns `from` to `to` - 1. Rows 3 to 18 leave out the
    // frame at the top and bottom, and the threshold lets smoothed glyph edges count when they are
    // dark enough.
    const auto darkColumns = [&image](int from, int to) {
        int dark = 0;
        for (int x = from; x < to; ++x)
            for (int y = 3; y < 19; ++y) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkColumns(56, 66), 0) << "the text reaches the arrows";
    EXPECT_EQ(darkColumns(66, 82), 0) << "and never runs under them";

    // A smaller height is raised to the minimum (22 in the form's own font, which the window's
    // tests hold).
    const int own = m_field->fontMetrics().height();
    const int system = QFontMetrics(QApplication::font()).height();
    // With a font height of 13 and a system font no smaller, this is 13 + 3 + 4 + 2 = 22; the
    // quarter is rounded down.
    EXPECT_EQ(m_field->MinHeight(), own + std::min(own, system) / 4 + 4 + 2);
    // The requested 10 pixels must be raised by the field itself, and the arrow pair has to follow
    // the corrected height, not the requested one.
    m_field->resize(85, 10);
    EXPECT_EQ(m_field->height(), m_field->MinHeight());
    EXPECT_EQ(pair->geometry(), QRect(67, 2, 15, m_field->height() - 5));
}

// The arrow pictures: a black triangle 7 wide and 4 high, centred, moved a pixel right and down
// while pressed, sharp at ratio 2. "#" is a black pixel of the rendered arrow, "." any other.
TEST_F(SpinEditTest, ArrowPicturesAreSharpTrianglesMovedByAPixelWhenPressed) {
    struct Case {
        TArrow arrow;
        bool pressed;
        int ratio;
        // One string per row in device pixels: at ratio 2 the 15 by 8 arrow needs 16 rows of 30
        // characters, and its triangle is 14 wide and 8 high.
        std::vector<const char*> picture;
    };
    const Case cases[] = {
        {TArrow::Up,
         false,
         1,
         {"...............", //
          "...............", //
          ".......#.......", //
          "......###......", //
          ".....#####.....", //
          "....#######....", //
          "...............", //
          "..............."}},
        {TArrow::Up,
         true,
         1,
         {"...............", //
          "...............", //
          "...............", //
          "........#......", //
          ".......###.....", //
          "......#####....", //
          ".....#######...", //
          "..............."}},
        {TArrow::Down,
         false,
         1,
         {"...............", //
          "...............", //
          "...............", //
          "....#######....", //
          ".....#####.....", //
          "......###......", //
          ".......#.......", //
          "...............", //
          "...............", //
          "..............."}},
        {TArrow::Down,
         true,
         1,
         {"...............", //
          "...............", //
          "...............", //
          "...............", //
          ".....#######...", //
          "......#####....", //
          ".......###.....", //
          "........#......", //
          "...............", //
          "..............."}},
        {TArrow::Up,
         false,
         2,
         {"..............................", //
          "..............................", //
          "..............................", //
          "..............................", //
          "..............##..............", //
          ".............####.............", //
          "............######............", //
          "...........########...........", //
          "..........##########..........", //
          ".........############.........", //
          "........##############........", //
          "........##############........", //
          "..............................", //
          "..............................", //
          "..............................", //
          ".............................."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.arrow)) + " pressed " +
                     std::to_string(c.pressed) + " ratio " + std::to_string(c.ratio));
        TTimerSpeedButton* arrow = Arrow(c.arrow);
        QPalette palette = arrow->palette();
        palette.setColor(QPalette::Shadow, QColor(64, 64, 64)); // only the triangle is black
        arrow->setPalette(palette);
        arrow->setDown(c.pressed);
        QImage image(arrow->size() * c.ratio, QImage::Format_RGB32);
        // With the ratio set, the arrow paints in its usual coordinates while the image holds
        // ratio times as many pixels each way. It has to be set before render.
        image.setDevicePixelRatio(c.ratio);
        image.fill(Qt::white);
        arrow->render(&image);
        // The same button serves several rows, so the pressed state set for this row must be
        // undone.
        arrow->setDown(false);

        // Both pictures are built as text, so a mismatch prints the two shapes in full. Only exact
        // black becomes "#", which makes a blurred edge show up as a gap.
        std::string shown, expected;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                shown += image.pixel(x, y) == qRgb(0, 0, 0) ? '#' : '.';
            shown += '\n';
        }
        for (const char* row : c.picture) expected += std::string(row) + '\n';
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(SpinEditTest, AShortClickOnAnArrowStepsOnceAtTheRelease) {
    m_field->setText("41");
    TTimerSpeedButton* up = Arrow(TArrow::Up);
    QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
    EXPECT_TRUE(up->isDown());
    // A press alone does not step; the step comes with the release if the button is still over the
    // arrow.
    EXPECT_EQ(m_field->text(), "41");
    QTest::mouseRelease(up, Qt::LeftButton, {}, up->rect().center());
    EXPECT_EQ(m_field->text(), "42");
    EXPECT_FALSE(up->isDown());
    EXPECT_FALSE(up->IsRepeatActive());

    TTimerSpeedButton* down = Arrow(TArrow::Down);
    m_field->SetIncrement(100);
    QTest::mouseClick(down, Qt::LeftButton, {}, QPoint(7, 0)); // the row shared with the up arrow
    // Trace: the click above left 42, and 42 - 100 = -58.
    EXPECT_EQ(m_field->text(), "-58");
}

TEST_F(SpinEditTest, HoldingAnArrowRepeatsAfter400MsThenEvery100MsAndOnceMoreAtTheRelease) {
    m_field->setText("0");
    TTimerSpeedButton* up = Arrow(TArrow::Up);
    QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
    ASSERT_TRUE(up->IsRepeatActive());
    // The first interval is the longer one, so a short click ends before any repeat. The check
    // against the event loop's own record follows because the reported interval alone would not
    // show what really runs.
    EXPECT_EQ(up->RepeatInterval(), 400);
    // Precise timers: a coarse one may fire up to 5 % early.
    EXPECT_EQ(RunningTimer(up).interval, 400);
    EXPECT_EQ(RunningTimer(up).timerType, Qt::PreciseTimer);
    const char* const expected[] = {"1", "2", "3", "4", "5", "6", "7"};
    // Seven ticks span 400 + 6 * 100 = 1000 ms. From the first tick on the interval must be 100,
    // in the running timer too.
    for (const char* text : expected) { // at 400 ms, then every 100 ms: 1 s in all
        FireRepeatTimer(up);
        EXPECT_EQ(m_field->text(), text);
        EXPECT_EQ(up->RepeatInterval(), 100);
        EXPECT_EQ(RunningTimer(up).interval, 100);
        EXPECT_EQ(RunningTimer(up).timerType, Qt::PreciseTimer);
    }
    QTest::mouseRelease(up, Qt::LeftButton, {}, up->rect().center());
    // The release steps once more even after repeats: seven ticks and one release give 8.
    EXPECT_EQ(m_field->text(), "8");
    EXPECT_FALSE(up->IsRepeatActive());
}

TEST_F(SpinEditTest, PointerOffTheArrowPausesTheRepeatAndAReleaseThereGivesNoStep) {
    m_field->setText("10");
    TTimerSpeedButton* down = Arrow(TArrow::Down);
    // Relative to the arrow: left of it and below its 10 rows.
    const QPoint off(-30, 40);
    QTest::mousePress(down, Qt::LeftButton, {}, down->rect().center());
    FireRepeatTimer(down);
    EXPECT_EQ(m_field->text(), "9");

    QTest::mouseMove(down, off);
    EXPECT_FALSE(down->isDown()) << "drawn up while the pointer is elsewhere";
    // Ticks that arrive while the pointer is away must be swallowed without a step. The timer
    // keeps running, so the repeat resumes at the next tick once the pointer is back.
    FireRepeatTimer(down);
    FireRepeatTimer(down);
    EXPECT_EQ(m_field->text(), "9");
    EXPECT_TRUE(down->IsRepeatActive()) << "the timer runs on";

    QTest::mouseMove(down, down->rect().center());
    EXPECT_TRUE(down->isDown());
    FireRepeatTimer(down);
    EXPECT_EQ(m_field->text(), "8");

    QTest::mouseMove(down, off);
    // Released outside, the press ends with the timer stopped but without the extra step that a
    // release over the arrow gives.
    QTest::mouseRelease(down, Qt::LeftButton, {}, off);
    EXPECT_EQ(m_field->text(), "8");
    EXPECT_FALSE(down->IsRepeatActive());
    EXPECT_FALSE(down->isDown());
}

TEST_F(SpinEditTest, RightAndMiddleButtonsDoNothingOnAnArrow) {
    m_field->setText("5");
    for (TArrow which : {TArrow::Up, TArrow::Down}) {
        TTimerSpeedButton* arrow = Arrow(which);
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            SCOPED_TRACE(::testing::Message()
                         << "arrow " << static_cast<int>(which) << " button " << button);
            QTest::mousePress(arrow, button, {}, arrow->rect().center());
            EXPECT_FALSE(arrow->IsRepeatActive());
            EXPECT_FALSE(arrow->isDown());
            EXPECT_TRUE(m_other->hasFocus()) << "the focus stays where it was";
            QTest::mouseRelease(arrow, button, {}, arrow->rect().center());
        }
        // Nor does the right button bring up the field's menu there.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, arrow->rect().center(),
                               arrow->mapToGlobal(arrow->rect().center()));
        // Qt hands a context menu event that a widget ignores on to its parent, so the arrow has
        // to take it or the field would open its own menu.
        QCoreApplication::sendEvent(arrow, &menu);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // If a menu did open, it is closed so that it does not catch the events of the next round.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }
    EXPECT_EQ(m_field->text(), "5");
    EXPECT_FALSE(m_field->hasSelectedText());

    // A press of any button into the text itself takes the focus, as in any edit box.
    QTest::mousePress(m_field, Qt::RightButton, {}, QPoint(6, 11));
    EXPECT_TRUE(m_field->hasFocus());
    QTest::mouseRelease(m_field, Qt::RightButton, {}, QPoint(6, 11));
}

TEST_F(SpinEditTest, PressingAnArrowMovesTheFocusIntoTheField) {
    m_field->setText("2,5");
    ASSERT_TRUE(m_other->hasFocus());
    TTimerSpeedButton* up = Arrow(TArrow::Up);
    QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
    EXPECT_TRUE(m_field->hasFocus());
    EXPECT_EQ(m_field->selectedText(), "2,5") << "entered other than by a click into the text";
    // Released away from the arrow, so only the focus and the selection change and the text stays
    // as it was.
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(-30, 40));
    EXPECT_EQ(m_field->text(), "2,5");

    // Also when the focus cannot come by the mouse.
    m_other->setFocus(Qt::OtherFocusReason);
    // With this policy Qt gives no focus on a mouse click, so the arrow must set it on the field
    // itself.
    m_field->setFocusPolicy(Qt::TabFocus);
    QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
    EXPECT_TRUE(m_field->hasFocus());
    QTest::mouseRelease(up, Qt::LeftButton, {}, up->rect().center());
    EXPECT_EQ(m_field->text(), "3,5");
}

TEST_F(SpinEditTest, AModalWindowEndsThePress) {
    m_field->setText("0");
    TTimerSpeedButton* up = Arrow(TArrow::Up);
    QTest::mousePress(up, Qt::LeftButton, {}, up->rect().center());
    QDialog dialog(m_window.get());
    dialog.setModal(true);
    // The dialog appears while the button is still held. The press must end right then, since the
    // repeat would otherwise go on stepping behind the dialog.
    dialog.show();
    EXPECT_FALSE(up->IsRepeatActive());
    EXPECT_FALSE(up->isDown());
    dialog.close();
    // The late release belongs to a press that has already ended, so it must not step.
    QTest::mouseRelease(up, Qt::LeftButton, {}, up->rect().center());
    EXPECT_EQ(m_field->text(), "0");
}

using test::Separators;
// The name becomes the suffix of the test names below, so it may hold only letters, digits and
// underscores.
constexpr Separators kCommaThin{"comma_thin", U',', U'\u202F'};
using test::kPointComma;

// The field under each pair of separators; texts in the tables are written for "," and a thin
// space ("_" stands for it) and turned into the pair in force.
class SpinEditSeparatorsTest : public SpinEditTest,
                               public ::testing::WithParamInterface<Separators> {
protected:
    void SetUp() override {
        SpinEditTest::SetUp();
        // Assigned after the field is built, which is enough because the field reads the
        // separators when a key arrives.
        NumberSettings.DecimalSeparator = GetParam().decimal;
        NumberSettings.ThousandsSeparator = GetParam().thousands;
    }
    // Turns a table text into the pair in force: u"1_234,5" becomes "1,234.5" under a decimal
    // point. Each character is converted once, so a comma made from "_" is not turned into a point
    // afterwards. Under a decimal point the comma is fixed as the thousands mark, so a new pair
    // with another one needs a change here.
    static QString Local(const char16_t* text) {
        QString t = QString::fromUtf16(text);
        const bool point = GetParam().decimal == U'.';
        for (QChar& c : t) {
            if (c == u'_')
                c = point ? u',' : u'\u202F';
            else if (point && c == u',')
                c = u'.';
            else if (point && c == u'.')
                c = u',';
        }
        return t;
    }
};

TEST_P(SpinEditSeparatorsTest, TheOtherDecimalMarkEntersAsTheDecimalSeparatorUnlessItGroups) {
    struct Case {
        Qt::KeyboardModifiers modifiers;
        const char16_t* typed;
        const char16_t* entered; // nullptr: refused
    };
    // Written for "," and a thin space; "_" stands for the thousands separator in force.
    const Case cases[] = {
        {Qt::NoModifier, u",", u","},
        {Qt::NoModifier, u"_", nullptr},
        {Qt::KeypadModifier, u",", u","},
        {Qt::KeypadModifier, u".", u","},
    };
    m_field->setFocus(Qt::OtherFocusReason);
    for (const Case& c : cases) {
        const QString typed = Local(c.typed);
        SCOPED_TRACE(typed.toStdString() + (c.modifiers ? " on the keypad" : ""));
        m_field->setText("65");
        m_field->end(false);
        m_beeps = 0;
        // Only two key codes are used, and a thin space goes out under the comma's code as well;
        // the typed text decides the outcome.
        QKeyEvent press(QEvent::KeyPress, typed == u"." ? Qt::Key_Period : Qt::Key_Comma,
                        c.modifiers, typed);
        QCoreApplication::sendEvent(m_field, &press);
        // The keypad's mark key enters the decimal separator under both pairs, even where its
        // character is the thousands separator; the same character typed on the main keys is
        // refused there.
        EXPECT_EQ(m_field->text(), c.entered ? "65" + Local(c.entered) : QStringLiteral("65"));
        EXPECT_EQ(m_beeps, c.entered ? 0 : 1);
    }
    // Under "," the "." is no grouping and means the decimal mark; under "." the "," is grouping.
    m_field->setText("65");
    m_field->end(false);
    m_beeps = 0;
    Type(m_field, Local(u"."));
    const bool grouping = GetParam().thousands == U',';
    EXPECT_EQ(m_field->text(), grouping ? "65" : "65" + Local(u","));
    EXPECT_EQ(m_beeps, grouping ? 1 : 0);
}

TEST_P(SpinEditSeparatorsTest, APastedWellFormedGroupingLosesItsThousandsSeparators) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case {
        const char16_t* clip;
        const char16_t* text;
    };
    // Separators are dropped only when the whole clip is a well-formed number: "3_380" becomes
    // "3380", but "2_5" has a single digit behind the mark and "3_380 V" has a unit, so both go in
    // unchanged.
    const Case cases[] = {
        {u"3_380", u"3380"},       {u"\n1_234,5\n", u"1234,5"}, // the one line that is not blank
        {u"1_234,5\n2_000", u"0"},                              // several: refused whole
        {u"2_5", u"2_5"},                                       // no grouping: as it was copied
        {u"3_380 V", u"3_380 V"},
    };
    m_field->setFocus(Qt::OtherFocusReason);
    for (const Case& c : cases) {
        const QString clip = Local(c.clip);
        SCOPED_TRACE(clip.toStdString());
        m_field->setText("0");
        m_field->selectAll();
        clipboard->setText(clip);
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(m_field->text(), Local(c.text));
    }
    // Pasted into a text, as a part of it; undone in one step.
    m_field->setText("1");
    m_field->end(false);
    clipboard->setText(Local(u"3_380"));
    QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
    // The grouping is judged on the clip alone, before it joins the "1" already in the field.
    EXPECT_EQ(m_field->text(), "13380");
    QTest::keyClick(m_field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_field->text(), "1");
    // The one beep comes from the table's clip with two lines.
    EXPECT_EQ(m_beeps, 1);
}

INSTANTIATE_TEST_SUITE_P(Separators, SpinEditSeparatorsTest,
                         ::testing::Values(kCommaThin, kPointComma),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SpinEditTest, ARefusalReachesTheSoundAndFlashesTheFrameWhenNoSoundIsHeard) {
    // Samples the leftmost column at half the height, where the frame lies. Strong red with little
    // green and blue counts as the flash colour, so the exact shade is left open.
    const auto frameIsFlashColour = [this] {
        const QColor frame = m_field->grab().toImage().pixelColor(0, m_field->height() / 2);
        return frame.red() > 150 && frame.green() < 80 && frame.blue() < 80;
    };
    m_field->setFocus(Qt::OtherFocusReason);
    m_field->setText("12");
    Type(m_field, "a");
    EXPECT_EQ(m_beeps, 1);
    EXPECT_FALSE(m_field->IsFlashing()) << "a sound was heard";

    // The second argument says whether a sound can be heard. The new function still counts, so the
    // count goes on from 1. Its returned predecessor can be ignored, as TearDown restores the
    // sound saved in SetUp.
    SetBeepSound([this] { ++m_beeps; }, false); // a desktop where no sound can be played
    Type(m_field, "a");
    QTest::keyClick(m_field, Qt::Key_Return);
    EXPECT_EQ(m_field->text(), "12");
    EXPECT_EQ(m_beeps, 3);
    ASSERT_TRUE(m_field->IsFlashing());
    EXPECT_TRUE(frameIsFlashColour());
    // Ends the flash by its own timer event, without waiting; the next grab must show the usual
    // frame again.
    QTimerEvent end(m_field->FlashTimerId());
    QCoreApplication::sendEvent(m_field, &end);
    EXPECT_FALSE(m_field->IsFlashing());
    EXPECT_FALSE(frameIsFlashColour());

    m_field->SetReadOnly(true); // a step refused
    QTest::keyClick(m_field, Qt::Key_Up);
    EXPECT_EQ(m_beeps, 4);
    EXPECT_TRUE(m_field->IsFlashing());
}

TEST(SpinArrowRepeat, AnErrorFromARepeatStopsItAndPassesOn) {
    TTimerSpeedButton arrow(TArrow::Up);
    arrow.resize(15, 8);
    int clicks = 0;
    arrow.SetOnClick([&clicks] {
        // The press itself does not click, so the first tick is click 1 and the second tick
        // throws.
        if (++clicks == 2) throw std::runtime_error("step failed");
    });
    QTest::mousePress(&arrow, Qt::LeftButton, {}, QPoint(7, 4));
    // The timer id is read anew for each tick, since the change to the shorter interval may
    // restart the timer under another id.
    const auto tick = [&arrow] {
        QTimerEvent event(arrow.RepeatTimerId());
        QCoreApplication::sendEvent(&arrow, &event);
    };
    tick();
    // Out of the event handler, where the application's error report takes it.
    EXPECT_THROW(tick(), std::runtime_error);
    // An error must leave no press behind: with the timer still running, the same failing step
    // would be repeated again and again.
    EXPECT_FALSE(arrow.IsRepeatActive());
    EXPECT_FALSE(arrow.IsHeld());
    QTest::mouseRelease(&arrow, Qt::LeftButton, {}, QPoint(7, 4));
    EXPECT_EQ(clicks, 2) << "no click at the release of an ended press";
}

TEST(SpinEditBeep, TheSystemBeepIsBackWhenTheReplacementGoes) {
    int beeps = 0;
    // The replaced sound is returned and has to be put back before `beeps` goes out of scope,
    // because the counter refers to it.
    const auto previous = SetBeepSound([&beeps] { ++beeps; });
    Beep();
    EXPECT_EQ(beeps, 1);
    SetBeepSound(previous);
    Beep(); // the system beep again, not the counter
    EXPECT_EQ(beeps, 1);
}

} // namespace
} // namespace uc3842
